// One keystroke in the item editor's text box: the text is rendered for the ten display models
// and the ten bitmaps are written through the safe writer, with the simulated cross restarted.
// The goal: a median under 10 ms, so that typing never lags.
#include "core/Clock.h"
#include "core/MessageTexts.h"
#include "core/ProgramLists.h"
#include "preview/CrossPreviewEngine.h"
#include "preview/TextBitmapRenderer.h"
#include <QDir>

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

struct Rig {
    ProgramData program;
    MessageTexts texts;
    ProgramLists lists { program, texts, ProgramFolder(QDir::tempPath()) };
    FixedClock clock { QDateTime(QDate(2026, 12, 17), QTime(12, 0)) };
    QTemporaryDir dir;
    CrossPreviewEngine engine;
    TextBitmapRenderer renderer;

    explicit Rig(bool twoLines)
        : engine(services())
        , renderer(program, &engine)
    {
        lists.setActiveList(ProgramList::Normal);
        program.CurrentItem = 0;
        ProgramItem& item = program.normal[0];
        item.name = twoLines ? ContentCode::Text5x7 : ContentCode::Text;
        item.Font5x7 = twoLines ? 1 : 0;
        item.fontsize = 12;
        item.inmode = 3; // scrolling: the preview takes the ZN0 bitmap's dots
        item.inspeed = 3;
        item.dirtext = dir.filePath(QStringLiteral("txt1.bmp"));
    }

    PreviewServices services()
    {
        PreviewServices s;
        s.program = &program;
        s.tickCount = [] { return 0u; };
        s.clock = &clock;
        s.makeTimer = [] { return std::unique_ptr<PreviewTimer>(new ManualPreviewTimer); };
        return s;
    }
};

// Argument: 1 for a two-line dot text, 0 for a text in the Arial font.
void BM_Keystroke(benchmark::State& state)
{
    const bool twoLines = state.range(0) != 0;
    Rig rig(twoLines);
    const QString typed
        = twoLines ? QStringLiteral("PHARMA\r\nOUVERTE") : QStringLiteral("Pharmacie de garde ouverte 24h/24");
    int n = 0;
    for (auto _ : state) {
        // Each keystroke changes the text by one character, as typing does.
        TextEditorState editor;
        editor.text = typed.left(int(typed.size()) - (n++ % 4));
        benchmark::DoNotOptimize(rig.renderer.render(editor));
    }
}
BENCHMARK(BM_Keystroke)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
