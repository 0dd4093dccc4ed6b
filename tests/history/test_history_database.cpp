/*
 * Runs HistoryDatabase against real history.mdb files in a temporary program folder and checks
 * what comes back through its own readers. InsertList creates a record and returns its number; the
 * detail rows (crosses, brightness, hours, program path, clock time) are then stored under that
 * number and read back by it. Later tests put the file in trouble with garbage content, a file
 * size limit, a lock held elsewhere and oversized fields, and expect a HistoryDatabaseError while
 * what was stored stays as it was. The helpers near the end measure peak memory through the Linux
 * /proc files.
 */
#include "history/HistoryDatabase.h"

#include "support/FileAccessLimits.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <cstdio>
#include <malloc.h>

TEST(HistoryDatabase, AClockSendToThreeCrossesIsOneRecordWithItsRows)
{
    TempProgramFolder folder;
    HistoryDatabase db(folder.path());
    // Whole seconds only: the list text has no smaller unit, and the same time must come back
    // equal from GettimeField. The one-digit hour, minute and second show the zero padding in
    // 09:05:07.
    const QDateTime when(QDate(2026, 12, 17), QTime(9, 5, 7));

    db.beginSend();
    const qint64 first = db.InsertList(0, HistoryDatabase::listTime(when), QStringLiteral("Pharmacie d'Orléans's"));
    db.InserttimeField(first, when);
    for (const char* sn : { "EY001-0001", "EY001-0002", "AV002-0003" })
        db.InsertSn(first, QLatin1String(sn), true, false);
    db.commitSend();
    // Inserted outside beginSend and commitSend, so a single insert has to be stored without them.
    const qint64 second = db.InsertList(4, HistoryDatabase::listTime(when.addSecs(60)), QStringLiteral("later"));

    // The later record needs the higher number, since listPage continues from a Bianhao.
    EXPECT_GT(second, first);
    EXPECT_TRUE(QFile::exists(folder.file(QStringLiteral("history.mdb"))));
    const auto rows = db.listAll();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].Bianhao, second); // newest first
    EXPECT_EQ(rows[1].ID, 0);
    EXPECT_EQ(rows[1].Datatime, QStringLiteral("2026-12-17 09:05:07"));
    // Apostrophes are dropped from names on the way in: d'Orléans's becomes dOrléanss.
    EXPECT_EQ(rows[1].Name, QStringLiteral("Pharmacie dOrléanss"));

    const SnStruct sn = db.GetSn(first);
    ASSERT_EQ(sn.total, 3);
    EXPECT_EQ(sn.Sn[2], QStringLiteral("AV002-0003"));
    EXPECT_TRUE(sn.SnSelect[0]);
    EXPECT_FALSE(sn.Master[0]);
    EXPECT_EQ(db.GettimeField(first), when);
    // newestRecord takes a set of kinds and returns the number of the latest record having one of
    // them. Kinds 4 and 5 find the kind 4 record; kind 5 alone finds none and gives 0.
    EXPECT_EQ(db.newestRecord({ 0 }), first);
    EXPECT_EQ(db.newestRecord({ 4, 5 }), second);
    EXPECT_EQ(db.newestRecord({ 5 }), 0);
}

TEST(HistoryDatabase, ReadsGiveTheirEmptyValuesAndTheLaterPeriodWins)
{
    TempProgramFolder folder;
    HistoryDatabase db(folder.path());
    const qint64 id = db.InsertList(2, QStringLiteral("2026-01-01 10:00:00"), QStringLiteral("hours"));
    EXPECT_EQ(db.GetSn(id).total, 0);
    // The two brightness fields come back joined by a comma, so a record without a brightness row
    // reads as a lone comma, while 3 and 2 read as 3,2.
    EXPECT_EQ(db.GetBright(id), QStringLiteral(","));
    EXPECT_EQ(db.GetBright2(id), QStringLiteral(","));
    EXPECT_EQ(db.GetSpecialTimePeriod(id), QString());
    EXPECT_EQ(db.GetProgram(id), QString());
    EXPECT_FALSE(db.GettimeField(id).isValid());
    EXPECT_EQ(db.GetNormalTimePeriod(id).time1, QString());

    // Two inserts of hours under one record are both accepted; the reader must give the later one.
    db.InsertNormalTimePeriod(id, QStringLiteral("first"));
    db.InsertNormalTimePeriod(id, QStringLiteral("second"));
    db.InsertBright(id, QStringLiteral("3"), QStringLiteral("2"));
    db.InsertSpecialTimePeriod(id, QStringLiteral("periods"));
    // Only the path text matters here; the test writes no file of that name.
    db.InsertProgram(id, folder.file(QStringLiteral("temp/1.db")));
    EXPECT_EQ(db.GetNormalTimePeriod(id).time1, QStringLiteral("second"));
    EXPECT_EQ(db.GetBright(id), QStringLiteral("3,2"));
    EXPECT_EQ(db.GetSpecialTimePeriod(id), QStringLiteral("periods"));
    EXPECT_EQ(db.GetProgram(id), folder.file(QStringLiteral("temp/1.db")));
}

