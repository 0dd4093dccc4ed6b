// The item editor through the real main window, as a user meets it: after START, a click on a
// row of each kind with the mouse, up to the end of the first paint of the editor area and of
// the cross (or the animation's picture); and one keystroke in a text, its ten bitmaps written
// and the cross painted again. Goals: a row click at most 4 ms median and 8 ms worst for every
// kind, a keystroke at most 5 ms median. Each benchmark reports the median, the 99th percentile
// and the worst single action (median_ms, p99_ms, worst_ms) besides Google Benchmark's mean; the
// worst is wall time and shows every preemption of a loaded machine.
#include "app/ProcessObjects.h"
#include "app/widgets/ProgramWindows.h"
#include "preview/widgets/CrossPreview.h"
#include "ui/widgets/HomeScreenArea.h"
#include "ui/widgets/ItemEditorArea.h"
#include "ui/widgets/ProgramListsArea.h"
#include "ui/widgets/Ttpform.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

void copyTree(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(source);
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::copy(source, target);
    }
}

// Notes the paints of the widgets it watches.
class Paints : public QObject
{
public:
    bool editor = false, cross = false;
    QObject* editorArea = nullptr;
    int editorPaints = 0, crossPaints = 0;

    bool isInside(QObject* o) const
    {
        for (; o; o = o->parent())
            if (o == editorArea)
                return true;
        return false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            (watched == editorArea || isInside(watched) ? editor : cross) = true;
        return false;
    }
};

// The program over a copy of the staged program folder, one cross paired, after START.
struct Program {
    QTemporaryDir folder;
    QTemporaryDir fonts;
    std::unique_ptr<ProcessObjects> objects;
    std::unique_ptr<ProgramWindows> windows;
    Ttpform* main = nullptr;
    Paints paints;

    Program()
    {
        const QString staged = QStringLiteral(QV_PROGRAM_DIR);
        QFile::copy(staged + QStringLiteral("/tiaoping.ini"), folder.filePath(QStringLiteral("tiaoping.ini")));
        for (const char* sub : { "language", "video" })
            copyTree(staged + QLatin1Char('/') + QLatin1String(sub), folder.filePath(QLatin1String(sub)));
        QFile ini(folder.filePath(QStringLiteral("tiaoping.ini")));
        ini.open(QIODevice::ReadOnly);
        QByteArray settings = ini.readAll().replace("check=0", "check=1");
        ini.close();
        ini.open(QIODevice::WriteOnly | QIODevice::Truncate);
        ini.write(settings);
        ini.close();

        objects = std::make_unique<ProcessObjects>(ProgramFolder(folder.path()));
        objects->registry.registerCross(QStringLiteral("ZN012-0001"), 1);
        Ttpform::Services services;
        services.fontFolder = fonts.path();
        services.informationBox = [](QWidget*, const QString&, const QString&) {};
        services.errorBox = [](QWidget*, const QString&, const QString& text) { qWarning("%s", qPrintable(text)); };
        services.openDocument = [](const QString&) {};
        windows = std::make_unique<ProgramWindows>(*objects, services);
        windows->createAll();
        main = windows->mainWindow();
        main->show();
        (void)QTest::qWaitForWindowExposed(main);
        QApplication::setActiveWindow(main);
        QTest::mouseClick(main->findChild<QPushButton*>(QStringLiteral("btn11")), Qt::LeftButton); // START
        settle();

        // The editor area paints itself or only the controls that changed.
        paints.editorArea = main->findChild<ItemEditorArea*>(QStringLiteral("Area_B"));
        main->findChild<ItemEditorArea*>(QStringLiteral("Area_B"))->installEventFilter(&paints);
        for (QWidget* control : main->findChild<ItemEditorArea*>(QStringLiteral("Area_B"))->findChildren<QWidget*>())
            control->installEventFilter(&paints);
        main->findChild<QWidget*>(QStringLiteral("Image11"))->installEventFilter(&paints);
        main->findChild<QWidget*>(QStringLiteral("imgGif"))->installEventFilter(&paints);
    }

