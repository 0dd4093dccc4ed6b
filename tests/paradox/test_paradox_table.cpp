// The Paradox table layer: the real tables written by Borland tools read field by field, the
// tables the program writes read back, and damaged input ending in a clear error.
#include "core/SafeFile.h"
#include "core/paradox/ParadoxTable.h"
#include "support/TempProgramFolder.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

using namespace paradox;

namespace {

// The real tables lie beside the checkout ("shared/fixtures/paradox" in a folder above it).
QString fixtureDir()
{
    // The search starts at the source folder itself and climbs one level at a time; cdUp() returns
    // false at the root, which ends the loop with an empty string.
    QDir up(sourceDir());
    do {
        const QString candidate = up.filePath(QStringLiteral("shared/fixtures/paradox"));
        // The trailing slash lets callers append a bare file name. It also means that a folder
        // that was found never yields the empty string used for "not found".
        if (QDir(candidate).exists())
            return candidate + QLatin1Char('/');
    } while (up.cdUp());
    return QString();
}

// Declares the variable in the caller's scope, so the macro cannot be wrapped in a block of its
// own. GTEST_SKIP returns from the enclosing function, so it belongs directly in a test body,
// before the first use of the folder. The caller supplies the closing semicolon.
#define REQUIRE_FIXTURES(dir)                                                                                          \
    const QString dir = fixtureDir();                                                                                  \
    if (dir.isEmpty())                                                                                                 \
    GTEST_SKIP() << "the real Paradox tables are not beside this checkout"

// Builds a black BMP in memory. The format has to be an indexed one, because the colours come from
// a two-entry table and pixels are set by index.
QByteArray bitmap(int width, int height, QImage::Format format = QImage::Format_Mono)
{
    QImage image(width, height, format);
    image.setColorTable({ qRgb(0, 0, 0), qRgb(255, 255, 255) });
    image.fill(0);
    // One white pixel keeps larger pictures from being uniform. A 1 x 1 image has no pixel at (1,
    // 0), hence the guard.
    if (width > 2)
        image.setPixel(1, 0, 1);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// The order is a contract: records are plain value lists matched by position, so each row written
// with these fields needs index, text, inmode, isyesorno and the two pictures in this sequence.
QVector<Field> sampleFields()
{
    return { { QStringLiteral("index"), FieldType::Alpha, 2 }, { QStringLiteral("text"), FieldType::Alpha, 200 },
        { QStringLiteral("inmode"), FieldType::Long, 4 }, { QStringLiteral("isyesorno"), FieldType::Logical, 1 },
        { QStringLiteral("Picture1"), FieldType::Graphic, 10 },
        { QStringLiteral("Picture2"), FieldType::Graphic, 10 } };
}

} // namespace

TEST(ParadoxFixtures, BiolifeReadsEveryFieldAndItsPicturesAreBitmaps)
{
    REQUIRE_FIXTURES(dir);
    const ReadResult r = readTableFile(dir + QStringLiteral("BIOLIFE.DB"));
    ASSERT_TRUE(r.complete()) << r.error.toStdString();
    const Table& t = r.table;
    ASSERT_EQ(t.fields.size(), 8);
    const QStringList names { QStringLiteral("Species No"), QStringLiteral("Category"), QStringLiteral("Common_Name"),
        QStringLiteral("Species Name"), QStringLiteral("Length (cm)"), QStringLiteral("Length_In"),
        QStringLiteral("Notes"), QStringLiteral("Graphic") };
    const FieldType types[] = { FieldType::Number, FieldType::Alpha, FieldType::Alpha, FieldType::Alpha,
        FieldType::Number, FieldType::Number, FieldType::Memo, FieldType::Graphic };
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(t.fields[i].name, names[i]);
        EXPECT_EQ(t.fields[i].type, types[i]);
    }
    // A fatal check, because first() and last() below need a table that is not empty.
    ASSERT_EQ(t.records.size(), 28);
    const Record& first = t.records.first();
    EXPECT_DOUBLE_EQ(first[0].toDouble(), 90020);
    EXPECT_EQ(first[1].toString(), QStringLiteral("Triggerfish"));
    EXPECT_EQ(first[2].toString(), QStringLiteral("Clown Triggerfish"));
    EXPECT_EQ(first[3].toString(), QStringLiteral("Ballistoides conspicillum"));
    EXPECT_DOUBLE_EQ(first[4].toDouble(), 50);
    // 50 cm / 2.54 is about 19.685 inches; the tolerance allows for the further decimals of the
    // stored value.
    EXPECT_NEAR(first[5].toDouble(), 19.685, 0.001);
    EXPECT_TRUE(first[6].toString().startsWith(QStringLiteral("Also known as the big spotted")));
    EXPECT_EQ(t.records.last()[2].toString(), QStringLiteral("Surf Smelt"));
    for (const Record& rec : t.records) {
        // The picture must begin directly with the BMP signature, so the reader has to strip
        // whatever the table format stores in front of it.
        const QByteArray picture = rec[7].toByteArray();
        EXPECT_EQ(picture.size(), 38878);
        EXPECT_TRUE(picture.startsWith("BM"));
        QImage image;
        EXPECT_TRUE(image.loadFromData(picture, "BMP"));
        EXPECT_EQ(image.height(), 150);
    }
}

