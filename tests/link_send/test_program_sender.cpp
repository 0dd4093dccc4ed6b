/*
 * Drives a ProgramSender over a CommPort whose other end is a FakeTransmitter, and compares the
 * bytes and frames that arrive with values written out by hand. A test fills ProgramData and
 * ProgramLists through setRows, supplies bitmaps where a text row needs them, calls one Send
 * method and then reads the fake, the port and the status. Rows must be set before single items
 * are altered, because setRows resets each item it uses. The fake accumulates what it hears, so it
 * is cleared between two sends of one test.
 */
#include "core/AnimationCatalogue.h"
#include "core/BmpFile.h"
#include "core/Clock.h"
#include "core/MessageTexts.h"
#include "core/ProgramLists.h"
#include "core/Settings.h"
#include "link/CommPort.h"
#include "link/CommStatus.h"
#include "link/send/ProgramSender.h"
#include "support/EnumPrinting.h"
#include "support/FakeTransmitter.h"
#include "support/TempProgramFolder.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// The first three characters of a serial select the bitmap: ZN012-3456 asks for a name ending in
// _ZN0.bmp, QX112-3456 for one ending in _QX1.bmp.
const QByteArray kZn("ZN012-3456"); // a 16-dot cross
const QByteArray kQx("QX112-3456"); // a 24-dot cross
const QByteArray kMk("AM012-3456"); // model class 1
const QByteArray kZn2("ZN212-3456"); // no text bitmap is rendered for ZN2

QByteArray hex(const char* h)
{
    return QByteArray::fromHex(h);
}

// A text bitmap `blocks` blocks wide, every column lit whose index is odd.
QImage textPicture(int blocks, int height)
{
    // One block is three squares wide: 48 columns at height 16, which makes 48 * 16 / 8 = 96 data
    // bytes, and 72 columns at height 24, which makes 216.
    QImage image(blocks * 3 * height, height, QImage::Format_RGB32);
    image.fill(Qt::black);
    // Starting at column 1 gives the bit pattern 01010101, so the expected data is one repeated
    // byte, 0x55. A block starts at an even column, so the pattern is the same in each piece.
    for (int x = 1; x < image.width(); x += 2)
        for (int y = 0; y < height; ++y)
            image.setPixel(x, y, qRgb(255, 0, 0));
    return image;
}

class Sender : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal assertion here keeps gtest from running the test body, which could do nothing
        // useful without the fake's device.
        ASSERT_TRUE(fake.isValid());
        texts.setText(QStringLiteral("SendingOk"), QStringLiteral("OK"));
        texts.setText(QStringLiteral("AnswerError"), QStringLiteral("ERR"));
        port.DetectedPortName = fake.devicePath();
        folder.write(QStringLiteral("tiaoping.ini"), "[Language]\r\nLanguage=FRANCAIS\r\n");
        data.AnimationNumbers = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 };
        // Replaces file reading by a lookup in `bitmaps`. A missing name yields the null QImage of
        // QHash::value, and the reason is written only when the caller passed somewhere to put it.
        sender.loadBitmap = [this](const QString& file, QString* error) {
            if (!bitmaps.contains(file) && error)
                *error = QStringLiteral("missing");
            return bitmaps.value(file);
        };
    }

    // Rows of a list: animation content codes, 238..240, or 241 for a text whose bitmaps
    // the test provides under "t<row>".
    void setRows(ProgramList list, const QList<int>& codes, const QList<bool>& ticks = {})
    {
        lists.setActiveList(list);
        QVector<ListRow> rows;
        for (int i = 0; i < codes.size(); ++i) {
            // A row lives in two places: its effects and content in ProgramData, its label and
            // tick in ProgramLists. The same index i ties them together, so both are filled in one
            // pass.
            ProgramItem& item = (*data.items(list))[i];
            // Starting from a fresh item keeps settings such as Font5x7 or Check_BB of an earlier
            // call from leaking into the new row.
            item = ProgramItem();
            item.name = quint8(codes[i]);
            item.inmode = 2;
            item.outmode = 5;
            item.inspeed = 5;
            item.stoptime = 3;
            item.showlab = 0x21;
            item.dirtext = QStringLiteral("t%1.txt").arg(i);
            // `ticks` may be shorter than `codes` or empty; a row without an entry counts as
            // ticked. The label numbers rows from 1 while dirtext uses the index from 0, so row 1
            // owns t0.txt.
            rows.append({ QStringLiteral("%1:row").arg(i + 1), ticks.value(i, true) });
        }
        lists.replaceRows(list, rows);
    }

    QList<FakeTransmitter::Frame> itemFrames() const
    {
        QList<FakeTransmitter::Frame> out;
        for (const auto& f : fake.frames())
            if (f.kind == FakeTransmitter::Frame::Item)
                out.append(f);
        return out;
    }

    // Members are constructed in this order and several take references to earlier ones: status
    // needs texts, port needs status and folder, sender needs port, lists, settings and clock.
    // Moving one above what it uses would hand out a reference to an object not yet built.
    FakeTransmitter fake { { kZn, kQx, kMk, kZn2 } };
    TempProgramFolder folder;
    MessageTexts texts;
    CommStatus status { texts };
    CommPort port { status, folder.folder() };
    ProgramData data;
    ProgramLists lists { data, texts, folder.folder() };
    Settings settings { folder.folder() };
    FixedClock clock { QDateTime(QDate(2024, 3, 10), QTime(9, 5, 7)) };
    ProgramSender sender { port, lists, settings, clock };
    QHash<QString, QImage> bitmaps;
};