TEST(HistoryDatabase, ValuesAreDataNeverStatements)
{
    TempProgramFolder folder;
    HistoryDatabase db(folder.path());
    // Pasted into a statement, this text would end the quoted value and drop the table. That
    // listAll still finds the record below shows the table survived.
    const QString hostile = QStringLiteral("x'); DROP TABLE List; --");
    const qint64 id = db.InsertList(1, QStringLiteral("t"), hostile);
    db.InsertSn(id, QStringLiteral("1' OR '1'='1"), false, true);
    EXPECT_EQ(db.listAll().at(0).Name, QStringLiteral("x); DROP TABLE List; --"));
    // Unlike names, serials keep their apostrophes, so this one has to come back character for
    // character.
    EXPECT_EQ(db.GetSn(id).Sn[0], QStringLiteral("1' OR '1'='1"));
    EXPECT_TRUE(db.GetSn(id).Master[0]);
}

TEST(HistoryDatabase, DeleteAllEmptiesEveryTableAndTheTempFilesButKeepsTheFolders)
{
    TempProgramFolder folder;
    HistoryDatabase db(folder.path());
    // One row for each of the delete calls below, so that none of them passes on an already empty
    // table.
    const qint64 id = db.InsertList(5, QStringLiteral("t"), QStringLiteral("special"));
    db.InsertBright(id, QStringLiteral("1"), QStringLiteral("1"));
    db.InsertBright2(id, QStringLiteral("1"), QStringLiteral("1"));
    db.InsertNormalTimePeriod(id, QStringLiteral("n"));
    db.InsertSpecialTimePeriod(id, QStringLiteral("s"));
    db.InsertProgram(id, QStringLiteral("p"));
    db.InsertSn(id, QStringLiteral("EY001-0001"), true, true);
    db.InserttimeField(id, QDateTime::currentDateTime());
    folder.write(QStringLiteral("temp/1.db"), "db");
    folder.write(QStringLiteral("temp/sub/1.mb"), "mb");
    folder.write(QStringLiteral("keep.txt"), "outside temp");

    // The checks run after the whole series, so they do not tell which call removes the files
    // below temp.
    db.DeleteAll();
    db.DeleteBrightALL();
    db.DeleteBright2ALL();
    db.DeleteNormalTimePeriodALL();
    db.DeleteSnALL();
    db.DeleteSpecialTimePeriodALL();
    db.DeletetimeALL();
    db.DeleteProgramALL();

    EXPECT_TRUE(db.listAll().isEmpty());
    EXPECT_EQ(db.GetBright(id), QStringLiteral(","));
    EXPECT_EQ(db.GetBright2(id), QStringLiteral(","));
    EXPECT_EQ(db.GetNormalTimePeriod(id).time1, QString());
    EXPECT_EQ(db.GetSpecialTimePeriod(id), QString());
    EXPECT_EQ(db.GetProgram(id), QString());
    EXPECT_EQ(db.GetSn(id).total, 0);
    EXPECT_FALSE(db.GettimeField(id).isValid());
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("temp/1.db"))));
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("temp/sub/1.mb"))));
    // Files in subfolders go too, but the subfolder itself has to stay.
    EXPECT_TRUE(QDir(folder.file(QStringLiteral("temp/sub"))).exists());
    EXPECT_TRUE(QFile::exists(folder.file(QStringLiteral("keep.txt"))));
}

TEST(HistoryDatabase, ASendThatFailsHalfWayLeavesNoRecord)
{
    TempProgramFolder folder;
    HistoryDatabase db(folder.path());
    // Stored before the send begins, so the rollback must not touch it.
    db.InsertList(0, QStringLiteral("t"), QStringLiteral("kept"));
    db.beginSend();
    const qint64 id = db.InsertList(4, QStringLiteral("t"), QStringLiteral("dropped"));
    db.InsertSn(id, QStringLiteral("EY001-0001"), true, false);
    db.rollbackSend();
    ASSERT_EQ(db.listAll().size(), 1);
    EXPECT_EQ(db.listAll().at(0).Name, QStringLiteral("kept"));
    // The number was already handed out, yet the serial row stored under it has to go with the
    // record.
    EXPECT_EQ(db.GetSn(id).total, 0);
}

