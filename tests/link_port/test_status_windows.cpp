#include "core/MessageTexts.h"
#include "core/Settings.h"
#include "core/SupportAddresses.h"
#include "kit/FormRegistry.h"
#include "link/CommPort.h"
#include "link/CommStatus.h"
#include "link/widgets/Tformerror.h"
#include "link/widgets/TfrmPortErr.h"
#include "support/Controls.h"
#include "support/FakeTransmitter.h"
#include "support/PaintCount.h"
#include "support/TempProgramFolder.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <optional>

namespace {

const QByteArray kSerial("ZN123-4567");

// A program folder with the settings, texts, status and port the link windows work with.
struct LinkKit {
    TempProgramFolder folder;
    Settings settings { folder.folder() };
    MessageTexts texts;
    CommStatus status { texts };
    CommPort port { status, folder.folder() };
    FormRegistry forms;
};

void writeLanguage(LinkKit& kit, const char* language)
{
    kit.settings.setLanguage(QString::fromLatin1(language));
}

QStringList visiblePanels(const QWidget& window, const QStringList& names)
{
    QStringList shown;
    for (const QString& name : names)
        if (const QFrame* panel = window.findChild<QFrame*>(name); panel->isVisibleTo(panel->parentWidget()))
            shown << name;
    return shown;
}

TEST(StatusWindow, CloseGateLetsOneCloseThroughAfterAnOperationEnds)
{
    LinkKit kit;
    CommStatus& status = kit.status;
    Tformerror window(status, kit.settings, kit.texts);
    window.show();
    auto* ok = window.findChild<QPushButton*>(QStringLiteral("Button1"));
    EXPECT_FALSE(ok->isEnabled()) << "shown while closing is not allowed";

    window.close();
    window.reject(); // Esc
    EXPECT_TRUE(window.isVisible());

    status.operationEnded();
    EXPECT_TRUE(ok->isEnabled());
    ok->click();
    EXPECT_FALSE(window.isVisible());

    // The permission was used up by that close.
    window.show();
    window.close();
    EXPECT_TRUE(window.isVisible());
}

TEST(StatusWindow, CannotBeClosedWhileAnExchangeRuns)
{
    LinkKit kit;
    FakeTransmitter fake({ kSerial });
    ASSERT_TRUE(fake.isValid());
    // The cross holds its answer back until the test lets it go, so that the close is tried
    // while the exchange surely runs, however slow the machine.
    std::mutex held;
    std::optional<QByteArray> answer;
    fake.setResponder([&](const FakeTransmitter::Frame&, const std::optional<QByteArray>& normal) {
        const std::lock_guard<std::mutex> lock(held);
        answer = normal;
        return std::optional<QByteArray>();
    });
    CommStatus& status = kit.status;
    CommPort& port = kit.port;
    port.DetectedPortName = fake.devicePath();
    Tformerror window(status, kit.settings, kit.texts);
    window.show();
    // Some operations allow closing before their exchange; the exchange still holds it.
    status.operationEnded();

    bool tried = false;
    bool closedDuring = true;
    bool openDuring = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        std::optional<QByteArray> reply;
        {
            const std::lock_guard<std::mutex> lock(held);
            reply = answer;
        }
        if (tried || !reply)
            return; // the frame is not on the line yet
        tried = true;
        openDuring = port.isOpen();
        closedDuring = window.close();
        fake.sendNow(*reply);
    });
    poll.start(5);
    EXPECT_EQ(port.SendFrameAwaitAck(1, CommPort::payload(kSerial, 0xE0, QByteArray::fromHex("0101"))),
        CommPort::Failure::None);
    poll.stop();
    ASSERT_TRUE(tried) << "the frame never reached the line";
    EXPECT_TRUE(openDuring);
    EXPECT_FALSE(closedDuring);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.close()) << "after the exchange the permission still stands";
}