TEST_F(Sender, AnEmptyListWritesOnlyThePreambleAndTheTrailer)
{
    setRows(ProgramList::Normal, {});
    EXPECT_EQ(sender.SendProgramFrames(1, QString(), QString::fromLatin1(kZn), 0), CommPort::Failure::None);
    // The bytes reach the fake in their own time, so the test waits for all five, three of
    // preamble and two of trailer, before comparing.
    ASSERT_TRUE(fake.waitForBytes(5, 1000));
    EXPECT_EQ(fake.receivedBytes(), hex("55FF55FF28"));
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(status.text(), QStringLiteral("OK"));
}

TEST_F(Sender, RowsAreNumberedFromOneInTheNormalListAndFromAHundredInTheSpecialList)
{
    // Index 1 is the second row. Its flag and first date byte come back as the 01 24 that follow
    // the sequence number, and the same entry is expected for either list.
    data.TheDateAndTime.rows[1].flag = 1;
    data.TheDateAndTime.rows[1].date_time[0] = 0x24;
    data.TheDateAndTime.rows[1].rebuildAnswer();
    for (ProgramList list : BothProgramLists) {
        SCOPED_TRACE(list);
        fake.clearReceived();
        setRows(list, { 7, 238, 240 }, { true, false, true });
        ASSERT_EQ(sender.SendProgramFrames(1, QString(), QString::fromLatin1(kZn), 0), CommPort::Failure::None);
        const QList<FakeTransmitter::Frame> frames = itemFrames();
        ASSERT_EQ(frames.size(), 3);
        // The sequence number is byte 12: two bytes FF 00 and ten of serial precede it. The
        // special list therefore sends 100, 101 and 102 for its three rows.
        const int first = list == ProgramList::Normal ? 1 : 100;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(quint8(frames[i].bytes[12]), first + i);
        // Row 2: the date, unticked (standby), its validity window and the non-stop flag.
        const QByteArray expected = hex("FF00") + kZn + QByteArray(1, char(first + 1)) + hex("0124")
            + QByteArray(13, '\0')
            + hex("01"
                  "00000000"
                  "01"
                  "02"
                  "05"
                  "05"
                  "03"
                  "21"
                  "F2"
                  "01"
                  "F2"
                  "F2"
                  "FF27");
        EXPECT_EQ(frames[1].bytes, expected);
        EXPECT_EQ(frames[0].command, 7); // FRANCAIS: the catalogue's number itself
        // One preamble and one trailer enclose the whole transmission. The item frames follow each
        // other directly, each closed by its own FF 27.
        const QByteArray all = hex("55FF55") + frames[0].bytes + frames[1].bytes + frames[2].bytes + hex("FF28");
        ASSERT_TRUE(fake.waitForBytes(all.size(), 1000));
        EXPECT_EQ(fake.receivedBytes(), all);
    }
}

