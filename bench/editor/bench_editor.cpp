// The item editor through the real main window, as a user meets it: after START, a click on a
// row of each kind with the mouse, and one keystroke in a text, its ten bitmaps written and the
// cross painted again.
//
// A row click is measured as the user sees it, on a real X server (run it under Xvfb, for example
// `xvfb-run -a bench/editor/bench_editor`): the click goes to the server through XTest and the
// server reports every rectangle drawn into the window through X Damage, so the time runs up to
// the last paint flushed to the screen, not to the first Paint event. The cross's and the
// animation picture's own rectangles are left out (they move on their timers). Beside it, a
// minimal list click, a bare list whose click sets a label, is measured the same way in the same
// run. Goals: one paint pass per row click, a median to the last paint at most 2 x the minimal
// list click's and a worst at most 4 x. A keystroke: at most 5 ms median.
//
// Each benchmark reports the median, the 99th percentile and the worst single action
// (median_ms, p99_ms, worst_ms) besides Google Benchmark's mean; the worst is wall time and shows
// every preemption of a loaded machine. The row clicks also report the paint passes (passes_max:
// bursts of drawing more than 2 ms apart) and their median and worst as multiples of the
// minimal list click's median (x_minimal_median, x_minimal_worst).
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
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <X11/Xlib.h>
#include <dlfcn.h>
#include <poll.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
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

using SteadyClock = std::chrono::steady_clock;

double msBetween(SteadyClock::time_point from, SteadyClock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The X server's side of a window: clicks faked through XTest, and the rectangles drawn into the
// window reported through X Damage with the moment each report arrived. The two libraries are
// opened at run time (their run-time packages come with Xvfb and every X desktop).
class ScreenWatch
{
public:
    struct Drawn {
        SteadyClock::time_point at;
        QRect area; // in the window's coordinates
    };

    ScreenWatch()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            return;
        m_xtest = dlopen("libXtst.so.6", RTLD_NOW);
        m_xdamage = dlopen("libXdamage.so.1", RTLD_NOW);
        if (!m_xtest || !m_xdamage)
            return;
        m_fakeMotion = reinterpret_cast<FakeMotion>(dlsym(m_xtest, "XTestFakeMotionEvent"));
        m_fakeButton = reinterpret_cast<FakeButton>(dlsym(m_xtest, "XTestFakeButtonEvent"));
        m_damageQuery = reinterpret_cast<DamageQuery>(dlsym(m_xdamage, "XDamageQueryExtension"));
        m_damageCreate = reinterpret_cast<DamageCreate>(dlsym(m_xdamage, "XDamageCreate"));
        if (!m_fakeMotion || !m_fakeButton || !m_damageQuery || !m_damageCreate)
            return;
        m_input = XOpenDisplay(nullptr);
        m_reports = XOpenDisplay(nullptr);
        int errorBase = 0;
        m_ready = m_input && m_reports && m_damageQuery(m_reports, &m_damageNotify, &errorBase);
    }
    ~ScreenWatch()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_input)
            XCloseDisplay(m_input);
        if (m_reports)
            XCloseDisplay(m_reports);
        if (m_xtest)
            dlclose(m_xtest);
        if (m_xdamage)
            dlclose(m_xdamage);
    }
    ScreenWatch(const ScreenWatch&) = delete;
    ScreenWatch& operator=(const ScreenWatch&) = delete;

    bool ready() const { return m_ready; }

    // Reports every rectangle drawn into the top-level window from now on.
    void watch(QWidget* window)
    {
        m_damageCreate(m_reports, Window(window->winId()), 0); // raw rectangles
        XSync(m_reports, False);
        if (!m_thread.joinable())
            m_thread = std::thread([this] { readReports(); });
    }

    // A left click at a point of the screen, as the mouse makes it.
    void click(const QPoint& global)
    {
        m_fakeMotion(m_input, -1, global.x(), global.y(), 0);
        m_fakeButton(m_input, 1, True, 0);
        m_fakeButton(m_input, 1, False, 0);
        XFlush(m_input);
    }

    std::vector<Drawn> takeDrawn()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<Drawn> out;
        out.swap(m_drawn);
        return out;
    }

