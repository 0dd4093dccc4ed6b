// Opening a program table costs what its files hold: a table whose rows all point at one large
// picture is refused with a message before anything is written, and a full list of distinct
// pictures opens, both within four times the bytes of the pair.
#include "core/DisplayModels.h"
#include "core/MessageTexts.h"
#include "core/ProgramLists.h"
#include "core/ProgramTables.h"
#include "core/Settings.h"
#include "core/paradox/ParadoxTable.h"
#include "support/Sanitizers.h"
#include "support/TableFakes.h"
#include "support/TempProgramFolder.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <cstdio>
#include <malloc.h>
#include <memory>

namespace {

// Measures how far the peak memory of the process climbs while a large table is opened, and holds
// that to four times the size of the file pair plus 4 MB. Session supplies a fresh program folder
// and collects refusal messages; writeSharedPicturePair patches stored bytes so that many fields
// lead to one picture. A PeakMemory must be created right before the read and asked right after
// it, or other work is counted too. The last test checks the sharing and the record limit in the
// table reader itself.
QByteArray bitmap(int width, int height, int seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(seed % 251, seed / 251 % 251, 7));
    image.setPixel(seed % width, seed % height, 0xFF0000);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// Lines look like "VmRSS:    1234 kB": what follows the key is trimmed and its first word is the
// number. Returns -1 if the file or the line is missing.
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

// The growth of the peak resident memory from its creation on (the kernel's high-water mark,
// reset through clear_refs).
class PeakMemory
{
public:
    PeakMemory()
    {
        malloc_trim(0); // what earlier steps freed goes back, so that it cannot hide a growth
        QFile reset(QStringLiteral("/proc/self/clear_refs"));
        m_available = reset.open(QIODevice::WriteOnly) && reset.write("5") == 1;
        // QFile buffers the byte, so the kernel gets it at the latest on closing; the base below
        // must be read after that.
        reset.close();
        m_base = statusKb("VmRSS:");
    }
    // Has to be asked before the growth is judged: a base of -1 means that there was no figure to
    // read.
    bool available() const { return m_available && m_base > 0; }
    // Both figures are in kB: a base of 50000 and a peak of 58000 give 8000 * 1024 = 8192000
    // bytes.
    qint64 growthBytes() const { return (statusKb("VmHWM:") - m_base) * 1024; }

private:
    bool m_available = false;
    qint64 m_base = 0;
};

// The sanitizer's own bookkeeping adds to resident memory, so under it the limits say nothing; the
// other checks still run.
bool underSanitizer()
{
    return kAddressSanitizer;
}

struct Session {
    TempProgramFolder folder;
    Settings settings { folder.folder() };
    MessageTexts texts;
    ProgramData data;
    std::unique_ptr<ProgramLists> lists;
    HookedTableLinks links;
    std::unique_ptr<ProgramTables> tables;
    // Not cleared by reset(), so it gathers the messages of the session's whole life.
    QStringList refusals;

