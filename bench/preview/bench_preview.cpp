// One tick of the preview effects: an effect step plus drawing the 768 band dots.
// The goal is well under 0.5 ms a tick so that 5 ms intervals leave the window responsive.
#include "core/Clock.h"
#include "core/MessageTexts.h"
#include "core/ProgramLists.h"
#include "preview/CrossPreviewEngine.h"
#include "preview/widgets/CrossPreview.h"
#include <QDir>

#include <QApplication>

#include <benchmark/benchmark.h>
#include <memory>

namespace {

struct Rig {
    ProgramData program;
    MessageTexts texts;
    ProgramLists lists { program, texts, ProgramFolder(QDir::tempPath()) };
    FixedClock clock { QDateTime(QDate(2026, 12, 17), QTime(23, 58)) };
    quint32 tick = 0;
    CrossPreviewEngine engine;
    QImage shown; // what a window would hold between ticks
    std::unique_ptr<CrossPreview> widget; // the real cross on screen

    // follow: 0 nothing, 1 a copy of every frame, 2 the shown cross widget painting every frame.
    explicit Rig(int follow)
        : engine(services())
    {
        lists.setActiveList(ProgramList::Normal);
        program.CurrentItem = 0;
        if (follow == 1)
            QObject::connect(&engine, &CrossPreviewEngine::imageChanged, [this] { shown = engine.image(); });
        if (follow == 2) {
            widget = std::make_unique<CrossPreview>();
            widget->showEngine(engine);
            widget->show();
        }
    }

    PreviewServices services()
    {
        PreviewServices s;
        s.program = &program;
        s.tickCount = [this] { return tick; };
        s.clock = &clock;
        s.makeTimer = [] { return std::unique_ptr<PreviewTimer>(new ManualPreviewTimer); };
        return s;
    }
};

// Arguments: mode, temperature (0/1), window: 0 none, 1 a copy of every frame, 2 the shown
// cross widget painting every frame.
void BM_EffectTick(benchmark::State& state)
{
    const int mode = int(state.range(0));
    const bool temperature = state.range(1) != 0;
    Rig rig(int(state.range(2)));
    rig.program.normal[0].inmode = quint8(mode);
    // Pause code 0: no hold, so nearly every tick steps and draws.
    if (temperature)
        rig.engine.StartTemperaturePreview(mode, 0x20, 0, 1, 0);
    else
        rig.engine.StartClockPreview(mode, 0x20, 0, 1, 0);
    auto& timer
        = static_cast<ManualPreviewTimer&>(temperature ? rig.engine.tmrtemperatureDraw() : rig.engine.tmrtimeDraw());
    for (auto _ : state) {
        ++rig.tick;
        timer.tick();
    }
}

void BM_ScrollTick(benchmark::State& state)
{
    Rig rig(int(state.range(0)));
    rig.program.normal[0].inmode = 3;
    rig.engine.StartClockPreview(3, 0x40, 0, 1, 0);
    auto& timer = static_cast<ManualPreviewTimer&>(rig.engine.tmrShowText());
    for (auto _ : state)
        timer.tick();
}

} // namespace

BENCHMARK(BM_EffectTick)
    ->ArgNames({ "mode", "temp", "window" })
    ->Args({ 3, 0, 0 })
    ->Args({ 9, 0, 0 })
    ->Args({ 11, 0, 0 })
    ->Args({ 13, 0, 0 })
    ->Args({ 16, 0, 0 })
    ->Args({ 18, 0, 0 })
    ->Args({ 9, 1, 0 })
    ->Args({ 9, 0, 1 })
    ->Args({ 13, 0, 1 })
    ->Args({ 9, 0, 2 })
    ->Args({ 13, 0, 2 })
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScrollTick)->ArgName("window")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
