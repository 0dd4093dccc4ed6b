#include "app/ProgramMain.h"

#include "app/ProcessObjects.h"
#include "app/ProgramLeftovers.h"
#include "app/ShutdownStarts.h"
#include "app/SingleInstance.h"
#include "app/StartupClock.h"
#include "app/widgets/ErrorReporter.h"
#include "app/widgets/InstanceBridge.h"
#include "app/widgets/ProgramApplication.h"
#include "app/widgets/ProgramWindows.h"
#include "app/widgets/TfrmStart.h"
#include "core/FontFamilies.h"
#include "kit/PictureSparingStyle.h"
#include "link/DelayWithMessages.h"
#include "link/widgets/TRER.h"
#include "link/widgets/TfrmUpgrade.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileDialog>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QThreadPool>
#include <QTimer>
#include <QWidget>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>

Q_LOGGING_CATEGORY(lcStartup, "quorvantel.startup", QtInfoMsg)

namespace {
constexpr int kSplashMs = 3500;

// Read at start-up only. QV_PROGRAM_FOLDER points the program at another folder and
// QV_SPLASH_MS shortens the splash (0: none): both for the tests and the start-up benchmark.
// QV_BENCH_EXIT_AFTER_SHOW=1 prints how long the start took and ends the program at the end of
// the first showing, before the message loop (and so before the first painting).
// QV_BENCH_EXIT_AFTER_PAINT=1 ends the process as soon as the main window has been painted for
// the first time after its first showing: the start-up as the user sees it, compared with a
// minimal window that ends at its own first paint.
int splashMilliseconds()
{
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("QV_SPLASH_MS", &ok);
    return ok && ms >= 0 ? ms : kSplashMs;
}

void showSplash(int milliseconds)
{
    if (milliseconds == 0)
        return; // splash off (tests and the start-up benchmark)
    auto splash = std::make_unique<TfrmStart>();
    splash->show();
    splash->repaint();
    DelayWithMessages(milliseconds);
    splash->hide();
}

// Ends the process once the event that painted the window for the first time since arm() has
// been handled to its end (the picture handed to the screen); nothing after it is run.
class ExitAfterFirstPaint : public QObject
{
public:
    explicit ExitAfterFirstPaint(QWidget* window) { window->installEventFilter(this); }
    void arm() { m_armed = true; }

private:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (m_armed && event->type() == QEvent::Paint) {
            m_armed = false;
            QTimer::singleShot(0, [] {
                std::fflush(nullptr);
                std::_Exit(0);
            });
        }
        return false;
    }
    bool m_armed = false;
};

void reportStartupTime(qint64 splashMs)
{
    const qint64 sinceStart = millisecondsSinceProcessStart();
    std::printf("first-show-ms=%lld splash-ms=%lld\n", static_cast<long long>(sinceStart - splashMs),
        static_cast<long long>(splashMs));
    std::fflush(stdout);
}
} // namespace