    Session()
    {
        folder.write(QStringLiteral("1.bmp"), bitmap(1, 1, 0));
        folder.write(QStringLiteral("tiaoping.ini"), "[bright]\r\nbrightauto=2\r\nbright=3\r\n");
        reset();
    }
    void reset()
    {
        data = ProgramData();
        lists = std::make_unique<ProgramLists>(data, texts, folder.folder());
        links = HookedTableLinks();
        links.refusal = [this](const QString& message) { refusals << message; };
        tables = std::make_unique<ProgramTables>(*lists, folder.path(), settings, links);
        // New lists have no active one, and without it nothing would be saved or opened.
        lists->setActiveList(ProgramList::Normal);
    }
    // `count` text rows of the normal list, row r with the item file "txt<r>.bmp".
    void textRows(int count)
    {
        QVector<ListRow> rows;
        for (int r = 0; r < count; ++r) {
            rows.append({ QStringLiteral("%1:Texte").arg(r + 1), true });
            data.normal[r].name = ContentCode::Text;
            data.normal[r].text = QStringLiteral("t%1").arg(r);
            // Just the name is set; if a test writes no bitmaps for it, saving puts "1.bmp" into
            // the picture fields.
            data.normal[r].dirtext = folder.file(QStringLiteral("txt%1.bmp").arg(r));
        }
        lists->replaceRows(ProgramList::Normal, rows);
    }
    // The size of the table file plus that of its blob file, the measure for the memory limits; a
    // file that does not exist counts as 0.
    qint64 pairBytes(const QString& db) const
    {
        return QFileInfo(folder.file(db)).size() + QFileInfo(folder.file(paradox::blobFileName(db))).size();
    }
};

quint16 le16(const QByteArray& b, qsizetype at)
{
    // Low byte first: 0x34 0x12 gives 0x1234. The casts to quint8 keep bytes above 0x7F from
    // turning negative.
    return quint16(quint8(b[at]) | (quint8(b[at + 1]) << 8));
}

// A pair of `records` text rows whose every picture field points at one and the same picture.
void writeSharedPicturePair(Session& s, int records, const QByteArray& picture, const QString& name)
{
    // A real table with one row serves as the pattern, so the fields and the other values are what
    // saving produces.
    s.textRows(1);
    s.tables->WriteProgramTable(s.folder.file(QStringLiteral("one.db")));
    const paradox::ReadResult one = paradox::readTableFile(s.folder.file(QStringLiteral("one.db")));
    ASSERT_TRUE(one.complete());
    const paradox::Table& t = one.table;
    const int index = t.fieldIndex(QStringLiteral("index"));
    const int first = t.fieldIndex(QStringLiteral("Picture1"));
    QVector<paradox::Record> rows;
    for (int r = 0; r < records; ++r) {
        paradox::Record row = t.records.at(0);
        // Counts down as in a saved table, where the first record carries the highest row number.
        row[index] = QString::number(records - 1 - r);
        for (int k = 0; k < 10; ++k)
            row[first + k] = QVariant();
        rows.append(row);
    }
    // The one picture goes into the blob file once; the other picture fields are empty until their
    // bytes are patched below.
    rows[0][first] = picture;
    paradox::Files files = paradox::writeTable(t.fields, rows);

    int fieldAt = 0;
    // Fields lie one after another in a record, so the sizes of those before Picture1 add up to
    // its offset.
    for (int f = 0; f < first; ++f)
        fieldAt += t.fields[f].size;
    const int recordSize = le16(files.db, 0);
    const int headerSize = le16(files.db, 2);
    const int blockSize = quint8(files.db[5]) * 1024;
    const int perBlock = (blockSize - 6) / recordSize;
    // Blocks follow the header, each with 6 bytes of its own ahead of its records. With one record
    // to a 2 KB block, record 2 starts at headerSize + 4096 + 6.
    const auto recordAt = [&](int r) {
        return qsizetype(headerSize) + qsizetype(r / perBlock) * blockSize + 6 + qsizetype(r % perBlock) * recordSize;
    };
    // A picture field holds 10 bytes that lead into the blob file. Copying them multiplies the
    // references but not the data: 50 rows make 500 fields, about 2 GB if each were read
    // separately.
    const QByteArray pointer = files.db.mid(recordAt(0) + fieldAt, 10);
    for (int r = 0; r < records; ++r)
        for (int k = 0; k < 10; ++k)
            files.db.replace(recordAt(r) + fieldAt + 10 * k, 10, pointer);
    s.folder.write(name, files.db);
    s.folder.write(paradox::blobFileName(name), files.mb);
}

void report(const char* what, qint64 pair, qint64 growth, qint64 ms)
{
    std::printf("[ figures  ] %s: pair %.2f MB, peak growth %.2f MB (%.2f x the pair), %lld ms\n", what,
        double(pair) / 1e6, double(growth) / 1e6, double(growth) / double(pair), static_cast<long long>(ms));
}

} // namespace

TEST(ProgramTable, ATableWhoseRowsAllPointAtOneLargePictureIsRefusedWithinItsSize)
{
    const QByteArray picture = bitmap(1024, 1366, 1); // 4 MB
    // Four times the rows add little to the pair but four times the references, so a cost that
    // grows with the rows would break the limit.
    for (const int records : { 50, 200 }) {
        Session s;
        const QString name = QStringLiteral("shared%1.db").arg(records);
        writeSharedPicturePair(s, records, picture, name);
        const qint64 pair = s.pairBytes(name);
        // Writing the pair used this session's lists; they are emptied so that the row set next is
        // the only one to be kept.
        s.reset();
        s.lists->replaceRows(ProgramList::Normal, { { QStringLiteral("1:kept"), true } });
        const QByteArray settings = s.folder.read(QStringLiteral("tiaoping.ini"));
        const QStringList filesBefore = QDir(s.folder.path()).entryList(QDir::Files);

        QElapsedTimer clock;
        clock.start();
        const PeakMemory peak;
        EXPECT_FALSE(s.tables->ReadProgramTable(s.folder.file(name)));
        // Read before the checks below, whose own allocations could raise the peak.
        const qint64 growth = peak.growthBytes();
        const qint64 ms = clock.elapsed();

        // Fatal, because refusals[0] is used next.
        ASSERT_EQ(s.refusals.size(), 1) << records;
        EXPECT_TRUE(s.refusals[0].contains(QStringLiteral("was not opened"))) << s.refusals[0].toStdString();
        EXPECT_TRUE(s.refusals[0].contains(QStringLiteral("pictures"))) << s.refusals[0].toStdString();
        EXPECT_TRUE(s.refusals[0].contains(name));
        // Refused before anything is written: the list, the bitmaps and the settings stay.
        ASSERT_EQ(s.lists->rows(ProgramList::Normal).visible.size(), 1);
        EXPECT_EQ(s.lists->rows(ProgramList::Normal).visible[0].caption, QStringLiteral("1:kept"));
        EXPECT_EQ(QDir(s.folder.path()).entryList(QDir::Files), filesBefore);
        EXPECT_EQ(s.folder.read(QStringLiteral("tiaoping.ini")), settings);
        if (peak.available() && !underSanitizer()) {
            report(records == 50 ? "50 rows, one 4 MB picture" : "200 rows, one 4 MB picture", pair, growth, ms);
            EXPECT_LE(growth, 4 * pair + 4 * 1024 * 1024) << records;
        }
    }
}