TEST(HistoryDatabase, ADamagedFileIsReportedAndLeftAsItWas)
{
    TempProgramFolder folder;
    // 22 characters 200 times, 4400 bytes without an SQLite header. An empty file would not do, as
    // SQLite takes that for a new database.
    const QByteArray garbage = QByteArray("not a database at all ").repeated(200);
    folder.write(QStringLiteral("history.mdb"), garbage);
    // Construction has to succeed even on a damaged file; the error is due from the first read or
    // write.
    HistoryDatabase db(folder.path());
    EXPECT_THROW(db.listAll(), HistoryDatabaseError);
    EXPECT_THROW(db.InsertList(0, QStringLiteral("t"), QStringLiteral("n")), HistoryDatabaseError);
    EXPECT_EQ(folder.read(QStringLiteral("history.mdb")), garbage);
}

TEST(HistoryDatabase, ASoundFileAtTheFileSizeLimitIsReportedAsSuchNotAsDamaged)
{
    TempProgramFolder folder;
    {
        // The scope closes the database before its bytes are read for the comparison.
        HistoryDatabase db(folder.path());
        db.InsertList(0, QStringLiteral("t"), QStringLiteral("kept"));
    }
    const QByteArray file = folder.read(QStringLiteral("history.mdb"));
    QString message;
    {
        const FileSizeLimit full(1); // as on a full disk, nothing can be written
        // Declared after the limit and so destroyed before it: opening, reading and closing all
        // happen while the limit holds.
        HistoryDatabase db(folder.path());
        try {
            db.listAll();
        } catch (const HistoryDatabaseError& e) {
            message = e.message();
        }
    }
    // An empty message would mean that listAll did not throw, which the try block alone would let
    // pass.
    EXPECT_FALSE(message.isEmpty());
    EXPECT_FALSE(message.contains(QStringLiteral("damaged"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("file size limit")) || message.contains(QStringLiteral("disk is full")))
        << message.toStdString();
    EXPECT_EQ(folder.read(QStringLiteral("history.mdb")), file);
    // With the limit gone the same file must open and list its record again.
    HistoryDatabase again(folder.path());
    ASSERT_EQ(again.listAll().size(), 1);
    EXPECT_EQ(again.listAll().at(0).Name, QStringLiteral("kept"));
}

TEST(HistoryDatabase, AFileHeldByAnotherProgramIsWaitedForThenReported)
{
    TempProgramFolder folder;
    HistoryDatabase db(folder.path(), 100);
    db.InsertList(0, QStringLiteral("t"), QStringLiteral("before"));
    {
        // Another holder: a second connection with an exclusive lock on the file.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("holder"));
        other.setDatabaseName(HistoryDatabase::fileNameIn(folder.path()));
        ASSERT_TRUE(other.open());
        QSqlQuery lock(other);
        // An exclusive SQLite transaction keeps every other connection from writing until the
        // COMMIT.
        ASSERT_TRUE(lock.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        EXPECT_THROW(db.InsertList(0, QStringLiteral("t"), QStringLiteral("while held")), HistoryDatabaseError);
        ASSERT_TRUE(lock.exec(QStringLiteral("COMMIT")));
        other.close();
    }
    // Qt wants the QSqlDatabase and QSqlQuery objects of a connection gone before its name is
    // removed, hence the scope above.
    QSqlDatabase::removeDatabase(QStringLiteral("holder"));
    // The same HistoryDatabase object must work again after its failure. Exactly two rows below
    // mean the refused insert was not stored late.
    db.InsertList(0, QStringLiteral("t"), QStringLiteral("after"));
    const auto rows = db.listAll();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].Name, QStringLiteral("after"));
    EXPECT_EQ(rows[1].Name, QStringLiteral("before"));
}

namespace {

// Picks one figure in kB from the process status. The key includes its colon: from "VmRSS: 1234
// kB" the key is cut off, the rest trimmed to "1234 kB", and the part before the blank gives 1234.
// An unreadable file or an absent key gives -1.
qint64 statusKb(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qsizetype(qstrlen(key))).trimmed().split(' ').first().toLongLong();
    return -1;
}

