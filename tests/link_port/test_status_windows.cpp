#include "core/MessageTexts.h"
#include "link/CommPort.h"
#include "link/CommStatus.h"
#include "link/widgets/Tformerror.h"
#include "link/widgets/TfrmPortErr.h"
#include "support/FakeTransmitter.h"
#include "support/TempProgramFolder.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

const QByteArray kSerial("ZN123-4567");

void writeLanguage(const TempProgramFolder &folder, const char *language)
{
    folder.write(QStringLiteral("tiaoping.ini"),
                 QByteArray("[Language]\r\nLanguage=") + language + "\r\n");
}

QStringList visiblePanels(const QWidget &window, const QStringList &names)
{
    QStringList shown;
    for (const QString &name : names)
        if (const QFrame *panel = window.findChild<QFrame *>(name); panel->isVisibleTo(panel->parentWidget()))
            shown << name;
    return shown;
}

TEST(StatusWindow, CloseGateLetsOneCloseThroughAfterAnOperationEnds)
{
    TempProgramFolder folder;
    CommStatus status;
    Tformerror window(status);
    window.show();
    auto *ok = window.findChild<QPushButton *>(QStringLiteral("Button1"));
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
    TempProgramFolder folder;
    FakeTransmitter fake({kSerial});
    ASSERT_TRUE(fake.isValid());
    fake.setAnswerDelayMs(100);
    CommStatus status;
    CommPort port(status);
    port.DetectedPortName = fake.devicePath();
    Tformerror window(status);
    window.show();
    // Some operations allow closing before their exchange; the exchange still holds it.
    status.operationEnded();

    bool closedDuring = true;
    QTimer::singleShot(CommPort::ExchangePauseMs + 50, [&] {
        EXPECT_TRUE(port.isOpen());
        closedDuring = window.close();
    });
    EXPECT_EQ(port.SendFrameAwaitAck(1, CommPort::payload(kSerial, 0xE0, QByteArray::fromHex("0101"))),
              CommPort::Failure::None);
    EXPECT_FALSE(closedDuring);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.close()) << "after the exchange the permission still stands";
}

TEST(StatusWindow, ShowsStatusColoursAndTheHelpPanelOfTheLanguage)
{
    TempProgramFolder folder;
    messageTexts().setText(QStringLiteral("SendingOk"), QStringLiteral("Sending OK"));
    messageTexts().setText(QStringLiteral("AnswerError"), QStringLiteral("No answer"));
    CommStatus status;
    Tformerror window(status);
    auto *label = window.findChild<QLabel *>(QStringLiteral("Label1"));
    auto *panel = window.findChild<QFrame *>(QStringLiteral("Panel1"));
    const QStringList subs{"pnl1", "pnl2", "pnl3", "pnl4"};

    // Without a shipped language the French panel, first from the top, is the one seen.
    writeLanguage(folder, "Chinese");
    window.show();
    EXPECT_FALSE(panel->isVisibleTo(&window));
    EXPECT_EQ(visiblePanels(window, subs), QStringList{"pnl1"});
    EXPECT_TRUE(window.findChild<QLabel *>(QStringLiteral("lbl1"))->text().contains(supportMailAddress()));

    status.showAnswerError();
    EXPECT_EQ(label->text(), QStringLiteral("No answer"));
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_TRUE(panel->isVisibleTo(&window));
    status.setProgress(100);
    EXPECT_EQ(window.findChild<QProgressBar *>(QStringLiteral("ProgressBar1"))->value(), 100);

    // A later success turns the text green; the help panel stays until the next showing.
    status.showSendingOk();
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0, 128, 0));
    EXPECT_TRUE(panel->isVisibleTo(&window));

    status.operationEnded();
    window.close();
    writeLanguage(folder, "NEDERLANDS");
    window.show();
    EXPECT_FALSE(panel->isVisibleTo(&window));
    EXPECT_EQ(visiblePanels(window, subs), QStringList{"pnl3"});
    // Another unknown language leaves the last choice as it was.
    status.operationEnded();
    window.close();
    writeLanguage(folder, "Chinese");
    window.show();
    EXPECT_EQ(visiblePanels(window, subs), QStringList{"pnl3"});
}

TEST(DriverWindow, AppearsOnTopWhenThePortCannotBeOpenedAndLinksToTheFaq)
{
    TempProgramFolder folder;
    writeLanguage(folder, "ITALIANO");
    CommStatus status;
    CommPort port(status);
    port.ManualPort = true;
    port.CommPortNumber = 0;
    Tformerror statusWindow(status);
    TfrmPortErr driver(port);
    int faqRuns = 0;
    driver.setFaqCommand([&] { ++faqRuns; });
    statusWindow.show();

    EXPECT_EQ(port.SendFrameAwaitEcho(1, CommPort::payload(kSerial, 0xDA, QByteArray(13, '0'))),
              CommPort::Failure::NoPortName);
    EXPECT_FALSE(statusWindow.isVisible()) << "hidden without passing the close gate";
    EXPECT_TRUE(driver.isVisible());
    EXPECT_FALSE(driver.isModal());
    EXPECT_TRUE(driver.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(visiblePanels(driver, {"pnl1", "pnl2", "pnl3", "pnl4"}), QStringList{"pnl4"});

    emit driver.link("lbl4")->linkActivated(QStringLiteral("faq"));
    EXPECT_EQ(faqRuns, 1);
}

TEST(DriverWindow, EnglishShowsUnlessALanguagePicksAnotherPanel)
{
    TempProgramFolder folder;
    writeLanguage(folder, "Chinese");
    CommStatus status;
    CommPort port(status);
    TfrmPortErr driver(port);
    driver.show();
    EXPECT_EQ(visiblePanels(driver, {"pnl1", "pnl2", "pnl3", "pnl4"}), QStringList{"pnl2"});
    driver.hide();
    writeLanguage(folder, "FRANCAIS");
    driver.show();
    EXPECT_EQ(visiblePanels(driver, {"pnl1", "pnl2", "pnl3", "pnl4"}), QStringList{"pnl1"});
}

} // namespace