TEST_F(Sender, AnimationBytesUnderEnglishAndForAVrTarget)
{
    folder.write(QStringLiteral("tiaoping.ini"), "[Language]\r\nLanguage=ENGLISH\r\n");
    data.AnimationNumbers = { 1, 2, 3, 4, 6, 17 };
    setRows(ProgramList::Normal, { 5, 6 });
    ASSERT_EQ(sender.SendProgramFrames(1, QString(), QString::fromLatin1(kZn), 0), CommPort::Failure::None);
    ASSERT_EQ(itemFrames().size(), 2);
    // Under ENGLISH the code is translated, and not by a fixed offset: 5 becomes 82, which is 77
    // more, while 6 becomes 88, which is 82 more.
    EXPECT_EQ(itemFrames()[0].command, 82);
    EXPECT_EQ(itemFrames()[1].command, 88);
    // The content byte 0x58, decimal 88, is followed by its checksum, which for a single byte is
    // the same value.
    EXPECT_EQ(itemFrames()[1].args, hex("5858"));

    fake.clearReceived();
    // The language stays ENGLISH, so the flag alone accounts for the codes going out untranslated
    // this time.
    data.TargetHasVR = 1;
    ASSERT_EQ(sender.SendProgramFrames(1, QString(), QString::fromLatin1(kZn), 0), CommPort::Failure::None);
    EXPECT_EQ(itemFrames()[0].command, 5);
    EXPECT_EQ(itemFrames()[1].command, 6);
}

TEST_F(Sender, ATextTwoBlocksWideGoesAsTwoPiecesFromItsBitmapFile)
{
    // The real file road: the bitmap written as the renderer writes it, read back by the sender.
    sender.loadBitmap = nullptr;
    setRows(ProgramList::Normal, { 241 });
    // The reference is taken after setRows has reset the item and stays valid through the send, so
    // the last check sees what the sender wrote into the row.
    ProgramItem& item = data.normal[0];
    item.dirtext = folder.file(QStringLiteral("Data1/text0.txt"));
    item.inmode = 3;
    item.inspeed = 3;
    item.Check_BB = 1;
    item.fontbold = 0x10;
    QDir().mkpath(folder.file(QStringLiteral("Data1")));
    folder.write(QStringLiteral("Data1/text0_ZN0.bmp"), encodeBmp(textPicture(2, 16), BmpFormat::Palette4));

    ASSERT_EQ(sender.SendProgramFrames(1, QString(), QString::fromLatin1(kZn), 0), CommPort::Failure::None);
    const QList<FakeTransmitter::Frame> frames = itemFrames();
    ASSERT_EQ(frames.size(), 2);
    for (int k = 0; k < 2; ++k) {
        const QByteArray& b = frames[k].bytes;
        // 41 bytes come before the bitmap data, then 96 of data, one checksum at index 137 and the
        // two closing bytes: 140.
        ASSERT_EQ(b.size(), 140);
        EXPECT_EQ(quint8(b[12]), 1) << "one sequence number for the whole picture";
        EXPECT_EQ(b.mid(34, 6), hex("FFFFC30321F5"));
        // The high half of this byte is the number of pieces and the low half the index: 0x20 and
        // 0x21 for a picture of two.
        EXPECT_EQ(quint8(b[40]), 0x20 + k);
        EXPECT_EQ(b.mid(41, 96), QByteArray(96, '\x55'));
        // The checksum keeps only the low byte of the sum: 96 * 0x55 is 0x1FE0, so E0 is sent.
        EXPECT_EQ(quint8(b[137]), quint8(96 * 0x55));
    }
    EXPECT_EQ(item.outmode, item.inmode) << "a picture shows with one effect";
}

