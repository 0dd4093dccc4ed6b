// Saving and opening a full normal list (44 rows, half of them texts with their ten bitmaps)
// as a program table. Goal: each under 200 ms.
#include "core/DisplayModels.h"
#include "core/MessageTexts.h"
#include "core/ProfileReadings.h"
#include "core/ProgramLists.h"
#include "core/ProgramTables.h"
#include "core/Settings.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Builds the BMP in memory, so one pattern serves every size asked for, from the 1 x 1 dot to the
// wide text bitmaps.
QByteArray bitmapBytes(int width, int height)
{
    QImage image(width, height, QImage::Format_Indexed8);
    image.setColorCount(16);
    // Grey steps from 0 to 240; index 15, used for the dots below, is the lightest.
    for (int i = 0; i < 16; ++i)
        image.setColor(i, qRgb(i * 16, i * 16, i * 16));
    // A new QImage holds uninitialised pixels, so the background has to be set before the dots.
    image.fill(0);
    // One dot in every third column. The modulo keeps the row inside the image: at height 16,
    // column 18 gets its dot in row 2.
    for (int x = 0; x < width; x += 3)
        image.setPixel(x, x % height, 15);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

void writeFile(const QString& name, const QByteArray& bytes)
{
    QFile f(name);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

// Member order matters: members are built top down, and later ones take earlier ones by reference
// or pointer (settings takes readings, tables takes lists, settings and links). The temporary
// folder comes first, so it is removed last.
struct FullList {
    QTemporaryDir dir;
    QString folder = dir.path() + QLatin1Char('/');
    ProgramData data;
    MessageTexts texts;
    ProgramLists lists { data, texts, ProgramFolder(folder) };
    QString timeSect = QString(128, QLatin1Char('0'));
    ProfileReadings readings; // the settings file read as the program reads it
    Settings settings { ProgramFolder(folder), &readings };
    // The schedule and the synchronisation answer a save stores; nothing else is linked.
    struct Links : TableLinks {
        // Refers to the outer member of the same name, which is declared before links and so
        // outlives it.
        const QString& timeSect;
        explicit Links(const QString& timeSect)
            : timeSect(timeSect)
        {
        }
        QString buildTimeSect(ProgramList) override { return timeSect; }
        void timeSectRead(const QString&) override { }
        void decodeTimeSect(ProgramList, const QString&) override { }
        bool synchronised() const override { return true; }
        void synchronisedRead(bool) override { }
        void reloadBrightness() override { }
        void tableRefused(const QString&) override { }
        void writeRefused(const FileWriteError&) override { }
    } links { timeSect };
    ProgramTables tables { lists, folder, settings, links };

    FullList()
    {
        writeFile(folder + QStringLiteral("1.bmp"), bitmapBytes(1, 1));
        lists.setActiveList(ProgramList::Normal);
        QVector<ListRow> rows;
        for (int i = 0; i < NormalMaxRows; ++i) {
            rows.append({ QStringLiteral("%1:Row").arg(i + 1), true });
            ProgramItem& item = data.normal[i];
            // Even rows are texts; odd ones take the code 1 + i, so row 1 gets 2 and row 43 gets
            // 44. The bitmaps below depend on the resulting code, not on the parity.
            item.name = i % 2 == 0 ? ContentCode::Text : quint8(1 + i);
            item.text = QStringLiteral("Pharmacie de garde %1").arg(i);
            if (item.name == ContentCode::Text) {
                item.dirtext = folder + QStringLiteral("Texte.%1_0.bmp").arg(i);
                // One file per display model, in that model's height; the widths cycle through
                // 720, 792 and 864.
                for (int k = 0; k < DisplayModelCount; ++k)
                    writeFile(modelTextBitmapName(item.dirtext, QString::fromLatin1(DisplayModels[k].code)),
                        bitmapBytes(720 + 72 * (k % 3), DisplayModels[k].height));
            }
        }
        lists.replaceRows(ProgramList::Normal, rows);
    }
};

// The list is built before the timed loop. Each pass saves to the same name, so later passes find
// the previous table there.
void BM_SaveFullList(benchmark::State& state)
{
    FullList list;
    const QString name = list.folder + QStringLiteral("week.db");
    for (auto _ : state)
        list.tables.WriteProgramTable(name);
}
BENCHMARK(BM_SaveFullList)->Unit(benchmark::kMillisecond);

// The one save stays outside the timing; a failed read marks the run as an error.
void BM_OpenFullList(benchmark::State& state)
{
    FullList list;
    const QString name = list.folder + QStringLiteral("week.db");
    list.tables.WriteProgramTable(name);
    for (auto _ : state) {
        if (!list.tables.ReadProgramTable(name))
            state.SkipWithError("the table did not read back");
    }
}
BENCHMARK(BM_OpenFullList)->Unit(benchmark::kMillisecond);

} // namespace

// The generated main creates no Qt application object, so the code measured here must run without
// one.
BENCHMARK_MAIN();
