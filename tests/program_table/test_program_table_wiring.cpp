// The program tables as the start-up code connects them: the schedule of the list travels
// with the table, from the opening-hours editor into TimeSect and back into the editor.
#include "app/widgets/ProgramTablesWiring.h"
#include "core/Clock.h"
#include "core/MessageTexts.h"
#include "core/ProgramLists.h"
#include "core/ProgramTables.h"
#include "link/send/TargetChoice.h"
#include "schedule/Schedule.h"
#include "schedule/SendDatabase.h"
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