private:
    // XDamageNotifyEvent of <X11/extensions/Xdamage.h>, whose development files are not needed.
    struct DamageNotifyEvent {
        int type;
        unsigned long serial;
        Bool send_event;
        Display* display;
        Drawable drawable;
        XID damage;
        int level;
        Bool more;
        Time timestamp;
        XRectangle area;
        XRectangle geometry;
    };
    using FakeMotion = int (*)(Display*, int, int, int, unsigned long);
    using FakeButton = int (*)(Display*, unsigned int, Bool, unsigned long);
    using DamageQuery = Bool (*)(Display*, int*, int*);
    using DamageCreate = XID (*)(Display*, Drawable, int);

    void readReports()
    {
        const int fd = ConnectionNumber(m_reports);
        while (!m_stop) {
            while (XPending(m_reports) > 0) {
                XEvent event;
                XNextEvent(m_reports, &event);
                if (event.type != m_damageNotify)
                    continue;
                const auto* damage = reinterpret_cast<const DamageNotifyEvent*>(&event);
                const std::lock_guard<std::mutex> lock(m_mutex);
                m_drawn.push_back({ SteadyClock::now(),
                    QRect(damage->area.x, damage->area.y, damage->area.width, damage->area.height) });
            }
            pollfd wait { fd, POLLIN, 0 };
            poll(&wait, 1, 20);
        }
    }

    void* m_xtest = nullptr;
    void* m_xdamage = nullptr;
    FakeMotion m_fakeMotion = nullptr;
    FakeButton m_fakeButton = nullptr;
    DamageQuery m_damageQuery = nullptr;
    DamageCreate m_damageCreate = nullptr;
    Display* m_input = nullptr; // the XTest clicks
    Display* m_reports = nullptr; // the damage reports, read by m_thread alone once it runs
    int m_damageNotify = 0;
    bool m_ready = false;
    std::atomic<bool> m_stop { false };
    std::thread m_thread;
    std::mutex m_mutex;
    std::vector<Drawn> m_drawn;
};

// One click as the screen shows it: the time to the first and to the last drawing that counts,
// and the bursts of drawing into the watched part (paint passes: drawings more than 2 ms after
// the one before).
struct ScreenClick {
    double firstMs = 0, lastMs = 0;
    int passes = 0;
};

// Clicks at a point of a widget and runs the event loop until nothing that counts has been drawn
// for 40 ms (at least 80 ms after the click, at most 2 s). The passes are those of the drawings
// inside `part` (in the window's coordinates).
ScreenClick clickOnScreen(ScreenWatch& screen, QWidget* widget, const QPoint& at,
    const std::function<bool(const QRect&)>& counts, const QRect& part)
{
    screen.takeDrawn();
    QTimer tick; // wakes the waiting loop
    tick.start(2);
    const SteadyClock::time_point start = SteadyClock::now();
    screen.click(widget->mapToGlobal(at));
    ScreenClick out;
    SteadyClock::time_point last = start, previous = start;
    bool drawn = false;
    for (;;) {
        QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        for (const ScreenWatch::Drawn& d : screen.takeDrawn()) {
            if (!counts(d.area))
                continue;
            if (!drawn)
                out.firstMs = msBetween(start, d.at);
            drawn = true;
            last = d.at;
            if (!part.intersects(d.area))
                continue;
            if (out.passes == 0 || msBetween(previous, d.at) > 2.0)
                ++out.passes;
            previous = d.at;
        }
        const SteadyClock::time_point now = SteadyClock::now();
        if ((msBetween(start, now) > 80 && msBetween(last, now) > 40) || msBetween(start, now) > 2000)
            break;
    }
    out.lastMs = msBetween(start, last);
    if (qEnvironmentVariableIsSet("QV_BENCH_CLICKS")) // each click on the error output
        qInfo("click: first %.2f ms, last %.2f ms, %d passes", out.firstMs, out.lastMs, out.passes);
    return out;
}

// The median of the minimal list click measured in this run, for the row clicks' ratios.
double g_minimalMedianMs = 0;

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

// Median, 99th percentile and worst of a series of times.
void reportScreen(benchmark::State& state, std::vector<ScreenClick>& clicks, int unpainted)
{
    state.counters["unpainted"] = unpainted;
    if (clicks.empty())
        return;
    std::vector<double> ms;
    int passesMax = 0;
    for (const ScreenClick& c : clicks) {
        ms.push_back(c.lastMs);
        passesMax = std::max(passesMax, c.passes);
    }
    std::sort(ms.begin(), ms.end());
    const double median = ms[ms.size() / 2];
    state.counters["median_ms"] = median;
    state.counters["p99_ms"] = ms[ms.size() * 99 / 100];
    state.counters["worst_ms"] = ms.back();
    state.counters["passes_max"] = passesMax;
    std::vector<double> first;
    for (const ScreenClick& c : clicks)
        first.push_back(c.firstMs);
    std::sort(first.begin(), first.end());
    state.counters["first_median_ms"] = first[first.size() / 2];
    if (g_minimalMedianMs > 0) {
        state.counters["x_minimal_median"] = median / g_minimalMedianMs;
        state.counters["x_minimal_worst"] = ms.back() / g_minimalMedianMs;
    }
}