TEST_F(Sender, LongPicturesSplitAfterEightPiecesAndThePieceByteWraps)
{
    // The animation after the two texts shows how many sequence numbers the pictures used up: two
    // each, which leaves 5 for it.
    setRows(ProgramList::Normal, { 241, 241, 7 });
    bitmaps.insert(QStringLiteral("t0_ZN0.bmp"), textPicture(9, 16));
    bitmaps.insert(QStringLiteral("t1_ZN0.bmp"), textPicture(16, 16));
    data.normal[1].inmode = 4;
    ASSERT_EQ(sender.SendProgramFrames(1, QString(), QString::fromLatin1(kZn), 0), CommPort::Failure::None);
    const QList<FakeTransmitter::Frame> frames = itemFrames();
    ASSERT_EQ(frames.size(), 9 + 16 + 1);
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(frames[k].command, 0xF6);
        EXPECT_EQ(quint8(frames[k].bytes[12]), 1);
        // The high half counts the pieces of the whole picture, nine, and not the eight that share
        // this sequence number.
        EXPECT_EQ(quint8(frames[k].bytes[40]), 9 * 16 + k);
    }
    // The ninth piece opens a second group with its own command and number, but its index runs on:
    // nine pieces, index 8, gives 0x98.
    EXPECT_EQ(frames[8].command, 0xF7);
    EXPECT_EQ(quint8(frames[8].bytes[12]), 2);
    EXPECT_EQ(quint8(frames[8].bytes[40]), 0x98);
    // c = 16: the piece byte wraps to 00; the next row's picture starts a new number.
    EXPECT_EQ(quint8(frames[9].bytes[12]), 3);
    // Sixteen pieces shifted into the high half give 0x100, of which the byte keeps 00. The index
    // still counts in the low half, so the last piece carries 0x0F.
    EXPECT_EQ(quint8(frames[9].bytes[40]), 0x00);
    EXPECT_EQ(quint8(frames[9].bytes[34]), 0xFE);
    EXPECT_EQ(quint8(frames[9 + 15].bytes[40]), 0x0F);
    EXPECT_EQ(quint8(frames[9 + 15].bytes[12]), 4);
    EXPECT_EQ(quint8(frames.last().bytes[12]), 5);
}

TEST_F(Sender, QxCrossesTakeTheirOwnTallPicturesInPiecesOf216Bytes)
{
    setRows(ProgramList::Special, { 241 });
    bitmaps.insert(QStringLiteral("t0_QX1.bmp"), textPicture(1, 24));
    ASSERT_EQ(sender.SendProgramFrames(1, QString(), QString::fromLatin1(kQx), 0), CommPort::Failure::None);
    ASSERT_EQ(itemFrames().size(), 1);
    // The same 44 bytes surround the data as for a 16-dot cross: 44 + 216 = 260.
    EXPECT_EQ(itemFrames()[0].bytes.size(), 260);
    EXPECT_EQ(quint8(itemFrames()[0].bytes[40]), 0x10);
}

TEST_F(Sender, ATextRowWithoutABitmapForTheCrossIsReportedAndSkipped)
{
    setRows(ProgramList::Normal, { 241, 7, 241 });
    bitmaps.insert(QStringLiteral("t0_ZN0.bmp"), textPicture(1, 16)); // no ZN2 bitmap anywhere
    bitmaps.insert(QStringLiteral("t2_ZN2.bmp"), textPicture(1, 24)); // and one of the wrong height
    ASSERT_EQ(sender.SendProgramFrames(1, QString(), QString::fromLatin1(kZn2), 0), CommPort::Failure::None);
    const QList<FakeTransmitter::Frame> frames = itemFrames();
    ASSERT_EQ(frames.size(), 1);
    EXPECT_EQ(frames[0].command, 7);
    // Skipped rows take no sequence number, so the animation in row 2 goes out as number 1.
    EXPECT_EQ(quint8(frames[0].bytes[12]), 1);
    ASSERT_EQ(sender.skippedRows().size(), 2);
    EXPECT_EQ(sender.skippedRows()[0].bitmapFile, QStringLiteral("t0_ZN2.bmp"));
    ASSERT_EQ(status.notes().size(), 2);
    EXPECT_EQ(status.notes()[0].serial, QString::fromLatin1(kZn2));
    // Notes count rows from 1, as the list labels do: the items at index 0 and 2 are reported as
    // rows 1 and 3.
    EXPECT_EQ(status.notes()[0].row, 1);
    EXPECT_EQ(status.notes()[0].picture, QStringLiteral("t0_ZN2.bmp"));
    EXPECT_EQ(status.notes()[1].row, 3);
    EXPECT_TRUE(status.notes()[1].reason.contains(QStringLiteral("24")));
    EXPECT_EQ(status.text(), QStringLiteral("OK"));
    EXPECT_FALSE(port.isOpen());
    // Preamble, one animation frame of 45 bytes and trailer. A skipped row does not stop the
    // transmission from being closed properly.
    ASSERT_TRUE(fake.waitForBytes(3 + 45 + 2, 1000));
    EXPECT_TRUE(fake.receivedBytes().endsWith(hex("FF28")));
}