TEST(ParadoxFixtures, GraphicTablesOfLevelFiveReadWithLeaderAndLargeBlobs)
{
    REQUIRE_FIXTURES(dir);
    const ReadResult g = readTableFile(dir + QStringLiteral("graphic.db"));
    ASSERT_TRUE(g.complete()) << g.error.toStdString();
    ASSERT_EQ(g.table.records.size(), 3);
    EXPECT_EQ(g.table.fields[0].type, FieldType::AutoIncrement);
    // Width and height per record. At 1920 x 1080 the third picture is far larger than the other
    // two and tests a large blob.
    const int sizes[][2] = { { 149, 125 }, { 149, 125 }, { 1920, 1080 } };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(g.table.records[i][0].toInt(), i + 1);
        QImage image;
        ASSERT_TRUE(image.loadFromData(g.table.records[i][1].toByteArray(), "BMP"));
        EXPECT_EQ(image.size(), QSize(sizes[i][0], sizes[i][1]));
    }
    EXPECT_EQ(g.table.records[0][2].toString(), QStringLiteral("GIF"));
    // The blank text field must come back as null, so that it can be told from a text that was
    // stored.
    EXPECT_TRUE(g.table.records[2][2].isNull());

    // A 240-byte leader holds the start of the picture; the blob file holds all of it.
    const ReadResult l = readTableFile(dir + QStringLiteral("graphic240.db"));
    ASSERT_TRUE(l.complete()) << l.error.toStdString();
    ASSERT_EQ(l.table.records.size(), 1);
    // The declared size covers the leader and 10 bytes more: 240 + 10 = 250.
    EXPECT_EQ(l.table.fields[1].size, 250);
    // Both tables hold the same picture, so the bytes must be equal whether or not part of it also
    // lies in the record. Joining the leader to the blob would double the start.
    EXPECT_EQ(l.table.records[0][1].toByteArray(), g.table.records[0][1].toByteArray());
}

