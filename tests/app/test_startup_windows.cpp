// The start-up's window side: errors stopped at the event loop, bringing the program forward,
// messages that wait for the windows, and the splash.
#include "app/SingleInstance.h"
#include "app/SplashPicture.h"
#include "app/widgets/ErrorReporter.h"
#include "app/widgets/InstanceBridge.h"
#include "app/widgets/TfrmStart.h"
#include "core/IniFile.h"
#include "core/ProcessState.h"
#include "kit/HandlerGuard.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

TEST(ProgramApplication, ExceptionOfAHandlerIsShownWithTheProgramTitleAndStopsThere)
{
    QStringList shown;
    ProcessState state;
    // The reporter gets a function in place of a message box, so each report becomes one
    // "caption|text" entry and nothing waits for a click.
    const ErrorReporter reporter(
        state, [&](const QString& caption, const QString& text) { shown << caption + QLatin1Char('|') + text; });
    // The title is set after the reporter was built, so the reporter has to read it from the state
    // at the time of the error and not keep a copy from its construction.
    state.ApplicationTitle = QStringLiteral("Quorvantel");

    // Three kinds of exception are tried: the program's own, a plain standard one, and a value
    // that has no text and is therefore shown as "Unknown error". Each makes guarded() return
    // false.
    EXPECT_FALSE(reporter.guarded([]() -> bool { throw IniWriteError(QStringLiteral("/x/tiaoping.ini")); }));
    EXPECT_FALSE(reporter.guarded([]() -> bool { throw std::runtime_error("boom"); }));
    EXPECT_FALSE(reporter.guarded([]() -> bool { throw 42; }));
    // Without an exception the function's own result comes through, and the list below gets no
    // fourth entry.
    EXPECT_TRUE(reporter.guarded([] { return true; }));

    EXPECT_EQ(shown,
        (QStringList { QStringLiteral("Quorvantel|Unable to write to /x/tiaoping.ini"),
            QStringLiteral("Quorvantel|boom"), QStringLiteral("Quorvantel|Unknown error") }));
}

// A handler's exception stops where the handler runs and reaches the error reporter in force;
// the signal's sender goes on.
TEST(ProgramApplication, AGuardedHandlersExceptionReachesTheErrorReporter)
{
    QStringList shown;
    ProcessState state;
    state.ApplicationTitle = QStringLiteral("Quorvantel");
    const ErrorReporter reporter(
        state, [&](const QString& caption, const QString& text) { shown << caption + QLatin1Char('|') + text; });
    // Declared after the reporter it refers to, so it is destroyed first and the reporter is alive
    // for as long as it is in force.
    const HandlerErrorsInForce inForce(*QCoreApplication::instance(), reporter);

    QPushButton button;
    // Qt does not support exceptions passing from a slot through the signal that called it, so
    // guarded() has to catch them inside the connected function.
    QObject::connect(&button, &QPushButton::clicked, &button, guarded([] { throw std::runtime_error("boom"); }));
    int toggles = 0;
    QObject::connect(&button, &QPushButton::toggled, &button, guarded([&](bool on) {
        ++toggles;
        if (on)
            throw IniWriteError(QStringLiteral("/x/tiaoping.ini"));
    }));
    // Only a checkable button emits toggled; without this line click() would reach the clicked
    // handler alone.
    button.setCheckable(true);
    // One click emits toggled(true) first and clicked afterwards. The first handler throws, yet
    // clicked is still emitted, which is why the write error stands before "boom" in the list.
    button.click();
    // Emits toggled(false) without clicked: the counter goes to 2 and no further error is
    // reported.
    button.setChecked(false);
    EXPECT_EQ(toggles, 2);
    EXPECT_EQ(shown,
        (QStringList {
            QStringLiteral("Quorvantel|Unable to write to /x/tiaoping.ini"), QStringLiteral("Quorvantel|boom") }));
}

