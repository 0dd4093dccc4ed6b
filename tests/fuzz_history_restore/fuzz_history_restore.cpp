// Fuzz target for the history restore: an input is the file "history.mdb" of a program folder.
// The database opens or refuses with its error, the list reads, and every record listed is
// restored of its kind (as the history window's restore button and the copy-data commands do)
// or refused with an error; a stored program copy is only ever looked for in the folder's
// "temp" folder.
#include "fuzz/FuzzDriver.h"
#include "history/HistoryDatabase.h"
#include "history/SendHistory.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <exception>

namespace {

struct CheckingTarget : RestoreTarget {
    QString tempFolder;
    void storeBrightness(bool, int, int) override { }
    void decodeWeeklySchedule(const QString&) override { }
    void decodeSpecialPeriods(const QString&) override { }
    void openProgramCopy(ProgramList, const QString& path) override
    {
        fuzzCheck(path.isEmpty() || QDir::cleanPath(path).startsWith(tempFolder), "a program copy outside temp");
    }
    void clearList(ProgramList) override { }
    void restoredCrosses(const QStringList&) override { }
    void forceTargetChooser() override { }
};

QByteArray historyWithRecords()
{
    QTemporaryDir dir;
    {
        HistoryDatabase db(dir.path());
        const QDateTime when(QDate(2026, 1, 1), QTime(8, 0));
        db.beginSend();
        for (int kind = 0; kind <= 5; ++kind) {
            const qint64 id = db.InsertList(
                kind, HistoryDatabase::listTime(when.addSecs(kind * 60)), QStringLiteral("record %1").arg(kind));
            db.InsertBright(id, QStringLiteral("2"), QStringLiteral("1"));
            db.InsertBright2(id, QStringLiteral("3"), QStringLiteral("0"));
            db.InsertNormalTimePeriod(id, QString(128, QLatin1Char('0')));
            db.InsertSpecialTimePeriod(id, QString(72, QLatin1Char('1')));
            db.InsertProgram(id, kind == 5 ? QStringLiteral("..\\..\\x.db") : QStringLiteral("temp/%1.db").arg(id));
            db.InsertSn(id, QStringLiteral("EY001-0001"), true, kind == 4);
            db.InserttimeField(id, when);
        }
        db.commitSend();
    }
    QFile f(QDir(dir.path()).filePath(QStringLiteral("history.mdb")));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QTemporaryDir dir;
    fuzzCheck(dir.isValid(), "no temporary folder");
    {
        QFile f(QDir(dir.path()).filePath(QStringLiteral("history.mdb")));
        fuzzCheck(
            f.open(QIODevice::WriteOnly) && f.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size),
            "cannot write the database");
    }
    CheckingTarget target;
    target.tempFolder = QDir::cleanPath(QDir(dir.path()).filePath(QStringLiteral("temp"))) + QLatin1Char('/');
    try {
        HistoryDatabase db(dir.path(), 0);
        const QVector<HistoryListRow> rows = db.listAll();
        int restored = 0;
        for (const HistoryListRow& row : rows) {
            const std::optional<HistoryKind> kind = historyKindFromInt(row.ID);
            if (!kind || ++restored > 32)
                continue;
            try {
                restoreRecord(db, row.Bianhao, *kind, target);
            } catch (const std::exception&) {
                // refused with its error: fine
            }
        }
        db.newestRecord({ 4, 5 });
    } catch (const std::exception&) {
        // a database that does not open: refused with its error
    }
    return 0;
}

std::vector<QByteArray> fuzzSeeds(const QStringList&)
{
    return { historyWithRecords() };
}
