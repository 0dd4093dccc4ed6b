/*
 * Follows a send into the history and back out. logSend turns a SendLogEntry into the rows its
 * kind keeps, HistoryBrowser lists the records, and restoreRecord or HistoryRestore hands a
 * record's values to a RestoreTarget and, where asked, repeats the send through SendCommands. Both
 * interfaces are replaced by recorders that write each call down as text, so the tests can compare
 * what was called and in which order. Failures are forced at several points (the copy, the commit,
 * the restore, the send, a page read) to see what is kept, what is undone and who hears of it.
 */
#include "core/SendCommands.h"
#include "history/HistoryBrowser.h"
#include "history/HistoryRestore.h"
#include "history/SendHistory.h"

#include "support/EnumPrinting.h"
#include "support/FileAccessLimits.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

namespace {

// A fixed time in whole seconds, so it can be compared both as the list's text and as the stored
// clock time.
const QDateTime When(QDate(2026, 12, 17), QTime(10, 11, 12));

// Fills every field whatever the kind, so a test can see which of them logSend keeps for that
// kind. Brightness 3 and mode 2 differ so that a swap would show as 2,3; the lengths 128 and 87
// are checked again when the texts are read back.
SendLogEntry entry(HistoryKind kind)
{
    SendLogEntry e;
    e.kind = kind;
    e.name = QStringLiteral("send");
    e.bright = 3;
    e.brightAuto = 2;
    e.weeklySchedule = QStringLiteral("W").repeated(128);
    e.specialPeriods = QStringLiteral("S").repeated(87);
    e.targets = { QStringLiteral("EY001-0001"), QStringLiteral("EY001-0002"), QStringLiteral("MK003-0003") };
    e.master = true;
    e.now = When;
    return e;
}

// Writes the calls down in order. The serials go to `crosses` instead of `calls`, so the expected
// call lists need not name them.
struct RecordingTarget : RestoreTarget {
    QStringList calls;
    void storeBrightness(bool special, int level, int mode) override
    {
        // The bool is printed as 0 or 1: the normal list with level 3 and mode 2 gives "bright 0 3
        // 2", the special list "bright 1 3 2".
        calls << QStringLiteral("bright %1 %2 %3").arg(special).arg(level).arg(mode);
    }
    void decodeWeeklySchedule(const QString& text) override { calls << QStringLiteral("weekly ") + text.left(3); }
    void decodeSpecialPeriods(const QString& text) override { calls << QStringLiteral("special ") + text.left(3); }
    void openProgramCopy(ProgramList list, const QString& path) override
    {
        // dirName() is the last part of the path, so temp/7.db is recorded as "open 0 7.db" for
        // list 0, whatever folder it lies in.
        calls << QStringLiteral("open %1 %2").arg(static_cast<int>(list)).arg(QDir(path).dirName());
    }
    void clearList(ProgramList list) override { calls << QStringLiteral("clear %1").arg(static_cast<int>(list)); }
    void restoredCrosses(const QStringList& serials) override { crosses = serials; }
    void forceTargetChooser() override { calls << QStringLiteral("force chooser"); }
    QStringList crosses;
};

} // namespace