// The box of a later start whose request the running instance did not take: the start builds
// it through the same function and waits on it until OK.
TEST(HandOverRefused, TheBoxSaysItOverNoWindowAndEndsOnOk)
{
    // The box has no parent that would delete it, so the unique_ptr owns it.
    const std::unique_ptr<QMessageBox> box = handOverRefusedBox();
    EXPECT_EQ(box->parentWidget(), nullptr);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Quorvantel"));
    EXPECT_EQ(box->icon(), QMessageBox::Warning);
    EXPECT_EQ(box->text(), handOverRefusedText());
    EXPECT_TRUE(box->text().contains(QStringLiteral("already running"))) << box->text().toStdString();
    EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);

    bool shownWhole = false;
    // The timer fires only once exec() below runs its event loop, when the box is on screen. The
    // click on OK at its end is what lets exec() return; without it the test would hang.
    QTimer::singleShot(0, box.get(), [&] {
        // Qt gives the text label of a message box this object name. The label must be at least as
        // high as its wrapped text needs at its present width, otherwise the last lines would be
        // cut off.
        const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        shownWhole = label && label->isVisible() && label->text() == handOverRefusedText()
            && label->height() >= label->heightForWidth(label->width());
        // A picture of the box is saved only when QV_SHOT_DIR names a folder; the result of the
        // test does not depend on it.
        if (const QString shots = qEnvironmentVariable("QV_SHOT_DIR"); !shots.isEmpty())
            box->grab().save(shots + QStringLiteral("/handOverRefused.png"));
        box->button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(box->exec(), QMessageBox::Ok);
    // Checked after the box has closed. It also fails if the label was not found, because the flag
    // then stays false.
    EXPECT_TRUE(shownWhole);
}

TEST(BringForward, RestoresTheMainWindowAndActivatesOnlyAUsableDialog)
{
    QMainWindow main;
    main.showMinimized();
    QDialog dialog(&main);
    dialog.show();

    bringProgramForward(&main, &dialog);
    // Activation and window state settle through events, so they must be processed before the
    // checks read them.
    QApplication::processEvents();
    EXPECT_FALSE(main.windowState() & Qt::WindowMinimized);
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(QApplication::activeWindow(), &dialog);

    // A disabled or hidden dialog stays where it is; the main window is the active one.
    for (auto unusable :
        { +[](QDialog& d) { d.setEnabled(false); }, +[](QDialog& d) { d.setEnabled(true), d.hide(); } }) {
        // The second round enables the dialog again before hiding it, so each round has just one
        // reason for leaving the dialog alone.
        unusable(dialog);
        bringProgramForward(&main, &dialog);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activeWindow(), &main);
    }
    bringProgramForward(nullptr, &dialog); // no main window: nothing happens
}

TEST(InstanceBridge, MessagesWaitUntilTheWindowsAreReady)
{
    // The paths lead nowhere because no connection is needed: the test emits the instance's
    // signals itself.
    SingleInstance instance(QStringLiteral("/nonexistent/socket"), QStringLiteral("/nonexistent/lock"));
    InstanceBridge bridge(instance);
    QMainWindow main;
    QStringList delivered;
    bridge.setMainWindow(&main, [&](const QString& text) { delivered << text; });

    // Both signals arrive before setReady(). The bridge has to keep them, neither acting on them
    // at once nor losing them.
    emit instance.restoreRequested();
    emit instance.copyDataReceived(QStringLiteral("ProgramShow"));
    EXPECT_TRUE(delivered.isEmpty());
    EXPECT_FALSE(main.isVisible()) << "a restore during the start must not show the main window early";

    bridge.setReady();
    // The waiting text is delivered exactly once, inside setReady(), with no events processed in
    // between.
    EXPECT_EQ(delivered, QStringList { QStringLiteral("ProgramShow") });
    EXPECT_TRUE(main.isVisible());

    emit instance.copyDataReceived(QStringLiteral("CurrenShow1"));
    // Once ready, a text goes straight through to the function given to setMainWindow().
    EXPECT_EQ(delivered.size(), 2);
}

TEST(Splash, BorderlessFixedSizeAndAnimated)
{
    TfrmStart splash;
    EXPECT_EQ(splash.objectName(), QStringLiteral("frmStart"));
    EXPECT_EQ(splash.size(), QSize(618, 206));
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
    splash.show();
    const int before = splash.step();
    QElapsedTimer clock;
    clock.start();
    // The step advances only while events are processed. The loop ends at the first change or
    // after two seconds, so a stopped animation fails the check below instead of hanging.
    while (splash.step() == before && clock.elapsed() < 2000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_GT(splash.step(), before);
}

TEST(SplashPicture, CrossShapeAndScrollingText)
{
    // The four corner blocks are no part of the cross.
    EXPECT_FALSE(splashCrossHasDot(0, 0));
    // The cross lies in a 48 by 48 square with corner blocks of 16 by 16. Dot (47, 15) is the
    // innermost row of the top right block, while (16, 0) and (0, 16) are the first dots of the
    // upper and left arms.
    EXPECT_FALSE(splashCrossHasDot(47, 15));
    EXPECT_TRUE(splashCrossHasDot(16, 0));
    EXPECT_TRUE(splashCrossHasDot(0, 16));
    // Row 20 belongs to the horizontal arm, but the columns end at 47.
    EXPECT_FALSE(splashCrossHasDot(48, 20));

    auto litDots = [](int step) {
        int n = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x)
                n += splashDotLit(x, y, step);
        return n;
    };
    EXPECT_EQ(litDots(0), 0) << "the text enters from the right edge";
    EXPECT_GT(litDots(48), 0);
    // Neighbouring steps must give different pictures, otherwise the text would stand still for a
    // step.
    EXPECT_NE(splashFrame(40), splashFrame(41));
    EXPECT_EQ(splashFrame(7).size(), QSize(kSplashWidth, kSplashHeight));
}
