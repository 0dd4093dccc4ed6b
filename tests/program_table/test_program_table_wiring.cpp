// The program tables as the start-up code connects them: the schedule of the list travels
// with the table, from the opening-hours editor into TimeSect and back into the editor.
#include "app/ProgramTablesLinks.h"
#include "core/Clock.h"
#include "core/DisplayModels.h"
#include "core/MessageTexts.h"
#include "core/ProfileReadings.h"
#include "core/ProgramLists.h"
#include "core/ProgramTables.h"
#include "core/SendKind.h"
#include "history/HistoryDatabase.h"
#include "history/SendHistory.h"
#include "link/send/TargetChoice.h"
#include "schedule/Schedule.h"
#include "support/FileAccessLimits.h"
#include "support/FileOpenings.h"
#include "support/TableFakes.h"
#include "support/TempProgramFolder.h"
#include "ui/HistoryRestoreTarget.h"

#include <QBuffer>
#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// A program folder with the dot bitmap and a settings file, made before the objects read it.
struct PreparedFolder {
    explicit PreparedFolder(const QByteArray& ini)
    {
        QImage dot(1, 1, QImage::Format_Mono);
        dot.fill(0);
        QByteArray bmp;
        QBuffer buffer(&bmp);
        buffer.open(QIODevice::WriteOnly);
        dot.save(&buffer, "BMP");
        folder.write(QStringLiteral("1.bmp"), bmp);
        folder.write(QStringLiteral("tiaoping.ini"), ini);
    }
    TempProgramFolder folder;
};

// The program tables wired to the schedule as the program wires them, through the process's
// readings; the dialogs name "week.db".
struct WiredTables : PreparedFolder {
    explicit WiredTables(const QByteArray& ini)
        : PreparedFolder(ini)
    {
        dialogs.save = [this](const QString&) { return folder.file(QStringLiteral("week.db")); };
        dialogs.open = dialogs.save;
    }

    // Saves a normal list of one time row, with the schedule and brightness of the settings.
    void saveOneRowList()
    {
        lists.setActiveList(ProgramList::Normal);
        lists.replaceRows(ProgramList::Normal, { { QStringLiteral("1:Heure"), true } });
        data.normal[0].name = ContentCode::Time;
        tables.SaveNewDATA(QStringLiteral("Data1/"), dialogs);
    }

    ProgramData data;
    MessageTexts texts;
    ProgramLists lists { data, texts, folder.folder() };
    NextSendKind next;
    PendingScheduleHistory pending;
    ProfileReadings readings;
    Settings settings { folder.folder(), &readings };
    FixedClock clock;
    Schedule schedule { settings, next, pending, data, clock };
    TargetChoice choice;
    ProgramTablesLinks links { schedule, choice, texts };
    ProgramTables tables { lists, folder.path(), settings, links };
    HookedTableDialogs dialogs;
};

} // namespace

TEST(ProgramTableWiring, TheOpeningHoursTravelWithTheTable)
{
    WiredTables w("[time]\r\nstarth1.1=07\r\nNormalCheck=1\r\nNormalCloseth=22\r\n");
    w.schedule.hours.load();
    const WeeklyFields saved = w.schedule.hours.fields();
    ASSERT_EQ(saved.field(1), QStringLiteral("07"));
    w.saveOneRowList();
    EXPECT_EQ(w.schedule.state.TimeSect.size(), 128);

    // Other hours meanwhile; opening the table brings the stored ones back into the editor.
    w.folder.write(QStringLiteral("tiaoping.ini"), "[time]\r\nstarth1.1=10\r\n");
    w.schedule.hours.load();
    ASSERT_EQ(w.schedule.hours.fields().field(1), QStringLiteral("10"));
    w.tables.OpenNewDATA(QStringLiteral("Data1/"), w.dialogs);
    EXPECT_EQ(w.schedule.hours.fields().field(1), QStringLiteral("07"));
    EXPECT_EQ(w.schedule.hours.fields(), saved);
    EXPECT_EQ(w.lists.rows(ProgramList::Normal).visible.size(), 1);
}