TEST(SendLog, EachKindWritesItsRows)
{
    TempProgramFolder folder;
    HistoryDatabase db(folder.path());
    // Collects the paths logSend hands to its copy callback. No file is made, so the record alone
    // is tested here.
    QStringList copies;
    const auto copy = [&](const QString& path) { copies << path; };

    const qint64 clock = logSend(db, entry(HistoryKind::Clock), copy);
    EXPECT_EQ(db.GetSn(clock).total, 3);
    EXPECT_EQ(db.GetSn(clock).Sn[2], QStringLiteral("MK003-0003"));
    EXPECT_TRUE(db.GetSn(clock).Master[0]);
    EXPECT_EQ(db.GettimeField(clock), When);
    // The entry held a brightness, but a clock record must not keep it.
    EXPECT_EQ(db.GetBright(clock), QStringLiteral(","));

    const qint64 bright = logSend(db, entry(HistoryKind::Brightness), copy);
    EXPECT_EQ(db.GetBright(bright), QStringLiteral("3,2"));
    EXPECT_FALSE(db.GettimeField(bright).isValid());

    const qint64 hours = logSend(db, entry(HistoryKind::OpeningHours), copy);
    EXPECT_EQ(db.GetNormalTimePeriod(hours).time1.size(), 128);

    const qint64 special = logSend(db, entry(HistoryKind::SpecialList), copy);
    // A special list keeps its brightness in the second table, and the first stays empty for this
    // record.
    EXPECT_EQ(db.GetBright2(special), QStringLiteral("3,2"));
    EXPECT_EQ(db.GetBright(special), QStringLiteral(","));
    EXPECT_EQ(db.GetSpecialTimePeriod(special).size(), 87);
    EXPECT_EQ(db.GetSn(special).total, 3);
    // The copy is named after the record number: record 4 would get temp/4.db.
    const QString path = folder.file(QStringLiteral("temp/%1.db").arg(special));
    // Both sides are cleaned, so that a doubled or differently written separator does not count as
    // another path.
    EXPECT_EQ(QDir::cleanPath(db.GetProgram(special)), QDir::cleanPath(path));
    ASSERT_EQ(copies.size(), 1); // only full sends keep a copy of their list
    EXPECT_EQ(QDir::cleanPath(copies.at(0)), QDir::cleanPath(path));

    const auto rows = db.listAll();
    ASSERT_EQ(rows.size(), 4);
    // Newest first, the kinds come back in the reverse order of the sends: special list 5, hours
    // 2, brightness 1, clock 0.
    EXPECT_EQ(rows[0].ID, 5);
    EXPECT_EQ(rows[1].ID, 2);
    EXPECT_EQ(rows[2].ID, 1);
    EXPECT_EQ(rows[3].ID, 0);
    EXPECT_EQ(rows[3].Datatime, QStringLiteral("2026-12-17 10:11:12"));
}

TEST(SendLog, AFailureLeavesNoPartOfTheRecord)
{
    TempProgramFolder folder;
    HistoryDatabase db(folder.path());
    // Fails inside logSend while the record is being made. The exception must reach the caller
    // with its own type, not turned into a database error.
    const auto failingCopy = [](const QString&) { throw std::runtime_error("disk full"); };
    EXPECT_THROW(logSend(db, entry(HistoryKind::NormalList), failingCopy), std::runtime_error);
    EXPECT_TRUE(db.listAll().isEmpty());
    // 1 is the number a first record in a new database would be expected to take; no serials may
    // be left under it.
    EXPECT_EQ(db.GetSn(1).total, 0);
}

TEST(SendLog, ACommitThatFailsTakesTheProgramCopyWithIt)
{
    TempProgramFolder folder;
    HistoryDatabase db(folder.path());
    db.InsertList(0, QStringLiteral("t"), QStringLiteral("kept")); // the file and its log exist
    // An optional, so that the limit can begin inside the callback, in the middle of logSend, and
    // end before the checks.
    std::optional<FileSizeLimit> full;
    // The table and its blob file are written in full before the limit starts. The copy itself
    // therefore succeeds and the failure falls on the database.
    const auto copyThenDiskFull = [&](const QString& path) {
        folder.write(QStringLiteral("temp/") + QFileInfo(path).fileName(), "table");
        folder.write(QStringLiteral("temp/") + QFileInfo(path).completeBaseName() + QStringLiteral(".mb"), "blobs");
        full.emplace(1); // nothing more fits: the commit cannot write the record
    };
    // The callback returns normally, so this error comes from the database after the copy was
    // made.
    EXPECT_THROW(logSend(db, entry(HistoryKind::NormalList), copyThenDiskFull), HistoryDatabaseError);
    full.reset();
    // The .mb file has to go as well, although logSend handed out only the path of the .db.
    EXPECT_EQ(QDir(folder.file(QStringLiteral("temp"))).entryList(QDir::Files), QStringList());
    ASSERT_EQ(db.listAll().size(), 1);
    EXPECT_EQ(db.listAll().at(0).Name, QStringLiteral("kept"));
}