TEST(StatusWindow, ShowsStatusColoursAndTheHelpPanelOfTheLanguage)
{
    LinkKit kit;
    kit.texts.setText(QStringLiteral("SendingOk"), QStringLiteral("Sending OK"));
    kit.texts.setText(QStringLiteral("AnswerError"), QStringLiteral("No answer"));
    CommStatus& status = kit.status;
    Tformerror window(status, kit.settings, kit.texts);
    auto* label = window.findChild<QLabel*>(QStringLiteral("Label1"));
    auto* panel = window.findChild<QFrame*>(QStringLiteral("Panel1"));
    const QStringList subs { "pnl1", "pnl2", "pnl3", "pnl4" };

    // Without a shipped language the French panel, first from the top, is the one seen.
    writeLanguage(kit, "Chinese");
    window.show();
    EXPECT_FALSE(panel->isVisibleTo(&window));
    EXPECT_EQ(visiblePanels(window, subs), QStringList { "pnl1" });
    EXPECT_TRUE(window.findChild<QLabel*>(QStringLiteral("lbl1"))->text().contains(supportMailAddress(kit.settings)));

    status.showAnswerError();
    EXPECT_EQ(label->text(), QStringLiteral("No answer"));
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_TRUE(panel->isVisibleTo(&window));
    status.setProgress(100);
    EXPECT_EQ(window.findChild<QProgressBar*>(QStringLiteral("ProgressBar1"))->value(), 100);

    // A later success turns the text green; the help panel stays until the next showing.
    status.showSendingOk();
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0, 128, 0));
    EXPECT_TRUE(panel->isVisibleTo(&window));

    status.operationEnded();
    window.close();
    writeLanguage(kit, "Nederlands"); // letter case not minded, as for the language files
    window.show();
    EXPECT_FALSE(panel->isVisibleTo(&window));
    EXPECT_EQ(visiblePanels(window, subs), QStringList { "pnl3" });
    // Another unknown language leaves the last choice as it was.
    status.operationEnded();
    window.close();
    writeLanguage(kit, "Chinese");
    window.show();
    EXPECT_EQ(visiblePanels(window, subs), QStringList { "pnl3" });
}

TEST(StatusWindow, ListsTheTextRowsASendLeftOutUntilShownAnew)
{
    LinkKit kit;
    CommStatus& status = kit.status;
    const TempProgramFolder& folder = kit.folder;
    Tformerror window(status, kit.settings, kit.texts);
    window.show();
    auto* box = window.findChild<QWidget*>(QStringLiteral("gbSkipped"));
    auto* list = window.findChild<QTreeWidget*>(QStringLiteral("lvSkipped"));
    auto* caption = window.findChild<QLabel*>(QStringLiteral("lblSkipped"));
    ASSERT_TRUE(box && list && caption);
    EXPECT_FALSE(box->isVisibleTo(&window)) << "nothing left out, nothing shown";

    // The sender notes the rows while the send goes on; the status line keeps its own text.
    status.addNote({ QStringLiteral("ZN212-3456"), 1, folder.file(QStringLiteral("t0_ZN2.bmp")),
        QStringLiteral("No such file or directory") });
    status.setProgress(40);
    status.addNote({ QStringLiteral("ZN212-3456"), 3, folder.file(QStringLiteral("t2_ZN2.bmp")),
        QStringLiteral("the picture is 24 dots high, the cross shows 16") });
    status.showSendingOk();
    EXPECT_TRUE(box->isVisibleTo(&window));
    EXPECT_FALSE(caption->text().isEmpty());
    ASSERT_EQ(list->topLevelItemCount(), 2);
    const QTreeWidgetItem* first = list->topLevelItem(0);
    EXPECT_EQ(first->text(0), QStringLiteral("ZN212-3456"));
    EXPECT_EQ(first->text(1), QStringLiteral("#1"));
    EXPECT_EQ(first->text(2), QStringLiteral("t0_ZN2.bmp")) << "the file name, not the whole path";
    EXPECT_TRUE(list->topLevelItem(1)->toolTip(0).contains(QStringLiteral("24 dots high")));
    EXPECT_GE(window.height(), box->geometry().bottom()) << "the window grows to show the list";

    // The next operation starts with an empty list.
    status.operationEnded();
    window.close();
    window.show();
    EXPECT_FALSE(box->isVisibleTo(&window));
    EXPECT_EQ(list->topLevelItemCount(), 0);
}