int ProgramMain(int argc, char* argv[])
{
    maskFloatingPointExceptions();
    // A file that would grow past the user's file-size limit fails its write with an error the
    // safe writer reports (the old file stays), instead of the signal ending the program.
    std::signal(SIGXFSZ, SIG_IGN);

    ProgramApplication app(argc, argv);
    QApplication::setStyle(new PictureSparingStyle);
    // The faces the windows are drawn in, each family resolved once before the first window.
    FontFamilies::installedFaces().install();
    // Qt's painter hands large fills to the shared thread pool, one thread per processor. The
    // windows here are small: one helper thread serves them, and the start makes one, not eight.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    const ProgramFolder folder(qEnvironmentVariable("QV_PROGRAM_FOLDER"));
    // Names relative to the current folder (the history database) resolve in the program folder.
    QDir::setCurrent(folder.path());

    const QStringList arguments = app.arguments().mid(1);
    SingleInstance instance;
    const SingleInstance::Claim claim = instance.claim();
    if (claim == SingleInstance::Claim::First) {
        // Only the holder of the lock: what an earlier run left in the middle of a write is cleared.
        const LeftoversCleared cleared = clearProgramLeftovers(folder.path());
        qCDebug(lcStartup) << "leftovers: finished" << cleared.finished << "removed" << cleared.removed << "refused"
                           << cleared.refused;
    }
    if (claim == SingleInstance::Claim::OtherRuns) {
        if (askRunningInstance(instance.socketPath(), kSysCommandMessage, kRestoreCommand, {})
            != InstanceAnswer::Handled) {
            // The running instance did not answer that it took the request (it hangs, or a
            // process holds its place): say so rather than end in silence as if it had come
            // forward.
            std::fprintf(stderr, "%s\n", qPrintable(handOverRefusedText()));
            std::fflush(stderr);
            if (arguments.isEmpty()) {
                if (qEnvironmentVariableIntValue("QV_NO_START_BOXES") != 1)
                    handOverRefusedBox()->exec();
                return 1;
            }
        } else if (arguments.isEmpty()) {
            return 0;
        }
        // Going on beside the running instance; serve the name once that one has ended.
        instance.claimWhenFree();
    }
    InstanceBridge bridge(instance);

    ProcessObjects objects(folder, arguments.value(0));
    objects.state.ApplicationTitle = QStringLiteral(" "); // the first showing sets the caption
    const ErrorReporter reporter(objects.state);
    app.setErrorReporter(&reporter); // the last net
    const HandlerErrorsInForce handlerErrors(app, reporter); // the windows' handlers

    auto windows = std::make_unique<ProgramWindows>(objects);
    qint64 splashMs = 0;
    try {
        windows->createBeforeSplash();
        QElapsedTimer splashClock;
        splashClock.start();
        showSplash(splashMilliseconds());
        splashMs = splashClock.elapsed();
        windows->createAfterSplash();
    } catch (const std::exception& e) {
        // A window that cannot be made leaves the program without its parts: report and end.
        reporter.show(QString::fromUtf8(e.what()));
        return 1;
    }
    Ttpform* tpform = windows->mainWindow();

    bridge.setMainWindow(tpform, [tpform](const QString& text) { tpform->MyMessage(text); });
    bool endAfterFirstShowing = false;
    if (qEnvironmentVariableIntValue("QV_BENCH_EXIT_AFTER_SHOW") == 1) {
        QObject::connect(tpform, &Ttpform::firstShowDone, &app, [splashMs, &endAfterFirstShowing] {
            reportStartupTime(splashMs);
            endAfterFirstShowing = true;
        });
    }

    std::unique_ptr<ExitAfterFirstPaint> exitAfterPaint;
    if (qEnvironmentVariableIntValue("QV_BENCH_EXIT_AFTER_PAINT") == 1) {
        exitAfterPaint = std::make_unique<ExitAfterFirstPaint>(tpform);
        QObject::connect(tpform, &Ttpform::firstShowDone, exitAfterPaint.get(), &ExitAfterFirstPaint::arm);
    }

    // The message loop shows the main window (its first showing), then serves the messages
    // that waited during the start.
    QTimer::singleShot(0, &app, [&bridge] {
        bridge.setReady();
        qCDebug(lcStartup) << "message loop running";
    });
    reporter.guarded([tpform] {
        tpform->show();
        return true;
    });
    const int rc = endAfterFirstShowing ? 0 : app.exec();

    // A restarted program takes over the name at once.
    instance.release();
    // Windows never opened have nothing to ask for.
    const TRER* rer = windows->forms().getExisting<TRER>(QStringLiteral("RER"));
    const TfrmUpgrade* upgrade = windows->forms().getExisting<TfrmUpgrade>(QStringLiteral("frmUpgrade"));
    runDetachedStarts(shutdownStarts(folder, rer && rer->restarRequested(), QCoreApplication::applicationFilePath(),
        upgrade && upgrade->upGradeRestar(), upgrade ? upgrade->upGradeParam() : QString()));
    windows.reset();
    app.setErrorReporter(nullptr);
    return rc;
}