TEST(HistoryRestore, EachKindGoesWhereItBelongs)
{
    TempProgramFolder folder;
    HistoryDatabase db(folder.path());
    const auto noCopy = [](const QString&) {};
    // `calls` is what the target must see, in order; %1 stands for the record number, which is
    // known only after logSend.
    struct Case {
        HistoryKind kind;
        QStringList calls;
    };
    // A clock record calls nothing on the target, though its crosses are still checked below.
    const Case cases[] = {
        { HistoryKind::Clock, {} },
        { HistoryKind::Brightness, { QStringLiteral("bright 0 3 2") } },
        { HistoryKind::OpeningHours, { QStringLiteral("weekly WWW") } },
        { HistoryKind::NormalList,
            { QStringLiteral("bright 0 3 2"), QStringLiteral("weekly WWW"), QStringLiteral("open 0 %1.db") } },
        { HistoryKind::SpecialList,
            { QStringLiteral("bright 1 3 2"), QStringLiteral("special SSS"), QStringLiteral("open 1 %1.db") } },
    };
    for (const Case& c : cases) {
        const qint64 id = logSend(db, entry(c.kind), noCopy);
        RecordingTarget target;
        const OpenHistory record = restoreRecord(db, id, c.kind, target);
        QStringList expected = c.calls;
        // Only texts with a place marker are filled in, as QString::arg warns about the others.
        // For record 4, "open 0 %1.db" becomes "open 0 4.db".
        for (QString& call : expected)
            if (call.contains(QLatin1String("%1")))
                call = call.arg(id);
        EXPECT_EQ(target.calls, expected) << static_cast<int>(c.kind);
        EXPECT_TRUE(record.openFlog);
        EXPECT_EQ(record.Style, c.kind);
        // The crosses are kept for each of these kinds, also where the target was not called.
        EXPECT_EQ(record.serialNumbers().size(), 3) << static_cast<int>(c.kind);
    }
}

TEST(HistoryRestore, ARecordWithoutBrightnessStopsBeforeChangingAnything)
{
    TempProgramFolder folder;
    HistoryDatabase db(folder.path());
    // A normal list record made by hand, with a program path but neither brightness nor hours.
    const qint64 id = db.InsertList(4, QStringLiteral("t"), QStringLiteral("no brightness"));
    db.InsertProgram(id, QStringLiteral("C:\\old\\temp\\7.db"));
    RecordingTarget target;
    EXPECT_THROW(restoreRecord(db, id, HistoryKind::NormalList, target), HistoryRestoreError);
    // Brightness has to be checked before the first call on the target; otherwise a failed restore
    // would leave half of the record loaded.
    EXPECT_TRUE(target.calls.isEmpty());

    // A stored path from elsewhere only names the copy in the program's own temp folder.
    db.InsertBright(id, QStringLiteral("2"), QStringLiteral("1"));
    // The brightness alone makes the record restorable: its hours are still missing, and that does
    // not stop it.
    const OpenHistory record = restoreRecord(db, id, HistoryKind::NormalList, target);
    // C:\old\temp\7.db gives temp/7.db in this test's folder. The backslashes must be taken as
    // separators on every platform, and the 7 comes from the stored path, not from the record
    // number.
    EXPECT_EQ(QDir::cleanPath(record.Path), QDir::cleanPath(folder.file(QStringLiteral("temp/7.db"))));
}

