/*
 * Checks six dated points that form three periods, each of which can be switched off: points 1 and
 * 2 are the start and end of row 1, and so on. Load fills the fields and TimeSect from the
 * settings file, replacing past dates by today; confirm writes the file and the text to send. Two
 * encodings are covered: 72 characters for sending, and 87 for storing, which Writeini decodes
 * back into fields and file. The last tests follow the rule that no point lies before the one
 * ahead of it, applied after each choice.
 */
#include "ScheduleFixture.h"

#include "schedule/ScheduleError.h"
#include "schedule/WeeklySchedule.h"

namespace {

using Periods = ScheduleFixture;

// A fixed day, because load compares stored dates with the clock; with the real date the expected
// texts would change from day to day.
const QDate Today(2026, 3, 10);

// Gives all six points the same date at 00:00 and leaves the rows switched on, which is also what
// load shows for an empty file.
SpecialFields fieldsOn(const QDate& date)
{
    SpecialFields f;
    for (SpecialPoint& p : f.points)
        p = { date, QStringLiteral("00"), QStringLiteral("00") };
    return f;
}

class PeriodsToday : public Periods
{
protected:
    void SetUp() override
    {
        // The base set-up makes the normal list active; the clock must then be set before a test
        // calls load.
        Periods::SetUp();
        clock.set(QDateTime(Today, QTime(12, 0)));
    }
};

TEST_F(PeriodsToday, NoKeysShowTodayAndZeroTimes)
{
    writeIni("");
    ASSERT_TRUE(schedule.periods.load());
    EXPECT_EQ(schedule.periods.fields(), fieldsOn(Today));
    EXPECT_TRUE(schedule.periods.rowEnabled(1) && schedule.periods.rowEnabled(3));
    // The stored text is 6 dates of 10 characters, 12 two-digit hours and minutes, and 3 off
    // flags: 60 + 24 + 3 = 87.
    EXPECT_EQ(schedule.state.TimeSect,
        QStringLiteral("10-03-2026").repeated(6) + QStringLiteral("00").repeated(12) + QStringLiteral("000"));
    EXPECT_TRUE(schedule.state.PeriodsDialogArmed);
}

TEST(SpecialStrings, ASwitchedOffRowSendsItsStartTwice)
{
    SpecialFields f = fieldsOn(QDate(2025, 8, 1));
    // Points 3 and 4 are row 2, whose flag is off[1].
    f.point(3) = { QDate(2025, 8, 15), QStringLiteral("08"), QStringLiteral("00") };
    f.point(4) = { QDate(2025, 8, 20), QStringLiteral("19"), QStringLiteral("30") };
    f.point(6) = { QDate(2025, 12, 31), QStringLiteral("23"), QStringLiteral("55") };
    f.off[1] = true;
    const QString sent = SpecialTimeness(f);
    // Each point is sent as year, month, day, hour and minute, 12 characters, so point p starts at
    // 12 * (p - 1): point 3 at 24, point 4 at 36, point 6 at 60.
    ASSERT_EQ(sent.size(), 72);
    EXPECT_EQ(sent.mid(24, 12), QStringLiteral("202508150800"));
    // The sent text has no flags; a row that is off shows as an end equal to its start, here
    // replacing 20 August 19:30.
    EXPECT_EQ(sent.mid(36, 12), QStringLiteral("202508150800"));
    EXPECT_EQ(sent.mid(60, 12), QStringLiteral("202512312355"));

    const QString stored = SpecialPeriodsText(f);
    ASSERT_EQ(stored.size(), 87);
    EXPECT_EQ(stored.mid(20, 10), QStringLiteral("15-08-2025"));
    EXPECT_EQ(stored.mid(30, 10), QStringLiteral("20-08-2025")); // the stored text keeps the end
    // The times follow the 60 characters of dates, 4 for each point, so point 4 starts at 60 + 4 *
    // 3 = 72.
    EXPECT_EQ(stored.mid(72, 4), QStringLiteral("1930"));
    EXPECT_EQ(stored.right(3), QStringLiteral("010"));

    // Starts from another date and no flags, so equality proves that dates, times and flags were
    // all decoded.
    SpecialFields back = fieldsOn(QDate(2000, 1, 1));
    decodeSpecialPeriodsText(stored, back);
    EXPECT_EQ(back, f);
}

TEST_F(PeriodsToday, PastDatesShowTodayAndAreStoredSoByValider)
{
    // The three dates lie before, on and after today, to test the boundary. SpecialTime3 and
    // SpecialTime4 are the hour and minute of point 2, as point p uses keys 2p - 1 and 2p.
    writeIni("[time]\r\nSpecialTimeYear1=01-03-2026\r\nSpecialTimeYear2=10-03-2026\r\nSpecialTimeYear3=11-03-2026\r\n"
             "SpecialTime3=23\r\nSpecialTime4=55\r\nSpecialTimeCheck3=1\r\n");
    ASSERT_TRUE(schedule.periods.load());
    EXPECT_EQ(schedule.periods.fields().point(1).date, Today);
    EXPECT_EQ(schedule.periods.fields().point(2).date, Today);
    EXPECT_EQ(schedule.periods.fields().point(3).date, QDate(2026, 3, 11));
    EXPECT_FALSE(schedule.periods.rowEnabled(3));

    next.choose(SendKind::OpeningHours);
    bool closed = false;
    schedule.periods.confirm([&] {
        closed = true;
        schedule.periods.close();
    });
    EXPECT_TRUE(closed);
    // The file held 1 March; confirming stores the date shown instead, so the old date is lost.
    EXPECT_EQ(value("time", "SpecialTimeYear1"), QStringLiteral("10-03-2026"));
    EXPECT_EQ(value("time", "SpecialTimeYear3"), QStringLiteral("11-03-2026"));
    EXPECT_EQ(value("time", "SpecialTime4"), QStringLiteral("55"));
    EXPECT_EQ(value("time", "SpecialTimeCheck3"), QStringLiteral("1"));
    EXPECT_EQ(value("time", "SpecialTimeCheck1"), QStringLiteral("0"));
    // Point 1 goes out as 10 March 00:00 and point 2 as 10 March 23:55, its time taken from keys 3
    // and 4.
    EXPECT_EQ(schedule.state.sendSchedule.timeness.left(24), QStringLiteral("202603100000202603102355"));
    EXPECT_EQ(schedule.state.sendSchedule.timeness.right(12),
        schedule.state.sendSchedule.timeness.mid(48, 12)); // row 3 switched off
    EXPECT_EQ(next.kind(), SendKind::Full);
    EXPECT_FALSE(schedule.periods.cancelled());
    EXPECT_FALSE(schedule.state.PeriodsDialogArmed);
    EXPECT_EQ(pending.SpecilPeriod, schedule.state.TimeSect);
    EXPECT_EQ(schedule.state.TimeSect.left(10), QStringLiteral("10-03-2026"));
}

TEST_F(PeriodsToday, ClosingUnconfirmedCancelsTheSend)
{
    writeIni("");
    schedule.periods.load();
    schedule.periods.close();
    EXPECT_TRUE(schedule.periods.cancelled());
    EXPECT_EQ(next.kind(), SendKind::Full);
}

TEST_F(PeriodsToday, ABadStoredValueStopsTheLoadingButArmsTheDialog)
{
    // A date that does not exist, a text that is no date, and a flag that is no number.
    for (const char* ini : { "[time]\r\nSpecialTimeYear3=31-02-2026\r\n", "[time]\r\nSpecialTimeYear1=x\r\n",
             "[time]\r\nSpecialTimeCheck2=y\r\n" }) {
        writeIni(ini);
        // Marker values: they show that a failed load leaves TimeSect alone but still arms the
        // dialog.
        schedule.state.TimeSect = QStringLiteral("weekly");
        schedule.state.PeriodsDialogArmed = false;
        EXPECT_FALSE(schedule.periods.load()) << ini;
        EXPECT_EQ(schedule.state.TimeSect, QStringLiteral("weekly"));
        EXPECT_TRUE(schedule.state.PeriodsDialogArmed);
    }
}

TEST_F(PeriodsToday, WriteiniDecodesOnlySpecialTexts)
{
    writeIni("[time]\r\nSpecialTime1=07\r\n");
    schedule.periods.load();
    const SpecialFields before = schedule.periods.fields();
    const QByteArray file = iniBytes();

    WeeklyFields weekly;
    // True does not mean that something was decoded: a weekly text is accepted and skipped,
    // leaving fields and file as they were. The lone "-" at the end of this test is refused.
    EXPECT_TRUE(schedule.periods.Writeini(WeeklyScheduleText(weekly)));
    EXPECT_EQ(schedule.periods.fields(), before);
    EXPECT_EQ(iniBytes(), file);

    SpecialFields f = fieldsOn(QDate(2027, 1, 2));
    f.point(2).hour = QStringLiteral("12");
    f.off[0] = true;
    schedule.state.TimeSect = QStringLiteral("kept");
    EXPECT_TRUE(schedule.periods.Writeini(SpecialPeriodsText(f)));
    EXPECT_EQ(schedule.periods.fields(), f);
    EXPECT_EQ(value("time", "SpecialTime3"), QStringLiteral("12"));
    EXPECT_EQ(value("time", "SpecialTimeCheck1"), QStringLiteral("1"));
    EXPECT_EQ(value("time", "SpecialTimeYear6"), QStringLiteral("02-01-2027"));
    // Unlike load, Writeini does not rebuild TimeSect from the new fields.
    EXPECT_EQ(schedule.state.TimeSect, QStringLiteral("kept"));

    // A bad date: the dates before it are set, the file is not written.
    const QByteArray written = iniBytes();
    QString bad = SpecialPeriodsText(fieldsOn(QDate(2028, 5, 6)));
    // Position 20 is the date of point 3, so points 1 and 2 are already changed when decoding
    // fails. A caller that gets false must expect mixed fields.
    bad.replace(20, 10, QStringLiteral("aa-bb-cccc"));
    EXPECT_FALSE(schedule.periods.Writeini(bad));
    EXPECT_EQ(schedule.periods.fields().point(2).date, QDate(2028, 5, 6));
    EXPECT_EQ(schedule.periods.fields().point(3).date, QDate(2027, 1, 2));
    EXPECT_EQ(iniBytes(), written);
    EXPECT_FALSE(schedule.periods.Writeini(QStringLiteral("-")));
}

TEST(SpecialOrder, ListChoicesAndPickersKeepThePointsInOrder)
{
    const QDate d1(2026, 5, 1), d2(2026, 5, 3);
    SpecialFields f = fieldsOn(d1);
    f.point(2) = { d2, QStringLiteral("18"), QStringLiteral("30") };
    for (int k = 3; k <= 6; ++k)
        f.point(k) = { QDate(2026, 6, k), QStringLiteral("10"), QStringLiteral("00") };
    f.point(1).minute = QStringLiteral("45");

    // A row's start hour also sets its end time; the end date stays.
    specialTimeChosen(f, 1, QStringLiteral("08"));
    // Choice 1 is the hour of point 1. The end takes the whole start time, minute included: 18:30
    // becomes 08:45 although it was not too early.
    EXPECT_EQ(f.point(1), (SpecialPoint { d1, QStringLiteral("08"), QStringLiteral("45") }));
    EXPECT_EQ(f.point(2), (SpecialPoint { d2, QStringLiteral("08"), QStringLiteral("45") }));

    // An end earlier than its start moves up to it.
    specialTimeChosen(f, 3, QStringLiteral("07"));
    // Choice 3 is the hour of point 2. 07:45 is earlier in the day than 08:45 but falls two days
    // later, so it stands.
    EXPECT_EQ(f.point(2), (SpecialPoint { d2, QStringLiteral("07"), QStringLiteral("45") }));
    // On the same date 07:45 does come before 08:45, so the end is moved up to the start.
    f.point(2).date = d1;
    specialTimeChosen(f, 3, QStringLiteral("07"));
    EXPECT_EQ(f.point(2), f.point(1));

    // Picker 3 set before point 2: point 3 takes point 2's date and time, and the walk goes on.
    f.point(2) = { d2, QStringLiteral("18"), QStringLiteral("30") };
    f.point(3).date = QDate(2026, 4, 1);
    keepOrderFrom(f, 3);
    EXPECT_EQ(f.point(3), f.point(2));
    // Point 4, on 4 June, already lies after the new point 3 on 3 May and keeps its date.
    EXPECT_EQ(f.point(4).date, QDate(2026, 6, 4));

    // One-digit hours order as times; a field that is no number stops the ordering.
    f.point(4).hour = QStringLiteral("9");
    f.point(4).date = d2;
    f.point(5) = { d2, QStringLiteral("10"), QStringLiteral("00") };
    // Compared as texts, "9" would sort after "10" and point 5 would be overwritten; compared as
    // times, 9:00 comes before 10:00 and it stays.
    KeepPointOrder(f, 4, 5);
    EXPECT_EQ(f.point(5).hour, QStringLiteral("10"));
    f.point(5).hour = QStringLiteral("xx");
    EXPECT_THROW(KeepPointOrder(f, 4, 5), ScheduleConversionError);
}

TEST_F(PeriodsToday, ModelWalksAfterAPickerAndKeepsValuesOnABadField)
{
    writeIni("");
    schedule.periods.load();
    schedule.periods.chooseDate(3, QDate(2026, 9, 1));
    // Moving point 2 past the later points pushes them along, up to point 6.
    schedule.periods.chooseDate(2, QDate(2026, 12, 1));
    EXPECT_EQ(schedule.periods.fields().point(3).date, QDate(2026, 12, 1));
    EXPECT_EQ(schedule.periods.fields().point(6).date, QDate(2026, 12, 1));

    schedule.periods.setEditText(6, QStringLiteral("zz"));
    // The chosen hour is set before the ordering meets the unreadable field and throws, so callers
    // catching this error find the fields partly changed.
    EXPECT_THROW(schedule.periods.chooseTime(1, QStringLiteral("05")), ScheduleConversionError);
    EXPECT_EQ(schedule.periods.fields().point(1).hour, QStringLiteral("05")); // the field took the caption
}

} // namespace
