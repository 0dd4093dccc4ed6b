// A click on a row: the row loads into the editor area (model and widgets) and its preview
// shows its first frame on the cross widget. The goal is a median under 10 ms per kind.
#include "CrossAnimations.h"
#include "GifWriter.h"
#include "core/Clock.h"
#include "core/ItemKind.h"
#include "core/MessageTexts.h"
#include "core/ProgramFolder.h"
#include "core/ProgramLists.h"
#include "core/Settings.h"
#include "core/editor/ItemEditor.h"
#include "preview/CrossEditorPreview.h"
#include "preview/CrossPreviewEngine.h"
#include "preview/widgets/CrossPreview.h"
#include "ui/widgets/ItemEditorArea.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct Rig {
    QTemporaryDir folder;
    ProgramFolder programFolder { folder.path() };
    ProgramData data;
    MessageTexts texts;
    ProgramLists lists { data, texts, programFolder };
    Settings settings { programFolder };
    SystemClock clock;
    CrossPreviewEngine engine;
    CrossEditorPreview preview { engine };
    ItemEditor model { lists, preview, settings, clock };
    ItemEditorArea area;
    CrossPreview cross;

    Rig()
        : engine(services())
    {
        // The animation's preview as the program ships it: its frames drawn on the 192 x 192
        // cross, written as an animated GIF.
        QDir(folder.path()).mkpath(QStringLiteral("video"));
        const CrossAnimations::Animation animation = CrossAnimations::animation(1);
        QVector<GifWriter::Frame> frames;
        for (const CrossAnimations::DotFrame& dots : animation.frames)
            frames.append({ CrossAnimations::toCrossPicture(dots), animation.delayMs });
        GifWriter(CrossAnimations::colours()).write(folder.filePath(QStringLiteral("video/1.gif")), frames);
        data.AnimationNumbers = { 1 };
        data.AnimationNames = { QStringLiteral("Heart") };
        QStringList effects;
        for (int i = 1; i <= 18; ++i)
            effects << QStringLiteral("Effect %1").arg(i);
        area.setEffectNames(effects);
        area.attach(model);
        area.show();
        cross.showEngine(engine);
        cross.show();
        lists.setActiveList(ProgramList::Normal);
    }

    PreviewServices services()
    {
        PreviewServices s = PreviewServices::standard(data, clock);
        s.makeTimer = [] { return std::unique_ptr<PreviewTimer>(new ManualPreviewTimer); };
        return s;
    }

    void add(ItemKind kind)
    {
        if (kind == ItemKind::Animation)
            lists.addAnimation(0);
        else
            lists.addKind(kind);
        lists.commitPending();
    }

    // One tick of whichever preview timer the load started: the first frame.
    void firstFrame()
    {
        for (PreviewTimer* t : { &engine.tmrtimeDraw(), &engine.tmrtemperatureDraw(), &engine.tmrShowText() })
            if (static_cast<ManualPreviewTimer*>(t)->tick())
                return;
    }
};

void BM_LoadRowAndFirstFrame(benchmark::State& state)
{
    Rig rig;
    const auto kind = static_cast<ItemKind>(state.range(0));
    rig.add(kind);
    rig.add(kind);
    int row = 0;
    for (auto _ : state) {
        rig.lists.selectVisibleRow(ProgramList::Normal, row);
        rig.model.selectRow(ProgramList::Normal);
        rig.firstFrame();
        row = 1 - row;
    }
}

} // namespace

BENCHMARK(BM_LoadRowAndFirstFrame)
    ->ArgName("kind")
    ->Arg(int(ItemKind::Animation))
    ->Arg(int(ItemKind::Date))
    ->Arg(int(ItemKind::Time))
    ->Arg(int(ItemKind::Temperature))
    ->Arg(int(ItemKind::Text))
    ->Arg(int(ItemKind::TwoLineText))
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