TEST(HistoryBrowser, ListsNewestFirstAndDeleteAllEmptiesIt)
{
    TempProgramFolder folder;
    HistoryDatabase db(folder.path());
    db.InsertList(4, QStringLiteral("2026-01-01 08:00:00"), QStringLiteral("old normal"));
    db.InsertList(5, QStringLiteral("2026-01-02 08:00:00"), QStringLiteral("special"));
    db.InsertList(4, QStringLiteral("2026-01-03 08:00:00"), QStringLiteral("new normal"));
    HistoryBrowser browser(db);
    EXPECT_EQ(browser.rowCount(), 0); // nothing until shown
    browser.showAll();
    browser.setColumnTitles(QStringLiteral("Date"), QStringLiteral("Nom"));
    ASSERT_EQ(browser.rowCount(), 3);
    EXPECT_EQ(browser.data(browser.index(0, 1)).toString(), QStringLiteral("new normal"));
    EXPECT_EQ(browser.data(browser.index(0, 0)).toString(), QStringLiteral("2026-01-03 08:00:00"));
    EXPECT_EQ(browser.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nom"));
    // Two normal lists are stored, and the one in row 0 is the newer.
    EXPECT_EQ(browser.newestRecordOfKind(HistoryKind::NormalList), browser.record(0)->Bianhao);
    EXPECT_EQ(browser.newestRecordOfKind(HistoryKind::SpecialList), browser.record(1)->Bianhao);
    // 0 means that no record of the kind exists.
    EXPECT_EQ(browser.newestRecordOfKind(HistoryKind::Clock), 0);
    EXPECT_EQ(browser.record(1)->ID, 5);
    // Row 3 is one past the last of three rows and gives a null pointer, so callers have to test
    // the result.
    EXPECT_EQ(browser.record(3), nullptr);

    folder.write(QStringLiteral("temp/3.db"), "x");
    browser.deleteAll();
    EXPECT_EQ(browser.rowCount(), 0);
    // The list was already empty in the model; showing it again reads the database and proves that
    // the records are gone there too.
    browser.showAll();
    EXPECT_EQ(browser.rowCount(), 0);
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("temp/3.db"))));
    EXPECT_TRUE(QDir(folder.file(QStringLiteral("temp"))).exists());
}

TEST(HistoryKinds, ASendIsRecordedUnderTheKindOfWhatItSent)
{
    EXPECT_EQ(historyKindOf(SendKind::Full, ProgramList::Normal), HistoryKind::NormalList);
    EXPECT_EQ(historyKindOf(SendKind::Full, ProgramList::Special), HistoryKind::SpecialList);
    // A full send without a list has no kind to be recorded under, so the result is empty and must
    // be tested before use.
    EXPECT_EQ(historyKindOf(SendKind::Full, ProgramList::None), std::nullopt);
    // For anything but a full send the list plays no part.
    EXPECT_EQ(historyKindOf(SendKind::Clock, ProgramList::Special), HistoryKind::Clock);
    EXPECT_EQ(historyKindOf(SendKind::Brightness, ProgramList::None), HistoryKind::Brightness);
    EXPECT_EQ(historyKindOf(SendKind::OpeningHours, ProgramList::Normal), HistoryKind::OpeningHours);
    // The stored kinds run from 0 to 5, so 6 and -1, just outside on either side, give no kind.
    EXPECT_EQ(historyKindFromInt(3), HistoryKind::SpecialPeriods);
    EXPECT_EQ(historyKindFromInt(6), std::nullopt);
    EXPECT_EQ(historyKindFromInt(-1), std::nullopt);
}

namespace {

// Choosing and sending directly are recorded under different words, "choose brightness" against
// "brightness", so a test can tell which of the two a restore used.
struct RecordingCommands : SendCommands {
    QStringList calls;
    void sendList(ProgramList list) override { calls << QStringLiteral("list %1").arg(static_cast<int>(list)); }
    void sendClock() override
    {
        // Throws before the call is recorded, so a failed send leaves no "clock" in the list.
        if (sendFails)
            throw std::runtime_error("the port cannot be opened");
        calls << QStringLiteral("clock");
    }
    bool sendFails = false;
    void chooseBrightnessToSend() override { calls << QStringLiteral("choose brightness"); }
    void chooseOpeningHoursToSend() override { calls << QStringLiteral("choose hours"); }
    void sendBrightness() override { calls << QStringLiteral("brightness"); }
    void sendOpeningHours() override { calls << QStringLiteral("hours"); }
};

// The order of the members matters: the database needs the folder, the browser the database, and
// `restore` refers to the browser and both recorders. Members are built in this order and
// destroyed in reverse.
class Restores : public ::testing::Test
{
protected:
    // Stores a record of the kind with all values of entry() and returns its number; the copy
    // callback does nothing.
    qint64 log(HistoryKind kind)
    {
        return logSend(db, entry(kind), [](const QString&) {});
    }

