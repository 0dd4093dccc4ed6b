// Opening a saved list and restoring a history record of a list, with the settings file as
// shipped and with 50,000 keys more in it. Both read and write settings keys many times (the
// brightness, the opening hours, the schedule options): goal, with 50,000 extra keys at most
// 1.3 times the time with none. Arguments: the number of extra keys.
#include "app/ProcessObjects.h"
#include "core/IniFile.h"
#include "history/SendHistory.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

void writeFile(const QString& name, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(name).absolutePath());
    QFile f(name);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

// A program folder with two saved normal lists of ten rows, each with its own brightness and
// opening hours, and a history record of each: the benchmarks take them in turn, so that each
// opening and each restore changes settings keys.
struct Folder {
    QTemporaryDir dir;
    std::unique_ptr<ProcessObjects> objects;
    QString tables[2];
    qint64 records[2] = { 0, 0 };
    int next = 0;
    // The save and open dialogs name the table of the turn.
    struct Dialogs : TableFileDialogs {
        Folder& f;
        explicit Dialogs(Folder& f)
            : f(f)
        {
        }
        QString askSaveFileName(const QString&) override { return f.tables[f.next]; }
        QString askOpenFileName(const QString&) override { return f.tables[f.next]; }
    } dialogs { *this };

    explicit Folder(int extraKeys)
    {
        QByteArray dot;
        QBuffer buffer(&dot);
        buffer.open(QIODevice::WriteOnly);
        QImage(1, 1, QImage::Format_Mono).save(&buffer, "BMP");
        writeFile(dir.filePath(QStringLiteral("1.bmp")), dot);
        // The extra keys stand before the sections the program writes, so every write moves them.
        QByteArray ini = "[system]\r\ncheck=1\r\ncommport=1\r\n[Extra]\r\n";
        for (int i = 0; i < extraKeys; ++i)
            ini += "Key" + QByteArray::number(i) + "=value of the key " + QByteArray::number(i) + "\r\n";
        ini += "[time]\r\nstarth1.1=08\r\n[bright]\r\nbrightauto=1\r\nbright=2\r\n[Language]\r\nLanguage=ENGLISH\r\n";
        writeFile(dir.filePath(QStringLiteral("tiaoping.ini")), ini);
        QDir().mkpath(dir.filePath(QStringLiteral("Data1")));
        QDir().mkpath(dir.filePath(QStringLiteral("temp")));

        objects = std::make_unique<ProcessObjects>(ProgramFolder(dir.path()));
        ProcessObjects& o = *objects;
        o.lists.setActiveList(ProgramList::Normal);
        QVector<ListRow> rows;
        for (int i = 0; i < 10; ++i) {
            rows.append({ QStringLiteral("%1:Heure").arg(i + 1), true });
            o.data.normal[i].name = ContentCode::Time;
        }
        for (int k = 0; k < 2; ++k) {
            tables[k] = dir.filePath(QStringLiteral("Data1/list%1.db").arg(k));
            next = k;
            // Each list with its own opening hours and brightness.
            writeFile(dir.filePath(QStringLiteral("tiaoping.ini")),
                QByteArray(ini)
                    .replace("starth1.1=08", QByteArray("starth1.1=0" + QByteArray::number(7 + k)))
                    .replace("bright=2", QByteArray("bright=" + QByteArray::number(2 + k))));
            o.schedule.hours.load();
            o.lists.replaceRows(ProgramList::Normal, rows);
            o.programTables.SaveNewDATA(QStringLiteral("Data1/"), dialogs);

            HistoryDatabase& db = o.history;
            db.beginSend();
            const qint64 id = db.InsertList(
                4, HistoryDatabase::listTime(QDateTime(QDate(2026, 1, 1), QTime(8, k))), QStringLiteral("list"));
            db.InsertBright(id, QString::number(2 + k), QStringLiteral("1"));
            db.InsertNormalTimePeriod(id, o.schedule.hours.weeklyScheduleText());
            const QString copy = QStringLiteral("temp/%1.db").arg(id);
            QFile::copy(tables[k], dir.filePath(copy));
            QFile::copy(QString(tables[k]).replace(QStringLiteral(".db"), QStringLiteral(".mb")),
                dir.filePath(QStringLiteral("temp/%1.mb").arg(id)));
            db.InsertProgram(id, copy);
            db.InsertSn(id, QStringLiteral("88888-8888"), true, false);
            db.InserttimeField(id, QDateTime(QDate(2026, 1, 1), QTime(8, 0)));
            db.commitSend();
            records[k] = id;
        }
    }
};

std::map<int, std::unique_ptr<Folder>>& folders()
{
    static std::map<int, std::unique_ptr<Folder>> byKeys;
    return byKeys;
}

Folder& folder(int extraKeys)
{
    auto& f = folders()[extraKeys];
    if (!f) {
        f = std::make_unique<Folder>(extraKeys);
        // Gone while the application still stands: the history database needs its SQL driver.
        qAddPostRoutine([] { folders().clear(); });
    }
    return *f;
}

void OpenASavedList(benchmark::State& state)
{
    Folder& f = folder(int(state.range(0)));
    for (auto _ : state) {
        f.next = 1 - f.next;
        f.objects->programTables.OpenNewDATA(QStringLiteral("Data1/"), f.dialogs);
    }
    state.counters["rows"] = double(f.objects->lists.rows(ProgramList::Normal).visible.size());
}
BENCHMARK(OpenASavedList)->Arg(0)->Arg(50000)->Unit(benchmark::kMillisecond)->UseRealTime();

void RestoreAListRecord(benchmark::State& state)
{
    Folder& f = folder(int(state.range(0)));
    for (auto _ : state) {
        f.next = 1 - f.next;
        restoreRecord(f.objects->history, f.records[f.next], HistoryKind::NormalList, f.objects->restoreTarget);
    }
    state.counters["rows"] = double(f.objects->lists.rows(ProgramList::Normal).visible.size());
}
BENCHMARK(RestoreAListRecord)->Arg(0)->Arg(50000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Reading a language file of blank lines, and one of short keys, of 10 and 20 MB (larger than
// the files whose reading is shared, so each one is read): the time grows with the bytes (20 MB
// of blank lines took 23 s when every line cost 150 bytes).
void ReadALargeFile(benchmark::State& state)
{
    const bool keys = state.range(1) != 0;
    const qint64 size = state.range(0) * 1024 * 1024;
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("big.ini"));
    {
        QByteArray bytes = keys ? QByteArray("[Translations]\r\n") : QByteArray();
        for (qint64 i = 0; bytes.size() < size; ++i)
            bytes += keys ? "Form.Key" + QByteArray::number(i) + "=text\r\n" : QByteArray("\r\n");
        writeFile(name, bytes);
    }
    for (auto _ : state) {
        const IniFile ini(name);
        benchmark::DoNotOptimize(ini.readString(QStringLiteral("Translations"), QStringLiteral("Form.Key7"), {}));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * size);
}
BENCHMARK(ReadALargeFile)
    ->Args({ 10, 0 })
    ->Args({ 20, 0 })
    ->Args({ 10, 1 })
    ->Args({ 20, 1 })
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