// The growth of the peak resident memory over `work` (the kernel's high-water mark, reset
// through clear_refs); -1 where the system does not tell.
template <typename Work> qint64 peakGrowthBytes(Work work)
{
    // Gives freed heap back to the system first; otherwise `work` could reuse it and its growth
    // would look smaller.
    malloc_trim(0);
    QFile reset(QStringLiteral("/proc/self/clear_refs"));
    // Writing 5 sets the peak, VmHWM, back to the present resident size.
    const bool available = reset.open(QIODevice::WriteOnly) && reset.write("5") == 1;
    // QFile buffers the write, so the close is what hands the 5 to the kernel. It has to come
    // before the base is read and the work runs.
    reset.close();
    const qint64 base = statusKb("VmRSS:");
    work();
    // With a base of 10000 kB and a peak of 10500 kB the result is 500 * 1024 = 512000 bytes.
    return available && base > 0 ? (statusKb("VmHWM:") - base) * 1024 : -1;
}

// AddressSanitizer adds resident memory of its own, so the caller leaves the limits unchecked when
// this is true.
bool underSanitizer()
{
#if defined(__SANITIZE_ADDRESS__)
    return true;
#else
    return false;
#endif
}

} // namespace

// A crafted history: a record whose name, and another whose opening hours, are longer than
// anything the program writes. The list leaves the first out, the restore of the second is
// refused, neither read into memory; every other record stays as it was.
TEST(HistoryDatabase, FieldsLongerThanTheProgramWritesAreRefusedUnread)
{
    TempProgramFolder folder;
    // 20971520 characters, five times the growth allowed at the end of the test.
    constexpr int Long = 20 * 1024 * 1024;
    qint64 longName = 0, longHours = 0;
    {
        HistoryDatabase writer(folder.path());
        writer.InsertList(0, QStringLiteral("2026-01-01 10:00:00"), QStringLiteral("oldest"));
        writer.InsertList(0, QStringLiteral("2026-01-01 10:01:00"), QStringLiteral("placeholder"));
        longHours = writer.InsertList(2, QStringLiteral("2026-01-01 10:02:00"), QStringLiteral("hours"));
        writer.InsertList(0, QStringLiteral("2026-01-01 10:03:00"), QStringLiteral("newest"));
        // The placeholder was inserted just before the hours record, so its number is one less;
        // this needs numbers without gaps.
        longName = longHours - 1;
    }
    {
        // Written behind the program's back, as a crafted file would be.
        QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("crafted"));
        raw.setDatabaseName(folder.file(QStringLiteral("history.mdb")));
        ASSERT_TRUE(raw.open());
        QSqlQuery q(raw);
        ASSERT_TRUE(q.prepare(QStringLiteral("UPDATE List SET Name = ? WHERE Bianhao = ?")));
        q.addBindValue(QString(Long, QLatin1Char('n')));
        q.addBindValue(longName);
        ASSERT_TRUE(q.exec());
        ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO NormalTimePeriod (ID, time1) VALUES (?, ?)")));
        q.addBindValue(longHours);
        q.addBindValue(QString(Long, QLatin1Char('0')));
        ASSERT_TRUE(q.exec());
        // Releases the statement so that the connection can be closed.
        q.finish();
        raw.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("crafted"));

    HistoryDatabase db(folder.path());
    QVector<HistoryListRow> all;
    const qint64 listGrowth = peakGrowthBytes([&] { all = db.listAll(); });
    QStringList names;
    for (const HistoryListRow& row : all)
        names << row.Name;
    EXPECT_EQ(names, (QStringList { QStringLiteral("newest"), QStringLiteral("hours"), QStringLiteral("oldest") }));
    // A page that loses a record still ends where the records end.
    const QVector<HistoryListRow> first = db.listPage(0, 2);
    ASSERT_EQ(first.size(), 2);
    // The first page ends at "hours". After it come the oversized name and "oldest", so this page
    // of two returns one record.
    EXPECT_EQ(db.listPage(first.last().Bianhao, 2).size(), 1);

    QString refusal;
    // The lambda catches the refusal itself, so the peak is still measured after it.
    const qint64 restoreGrowth = peakGrowthBytes([&] {
        try {
            db.GetNormalTimePeriod(longHours);
        } catch (const HistoryDatabaseError& e) {
            refusal = e.message();
        }
    });
    EXPECT_TRUE(refusal.contains(QStringLiteral("longer than any the program writes"))) << refusal.toStdString();
    if (listGrowth >= 0 && !underSanitizer()) {
        std::printf("[ figures  ] list beside a 20 MB name: peak growth %.2f MB; restore of 20 MB hours: %.2f MB\n",
            double(listGrowth) / 1e6, double(restoreGrowth) / 1e6);
        // 4 MiB is 4194304 bytes: a single copy of the 20971520-byte field would break the limit,
        // while small allocations fit.
        EXPECT_LE(listGrowth, 4 * 1024 * 1024);
        EXPECT_LE(restoreGrowth, 4 * 1024 * 1024);
    }
}