    TempProgramFolder folder;
    HistoryDatabase db { folder.path() };
    HistoryBrowser browser { db };
    RecordingTarget target;
    RecordingCommands commands;
    HistoryRestore restore { browser, target, commands };
};

} // namespace

// The restore button repeats the send of the record's kind through the commands, after the
// window has closed, and the chooser then offers the record's crosses.
TEST_F(Restores, TheRestoreButtonRepeatsTheSendOfTheRecordsKind)
{
    // Brightness and hours go back through their choosers, while the clock and both lists are sent
    // straight away.
    const struct {
        HistoryKind kind;
        const char* command;
    } cases[] = {
        { HistoryKind::Clock, "clock" },
        { HistoryKind::Brightness, "choose brightness" },
        { HistoryKind::OpeningHours, "choose hours" },
        { HistoryKind::NormalList, "list 0" },
        { HistoryKind::SpecialList, "list 1" },
    };
    for (const auto& c : cases) {
        // The record just logged is the newest, so after showAll it stands in row 0, whatever the
        // earlier rounds stored.
        log(c.kind);
        browser.showAll();
        commands.calls.clear();
        target.calls.clear();
        target.crosses.clear();
        bool closed = false;
        // Called between the restore and the send. The check inside fails if a command has run by
        // then.
        restore.restoreAndSend(0, [&] {
            closed = true;
            EXPECT_TRUE(commands.calls.isEmpty()) << "the window closes before the send";
        });
        EXPECT_TRUE(closed);
        EXPECT_EQ(commands.calls, QStringList { QLatin1String(c.command) }) << c.command;
        // The chooser is forced before any value of the record reaches the target.
        EXPECT_EQ(target.calls.first(), QStringLiteral("force chooser"));
        EXPECT_EQ(target.crosses.size(), 3);
        EXPECT_EQ(restore.lastRestored().Style, c.kind);
    }
}

