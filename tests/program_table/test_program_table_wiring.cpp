// The program tables as the start-up code connects them: the schedule of the list travels
// with the table, from the opening-hours editor into TimeSect and back into the editor.
#include "app/widgets/ProgramTablesWiring.h"
#include "core/Clock.h"
#include "core/MessageTexts.h"
#include "core/ProfileReadings.h"
#include "core/ProgramLists.h"
#include "core/ProgramTables.h"
#include "link/send/TargetChoice.h"
#include "schedule/Schedule.h"
#include "schedule/SendDatabase.h"
#include "support/FileOpenings.h"
#include "support/TempProgramFolder.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

TEST(ProgramTableWiring, TheOpeningHoursTravelWithTheTable)
{
    TempProgramFolder folder;
    QImage dot(1, 1, QImage::Format_Mono);
    dot.fill(0);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    dot.save(&buffer, "BMP");
    folder.write(QStringLiteral("1.bmp"), bmp);
    folder.write(QStringLiteral("tiaoping.ini"), "[time]\r\nstarth1.1=07\r\nNormalCheck=1\r\nNormalCloseth=22\r\n");

    ProgramData data;
    MessageTexts texts;
    ProgramLists lists(data, texts, folder.folder());
    SendDatabase send;
    PendingScheduleHistory pending;
    Settings settings(folder.folder());
    FixedClock clock;
    Schedule schedule(settings, send, pending, data, clock);
    ProgramTables tables(lists, folder.path(), settings);
    TargetChoice choice;
    wireProgramTables(tables, schedule, choice, nullptr);
    QString chosen = folder.file(QStringLiteral("week.db"));
    tables.askSaveFileName = [&](const QString&) { return chosen; };
    tables.askOpenFileName = tables.askSaveFileName;

    schedule.hours.load();
    const WeeklyFields saved = schedule.hours.fields();
    ASSERT_EQ(saved.field(1), QStringLiteral("07"));
    lists.setActiveList(ProgramList::Normal);
    lists.replaceRows(ProgramList::Normal, { { QStringLiteral("1:Heure"), true } });
    data.normal[0].name = ContentCode::Time;
    tables.SaveNewDATA(QStringLiteral("Data1/"));
    EXPECT_EQ(schedule.state.TimeSect.size(), 128);

    // Other hours meanwhile; opening the table brings the stored ones back into the editor.
    folder.write(QStringLiteral("tiaoping.ini"), "[time]\r\nstarth1.1=10\r\n");
    schedule.hours.load();
    ASSERT_EQ(schedule.hours.fields().field(1), QStringLiteral("10"));
    tables.OpenNewDATA(QStringLiteral("Data1/"));
    EXPECT_EQ(schedule.hours.fields().field(1), QStringLiteral("07"));
    EXPECT_EQ(schedule.hours.fields(), saved);
    EXPECT_EQ(lists.rows(ProgramList::Normal).visible.size(), 1);
}

// Opening a table puts its brightness and its opening hours into the settings file: both in one
// write of the file, which the program makes through its readings.
TEST(ProgramTableWiring, OpeningATableWritesTheSettingsFileOnce)
{
    TempProgramFolder folder;
    QImage dot(1, 1, QImage::Format_Mono);
    dot.fill(0);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    dot.save(&buffer, "BMP");
    folder.write(QStringLiteral("1.bmp"), bmp);
    folder.write(QStringLiteral("tiaoping.ini"), "[time]\r\nstarth1.1=07\r\n[bright]\r\nbrightauto=1\r\nbright=2\r\n");

    ProgramData data;
    MessageTexts texts;
    ProgramLists lists(data, texts, folder.folder());
    SendDatabase send;
    PendingScheduleHistory pending;
    ProfileReadings readings;
    Settings settings(folder.folder(), &readings);
    FixedClock clock;
    Schedule schedule(settings, send, pending, data, clock);
    ProgramTables tables(lists, folder.path(), settings);
    TargetChoice choice;
    wireProgramTables(tables, schedule, choice, nullptr);
    tables.askSaveFileName = [&](const QString&) { return folder.file(QStringLiteral("week.db")); };
    tables.askOpenFileName = tables.askSaveFileName;
    schedule.hours.load();
    lists.setActiveList(ProgramList::Normal);
    lists.replaceRows(ProgramList::Normal, { { QStringLiteral("1:Heure"), true } });
    data.normal[0].name = ContentCode::Time;
    tables.SaveNewDATA(QStringLiteral("Data1/"));

    // Other hours and another brightness meanwhile: the opening changes both.
    folder.write(QStringLiteral("tiaoping.ini"), "[time]\r\nstarth1.1=10\r\n[bright]\r\nbrightauto=0\r\nbright=5\r\n");
    schedule.hours.load();
    FileOpenings renames(folder.path(), IN_CREATE | IN_MOVED_TO);
    tables.OpenNewDATA(QStringLiteral("Data1/"));
    EXPECT_EQ(renames.take().value(QStringLiteral("tiaoping.ini")), 1);
    const IniFile ini(folder.file(QStringLiteral("tiaoping.ini")));
    EXPECT_EQ(ini.readString(QStringLiteral("time"), QStringLiteral("starth1.1"), {}), QStringLiteral("07"));
    EXPECT_EQ(ini.readInteger(QStringLiteral("bright"), QStringLiteral("bright"), 0), 2);
    EXPECT_EQ(ini.readInteger(QStringLiteral("bright"), QStringLiteral("brightauto"), 0), 1);
}