TEST_F(Sender, TwoLineTextsAreLeftOutForATargetOfStyleOne)
{
    setRows(ProgramList::Normal, { 246, 7 });
    data.normal[0].Font5x7 = 1;
    // The bitmap is supplied so that its absence cannot explain the missing frame; style 1, the
    // last argument below, does. A row left out this way is not listed as skipped.
    bitmaps.insert(QStringLiteral("t0_ZN0.bmp"), textPicture(1, 16));
    ASSERT_EQ(sender.SendProgramFrames(1, QString(), QString::fromLatin1(kZn), 1), CommPort::Failure::None);
    ASSERT_EQ(itemFrames().size(), 1);
    EXPECT_EQ(itemFrames()[0].command, 7);
    EXPECT_TRUE(sender.skippedRows().isEmpty());
}

TEST_F(Sender, AFrameTriesFiveTimesThenTheTransmissionStops)
{
    // Long enough that the fake's answer to the fifth try is never late on a loaded machine.
    port.setAnswerTimeoutMs(250);
    setRows(ProgramList::Normal, { 7, 8 });
    fake.setSilentFrames(4); // the fifth try of the first frame is answered
    ASSERT_EQ(sender.SendProgramFrames(1, QString(), QString::fromLatin1(kZn), 0), CommPort::Failure::None);
    // Five tries of the first frame and one of the second.
    EXPECT_EQ(itemFrames().size(), 6);

    fake.clearReceived();
    fake.setBehaviour(FakeTransmitter::Behaviour::Silent);
    EXPECT_EQ(sender.SendProgramFrames(1, QString(), QString::fromLatin1(kZn), 0), CommPort::Failure::NoAnswer);
    // All five belong to the first frame; the second row is never tried once the first has failed.
    EXPECT_EQ(itemFrames().size(), 5);
    EXPECT_FALSE(fake.receivedBytes().endsWith(hex("FF28"))) << "no trailer after a failure";
    EXPECT_EQ(status.text(), QStringLiteral("ERR"));
    EXPECT_TRUE(status.helpPanelVisible());
    EXPECT_EQ(status.progress(), 100);
    EXPECT_FALSE(port.isOpen());
    EXPECT_FALSE(port.timer1Enabled());
}

TEST_F(Sender, AFloodedAnswerQueueStopsAtOnceInsteadOfTryingOnAClosedPort)
{
    setRows(ProgramList::Normal, { 7, 8 });
    fake.setBehaviour(FakeTransmitter::Behaviour::Junk);
    fake.setJunk(QByteArray(12, '\x01'));
    EXPECT_EQ(sender.SendProgramFrames(1, QString(), QString::fromLatin1(kZn), 0), CommPort::Failure::QueueOverflow);
    // Silence allows further tries, but an overflow ends the send after the first frame, because
    // the port is closed by then.
    EXPECT_EQ(itemFrames().size(), 1);
    EXPECT_EQ(status.text(), QStringLiteral("ERR"));
    EXPECT_FALSE(port.isOpen());
}