    QPushButton* button(const char* name) const
    {
        return main->findChild<ItemEditorArea*>(QStringLiteral("Area_B"))->findChild<QPushButton*>(QLatin1String(name));
    }
    template <typename T> T* box(const char* name) const
    {
        return main->findChild<ItemEditorArea*>(QStringLiteral("Area_B"))->findChild<T*>(QLatin1String(name));
    }

    static void settle()
    {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }

    // A committed row of the kind of the button (1 animation ... 6 two-line text); animation
    // rows take the animation of that entry of the list, so that two rows differ.
    void addRow(int kind, int animation = 0)
    {
        if (kind == 1) {
            main->findChild<ItemEditorArea*>(QStringLiteral("Area_B"))
                ->addKind(1); // the animation button from the keyboard: the first animation
            auto* list = box<QListWidget>("lst1");
            QTest::mouseClick(
                list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(animation)).center());
        } else
            QTest::mouseClick(button(QByteArray("btn" + QByteArray::number(kind)).constData()), Qt::LeftButton);
        if (kind == 5)
            QTest::keyClicks(box<QPlainTextEdit>("Memo2"), QStringLiteral("PHARMACIE"));
        if (kind == 6)
            QTest::keyClicks(box<QLineEdit>("edt5"), QStringLiteral("PHARMA24"));
        QTest::mouseClick(button("OK"), Qt::LeftButton);
        settle();
    }

    void clickRow(int row)
    {
        auto* list = main->findChild<ProgramListsArea*>(QStringLiteral("Area_C"))
                         ->findChild<QListWidget*>(QStringLiteral("listview2"));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }

    // Turns of the event loop until the editor area and the cross have painted.
    int unpainted = 0; // actions after which one of them never painted
    void paintThrough()
    {
        for (int turn = 0; turn < 200 && !(paints.editor && paints.cross); ++turn)
            QApplication::processEvents();
        unpainted += !(paints.editor && paints.cross);
        paints.editorPaints += paints.editor;
        paints.crossPaints += paints.cross;
    }
    void expectPaints()
    {
        paints.editor = false;
        paints.cross = false;
    }
};

void report(benchmark::State& state, std::vector<double>& ms, const Program& program)
{
    state.counters["unpainted"] = program.unpainted;
    state.counters["editor"] = program.paints.editorPaints;
    state.counters["cross"] = program.paints.crossPaints;
    if (ms.empty())
        return;
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[ms.size() * 99 / 100];
    state.counters["worst_ms"] = ms.back();
}

void BM_RowClickUntilPainted(benchmark::State& state)
{
    Program program;
    const int kind = int(state.range(0));
    program.addRow(kind, 0);
    program.addRow(kind, 1);
    std::vector<double> ms;
    int row = 0;
    QElapsedTimer clock;
    for (auto _ : state) {
        program.expectPaints();
        clock.start();
        program.clickRow(row);
        program.paintThrough();
        ms.push_back(double(clock.nsecsElapsed()) / 1e6);
        row = 1 - row;
    }
    report(state, ms, program);
}

void BM_KeystrokeInAText(benchmark::State& state)
{
    Program program;
    auto* memo = program.box<QPlainTextEdit>("Memo2");
    memo->setFocus();
    QTest::keyClicks(memo, QStringLiteral("PHARMACIE"));
    Program::settle();
    std::vector<double> ms;
    bool type = true;
    QElapsedTimer clock;
    for (auto _ : state) {
        program.expectPaints();
        clock.start();
        // One key: a letter, then the Backspace that takes it away again.
        if (type)
            QTest::keyClick(memo, Qt::Key_A);
        else
            QTest::keyClick(memo, Qt::Key_Backspace);
        program.paintThrough();
        ms.push_back(double(clock.nsecsElapsed()) / 1e6);
        type = !type;
    }
    report(state, ms, program);
}

} // namespace

BENCHMARK(BM_RowClickUntilPainted)
    ->ArgName("kind") // the kind button: 1 animation, 2 time, 3 date, 4 temperature, 5 text, 6 two-line
    ->DenseRange(1, 6)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);
BENCHMARK(BM_KeystrokeInAText)->Unit(benchmark::kMillisecond)->MinTime(1.0);
