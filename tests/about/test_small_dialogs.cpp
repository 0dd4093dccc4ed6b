/*
 * Shows the real dialogs and reads their controls back by object name, so the checks run against
 * what a user would see. The about box gets most of the tests: its settings come from a temporary
 * program folder, and it writes to a fake device in place of a serial port. The link label and the
 * start question need neither and stand as plain tests. A test that depends on a setting writes it
 * to the folder's tiaoping.ini, or sets it on the settings object, before the show whose result it
 * checks.
 */
#include "core/MessageTexts.h"
#include "core/Settings.h"
#include "kit/TURLLabel.h"
#include "link/CommPort.h"
#include "link/CommStatus.h"
#include "link/widgets/TRegisterFail.h"
#include "link/widgets/Tformerror.h"
#include "support/Controls.h"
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

// The order of the members matters, because C++ builds them as declared: the status takes the
// texts, the port takes the status and the folder, and the settings take the folder.
struct About : ::testing::Test {
    FakeTransmitter fake;
    TempProgramFolder folder;
    MessageTexts texts;
    CommStatus status { texts };
    CommPort port { status, folder.folder() };
    Settings settings { folder.folder() };

    // The port is aimed at the fake's device path, so that whatever the box sends can be read back
    // from the fake.
    void SetUp() override { port.DetectedPortName = fake.devicePath(); }
};

QFrame* panel(const TTovrane& about, const char* name)
{
    return control<QFrame>(&about, name);
}

// Puts the number into the object name: 14 looks for "URLLabel14".
TURLLabel* link(const TTovrane& about, int number)
{
    return control<TURLLabel>(&about, QStringLiteral("URLLabel%1").arg(number));
}

} // namespace

TEST_F(About, OnlyTheCurrentLanguagesPanelIsShown)
{
    folder.write(QStringLiteral("tiaoping.ini"),
        "[Language]\r\nLanguage=ITALIANO\r\n[Contact]\r\nMail=mailto:help@example.org\r\n");
    TTovrane about(port, settings, texts);
    about.show();
    EXPECT_FALSE(panel(about, "pnl1")->isVisible());
    EXPECT_TRUE(panel(about, "pnl4")->isVisible());
    // The box takes the height of the one visible panel plus 10 pixels, not that of all the
    // panels.
    EXPECT_EQ(about.height(), panel(about, "pnl4")->height() + 10);
    EXPECT_EQ(link(about, 14)->text(), QStringLiteral("help@example.org"));
    EXPECT_EQ(link(about, 14)->Url, QStringLiteral("mailto:help@example.org"));
    EXPECT_FALSE(panel(about, "Panel16")->isVisible()); // the plug-in link stays hidden
    EXPECT_TRUE(control<QPlainTextEdit>(&about, "mmo4")->toPlainText().contains(QStringLiteral("Per contattare")));
    // The spot is placed from the bottom right corner, so it has to follow the height the chosen
    // panel gives the box.
    EXPECT_EQ(panel(about, "pnl5")->pos(), QPoint(about.width() - 46, about.height() - 66));
}

// The title names the maker the text names: the built-in one, or the one of the settings.
TEST_F(About, TheTitleNamesTheMakerItsTextNames)
{
    for (const QByteArray& company : { QByteArray(), QByteArray("Lumipharm") }) {
        // An empty company leaves the whole [Contact] section out, which makes the box fall back
        // on its built-in name. Both rounds share one settings object, so the second passes only
        // if the rewritten file is taken into account.
        folder.write(QStringLiteral("tiaoping.ini"),
            "[Language]\r\nLanguage=ENGLISH\r\n"
                + (company.isEmpty() ? QByteArray() : "[Contact]\r\nCompany=" + company));
        TTovrane about(port, settings, texts);
        about.show();
        const QString maker = company.isEmpty() ? QStringLiteral("Brevallion") : QString::fromUtf8(company);
        EXPECT_EQ(about.windowTitle(), maker);
        EXPECT_TRUE(control<QPlainTextEdit>(&about, "mmo2")
                        ->toPlainText()
                        .startsWith(QStringLiteral("To contact %1:").arg(maker)));
    }
}

TEST_F(About, TheBoxIsCentredOnTheScreenWhateverItsHeight)
{
    // A box centred on its parent would land near the corner here, so this position tells centring
    // on the screen from centring on the parent.
    QWidget mainWindow; // at the screen's top left, as a main window may be
    mainWindow.setGeometry(0, 0, 708, 561);
    mainWindow.show();
    TTovrane about(port, settings, texts, &mainWindow);
    const QRect screen = about.screen()->availableGeometry();
    for (const char* language : { "ITALIANO", "ENGLISH" }) {
        // One box is shown twice with a different language, so the position has to be worked out
        // at each showing and not just at the first.
        settings.setLanguage(QString::fromLatin1(language));
        about.show();
        const QPoint offset = about.frameGeometry().center() - screen.center();
        // One pixel of difference is allowed, as the centre of a rectangle is rounded to whole
        // pixels.
        EXPECT_LE(offset.manhattanLength(), 1)
            << language << " at " << about.frameGeometry().x() << "," << about.frameGeometry().y();
        about.hide();
    }
}