// Opening a table puts its brightness and its opening hours into the settings file: both in one
// write of the file, which the program makes through its readings.
TEST(ProgramTableWiring, OpeningATableWritesTheSettingsFileOnce)
{
    WiredTables w("[time]\r\nstarth1.1=07\r\n[bright]\r\nbrightauto=1\r\nbright=2\r\n");
    w.schedule.hours.load();
    w.saveOneRowList();

    // Other hours and another brightness meanwhile: the opening changes both.
    w.folder.write(
        QStringLiteral("tiaoping.ini"), "[time]\r\nstarth1.1=10\r\n[bright]\r\nbrightauto=0\r\nbright=5\r\n");
    w.schedule.hours.load();
    FileOpenings renames(w.folder.path(), IN_CREATE | IN_MOVED_TO);
    w.tables.OpenNewDATA(QStringLiteral("Data1/"), w.dialogs);
    EXPECT_EQ(renames.take().value(QStringLiteral("tiaoping.ini")), 1);
    const IniFile ini(w.folder.file(QStringLiteral("tiaoping.ini")));
    EXPECT_EQ(ini.readString(QStringLiteral("time"), QStringLiteral("starth1.1"), {}), QStringLiteral("07"));
    EXPECT_EQ(ini.readInteger(QStringLiteral("bright"), QStringLiteral("bright"), 0), 2);
    EXPECT_EQ(ini.readInteger(QStringLiteral("bright"), QStringLiteral("brightauto"), 0), 1);
}

// A history restore whose table copy cannot be written back in full (a full disk refuses a text
// row's bitmaps) says so, with the reason, only once the restore's settings are on the disk: the
// restored brightness is there while the box waits, and no hold is open any more.
TEST(ProgramTableWiring, ARestoreSaysWhatWasRefusedOnlyOnceItsSettingsAreWritten)
{
    WiredTables w("[bright]\r\nbrightauto=1\r\nbright=2\r\n");
    w.schedule.hours.load();
    QImage picture(96, 64, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray bitmap;
    QBuffer buffer(&bitmap);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "BMP");
    w.lists.setActiveList(ProgramList::Normal);
    w.lists.replaceRows(ProgramList::Normal, { { QStringLiteral("1:Texte"), true } });
    w.data.normal[0].name = ContentCode::Text;
    w.data.normal[0].text = QStringLiteral("t");
    w.data.normal[0].dirtext = w.folder.file(QStringLiteral("txt0.bmp"));
    for (int k = 0; k < 10; ++k)
        w.folder.write(QDir(w.folder.path())
                           .relativeFilePath(modelTextBitmapName(
                               w.data.normal[0].dirtext, QString::fromLatin1(DisplayModels[size_t(k)].code))),
            bitmap);

    HistoryDatabase db(w.folder.path());
    SendLogEntry entry;
    entry.kind = HistoryKind::NormalList;
    entry.name = QStringLiteral("Normal program");
    entry.bright = 5;
    entry.brightAuto = 0;
    entry.weeklySchedule = w.schedule.hours.weeklyScheduleText();
    entry.targets = { QStringLiteral("ZN012-0001") };
    entry.now = QDateTime(QDate(2026, 12, 18), QTime(9, 0));
    const qint64 id = logSend(db, entry, [&](const QString& path) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        w.tables.WriteProgramTable(path);
    });

    QString told;
    int brightWhenTold = 0;
    bool heldWhenTold = true;
    QObject::connect(&w.links, &ProgramTablesLinks::refused, [&](const QString& text) {
        told = text;
        brightWhenTold
            = IniFile(w.settings.fileName()).readInteger(QStringLiteral("bright"), QStringLiteral("bright"), 0);
        heldWhenTold = w.readings.isHeld(w.settings.fileName());
    });
    HistoryRestoreTarget target(w.lists, w.tables, w.schedule, w.choice);
    {
        const FileSizeLimit disk(qint64(bitmap.size()) - 1); // the settings file fits, a bitmap does not
        restoreRecord(db, id, HistoryKind::NormalList, target);
    }
    EXPECT_TRUE(told.contains(QLatin1String("txt0_"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QLatin1String("The disk is full"))) << told.toStdString();
    EXPECT_FALSE(heldWhenTold);
    EXPECT_EQ(brightWhenTold, 5);
}