// A send recorded from its request comes back from its record as the same request: its kind
// and list, its crosses in send order, its master and what the record keeps of its dialogs.
TEST_F(Restores, ARecordGivesBackTheRequestOfItsSend)
{
    const QString weekly = QStringLiteral("W").repeated(128);
    const QString special = QStringLiteral("S").repeated(87);
    // Sends other than full ones use the normal list here: their record kind does not tell the
    // list, so another one could not come back.
    const struct {
        SendKind kind;
        ProgramList list;
        SendRecordValues kept; // what the record of that kind keeps of the dialogs
    } cases[] = {
        { SendKind::Clock, ProgramList::Normal, {} },
        { SendKind::Brightness, ProgramList::Normal, { 3, 2, {}, {} } },
        { SendKind::OpeningHours, ProgramList::Normal, { 0, 0, weekly, {} } },
        { SendKind::Full, ProgramList::Normal, { 3, 2, weekly, {} } },
        { SendKind::Full, ProgramList::Special, { 3, 2, {}, special } },
    };
    for (const auto& c : cases) {
        SendRequest sent;
        sent.kind = c.kind;
        sent.list = c.list;
        // Deliberately not in sorted order, so that a read that sorts the serials would be
        // noticed.
        sent.targets = { QStringLiteral("EY001-0002"), QStringLiteral("EY001-0001") };
        sent.master = { QStringLiteral("EY001-0002"), true };
        // Every request carries all four values; what comes back short of them was left out by the
        // kind of record.
        sent.record = { 3, 2, weekly, special };
        // The kind can be dereferenced because the full sends in the table name a list.
        logSend(db, sendLogEntryOf(sent, *historyKindOf(c.kind, c.list), QStringLiteral("send"), When),
            [](const QString&) {});
        browser.showAll();
        // An empty closing callback has to be accepted.
        restore.restoreAndSend(0, {});
        const std::optional<SendRequest> back = sendRequestOf(restore.lastRestored());
        // Ends the test here, as the lines below dereference the result.
        ASSERT_TRUE(back) << c.kind;
        EXPECT_EQ(back->kind, sent.kind);
        EXPECT_EQ(back->list, sent.list) << c.kind;
        EXPECT_EQ(back->targets, sent.targets) << c.kind;
        EXPECT_EQ(back->master.frameSerial, sent.master.frameSerial) << c.kind;
        EXPECT_TRUE(back->master.synchronise) << c.kind;
        // Values the kind does not keep come back as 0 or an empty text: a clock record gives
        // brightness 0 although 3 was sent.
        EXPECT_EQ(back->record.bright, c.kept.bright) << c.kind;
        EXPECT_EQ(back->record.brightAuto, c.kept.brightAuto) << c.kind;
        EXPECT_EQ(back->record.weeklySchedule, c.kept.weeklySchedule) << c.kind;
        EXPECT_EQ(back->record.specialPeriods, c.kept.specialPeriods) << c.kind;
    }
    // Special periods alone are restored, never sent.
    log(HistoryKind::SpecialPeriods);
    browser.showAll();
    commands.calls.clear();
    restore.restoreAndSend(0, {});
    // The restore itself has happened, yet no request can be made from this record, and no command
    // may run.
    EXPECT_FALSE(sendRequestOf(restore.lastRestored()).has_value());
    EXPECT_TRUE(commands.calls.isEmpty());
}

TEST_F(Restores, ARecordThatCannotBeBroughtBackSendsNothingAndKeepsTheWindow)
{
    db.InsertList(4, QStringLiteral("t"), QStringLiteral("no brightness"));
    browser.showAll();
    bool closed = false;
    // No exception may leave this call: a record that cannot be restored is dealt with inside, and
    // the callback not being run is what keeps the window open.
    restore.restoreAndSend(0, [&] { closed = true; });
    EXPECT_FALSE(closed);
    EXPECT_TRUE(commands.calls.isEmpty());
    // No record on the row: nothing at all.
    target.calls.clear();
    // Only one record is listed, so row 5 lies beyond the end.
    restore.restoreAndSend(5, [&] { closed = true; });
    EXPECT_TRUE(target.calls.isEmpty());
}

// Only the record's own failure ends the restore silently: a failing send reaches the error handler.
TEST_F(Restores, AFailingSendAfterTheRestoreIsNotSwallowed)
{
    log(HistoryKind::Clock);
    browser.showAll();
    commands.sendFails = true;
    bool closed = false;
    EXPECT_THROW(restore.restoreAndSend(0, [&] { closed = true; }), std::runtime_error);
    // The window closes before the send starts, so it is closed even though the send failed.
    EXPECT_TRUE(closed);
}

// The copy-data restores bring back the newest list records without a send or a forced chooser.
TEST_F(Restores, TheCopyDataRestoresBringBackTheNewestListsWithoutASend)
{
    log(HistoryKind::NormalList);
    const qint64 newestNormal = log(HistoryKind::NormalList);
    const qint64 special = log(HistoryKind::SpecialList);
    // A newer record of another kind, which must not be taken for the newest list.
    log(HistoryKind::Clock);

    // The browser was never shown, so the records have to be found without its rows being loaded.
    restore.restoreNewestLists();
    // The normal list comes first and the special one after it, with no list cleared in between;
    // the older normal record is passed over.
    EXPECT_EQ(target.calls,
        (QStringList { "bright 0 3 2", "weekly WWW", QStringLiteral("open 0 %1.db").arg(newestNormal), "bright 1 3 2",
            "special SSS", QStringLiteral("open 1 %1.db").arg(special) }));

    target.calls.clear();
    restore.restoreNewest(ProgramList::Special);
    // Restoring list 1 alone clears list 0, so the values of two sends are not mixed.
    EXPECT_EQ(target.calls.first(), QStringLiteral("clear 0")) << "the other list is cleared first";
    EXPECT_EQ(target.calls.last(), QStringLiteral("open 1 %1.db").arg(special));
    EXPECT_TRUE(commands.calls.isEmpty());
    EXPECT_FALSE(target.calls.contains(QStringLiteral("force chooser")));
}

