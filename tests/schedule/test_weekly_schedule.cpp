/*
 * Checks the weekly opening hours from the numbered grid to the settings file: how the 56 time
 * fields are numbered, how a day stays in order when one field is chosen, and which strings are
 * built from the fields. A typical fixture test writes an ini text, lets load() fill the fields
 * and arm the dialog, makes choices, then calls confirm(), which stores the keys and fills
 * schedule.state. Tests without the fixture work on field numbers or a bare WeeklyFields and touch
 * no file.
 */
#include "ScheduleFixture.h"

#include "schedule/ScheduleError.h"

#include <QFile>

namespace {

using SettingsKeys::WeeklyRole;
using Hours = ScheduleFixture;

QString repeat(const char* block, int n)
{
    return QString::fromLatin1(block).repeated(n);
}

// Monday's fields as "hh:mm-hh:mm/hh:mm-hh:mm".
QString dayText(const WeeklyFields& f, int day)
{
    const auto t = [&](int period, WeeklyRole role) { return f.field(weeklyFieldNumber(day, period, role)); };
    return t(1, WeeklyRole::StartHour) + QLatin1Char(':') + t(1, WeeklyRole::StartMinute) + QLatin1Char('-')
        + t(1, WeeklyRole::EndHour) + QLatin1Char(':') + t(1, WeeklyRole::EndMinute) + QLatin1Char('/')
        + t(2, WeeklyRole::StartHour) + QLatin1Char(':') + t(2, WeeklyRole::StartMinute) + QLatin1Char('-')
        + t(2, WeeklyRole::EndHour) + QLatin1Char(':') + t(2, WeeklyRole::EndMinute);
}

void setDay(WeeklyFields& f, int day, const char* times) // "0900120014001800"
{
    const QString s = QString::fromLatin1(times);
    // Pair i goes to period i / 4 + 1 and role i % 4, which relies on the roles counting from 0 in
    // the order start hour, start minute, end hour, end minute: i = 4 makes "14" the second start
    // hour. The fields are written directly, past SetTime's rules, so a day that is out of order
    // can be set up too.
    for (int i = 0; i < 8; ++i)
        f.field(weeklyFieldNumber(day, i / 4 + 1, static_cast<WeeklyRole>(i % 4))) = s.mid(2 * i, 2);
}

// The number is (period - 1) * 28 + (day - 1) * 4 + the role's place from 1 to 4, so the first
// periods of the whole week come before the second ones. Sunday's first end minute is 0 + 24 + 4 =
// 28, Monday's second start hour 28 + 0 + 1 = 29.
TEST(WeeklyFieldNumbers, FollowTheGrid)
{
    EXPECT_EQ(weeklyFieldNumber(1, 1, WeeklyRole::StartHour), 1);
    EXPECT_EQ(weeklyFieldNumber(1, 1, WeeklyRole::EndMinute), 4);
    EXPECT_EQ(weeklyFieldNumber(7, 1, WeeklyRole::EndMinute), 28);
    EXPECT_EQ(weeklyFieldNumber(1, 2, WeeklyRole::StartHour), 29);
    EXPECT_EQ(weeklyFieldNumber(7, 2, WeeklyRole::EndMinute), 56);
    EXPECT_EQ(weeklyFieldDay(29), 1);
    EXPECT_EQ(weeklyFieldDay(56), 7);
}

TEST_F(Hours, NoTimeKeysGiveTheEditorsDefaultsInAllThreeStrings)
{
    writeIni("[system]\r\ncommport=1\r\n");
    schedule.hours.load();
    schedule.hours.confirm({});
    EXPECT_EQ(schedule.state.sendSchedule.timeness, repeat("0900170009001700", 7));
    // With the switch-off box not ticked both times go out as 2400, while TimeSect below still
    // keeps 18:00 and 09:00 behind a flag of 0.
    EXPECT_EQ(schedule.state.sendSchedule.timeStop, QStringLiteral("2400"));
    EXPECT_EQ(schedule.state.sendSchedule.timeStart, QStringLiteral("2400"));
    // TimeSect has 128 characters: 56 fields of two digits in grid order (0 to 111), seven
    // non-stop flags (112 to 118), the switch-off flag (119), then the switch-off and switch-on
    // times of four digits each.
    EXPECT_EQ(schedule.state.TimeSect,
        repeat("09001700", 14) + QStringLiteral("0000000") + QStringLiteral("0") + QStringLiteral("18000900"));
    EXPECT_EQ(value("time", "endh3.2"), QStringLiteral("17"));
    EXPECT_EQ(value("time", "NormalCloseth"), QStringLiteral("18"));
}

TEST_F(Hours, NonStopMondaySendsTheAllDayBlockButStoresItsFields)
{
    writeIni("[time]\r\nnon-stop1=1\r\nstarth1.1=08\r\n");
    schedule.hours.load();
    // A non-stop day locks its own time fields, not its neighbour's: field 1 is Monday's, field 5
    // Tuesday's. The master box reads as ticked although Monday alone has the flag.
    EXPECT_FALSE(schedule.hours.fieldEnabled(1));
    EXPECT_TRUE(schedule.hours.fieldEnabled(5));
    EXPECT_TRUE(schedule.hours.masterNonStop());
    schedule.hours.confirm({});
    // The all-day block stands for Monday's hours as 00:00-23:59 and 23:59-00:00; Tuesday's 16
    // digits follow unchanged, and TimeSect keeps Monday's real 08.
    EXPECT_EQ(schedule.state.sendSchedule.timeness.left(16), QStringLiteral("0000235923590000"));
    EXPECT_EQ(schedule.state.sendSchedule.timeness.mid(16, 16), QStringLiteral("0900170009001700"));
    EXPECT_EQ(schedule.state.TimeSect.left(8), QStringLiteral("08001700"));
    EXPECT_EQ(schedule.state.TimeSect.mid(112, 7), QStringLiteral("1000000"));
}

TEST_F(Hours, OneCharacterFieldsAfterARestoreGetTheirLeadingZero)
{
    writeIni("[time]\r\nstarth1.1=9\r\nstartm1.1=0\r\nNormalCheck=1\r\nNormalCloseth=18\r\nNormalClosetm=0\r\n"
             "NormalStartth=9\r\nNormalStarttm=0\r\n");
    schedule.hours.load();
    schedule.hours.confirm({});
    // The texts are padded to two digits as the strings are built; without that, "9" and "0" would
    // shift the positions after them.
    EXPECT_EQ(schedule.state.sendSchedule.timeness.left(4), QStringLiteral("0900"));
    EXPECT_EQ(schedule.state.TimeSect.left(4), QStringLiteral("0900"));
    EXPECT_EQ(schedule.state.TimeSect.right(9), QStringLiteral("118000900"));
    EXPECT_EQ(schedule.state.sendSchedule.timeStop, QStringLiteral("1800"));
    EXPECT_EQ(schedule.state.sendSchedule.timeStart, QStringLiteral("0900"));
    EXPECT_EQ(value("time", "starth1.1"), QStringLiteral("9")); // the field texts as they stand
}

TEST_F(Hours, WriteiniDecodesIntoTheFileAndABadFlagWritesNothing)
{
    WeeklyFields f;
    for (QString& e : f.edit)
        e = QStringLiteral("10");
    setDay(f, 3, "0800120013301930");
    f.nonStop[6] = true;
    f.switchOff = true;
    f.closeHour = QStringLiteral("20");
    f.closeMinute = QStringLiteral("15");
    f.startHour = QStringLiteral("07");
    f.startMinute = QStringLiteral("45");
    const QString text = WeeklyScheduleText(f);
    ASSERT_EQ(text.size(), 128);

    // A marker: Writeini stores the text it is given without touching the state's own TimeSect.
    schedule.state.TimeSect = QStringLiteral("before");
    schedule.hours.Writeini(text);
    EXPECT_EQ(schedule.hours.fields(), f);
    EXPECT_EQ(schedule.state.TimeSect, QStringLiteral("before"));
    EXPECT_EQ(value("time", "endm3.2"), QStringLiteral("30"));
    EXPECT_EQ(value("time", "non-stop7"), QStringLiteral("1"));
    EXPECT_EQ(value("time", "NormalStarttm"), QStringLiteral("45"));

    const QByteArray before = iniBytes();
    // 100 characters cover fields 1 to 50 and none of the flags, so the flag conversion fails. By
    // then the fields in memory are already replaced, but the file is not reached.
    const QString shortText = text.left(100);
    EXPECT_THROW(schedule.hours.Writeini(shortText), ScheduleConversionError);
    EXPECT_EQ(iniBytes(), before);
    EXPECT_EQ(schedule.hours.fields().field(51), QString()); // beyond the short text's end
    EXPECT_EQ(schedule.hours.fields().field(1), QStringLiteral("10"));
    QString badFlag = text;
    // Position 114 is 112 + 2, Wednesday's non-stop flag.
    badFlag[114] = QLatin1Char('x');
    EXPECT_THROW(schedule.hours.Writeini(badFlag), ScheduleConversionError);
    EXPECT_EQ(iniBytes(), before);
}

// A choice that would fall before the time ahead of it is dropped. One that is taken is carried on
// to the later times of the day, an hour to their hours and a minute to their minutes.
TEST(WeeklySetTime, KeepsTheDayInOrder)
{
    struct Case {
        const char* day; // Monday before, "S1hS1mE1hE1mS2hS2mE2hE2m"
        int field; // Monday's field 1..4 or 29..32
        const char* value;
        const char* after; // "hh:mm-hh:mm/hh:mm-hh:mm"
    };
    // The follow-up: when a taken hour leaves its minute below that of the time before it, that
    // minute is copied too, so 11:00 after 09:30 becomes 11:30.
    const Case cases[] = {
        { "0900120014001800", 1, "10", "10:00-10:00/10:00-10:00" }, // start hour collapses the day
        { "0930120014001800", 1, "07", "07:30-07:30/07:30-07:30" },
        { "1000100010001000", 3, "08", "10:00-10:00/10:00-10:00" }, // earlier end hour not taken
        { "0900120014001800", 2, "15", "09:15-12:15/14:15-18:15" },
        { "0930100014001800", 3, "09", "09:30-09:30/09:30-09:30" }, // equal hour taken, follow-up copies S1m
        { "0930090014001800", 3, "11", "09:30-11:30/11:30-11:30" },
        { "0930093014001800", 3, "11", "09:30-11:30/11:00-11:00" }, // no follow-up: minutes in order
        { "0900090014001800", 4, "30", "09:00-09:30/14:30-18:30" }, // equal hours, minute >= taken
        { "0930093014001800", 4, "15", "09:30-09:30/14:00-18:00" }, // equal hours, minute < not taken
        { "0900120014001800", 29, "13", "09:00-12:00/13:00-13:00" },
        { "0900120014001800", 29, "11", "09:00-12:00/14:00-18:00" },
        { "0900123014001800", 29, "15", "09:00-12:30/15:30-15:30" }, // follow-up copies E1m
        { "0900120012001800", 30, "30", "09:00-12:00/12:30-18:30" },
        { "0900120014001800", 31, "19", "09:00-12:00/14:00-19:00" },
        { "0900120014001800", 31, "13", "09:00-12:00/14:00-18:00" },
        { "0900120014301800", 31, "18", "09:00-12:00/14:30-18:30" }, // follow-up copies S2m
        { "0900120014001800", 32, "45", "09:00-12:00/14:00-18:45" },
        { "0900120018301800", 32, "15", "09:00-12:00/18:30-18:00" }, // equal hours, minute < not taken
    };
    for (const Case& c : cases) {
        WeeklyFields f;
        for (QString& e : f.edit)
            e = QStringLiteral("00");
        f.closeHour = f.closeMinute = f.startHour = f.startMinute = QStringLiteral("00");
        setDay(f, 1, c.day);
        SetTime(f, c.field, QString::fromLatin1(c.value));
        EXPECT_EQ(dayText(f, 1), QString::fromLatin1(c.after)) << c.day << " field " << c.field << " := " << c.value;
    }
}

TEST(WeeklySetTime, ATextThatIsNoNumberStopsTheChoice)
{
    WeeklyFields f;
    for (QString& e : f.edit)
        e = QStringLiteral("09");
    // Choosing field 3 compares the new hour with Monday's start hour in field 1, so the stored
    // text fails to convert, not the value chosen.
    f.field(1) = QStringLiteral("ab");
    f.closeHour = f.closeMinute = f.startHour = f.startMinute = QStringLiteral("00");
    EXPECT_THROW(SetTime(f, 3, QStringLiteral("10")), ScheduleConversionError);
}

TEST_F(Hours, SwitchOffFollowsTheLatestClosingAndSwitchOnStaysBeforeIt)
{
    writeIni("[time]\r\nNormalCheck=1\r\nNormalCloseth=22\r\nNormalClosetm=30\r\nendh5.2=18\r\n");
    schedule.hours.load();
    for (int day = 1; day <= 7; ++day) // every day closes at 18:00 (no day later)
        schedule.hours.SetTime(weeklyFieldNumber(day, 2, WeeklyRole::EndHour), QStringLiteral("18"));
    EXPECT_EQ(schedule.hours.fields().closeHour, QStringLiteral("18"));
    EXPECT_EQ(schedule.hours.fields().closeMinute, QStringLiteral("00"));

    // Friday closing at 19:30: a switch-off chosen at 12 becomes 19:30.
    schedule.hours.SetTime(weeklyFieldNumber(5, 2, WeeklyRole::EndHour), QStringLiteral("19"));
    schedule.hours.SetTime(weeklyFieldNumber(5, 2, WeeklyRole::EndMinute), QStringLiteral("30"));
    schedule.hours.chooseSwitchOffHour(12);
    EXPECT_EQ(schedule.hours.fields().closeHour + schedule.hours.fields().closeMinute, QStringLiteral("1930"));
    // At the closing hour itself a minute below 30 is raised to 30; at 21 the minute is free, and
    // 5 becomes 05.
    schedule.hours.chooseSwitchOffMinute(15);
    EXPECT_EQ(schedule.hours.fields().closeMinute, QStringLiteral("30"));
    schedule.hours.chooseSwitchOffHour(21);
    schedule.hours.chooseSwitchOffMinute(5);
    EXPECT_EQ(schedule.hours.fields().closeHour + schedule.hours.fields().closeMinute, QStringLiteral("2105"));

    schedule.hours.chooseSwitchOffHour(19); // back to 19:30
    // 20 is past the switch-off at 19:30, so the hour stops at 19 and the minute goes to 00.
    schedule.hours.chooseSwitchOnHour(20);
    EXPECT_EQ(schedule.hours.fields().startHour + schedule.hours.fields().startMinute, QStringLiteral("1900"));
    schedule.hours.chooseSwitchOnMinute(45);
    EXPECT_EQ(schedule.hours.fields().startMinute, QStringLiteral("30")); // not after the switch-off
    schedule.hours.chooseSwitchOnHour(7);
    schedule.hours.chooseSwitchOnMinute(45);
    EXPECT_EQ(schedule.hours.fields().startHour + schedule.hours.fields().startMinute, QStringLiteral("0745"));
}

TEST_F(Hours, ASwitchOffBeforeTheSwitchOnTakesTheSwitchOnWithIt)
{
    writeIni("[time]\r\nNormalCheck=1\r\nNormalStartth=23\r\nNormalStarttm=10\r\n");
    schedule.hours.load();
    // The choice of 0 is raised to the 17:00 closing; the switch-on at 23:10 would then lie after
    // it and is lowered to the same 17:00.
    schedule.hours.chooseSwitchOffHour(0); // every day closes at 17:00
    const WeeklyFields& f = schedule.hours.fields();
    EXPECT_EQ(f.closeHour + f.closeMinute + f.startHour + f.startMinute, QStringLiteral("17001700"));
}

TEST_F(Hours, ArmingCancelAndTheOpeningHoursSend)
{
    writeIni("");
    next.choose(SendKind::OpeningHours);
    schedule.hours.load();
    EXPECT_TRUE(schedule.state.HoursDialogArmed);
    schedule.hours.close(); // closed without "Valider"
    EXPECT_TRUE(schedule.hours.cancelled());
    // A cancel hands the next send back to Full, so the choice does not outlive the dialog.
    EXPECT_EQ(next.kind(), SendKind::Full);
    EXPECT_EQ(pending.NormalPeriodTime1, schedule.state.TimeSect);

    // Opened by the menu entry: "Valider" closes the window and asks for the hours' own send.
    next.choose(SendKind::OpeningHours);
    schedule.hours.load();
    bool closed = false;
    // confirm() returns true when the hours' own send was chosen, and runs the callback that
    // closes the window. That close() must not count as a cancel, hence the check of cancelled()
    // below.
    EXPECT_TRUE(schedule.hours.confirm([&] {
        closed = true;
        schedule.hours.close();
    }));
    EXPECT_TRUE(closed);
    EXPECT_EQ(next.kind(), SendKind::Full);
    EXPECT_FALSE(schedule.hours.cancelled());

    // Inside a full send the schedule is only stored.
    schedule.hours.load();
    EXPECT_FALSE(schedule.hours.confirm({}));
}

TEST_F(Hours, MasterBoxWarnsWhileShowingUntilAnsweredOk)
{
    writeIni("");
    std::vector<bool> asked;
    bool answer = false;
    // Captures answer by reference, so one callback can say NO first and OK later; asked keeps the
    // box's new state for each warning.
    const auto ask = [&](bool ticked) {
        asked.push_back(ticked);
        return answer;
    };
    schedule.hours.load(); // hidden: no rule, no warning
    schedule.hours.applyMasterNonStop(true, ask);
    EXPECT_TRUE(asked.empty());
    EXPECT_FALSE(schedule.hours.fields().nonStop[3]);

    schedule.hours.setShowing(true);
    schedule.hours.applyMasterNonStop(true, ask);
    EXPECT_EQ(schedule.hours.fields().nonStop, (std::array<bool, 7> { true, true, true, true, true, true, true }));
    schedule.hours.applyMasterNonStop(false, ask); // "NO" keeps the warnings
    EXPECT_EQ(asked, (std::vector<bool> { true, false }));

    // Loading while showing gives every day Monday's state, without a warning.
    writeIni("[time]\r\nnon-stop1=1\r\n");
    schedule.hours.load();
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_TRUE(schedule.hours.fields().nonStop[6]);

    writeIni("");
    schedule.hours.load();
    answer = true;
    // The third warning is the last: the two calls after it add nothing to asked.
    schedule.hours.applyMasterNonStop(true, ask); // "OK" ends them
    schedule.hours.applyMasterNonStop(false, ask);
    schedule.hours.applyMasterNonStop(true, ask);
    EXPECT_EQ(asked, (std::vector<bool> { true, false, true }));
}

TEST_F(Hours, ARefusedWriteKeepsTheFileAndTheDialogArmed)
{
    writeIni("[time]\r\nstarth1.1=08\r\n");
    schedule.hours.load();
    schedule.hours.SetTime(1, QStringLiteral("10"));
    QFile::setPermissions(folder.file(QStringLiteral("tiaoping.ini")), QFileDevice::ReadOwner);
    EXPECT_THROW(schedule.hours.confirm({}), IniWriteError);
    EXPECT_EQ(iniBytes(), QByteArray("[time]\r\nstarth1.1=08\r\n"));
    EXPECT_TRUE(schedule.state.HoursDialogArmed);
    // The strings are filled only after the file is written, so a failed confirm() leaves no new
    // schedule to send.
    EXPECT_TRUE(schedule.state.sendSchedule.timeness.isEmpty());
}

} // namespace