TEST(StatusWindow, ShowsOnlyChangesAndDrawsThemOnTheEventLoop)
{
    // A send sets the progress after every frame; drawing it at once would hold the send up.
    LinkKit kit;
    kit.texts.setText(QStringLiteral("SendingOk"), QStringLiteral("Sending OK"));
    CommStatus& status = kit.status;
    Tformerror window(status, kit.settings, kit.texts);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* bar = window.findChild<QProgressBar*>(QStringLiteral("ProgressBar1"));
    PaintCount count;
    bar->installEventFilter(&count);
    int emitted = 0;
    QObject::connect(&status, &CommStatus::changed, [&] { ++emitted; });

    struct Step {
        const char* name;
        std::function<void()> call;
        int emitted; // 1 when it changed what is shown
    };
    const Step steps[] = {
        { "progress 40", [&] { status.setProgress(40); }, 1 },
        { "progress 40 again", [&] { status.setProgress(40); }, 0 },
        { "progress 140 is 100", [&] { status.setProgress(140); }, 1 },
        { "progress 100", [&] { status.setProgress(100); }, 0 },
        { "success", [&] { status.showSendingOk(); }, 1 },
        { "success again", [&] { status.showSendingOk(); }, 0 },
        { "failure", [&] { status.showAnswerError(); }, 1 },
        { "failure again", [&] { status.showAnswerError(); }, 0 },
        { "OK enabled", [&] { status.setOkEnabled(true); }, 1 },
        { "OK enabled again", [&] { status.setOkEnabled(true); }, 0 },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        emitted = 0;
        step.call();
        EXPECT_EQ(emitted, step.emitted);
    }

    QTRY_VERIFY(count.paints > 0); // whatever the showing asked for
    count.paints = 0;
    status.setProgress(70);
    EXPECT_EQ(bar->value(), 70);
    EXPECT_EQ(count.paints, 0) << "drawn at once, inside the send";
    QTRY_VERIFY(count.paints > 0);

    // A change after every frame, the event loop running in between: the bar is drawn at most
    // every tenth of a second, and ends on the last value.
    QTest::qWait(150);
    count.paints = 0;
    QElapsedTimer clock;
    clock.start();
    for (int p = 10; p <= 100; p += 10) {
        status.setProgress(p);
        QCoreApplication::processEvents();
    }
    const qint64 ms = clock.elapsed();
    EXPECT_LE(count.paints, 1 + int(ms / 100)) << "within " << ms << " ms";
    EXPECT_EQ(bar->value(), 100);
    QTRY_VERIFY(bar->updatesEnabled()); // the held-back drawing is not held for long
}

TEST(DriverWindow, AppearsOnTopWhenThePortCannotBeOpenedAndLinksToTheFaq)
{
    LinkKit kit;
    writeLanguage(kit, "ITALIANO");
    CommPort& port = kit.port;
    port.setManualPort(true);
    port.setPortNumber(0);
    Tformerror statusWindow(kit.status, kit.settings, kit.texts);
    int faqRuns = 0;
    TfrmPortErr driver(port, kit.settings, kit.forms, [&] { ++faqRuns; });
    statusWindow.show();

    EXPECT_EQ(port.SendFrameAwaitEcho(1, CommPort::payload(kSerial, 0xDA, QByteArray(13, '0'))),
        CommPort::Failure::NoPortName);
    EXPECT_FALSE(statusWindow.isVisible()) << "hidden without passing the close gate";
    EXPECT_TRUE(driver.isVisible());
    EXPECT_FALSE(driver.isModal());
    EXPECT_TRUE(driver.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(visiblePanels(driver, { "pnl1", "pnl2", "pnl3", "pnl4" }), QStringList { "pnl4" });

    auto* link = control<QLabel>(&driver, "lbl4");
    QTest::mouseClick(link, Qt::LeftButton);
    EXPECT_EQ(faqRuns, 1);
    // A caption from a language file is plain text: the link still works.
    link->setText(QStringLiteral("qui sotto"));
    QTest::mouseClick(link, Qt::LeftButton);
    QTest::mouseClick(link, Qt::RightButton);
    EXPECT_EQ(faqRuns, 2);
}

TEST(DriverWindow, EnglishShowsUnlessALanguagePicksAnotherPanel)
{
    LinkKit kit;
    TfrmPortErr driver(kit.port, kit.settings, kit.forms, [] {});
    // Another language keeps the last panel (at first the English one); any letter case picks its own.
    const struct {
        const char* language;
        const char* panel;
    } showings[] = { { "Chinese", "pnl2" }, { "FRANCAIS", "pnl1" }, { "Chinese", "pnl1" }, { "italiano", "pnl4" } };
    for (const auto& showing : showings) {
        SCOPED_TRACE(showing.language);
        driver.hide(); // the panel is chosen at each showing
        writeLanguage(kit, showing.language);
        driver.show();
        EXPECT_EQ(visiblePanels(driver, { "pnl1", "pnl2", "pnl3", "pnl4" }),
            QStringList { QString::fromLatin1(showing.panel) });
    }
    // The long Italian line is not cut, even where the screen is narrow (800 pixels here).
    for (const QLabel* label : control<QFrame>(&driver, "pnl4")->findChildren<QLabel*>())
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
    EXPECT_GE(driver.width(), 532);
}

} // namespace
