/*
 * Checks how a stored brightness mode and level become a choice and a two-character command, and
 * how the dialog carries them between the settings file and the next send. The tests write the
 * file, load the dialog, choose, then confirm or close, and read back the file, the pending
 * history values and the send kind. A choice changes the command at once but reaches the file with
 * confirm. The active list decides which pair of keys and which command prefix are used, so it
 * must be set before load.
 */
#include "ScheduleFixture.h"

#include <QFile>

namespace {

using BrightnessDialog = ScheduleFixture;

TEST(BrightnessValues, ChoiceAndCommand)
{
    // Mode 1 gives choice 0 whatever the level is; mode 2 gives the level itself, so 2/3 becomes
    // 3. Level 0 in mode 2 also ends at 0.
    const struct {
        int mode, level, choice;
    } cases[] = { { 1, 1, 0 }, { 1, 3, 0 }, { 1, 0, 0 }, { 2, 1, 1 }, { 2, 2, 2 }, { 2, 3, 3 }, { 2, 0, 0 } };
    for (const auto& c : cases)
        EXPECT_EQ(BrightnessChoice(c.mode, c.level), c.choice) << c.mode << "/" << c.level;
    // The command is a prefix character followed by the choice as a digit. No active list shares
    // the prefix 0xDE with the special list, so a test for Special alone would miss that case.
    EXPECT_EQ(BrightnessCommand(ProgramList::Normal, 0), QString(QChar(0xDC)) + QLatin1Char('0'));
    EXPECT_EQ(BrightnessCommand(ProgramList::Special, 3), QString(QChar(0xDE)) + QLatin1Char('3'));
    EXPECT_EQ(BrightnessCommand(ProgramList::None, 2), QString(QChar(0xDE)) + QLatin1Char('2'));
}

TEST_F(BrightnessDialog, AutomaticModeSendsDc30AndKeepsTheLevelKey)
{
    // Level 3 is stored beside the automatic mode to show that the mode wins: the selection is 0,
    // and confirming must write the 3 back unchanged.
    writeIni("[bright]\r\nbrightauto=1\r\nbright=3\r\n");
    schedule.brightnessDialog.load();
    EXPECT_EQ(schedule.brightnessDialog.selected(), 0);
    EXPECT_TRUE(schedule.state.BrightDialogArmed);
    EXPECT_TRUE(schedule.brightness.radio(0).checked);
    // Level n sits on radio n + 1, so radio 4 stands for level 3; it is disabled while the mode is
    // automatic.
    EXPECT_FALSE(schedule.brightness.radio(4).enabled);
    // The callback closes the dialog from within confirm. That close must not count as a cancel,
    // which a bare close does.
    schedule.brightnessDialog.confirm([&] { schedule.brightnessDialog.close(); });
    EXPECT_EQ(schedule.brightnessDialog.brightnessCommand(), QString(QChar(0xDC)) + QLatin1Char('0'));
    EXPECT_EQ(value("bright", "brightauto"), QStringLiteral("1"));
    EXPECT_EQ(value("bright", "bright"), QStringLiteral("3"));
    EXPECT_FALSE(schedule.brightnessDialog.cancelled());
    EXPECT_EQ(pending.BrightAuto, 1);
    EXPECT_EQ(pending.Bright, 3);
}

TEST_F(BrightnessDialog, WithoutAnActiveListTheSpecialKeysAndDeAreUsed)
{
    for (ProgramList list : { ProgramList::None, ProgramList::Special }) {
        lists.setActiveList(list);
        writeIni("[bright]\r\nbrightauto=2\r\nbright=3\r\nSbrightauto=2\r\nSbright=1\r\n");
        schedule.brightnessDialog.load();
        // The S pair holds level 1 and the normal pair level 3, so a selection of 1 shows which
        // pair was read.
        EXPECT_EQ(schedule.brightnessDialog.selected(), 1);
        schedule.brightnessDialog.choose(2);
        EXPECT_EQ(schedule.brightnessDialog.brightnessCommand(), QString(QChar(0xDE)) + QLatin1Char('2'));
        EXPECT_EQ(value("bright", "Sbright"), QStringLiteral("1")); // nothing stored before "OK"
        schedule.brightnessDialog.confirm({});
        EXPECT_EQ(value("bright", "Sbrightauto"), QStringLiteral("2"));
        EXPECT_EQ(value("bright", "Sbright"), QStringLiteral("2"));
        EXPECT_EQ(value("bright", "bright"), QStringLiteral("3"));
    }
}

TEST_F(BrightnessDialog, ClosingWithoutOkCancelsAndKeepsTheFile)
{
    writeIni("[bright]\r\nbrightauto=2\r\nbright=2\r\n");
    // The kind starts as Brightness so that its return to Full on closing can be seen.
    next.choose(SendKind::Brightness);
    schedule.brightnessDialog.load();
    schedule.brightnessDialog.choose(3);
    EXPECT_TRUE(schedule.brightness.radio(4).checked);
    EXPECT_FALSE(schedule.brightness.radio(3).checked);
    schedule.brightnessDialog.close();
    EXPECT_EQ(iniBytes(), QByteArray("[bright]\r\nbrightauto=2\r\nbright=2\r\n"));
    // The pending history keeps the loaded pair 2/2, not the clicked level 3.
    EXPECT_EQ(pending.Bright, 2);
    EXPECT_EQ(pending.BrightAuto, 2);
    EXPECT_TRUE(schedule.brightnessDialog.cancelled());
    EXPECT_EQ(next.kind(), SendKind::Full);
    EXPECT_EQ(schedule.brightnessDialog.brightnessCommand(),
        QString(QChar(0xDC)) + QLatin1Char('3')); // the last click's, unused
}

TEST_F(BrightnessDialog, OkFromTheMenuPressesTheSendButtonThenResetsTheKind)
{
    writeIni("");
    next.choose(SendKind::Brightness);
    schedule.brightnessDialog.load();
    EXPECT_EQ(schedule.state.BrightnessMode, 1); // the form's default 1
    schedule.brightnessDialog.choose(1);
    bool closed = false;
    // Confirm returns true because the kind was Brightness, and puts it back to Full. The second
    // confirm below therefore returns false.
    EXPECT_TRUE(schedule.brightnessDialog.confirm([&] { closed = true; })) << "the brightness is sent alone";
    EXPECT_TRUE(closed);
    EXPECT_EQ(next.kind(), SendKind::Full);
    // The mode was 1 after loading; choosing a level makes it manual, so 2 is stored.
    EXPECT_EQ(value("bright", "brightauto"), QStringLiteral("2"));
    EXPECT_EQ(value("bright", "bright"), QStringLiteral("1"));

    schedule.brightnessDialog.load(); // inside a full send: nothing more
    EXPECT_FALSE(schedule.brightnessDialog.confirm({}));
}

TEST_F(BrightnessDialog, OddStoredValuesLeaveTheButtons)
{
    writeIni("[bright]\r\nbrightauto=2\r\nbright=3\r\n");
    // This first load puts level 3 into the model. The level 0 loaded next matches no level
    // button, so the 3 survives from here.
    schedule.brightness.load();
    writeIni("[bright]\r\nbrightauto=2\r\nbright=0\r\n");
    schedule.brightnessDialog.load();
    EXPECT_EQ(schedule.brightnessDialog.selected(), 0); // the automatic glyph
    EXPECT_TRUE(schedule.brightness.radio(1).checked); // while the model is manual
    EXPECT_TRUE(schedule.brightness.radio(4).checked); // with its level as it was
    schedule.brightnessDialog.confirm({}); // the model's high level is what "OK" stores
    EXPECT_EQ(value("bright", "bright"), QStringLiteral("3"));
    // The command follows the model's level 3, although the selection read 0 before the confirm.
    EXPECT_EQ(schedule.brightnessDialog.brightnessCommand(), QString(QChar(0xDC)) + QLatin1Char('3'));

    writeIni("[bright]\r\nbrightauto=7\r\n");
    schedule.brightness.load();
    EXPECT_TRUE(schedule.brightness.radio(1).checked); // a mode outside 1 and 2 leaves them all
}

TEST_F(BrightnessDialog, NoticePageFollowsTheLanguageAndTheLinkItsSetting)
{
    // The order of the cases matters. "Chinese" leaves the page as it was, so it expects 0 at the
    // start but 1 after "ENGLISH", while "francais" sets 0 even after page 3. Upper and mixed case
    // give the same page for English.
    const struct {
        const char* language;
        int page;
    } cases[] = { { "Chinese", 0 }, { "ENGLISH", 1 }, { "Chinese", 1 }, { "ITALIANO", 2 }, { "NEDERLANDS", 3 },
        { "francais", 0 }, { "English", 1 } };
    for (const auto& c : cases) {
        writeIni(QByteArray("[Language]\r\nLanguage=") + c.language + "\r\n");
        // The language is read again before load, which picks the page from it.
        settings.reloadLanguage();
        schedule.brightnessDialog.load();
        EXPECT_EQ(schedule.brightnessDialog.page(), c.page) << c.language;
    }
    // The last file written has no contact section, so the link is built on the default host.
    EXPECT_EQ(schedule.brightnessDialog.afterSalesLink(),
        QString::fromUtf8(SettingsKeys::AfterSalesHost.def)
            + QStringLiteral("/Sav/Diagnostic?tm=37003700&rp=330037003500&c=46"));
    // A host given without a scheme gets https, and its trailing slash is not doubled in the link.
    writeIni("[Contact]\r\nAfterSalesHost=service.example.org/\r\n");
    schedule.brightnessDialog.load();
    EXPECT_EQ(schedule.brightnessDialog.afterSalesLink(),
        QStringLiteral("https://service.example.org/Sav/Diagnostic?tm=37003700&rp=330037003500&c=46"));
}

} // namespace