TEST_F(About, WithoutALanguageEveryPanelStays)
{
    TTovrane about(port, settings, texts);
    about.show();
    for (const char* name : { "pnl1", "pnl2", "pnl3", "pnl4" })
        EXPECT_TRUE(panel(about, name)->isVisible()) << name;
    // With four panels showing, the height is four times the first panel's, without the 10 pixels
    // added for a single one.
    EXPECT_EQ(about.height(), 4 * panel(about, "pnl1")->height());
    about.hide();

    // Any letter case picks the panel; another language then leaves it as it is.
    settings.setLanguage(QStringLiteral("English"));
    about.show();
    EXPECT_TRUE(panel(about, "pnl2")->isVisible());
    EXPECT_FALSE(panel(about, "pnl1")->isVisible());
    EXPECT_EQ(about.height(), panel(about, "pnl2")->height() + 10);
    about.hide();
    // No panel belongs to this language, so the box keeps the choice of its last showing, pnl2,
    // and does not go back to all four. That needs the same box object throughout.
    settings.setLanguage(QStringLiteral("Chinese"));
    about.show();
    EXPECT_TRUE(panel(about, "pnl2")->isVisible());
    EXPECT_FALSE(panel(about, "pnl3")->isVisible());
    EXPECT_EQ(about.height(), panel(about, "pnl2")->height() + 10);
}

// One support mail setting serves every mail link: the about box, the status window's help and
// the pairing help.
TEST_F(About, EveryMailLinkShowsTheOneSupportAddress)
{
    folder.write(
        QStringLiteral("tiaoping.ini"), "[Language]\r\nLanguage=ENGLISH\r\n[Contact]\r\nMail=help@example.org\r\n");
    // The fixture made the settings before this file was written, so they are told to read the
    // language again.
    settings.reloadLanguage();
    TTovrane about(port, settings, texts);
    about.show();
    // Here the setting has no scheme and the link adds it; a setting that already has "mailto:"
    // gives the same Url.
    EXPECT_EQ(link(about, 6)->Url, QStringLiteral("mailto:help@example.org"));
    Tformerror statusWindow(status, settings, texts);
    statusWindow.show();
    EXPECT_TRUE(
        statusWindow.findChild<QLabel*>(QStringLiteral("lbl2"))->text().contains(QStringLiteral("help@example.org")));
    TRegisterFail pairingHelp(settings, texts);
    pairingHelp.show();
    EXPECT_TRUE(control<QLabel>(&pairingHelp, "lbl2")->text().contains(QStringLiteral("help@example.org")));
}

TEST_F(About, TheServiceSpotWritesTheSequenceTwelveTimes)
{
    ASSERT_TRUE(fake.isValid());
    TTovrane about(port, settings, texts);
    about.show();
    QFrame* spot = panel(about, "pnl5");
    QTest::mouseDClick(spot, Qt::LeftButton);
    // The sequence is 7 bytes long, so twelve of them make 84 bytes.
    ASSERT_TRUE(fake.waitForBytes(12 * 7, 5000));
    EXPECT_EQ(fake.receivedBytes(), TTovrane::serviceSequence().repeated(12));
    EXPECT_TRUE(spot->isEnabled());
}

TEST(LinkLabel, AClickOpensTheAddressAndChangesTheColour)
{
    TURLLabel link;
    link.Url = QStringLiteral("https://example.org");
    link.setText(link.Url);
    link.resize(200, 20);
    QString opened;
    // Replacing the opener catches the address in the test, so no browser is started.
    link.opener = [&](const QString& url) { opened = url; };
    QTest::mouseClick(&link, Qt::LeftButton);
    EXPECT_EQ(opened, QStringLiteral("https://example.org"));
    EXPECT_EQ(link.palette().color(QPalette::WindowText), link.ClickedColor);
}

TEST(AskOpen, OkMeansTheNormalProgram)
{
    TfrmAskOpen ask;
    // exec() blocks until the dialog closes, so the click is queued first and is delivered by the
    // dialog's own event loop.
    QTimer::singleShot(0, control<QPushButton>(&ask, "Button1"), &QPushButton::click);
    EXPECT_EQ(ask.exec(), QDialog::Accepted);
    QTimer::singleShot(0, control<QPushButton>(&ask, "Button2"), &QPushButton::click);
    EXPECT_EQ(ask.exec(), QDialog::Rejected);
    const QLabel* question = control<QLabel>(&ask, "lblzhta1");
    EXPECT_EQ(question->x(), (ask.width() - question->width()) / 2);
}