TEST(ParadoxTable, WrittenTableReadsBackValueForValue)
{
    TempProgramFolder folder;
    const QByteArray small = bitmap(1, 1);
    // At one byte per pixel, 600 x 24 gives 14400 bytes of pixels alone, well over the limit.
    const QByteArray large = bitmap(600, 24, QImage::Format_Indexed8); // > 2048 bytes: a block of its own
    ASSERT_GT(large.size(), 2048);
    // The index text runs down from 39 to 0, so a writer that sorted the rows would be noticed.
    // The numbers run from -20000 to 19000 and cover both signs, and each fifth row mixes a large
    // picture in among the small ones.
    QVector<Record> records;
    // Enough rows to fill several data blocks and several small-blob blocks.
    for (int i = 0; i < 40; ++i)
        records.append({ QString::number(39 - i), QStringLiteral("Pharmacie € – ’ é %1").arg(i), i * 1000 - 20000,
            i % 2 == 0, small, i % 5 == 0 ? large : small });
    // Row 40 is blank throughout: five empty variants and, for the last picture, an empty byte
    // array, which must read back as null too.
    records.append({ QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QByteArray() });
    records.append({ QStringLiteral("x"), QStringLiteral("x"), -1, false, large, QVariant() });

    const QString name = folder.file(QStringLiteral("table.db"));
    writeTableFile(name, sampleFields(), records);
    const QByteArray mb = folder.read(QStringLiteral("table.mb"));
    // The blob file is made of whole 4096-byte blocks, so its length must leave no remainder.
    EXPECT_EQ(mb.size() % 4096, 0);
    // Plain char may be signed, in which case 0xA1 would compare as a negative number; the cast
    // prevents that.
    EXPECT_EQ(quint8(mb[0x29]), 0xA1);
    const QByteArray db = folder.read(QStringLiteral("table.db"));
    EXPECT_EQ(db[0x39], char(0x0C));
    // The code page is stored low byte first: 1252 is 0x04E4, so the bytes are E4 04.
    EXPECT_EQ(quint8(db[0x6A]) | (quint8(db[0x6B]) << 8), 1252);

    const ReadResult r = readTableFile(name);
    ASSERT_TRUE(r.complete()) << r.error.toStdString();
    EXPECT_EQ(r.table.fileVersion, 0x0C);
    EXPECT_EQ(r.table.codePage, 1252);
    ASSERT_EQ(r.table.fields.size(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(r.table.fields[i].name, sampleFields()[i].name);
        EXPECT_EQ(r.table.fields[i].type, sampleFields()[i].type);
        EXPECT_EQ(r.table.fields[i].size, sampleFields()[i].size);
    }
    ASSERT_EQ(r.table.records.size(), records.size());
    for (int i = 0; i < records.size(); ++i) {
        const Record& in = records[i];
        const Record& out = r.table.records[i];
        EXPECT_EQ(out[0].toString(), in[0].toString()) << i;
        EXPECT_EQ(out[1].toString(), in[1].toString()) << i;
        // Nullness is compared apart from the value because a null variant also converts to 0 or
        // false; the value check alone would accept a blank that came back as a zero.
        EXPECT_EQ(out[2].isNull(), in[2].isNull()) << i;
        EXPECT_EQ(out[2].toInt(), in[2].toInt()) << i;
        EXPECT_EQ(out[3].isNull(), in[3].isNull()) << i;
        EXPECT_EQ(out[3].toBool(), in[3].toBool()) << i;
        EXPECT_EQ(out[4].toByteArray(), in[4].toByteArray()) << i;
        EXPECT_EQ(out[5].toByteArray(), in[5].toByteArray()) << i;
    }
    // Blank fields read as blank, an empty picture as no picture.
    EXPECT_TRUE(r.table.records[40][1].isNull());
    EXPECT_TRUE(r.table.records[40][5].isNull());
    // Pictures are stored behind the engine's 8-byte graphic header.
    EXPECT_TRUE(mb.contains(withGraphicHeader(large)));
}

TEST(ParadoxTable, TextLongerThanItsFieldIsCutAndForeignCharactersBecomeQuestionMarks)
{
    const QVector<Field> fields { { QStringLiteral("a"), FieldType::Alpha, 4 } };
    // writeTable() returns both files as byte arrays, so nothing touches the disk. The field holds
    // four characters, which turns "abcdef" into "abcd". U+4E2D does not exist in code page 1252
    // and becomes one question mark, while the "1" after it survives.
    const Files files = writeTable(fields, { { QStringLiteral("abcdef") }, { QStringLiteral("\u4e2d1") } });
    const ReadResult r = readTable(files.db, &files.mb);
    ASSERT_TRUE(r.complete());
    EXPECT_EQ(r.table.records[0][0].toString(), QStringLiteral("abcd"));
    EXPECT_EQ(r.table.records[1][0].toString(), QStringLiteral("?1"));
}

TEST(ParadoxTable, DamagedInputEndsWithAClearErrorAndKeepsTheRecordsReadSoFar)
{
    QVector<Record> records;
    for (int i = 0; i < 6; ++i)
        records.append({ QString::number(i), QStringLiteral("t"), i, true, bitmap(1, 1), bitmap(1, 1) });
    // The undamaged pair is the base for the cases. Each variant below is a QByteArray copy that
    // detaches when it is changed, so good itself stays intact.
    const Files good = writeTable(sampleFields(), records);
    // Records of 218 bytes: nine to a 2 KB block.
    ASSERT_TRUE(readTable(good.db, &good.mb).complete());

    // One kind of damage with its expected outcome: message is a fragment of the error text, and
    // recordsRead is the number of records that must survive. noMb means that no blob file is
    // passed at all, which differs from passing an empty one.
    struct Case {
        const char* what;
        QByteArray db;
        QByteArray mb;
        bool noMb;
        const char* message;
        int recordsRead;
    };
    QByteArray encrypted = good.db;
    encrypted[0x5C] = 0x12;
    QByteArray foreignType = good.db;
    // This byte gives the type of a field, and 0x7F is none the reader knows. It must refuse the
    // table before it reads a record.
    foreignType[0x78 + 2] = 0x7F;
    QByteArray loop = good.db;
    // The walk has to notice the repeated block. Following it again would add the same six records
    // over and over until the claimed 50 were reached.
    loop[0x0E] = 1; // first block points to itself and claims more records
    loop[0x06] = 50;
    QByteArray badBlob = good.mb;
    badBlob[4096] = 7; // the small-blob block loses its type
    // The foreign file repeats an 8-byte signature 20 times. Its 160 bytes get past the length
    // check, so it is the content that is refused, whereas the empty file fails on length.
    const Case cases[] = {
        { "empty file", QByteArray(), good.mb, false, "too short", 0 },
        { "foreign file", QByteArray("\x89PNG\r\n\x1a\n").repeated(20), good.mb, false, "not a Paradox data table", 0 },
        { "cut in the header", good.db.left(0x300), good.mb, false, "cut short", 0 },
        { "cut in the records", good.db.left(0x800 + 6 + 218 * 3 + 100), good.mb, false, "cut short", 3 },
        { "password", encrypted, good.mb, false, "password", 0 },
        { "unknown field type", foreignType, good.mb, false, "unknown type", 0 },
        { "blocks in a loop", loop, good.mb, false, "ends after 6 of its 50", 6 },
        { "missing blob file", good.db, QByteArray(), true, ".mb) is missing", 0 },
        { "cut blob file", good.db, good.mb.left(4096 + 0x150 + 40), false, "outside the blob file", 0 },
        { "damaged blob block", good.db, badBlob, false, "blob file is damaged", 0 },
    };
    for (const Case& c : cases) {
        const ReadResult r = readTable(c.db, c.noMb ? nullptr : &c.mb);
        EXPECT_FALSE(r.complete()) << c.what;
        EXPECT_TRUE(r.error.contains(QLatin1String(c.message))) << c.what << ": " << r.error.toStdString();
        // The count is checked although reading failed: records completed before the damage stay
        // in the table, and a record whose picture cannot be fetched is not added.
        EXPECT_EQ(r.table.records.size(), c.recordsRead) << c.what;
    }
}

TEST(ParadoxTable, MissingFilesReadAsErrorsNotCrashes)
{
    TempProgramFolder folder;
    EXPECT_FALSE(readTableFile(folder.file(QStringLiteral("none.db"))).complete());
    writeTableFile(folder.file(QStringLiteral("t.db")), sampleFields(),
        { { QStringLiteral("0"), QStringLiteral("a"), 1, true, bitmap(1, 1), QVariant() } });
    // The table was written with its blob file beside it; removing that one leaves a sound .db
    // whose picture cannot be fetched.
    QFile::remove(folder.file(QStringLiteral("t.mb")));
    const ReadResult r = readTableFile(folder.file(QStringLiteral("t.db")));
    EXPECT_TRUE(r.error.contains(QLatin1String(".mb")));
    EXPECT_TRUE(r.table.records.isEmpty());
}

TEST(ParadoxTable, AFailedSaveLeavesTheOldTableWhole)
{
    TempProgramFolder folder;
    const QString name = folder.file(QStringLiteral("keep.db"));
    writeTableFile(
        name, sampleFields(), { { QStringLiteral("0"), QStringLiteral("old"), 1, true, QVariant(), QVariant() } });
    // Both files are kept byte for byte as the reference. The three attempts that follow fail for
    // different reasons: text "x" in the Long field inmode, a Number field, and a folder that does
    // not exist. Bad data throws Error, a failed write FileWriteError.
    const QByteArray oldDb = folder.read(QStringLiteral("keep.db"));
    const QByteArray oldMb = folder.read(QStringLiteral("keep.mb"));

    // A value of the wrong kind fails before anything is written.
    EXPECT_THROW(
        writeTableFile(name, sampleFields(),
            { { QStringLiteral("0"), QStringLiteral("new"), QStringLiteral("x"), true, QVariant(), QVariant() } }),
        Error);
    // A field type the writer does not make.
    EXPECT_THROW(writeTable({ { QStringLiteral("n"), FieldType::Number, 8 } }, {}), Error);
    // A folder that cannot take the files.
    EXPECT_THROW(writeTableFile(folder.file(QStringLiteral("missing/new.db")), sampleFields(), {}), FileWriteError);

    // The .db and .mb belong together, since records refer to pictures in the blob file, so both
    // must be unchanged after the failures.
    EXPECT_EQ(folder.read(QStringLiteral("keep.db")), oldDb);
    EXPECT_EQ(folder.read(QStringLiteral("keep.mb")), oldMb);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 2); // no temporary files left
}
