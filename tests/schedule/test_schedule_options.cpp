/*
 * Checks the options object that carries the schedule and brightness settings as one flat, ordered
 * set of properties. Values go from the file through LoadFromFile into typed fields, and
 * SaveToFile writes the whole set back, creating keys that were absent. Because a save writes
 * everything, the fields must be loaded first, or their unset zeros would replace stored hours.
 * The brightness restore is tested on the same path: it changes one pair and must keep the other
 * stored values.
 */
#include "ScheduleFixture.h"

#include <QFile>

namespace {

using Options = ScheduleFixture;

TEST_F(Options, PropertiesInTheirOrder)
{
    const QStringList names = ScheduleOptions::propertyNames();
    ASSERT_EQ(names.size(), 90);
    // The weekly fields come first, in two blocks of 28: index = 28 * (period - 1) + 4 * (day - 1)
    // + field, with the name ending in day and period. So timeendm72 is 28 + 24 + 3 = 55. After
    // these 56 come 7 non-stop flags, 4 normal times, 1 check, 6 dates, 12 special times and 4
    // brightness values, which makes 90.
    const std::pair<int, const char*> expected[] = {
        { 0, "timestarth11" },
        { 1, "timestartm11" },
        { 3, "timeendm11" },
        { 4, "timestarth21" },
        { 27, "timeendm71" },
        { 28, "timestarth12" },
        { 55, "timeendm72" },
        { 56, "timenonstop1" },
        { 62, "timenonstop7" },
        { 63, "timeNormalCloseth" },
        { 66, "timeNormalStarttm" },
        { 67, "timeNormalCheck" },
        { 68, "timeSpecialTimeYear1" },
        { 74, "timeSpecialTime1" },
        { 85, "timeSpecialTime12" },
        { 86, "brightbrightauto" },
        { 89, "brightSbright" },
    };
    for (const auto& [index, name] : expected)
        EXPECT_EQ(names[index], QString::fromLatin1(name)) << index;
}

TEST_F(Options, MissingSectionsLoadTheOptionsDefaultsAndSaveAsIntegers)
{
    // The unrelated key must still be there after the save.
    writeIni("[system]\r\ncommport=3\r\n");
    schedule.options.LoadFromFile(folder.file("tiaoping.ini"));
    const ScheduleOptions& o = schedule.options;
    for (int day = 1; day <= 7; ++day) {
        // Offset 0 of a day's four fields is the start hour and offset 2 the end hour; adding 28
        // reaches the second period. The end hour of day 7's second period is thus 28 + 24 + 2 =
        // 54.
        EXPECT_EQ(o.weekly[static_cast<size_t>((day - 1) * 4)], 9);
        EXPECT_EQ(o.weekly[static_cast<size_t>((day - 1) * 4 + 2)], 12);
        EXPECT_EQ(o.weekly[static_cast<size_t>(28 + (day - 1) * 4)], 14);
        EXPECT_EQ(o.weekly[static_cast<size_t>(28 + (day - 1) * 4 + 2)], 18);
        EXPECT_TRUE(o.timenonstop[static_cast<size_t>(day - 1)]);
    }
    EXPECT_EQ(o.timeNormalCloseth, 18);
    EXPECT_EQ(o.timeNormalStartth, 9);
    EXPECT_FALSE(o.timeNormalCheck);
    EXPECT_EQ(o.timeSpecialTimeYear[0], QStringLiteral("01-01-2013"));
    EXPECT_EQ(o.timeSpecialTime[11], QStringLiteral("00"));
    EXPECT_EQ(o.brightbrightauto, 2);
    EXPECT_EQ(o.brightSbright, 2);

    // A brightness restore: every key exists afterwards, integers without leading zeros.
    schedule.options.brightbrightauto = 1;
    schedule.options.brightbright = 3;
    schedule.options.SaveToFile(folder.file("tiaoping.ini"));
    EXPECT_EQ(value("system", "commport"), QStringLiteral("3"));
    EXPECT_EQ(value("time", "starth1.1"), QStringLiteral("9"));
    EXPECT_EQ(value("time", "endm7.2"), QStringLiteral("0"));
    EXPECT_EQ(value("time", "non-stop4"), QStringLiteral("1"));
    EXPECT_EQ(value("time", "NormalCheck"), QStringLiteral("0"));
    EXPECT_EQ(value("time", "SpecialTimeYear6"), QStringLiteral("01-01-2013"));
    EXPECT_EQ(value("bright", "brightauto"), QStringLiteral("1"));
    EXPECT_EQ(value("bright", "bright"), QStringLiteral("3"));
    // The check flags of the special periods are not among the properties, so a save does not
    // create them.
    EXPECT_EQ(value("time", "SpecialTimeCheck1"), QStringLiteral("<none>"));
    const IniFile ini(folder.file("tiaoping.ini"));
    // The file began without these two sections, so their keys together are exactly the saved
    // properties.
    EXPECT_EQ(ini.sectionKeys(QStringLiteral("time")).size() + ini.sectionKeys(QStringLiteral("bright")).size(), 90);
}

TEST_F(Options, ValueFormsOnTheWayIn)
{
    // Each key tries another form: a leading zero, letters, an empty value, zero, a number other
    // than 0 or 1, and a word for a flag.
    writeIni("[time]\r\nstarth1.1=09\r\nstartm1.1=x\r\nendh1.1=\r\nnon-stop1=0\r\nnon-stop2=5\r\nnon-stop3=yes\r\n"
             "SpecialTime1=8\r\n[bright]\r\nbright=3\r\n");
    schedule.options.LoadFromFile(folder.file("tiaoping.ini"));
    const ScheduleOptions& o = schedule.options;
    EXPECT_EQ(o.weekly[0], 9);
    EXPECT_EQ(o.weekly[1], 0); // not a number: the default
    EXPECT_EQ(o.weekly[2], 12); // empty: the default
    EXPECT_FALSE(o.timenonstop[0]);
    EXPECT_TRUE(o.timenonstop[1]);
    EXPECT_TRUE(o.timenonstop[2]); // not a number: the default
    // Special times are texts, so "8" stays as written and is not padded.
    EXPECT_EQ(o.timeSpecialTime[0], QStringLiteral("8"));
    EXPECT_EQ(o.brightbright, 3);
}

TEST_F(Options, WithoutAFileNothingHappensAndARefusedWriteKeepsTheFile)
{
    schedule.options.LoadSettings(nullptr);
    schedule.options.SaveSettings(nullptr);
    // A null file changes nothing: the hour is still 0 and not the default 9, which comes from a
    // load and not from construction.
    EXPECT_EQ(schedule.options.weekly[0], 0);

    writeIni("[bright]\r\nbright=1\r\n");
    // Without write permission the save must throw and leave the old bytes whole, not a partly
    // written file.
    QFile::setPermissions(folder.file(QStringLiteral("tiaoping.ini")), QFileDevice::ReadOwner);
    schedule.options.brightbright = 3;
    EXPECT_THROW(schedule.options.SaveToFile(folder.file("tiaoping.ini")), IniWriteError);
    EXPECT_EQ(iniBytes(), QByteArray("[bright]\r\nbright=1\r\n"));
}

TEST_F(Options, BrightnessRestoreWritesEveryKeyAndThePairOfItsList)
{
    writeIni("[time]\r\nstarth1.1=08\r\nSpecialTimeCheck2=1\r\n[bright]\r\nbrightauto=1\r\nbright=3\r\n");
    // The arguments are the special-list flag, the level, then the mode: level 1 goes to Sbright
    // and mode 2 to Sbrightauto. The differing numbers would reveal a swap, which the second call
    // with 2 and 2 could not.
    schedule.restoreBrightness(true, 1, 2);
    EXPECT_EQ(value("bright", "Sbright"), QStringLiteral("1"));
    EXPECT_EQ(value("bright", "Sbrightauto"), QStringLiteral("2"));
    EXPECT_EQ(value("bright", "bright"), QStringLiteral("3"));
    EXPECT_EQ(value("time", "starth1.1"), QStringLiteral("8")); // integers lose their leading zero
    EXPECT_EQ(value("time", "endh1.1"), QStringLiteral("12")); // the options' own defaults
    EXPECT_EQ(value("time", "SpecialTimeCheck2"), QStringLiteral("1"));
    schedule.restoreBrightness(false, 2, 2);
    EXPECT_EQ(value("bright", "bright"), QStringLiteral("2"));
    EXPECT_EQ(value("bright", "brightauto"), QStringLiteral("2"));
    // The normal list's restore leaves the special pair from the first call in place.
    EXPECT_EQ(value("bright", "Sbright"), QStringLiteral("1"));
}

} // namespace