TEST(HistoryBrowser, ReadsTheListAPageAtATimeAsItIsScrolled)
{
    TempProgramFolder folder;
    HistoryDatabase db(folder.path());
    // Numbers are prepended, giving the same newest-first order as the browser, so the two can be
    // compared directly.
    QList<qint64> stored;
    for (int i = 0; i < 7; ++i)
        stored.prepend(db.InsertList(
            i == 0 ? 5 : 4, QStringLiteral("2026-01-01 08:0%1:00").arg(i), QStringLiteral("record %1").arg(i)));
    // Pages of three records, small enough for seven records to need three reads.
    HistoryBrowser browser(db, nullptr, 3);
    browser.showAll();
    EXPECT_EQ(browser.rowCount(), 3) << "one page for a start";
    // The only special list is the oldest of the seven, four rows beyond the loaded page. The
    // search must therefore ask the database, not the rows.
    EXPECT_EQ(browser.newestRecordOfKind(HistoryKind::SpecialList), stored.last())
        << "found among the records not read yet";

    // Pages follow on without gaps or repeats: 3 + 3 + 1 records, then nothing more to read.
    ASSERT_TRUE(browser.canFetchMore(QModelIndex()));
    browser.fetchMore(QModelIndex());
    EXPECT_EQ(browser.rowCount(), 6);
    ASSERT_TRUE(browser.canFetchMore(QModelIndex()));
    browser.fetchMore(QModelIndex());
    EXPECT_EQ(browser.rowCount(), 7);
    EXPECT_FALSE(browser.canFetchMore(QModelIndex()));
    QList<qint64> listed;
    for (int row = 0; row < browser.rowCount(); ++row)
        listed << browser.record(row)->Bianhao;
    EXPECT_EQ(listed, stored);

    // A send meanwhile: the list starts again from the newest at its next showing.
    const qint64 newest = db.InsertList(0, QStringLiteral("2026-01-02 08:00:00"), QStringLiteral("clock"));
    // Showing again drops the seven loaded rows and starts with one page, so three of the now
    // eight records are there.
    browser.showAll();
    EXPECT_EQ(browser.record(0)->Bianhao, newest);
    EXPECT_EQ(browser.rowCount(), 3);

    // A database that fails while a page is read (here: another program took the table away)
    // ends the list where it is and says why; the view asking for the page sees no error.
    QStringList failures;
    QObject::connect(&browser, &HistoryBrowser::readFailed, [&](const QString& m) { failures << m; });
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        other.setDatabaseName(db.fileName());
        ASSERT_TRUE(other.open());
        // The query is a temporary that is gone at the end of the statement, so it does not hold
        // the connection open when it is closed.
        ASSERT_TRUE(QSqlQuery(other).exec(QStringLiteral("ALTER TABLE List RENAME TO Gone")));
        other.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
    // Must return without throwing, since a Qt view calls it while scrolling; the error goes out
    // through readFailed instead.
    browser.fetchMore(QModelIndex());
    EXPECT_EQ(browser.rowCount(), 3);
    // After the failure nothing more is offered, otherwise a view would ask again and again and
    // repeat the message.
    EXPECT_FALSE(browser.canFetchMore(QModelIndex()));
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures.first().contains(db.fileName()));
}