TEST_F(Sender, ScheduleFramesShareOnePreambleForAllTries)
{
    port.setAnswerTimeoutMs(60);
    lists.setActiveList(ProgramList::Normal);
    const QString weekly = QString(112, QLatin1Char('1'));
    fake.setSilentFrames(1);
    ASSERT_EQ(sender.SendProgramFrames(2, weekly, QString::fromLatin1(kZn), 0), CommPort::Failure::None);
    // The checksum covers the text alone: 112 * 0x31 is 0x1570, so 70 is sent.
    const QByteArray body = hex("FF00") + kZn + hex("DB") + QByteArray(112, '1') + QByteArray(1, char(112 * 0x31));
    // The unanswered try and its repetition each carry their own FF 28, and one more closes the
    // transmission. Only the preamble is not repeated.
    const QByteArray all = hex("55FF55") + body + hex("FF28") + body + hex("FF28") + hex("FF28");
    ASSERT_TRUE(fake.waitForBytes(all.size(), 1000));
    EXPECT_EQ(fake.receivedBytes(), all);

    // Mode 2 takes its command from the active list, DB for the normal one above and DD for the
    // special one here; modes 10 and 11 have a command of their own.
    const struct {
        ProgramList list;
        int mode;
        const char* text;
        quint8 command;
    } cases[] = { { ProgramList::Special, 2, "000000000000000000000000000000000000000000000000000000000000000000000000",
                      0xDD },
        { ProgramList::Normal, 10, "2400", 0xA5 }, { ProgramList::Normal, 11, "0730", 0xA6 } };
    for (const auto& c : cases) {
        fake.clearReceived();
        lists.setActiveList(c.list);
        ASSERT_EQ(sender.SendProgramFrames(c.mode, QString::fromLatin1(c.text), QString::fromLatin1(kZn), 0),
            CommPort::Failure::None);
        ASSERT_EQ(fake.frames().size(), 1);
        EXPECT_EQ(fake.frames()[0].command, c.command);
        // The last byte of the arguments is the checksum, so it is cut off before the text is
        // compared.
        EXPECT_EQ(fake.frames()[0].args.chopped(1), QByteArray(c.text));
        ASSERT_TRUE(fake.waitForBytes(3 + fake.frames()[0].bytes.size() + 2, 1000)); // the closing FF 28
    }
    fake.clearReceived();
    lists.setActiveList(ProgramList::None);
    EXPECT_EQ(sender.SendProgramFrames(2, weekly, QString::fromLatin1(kZn), 0), CommPort::Failure::None);
    EXPECT_FALSE(fake.waitForBytes(1, 300)) << "no list active: nothing is sent";
}

TEST_F(Sender, ClockRandomListAndRandomPlayChoice)
{
    ASSERT_EQ(sender.SendClockFrame(QString::fromLatin1(kZn)), CommPort::Failure::None);
    ASSERT_TRUE(fake.waitForFrames(1, 1000));
    // The fixed clock makes the digits predictable: 10 March 2024, 9:05 shows as 24, 03 and 10
    // and, at the end, 09 and 05.
    EXPECT_EQ(fake.receivedBytes(), hex("55FF55FF00") + kZn + hex("DA07") + QByteArray("024031070905") + hex("FF28"));

    folder.write(QStringLiteral("tiaoping.ini"),
        "[AnimationList]\r\nRandomList_MK=14,15,16\r\nRandomList=1,2\r\nRandomList_VR=9\r\n");
    fake.clearReceived();
    ASSERT_EQ(sender.SendRandomAnimationList(QString::fromLatin1(kMk)), CommPort::Failure::None);
    // The list comes from the key for this cross's model, not from RandomList or RandomList_VR.
    // Three entries follow the count 03, and the checksum includes that count: 3 + 14 + 15 + 16 =
    // 48, which is 0x30.
    EXPECT_EQ(fake.receivedBytes(), hex("55FF55FF00") + kMk + hex("F800030E0F1030FF28"));
    EXPECT_EQ(data.RandomAnimations, QStringLiteral("14,15,16"));

    fake.clearReceived();
    data.RandomPlayAnswer = 1;
    ASSERT_EQ(sender.SendRandomPlayFlag(QString::fromLatin1(kMk)), CommPort::Failure::None);
    EXPECT_EQ(fake.receivedBytes(), hex("55FF55FF00") + kMk + hex("AC0101FF28"));
    // The answer is not sent as it stands: 1 goes out as 01, but 2 goes out as 00.
    data.RandomPlayAnswer = 2;
    fake.clearReceived();
    ASSERT_EQ(sender.SendRandomPlayFlag(QString::fromLatin1(kMk)), CommPort::Failure::None);
    EXPECT_EQ(fake.receivedBytes(), hex("55FF55FF00") + kMk + hex("AC0000FF28"));

    // A list entry that is no number stops before the port is opened.
    folder.write(QStringLiteral("tiaoping.ini"), "[AnimationList]\r\nRandomList=1,b\r\n");
    fake.clearReceived();
    EXPECT_THROW(sender.SendRandomAnimationList(QString::fromLatin1(kZn)), AnimationListError);
    EXPECT_FALSE(fake.waitForBytes(1, 300));
}

} // namespace