// The yardstick: a bare list whose click sets a label, in a window of its own.
void BM_MinimalListClick(benchmark::State& state)
{
    ScreenWatch screen;
    if (!screen.ready()) {
        state.SkipWithError("needs an X server with XTest and X Damage (xvfb-run -a ...)");
        return;
    }
    QWidget window;
    window.resize(260, 300);
    auto* list = new QListWidget(&window);
    list->setGeometry(8, 8, 244, 200);
    for (int i = 1; i <= 8; ++i)
        list->addItem(QStringLiteral("%1:Row").arg(i));
    auto* label = new QLabel(&window);
    label->setGeometry(8, 220, 244, 24);
    QObject::connect(
        list, &QListWidget::itemClicked, label, [label](QListWidgetItem* item) { label->setText(item->text()); });
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);
    Program::settle();
    screen.watch(&window);
    std::vector<ScreenClick> clicks;
    int row = 0, unpainted = 0;
    // One click before the timing: the first click also activates the window.
    clickOnScreen(
        screen, list->viewport(), list->visualItemRect(list->item(1)).center(), [](const QRect&) { return true; },
        QRect());
    for (auto _ : state) {
        const ScreenClick c = clickOnScreen(
            screen, list->viewport(), list->visualItemRect(list->item(row)).center(), [](const QRect&) { return true; },
            window.rect());
        unpainted += c.lastMs <= 0;
        if (c.lastMs > 0)
            clicks.push_back(c);
        row = 1 - row;
    }
    reportScreen(state, clicks, unpainted);
    if (!clicks.empty()) {
        std::vector<double> ms;
        for (const ScreenClick& c : clicks)
            ms.push_back(c.lastMs);
        std::sort(ms.begin(), ms.end());
        g_minimalMedianMs = ms[ms.size() / 2];
    }
}

void BM_RowClickUntilPainted(benchmark::State& state)
{
    ScreenWatch screen;
    if (!screen.ready()) {
        state.SkipWithError("needs an X server with XTest and X Damage (xvfb-run -a ...)");
        return;
    }
    Program program;
    const int kind = int(state.range(0));
    program.addRow(kind, 0);
    program.addRow(kind, 1);
    Program::settle();
    // The cross and the animation picture move on their own timers: their drawing is not the
    // click's.
    QList<QRect> moving;
    for (const char* name : { "Image11", "imgGif" }) {
        const QWidget* w = program.main->findChild<QWidget*>(QLatin1String(name));
        moving << QRect(w->mapTo(program.main, QPoint(0, 0)), w->size());
    }
    const auto counts = [&moving](const QRect& area) {
        return std::none_of(moving.begin(), moving.end(), [&area](const QRect& r) { return r.contains(area); });
    };
    const QWidget* area = program.main->findChild<ItemEditorArea*>(QStringLiteral("Area_B"));
    const QRect editor(area->mapTo(program.main, QPoint(0, 0)), area->size());
    screen.watch(program.main);
    auto* list = program.main->findChild<ProgramListsArea*>(QStringLiteral("Area_C"))
                     ->findChild<QListWidget*>(QStringLiteral("listview2"));
    std::vector<ScreenClick> clicks;
    int row = 0, unpainted = 0;
    // One click before the timing: the first click also activates the window.
    clickOnScreen(
        screen, list->viewport(), list->visualItemRect(list->item(1)).center(), [](const QRect&) { return true; },
        QRect());
    for (auto _ : state) {
        const ScreenClick c
            = clickOnScreen(screen, list->viewport(), list->visualItemRect(list->item(row)).center(), counts, editor);
        unpainted += c.lastMs <= 0;
        if (c.lastMs > 0)
            clicks.push_back(c);
        row = 1 - row;
    }
    reportScreen(state, clicks, unpainted);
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

// The minimal list click runs first: the row clicks give their times as multiples of it.
BENCHMARK(BM_MinimalListClick)->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_RowClickUntilPainted)
    ->ArgName("kind") // the kind button: 1 animation, 2 time, 3 date, 4 temperature, 5 text, 6 two-line
    ->DenseRange(1, 6)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40);
BENCHMARK(BM_KeystrokeInAText)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// On a display the windows are real X windows (the row clicks need them); without one the
// keystroke runs offscreen and the row clicks say what they need.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("DISPLAY") ? "offscreen" : "xcb");
    XInitThreads(); // the damage reports are read on a thread of their own
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
