// Building every frame of one cross's item transmission: a full normal list of 44 rows, ten
// of them texts as wide as a text may be drawn (1080 columns, 22 pieces each), their bitmaps
// read from the files the renderer writes. Goal: under 5 ms.
#include "core/BmpFile.h"
#include "core/MessageTexts.h"
#include "core/ProgramLists.h"
#include "link/send/ProgramFrames.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QImage>

#include <benchmark/benchmark.h>

namespace {

void BM_PlanFullListWithTenTexts(benchmark::State& state)
{
    const bool fromFiles = state.range(0) != 0;
    TempProgramFolder folder;
    ProgramData data;
    MessageTexts texts;
    ProgramLists lists(data, texts, folder.folder());
    data.AnimationNumbers.resize(200);
    for (int i = 0; i < 200; ++i)
        data.AnimationNumbers[i] = quint8(i + 1);
    QVector<ListRow> rows;
    QImage wide(1080, 16, QImage::Format_RGB32);
    wide.fill(Qt::black);
    for (int x = 0; x < wide.width(); x += 3)
        wide.setPixel(x, x % 16, qRgb(255, 0, 0));
    const QByteArray bmp = encodeBmp(wide, BmpFormat::Palette4);
    for (int r = 0; r < NormalMaxRows; ++r) {
        ProgramItem& item = data.normal[r];
        const bool text = r % 4 == 1 && r < 40;
        item.name = text ? ContentCode::Text : quint8(r % 30 + 1);
        item.inmode = 2;
        item.inspeed = 5;
        item.stoptime = 3;
        item.dirtext = folder.file(QStringLiteral("text%1.txt").arg(r));
        if (text)
            folder.write(QStringLiteral("text%1_ZN0.bmp").arg(r), bmp);
        rows.append({ QStringLiteral("%1:row").arg(r + 1), true });
    }
    lists.replaceRows(ProgramList::Normal, rows);
    ItemPlanOptions options;
    options.serial = QByteArray("ZN012-3456");
    options.languageOffset = 2;
    if (!fromFiles)
        options.loadBitmap = [&wide](const QString&, QString*) { return wide; };
    int frames = 0;
    for (auto _ : state) {
        const QList<PlannedRow> plan = planItemFrames(lists, ProgramList::Normal, options);
        frames = 0;
        for (const PlannedRow& row : plan)
            frames += int(row.frames.size());
        benchmark::DoNotOptimize(plan);
    }
    state.counters["frames"] = frames;
}

BENCHMARK(BM_PlanFullListWithTenTexts)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace
