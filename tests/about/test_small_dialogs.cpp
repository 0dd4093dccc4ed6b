#include "core/MessageTexts.h"
#include "core/Settings.h"
#include "kit/TURLLabel.h"
#include "link/CommPort.h"
#include "link/CommStatus.h"
#include "link/widgets/TRegisterFail.h"
#include "link/widgets/Tformerror.h"
#include "support/FakeTransmitter.h"
#include "support/TempProgramFolder.h"
#include "ui/widgets/TTovrane.h"
#include "ui/widgets/TfrmAskOpen.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

struct About : ::testing::Test {
    FakeTransmitter fake;
    TempProgramFolder folder;
    MessageTexts texts;
    CommStatus status { texts };
    CommPort port { status, folder.folder() };
    Settings settings { folder.folder() };

    void SetUp() override { port.DetectedPortName = fake.devicePath(); }
};

} // namespace

TEST_F(About, OnlyTheCurrentLanguagesPanelIsShown)
{
    folder.write(QStringLiteral("tiaoping.ini"),
        "[Language]\r\nLanguage=ITALIANO\r\n[Contact]\r\nMail=mailto:help@example.org\r\n");
    TTovrane about(port, settings);
    about.show();
    EXPECT_FALSE(about.pnl1->isVisible());
    EXPECT_TRUE(about.pnl4->isVisible());
    EXPECT_EQ(about.height(), about.pnl4->height() + 10);
    EXPECT_EQ(about.URLLabel[13]->text(), QStringLiteral("help@example.org"));
    EXPECT_EQ(about.URLLabel[13]->Url, QStringLiteral("mailto:help@example.org"));
    EXPECT_FALSE(about.Panel[15]->isVisible()); // the plug-in link stays hidden
    EXPECT_TRUE(about.mmo4->toPlainText().contains(QStringLiteral("Per contattare")));
    EXPECT_EQ(about.pnl5->pos(), QPoint(about.width() - 46, about.height() - 66));
}

TEST_F(About, WithoutALanguageEveryPanelStays)
{
    TTovrane about(port, settings);
    about.show();
    for (QFrame* panel : { about.pnl1, about.pnl2, about.pnl3, about.pnl4 })
        EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(about.height(), 4 * about.pnl1->height());
    about.hide();

    // Any letter case picks the panel; another language then leaves it as it is.
    settings.setLanguage(QStringLiteral("English"));
    about.show();
    EXPECT_TRUE(about.pnl2->isVisible());
    EXPECT_FALSE(about.pnl1->isVisible());
    EXPECT_EQ(about.height(), about.pnl2->height() + 10);
    about.hide();
    settings.setLanguage(QStringLiteral("Chinese"));
    about.show();
    EXPECT_TRUE(about.pnl2->isVisible());
    EXPECT_FALSE(about.pnl3->isVisible());
    EXPECT_EQ(about.height(), about.pnl2->height() + 10);
}

// One support mail setting serves every mail link: the about box, the status window's help and
// the pairing help.
TEST_F(About, EveryMailLinkShowsTheOneSupportAddress)
{
    folder.write(
        QStringLiteral("tiaoping.ini"), "[Language]\r\nLanguage=ENGLISH\r\n[Contact]\r\nMail=help@example.org\r\n");
    settings.reloadLanguage();
    TTovrane about(port, settings);
    about.show();
    EXPECT_EQ(about.URLLabel[5]->Url, QStringLiteral("mailto:help@example.org"));
    Tformerror statusWindow(status, settings);
    statusWindow.show();
    EXPECT_TRUE(
        statusWindow.findChild<QLabel*>(QStringLiteral("lbl2"))->text().contains(QStringLiteral("help@example.org")));
    TRegisterFail pairingHelp(settings);
    pairingHelp.show();
    EXPECT_TRUE(pairingHelp.link(1)->text().contains(QStringLiteral("help@example.org")));
}

TEST_F(About, TheServiceSpotWritesTheSequenceTwelveTimes)
{
    ASSERT_TRUE(fake.isValid());
    TTovrane about(port, settings);
    about.show();
    QTest::mouseDClick(about.pnl5, Qt::LeftButton);
    ASSERT_TRUE(fake.waitForBytes(12 * 7, 5000));
    EXPECT_EQ(fake.receivedBytes(), TTovrane::serviceSequence().repeated(12));
    EXPECT_TRUE(about.pnl5->isEnabled());
}

TEST(LinkLabel, AClickOpensTheAddressAndChangesTheColour)
{
    TURLLabel link;
    link.Url = QStringLiteral("https://example.org");
    link.setText(link.Url);
    link.resize(200, 20);
    QString opened;
    link.opener = [&](const QString& url) { opened = url; };
    QTest::mouseClick(&link, Qt::LeftButton);
    EXPECT_EQ(opened, QStringLiteral("https://example.org"));
    EXPECT_EQ(link.palette().color(QPalette::WindowText), link.ClickedColor);
}

TEST(AskOpen, OkMeansTheNormalProgram)
{
    TfrmAskOpen ask;
    QTimer::singleShot(0, ask.Button1, &QPushButton::click);
    EXPECT_EQ(ask.exec(), QDialog::Accepted);
    QTimer::singleShot(0, ask.Button2, &QPushButton::click);
    EXPECT_EQ(ask.exec(), QDialog::Rejected);
    EXPECT_EQ(ask.lblzhta1->x(), (ask.width() - ask.lblzhta1->width()) / 2);
}