TEST(ProgramTable, AFullListOfDistinctPicturesOpensWithinItsSize)
{
    Session s;
    const int rows = ProgramLists::maxRows(ProgramList::Normal);
    s.textRows(rows);
    // Each row gets a bitmap for each model under the name that saving looks for, so no field
    // falls back to "1.bmp".
    for (int r = 0; r < rows; ++r)
        for (int k = 0; k < 10; ++k)
            s.folder.write(
                QFileInfo(modelTextBitmapName(s.data.normal[r].dirtext, QString::fromLatin1(DisplayModels[k].code)))
                    .fileName(),
                bitmap(256, 128, r * 10 + k)); // about 100 KB each
    const QString name = QStringLiteral("full.db");
    s.tables->WriteProgramTable(s.folder.file(name));
    const qint64 pair = s.pairBytes(name);
    s.reset();

    QElapsedTimer clock;
    clock.start();
    const PeakMemory peak;
    EXPECT_TRUE(s.tables->ReadProgramTable(s.folder.file(name)));
    const qint64 growth = peak.growthBytes();
    const qint64 ms = clock.elapsed();

    EXPECT_TRUE(s.refusals.isEmpty());
    ASSERT_EQ(s.lists->rows(ProgramList::Normal).visible.size(), rows);
    EXPECT_EQ(s.data.normal[rows - 1].text, QStringLiteral("t%1").arg(rows - 1));
    // Seed 439 is row 43 * 10 + 9, the last picture of the last row, so the whole table was gone
    // through.
    EXPECT_EQ(s.folder.read(QStringLiteral("txt43_VR0.bmp")), bitmap(256, 128, 439));
    if (peak.available() && !underSanitizer()) {
        report("full list of 44 rows, 440 distinct pictures", pair, growth, ms);
        EXPECT_LE(growth, 4 * pair + 4 * 1024 * 1024);
    }
}

TEST(ParadoxTable, ABlobSharedByRecordsIsReadOnceAndAReadStopsAtTheRecordsAsked)
{
    const QVector<paradox::Field> fields { { QStringLiteral("n"), paradox::FieldType::Long, 4 },
        { QStringLiteral("p"), paradox::FieldType::Graphic, 10 } };
    const QByteArray picture = bitmap(64, 64, 3);
    // Only record 1 brings a picture; a record here is 4 bytes of Long and 10 of Graphic, 14 in
    // all.
    paradox::Files files = paradox::writeTable(fields, { { 1, picture }, { 2, QVariant() }, { 3, QVariant() } });
    // Records 2 and 3 point at the picture of record 1.
    const int headerSize = le16(files.db, 2);
    const qsizetype first = headerSize + 6;
    for (int r = 1; r < 3; ++r)
        files.db.replace(first + r * 14 + 4, 10, files.db.mid(first + 4, 10));

    const paradox::ReadResult all = paradox::readTable(files.db, &files.mb);
    ASSERT_TRUE(all.complete()) << all.error.toStdString();
    ASSERT_EQ(all.table.records.size(), 3);
    const QByteArray a = all.table.records[0][1].toByteArray();
    const QByteArray c = all.table.records[2][1].toByteArray();
    EXPECT_EQ(c, picture);
    // QByteArray shares its data between copies, so equal addresses mean one buffer, while equal
    // contents would also hold for separate copies.
    EXPECT_EQ(a.constData(), c.constData()) << "one copy shared, not one per record";

    const paradox::ReadResult two = paradox::readTable(files.db, &files.mb, 2);
    // Stopping at the asked number is no error: the third record is left unread and the result
    // still counts as complete.
    EXPECT_TRUE(two.complete());
    EXPECT_EQ(two.table.records.size(), 2);
}
