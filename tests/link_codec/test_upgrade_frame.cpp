/*
 * Checks the upgrade protocol's byte layer from the inside out: the CRC, the escaping, whole
 * frames, the block bodies they carry and the replies that come back. A frame is built by taking
 * the CRC over the plain bytes, escaping bytes and CRC together and adding a bare 7E at each end;
 * decoding goes the other way. Expected bytes are written out by hand or computed with the fake
 * transmitter's own CRC, so an error shared by builder and decoder still shows. Replies are made
 * by a local helper.
 */
#include "link/UpgradeFrame.h"
#include "support/FakeTransmitter.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

using namespace UpgradeFrame;

namespace {

QByteArray hex(const char* h)
{
    return QByteArray::fromHex(h);
}

// A reply as a cross sends it: 7E 02 serial command length body crc 7E, unescaped.
QByteArray reply(quint8 command, const QByteArray& body)
{
    // The fixed parts take 2 + 10 + 1 + 2 + 2 + 1 = 18 bytes, so a 4-byte version body gives 22
    // and a 1-byte status body 19. The CRC is left at zero, so the reply readers tested with it
    // must accept a reply without checking the CRC.
    QByteArray r = hex("7E02") + QByteArray("AB123-4567") + char(command);
    r += char(body.size() >> 8);
    r += char(body.size() & 0xFF);
    r += body + hex("00007E");
    return r;
}

// Bytes that must not appear raw anywhere in a frame. 7E and 7D are left out because the
// delimiters and the escape sequences themselves use them. The string ends at its zero byte, which
// works as a loop end because no listed byte is zero.
const char* const forbidden = "\x55\xFF\xF0\xA5\xA6";

} // namespace

TEST(UpgradeFrameCrc, KnownVectorsAndStep)
{
    // The well-known check value of CRC-16 with polynomial 1021, start value 0 and no bit
    // reflection.
    EXPECT_EQ(ComputeFrameCrc(QByteArray("123456789"), 0x1021), 0x31C3);
    EXPECT_EQ(ComputeFrameCrc(QByteArray(), 0x1021), 0x0000);
    // One step by hand: 01 enters as 0100, seven shifts make it 8000, and the eighth pushes the
    // top bit out, which leaves the polynomial.
    EXPECT_EQ(UpdateCrc16(0x01, 0x0000, 0x1021), 0x1021);
    EXPECT_EQ(CrcPolynomial, 0x1021);
    // The text form counts each character's low byte.
    EXPECT_EQ(ComputeFrameCrc(QStringLiteral("123456789")), 0x31C3);
    const QString wide = QString(QChar(0x0131)) + QChar(0x00FF); // low bytes 31 FF
    EXPECT_EQ(ComputeFrameCrc(wide), ComputeFrameCrc(hex("31FF")));
}

TEST(UpgradeFrameEscape, TableAndPassThrough)
{
    const struct {
        quint8 plain;
        const char* sent;
    } table[] = {
        { 0x7D, "7DE1" },
        { 0x7E, "7DE2" },
        { 0x55, "7DE3" },
        { 0xFF, "7DE4" },
        { 0xF0, "7DE5" },
        { 0xA5, "7DE6" },
        { 0xA6, "7DE7" },
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.plain);
        EXPECT_EQ(EscapeFrameBytes(QByteArray(1, char(row.plain))), hex(row.sent));
    }
    // Code points 0 to 255 map to the same Latin-1 byte, so the text form can be compared with the
    // byte form over the whole range.
    for (int b = 0; b < 256; ++b) {
        const QByteArray one(1, char(b));
        const QByteArray esc = EscapeFrameBytes(one);
        if (esc.size() == 1) {
            EXPECT_EQ(esc, one);
        }
        // Text and byte forms agree, and unescaping gives the byte back.
        EXPECT_EQ(EscapeFrameText(QString(QChar(b))).toLatin1(), esc);
        QByteArray back;
        ASSERT_TRUE(UnescapeFrameBytes(esc, &back));
        EXPECT_EQ(back, one);
    }
    // Only 55, FF and 7E grow to two bytes; 01 and 02 pass through unchanged.
    EXPECT_EQ(EscapeFrameBytes(hex("0155FF7E02")), hex("017DE37DE47DE202"));
}

TEST(UpgradeFrameEscape, BrokenEscapesAreRejected)
{
    QByteArray out = "kept";
    // In turn: a lone 7D, a 7D as the last byte, a code below E1, a code just past E7, and a raw
    // delimiter after 7D. The output must keep its old content on failure, hence the preset text.
    for (const char* bad : { "7D", "017D", "7D00", "7DE8", "7D7E" }) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(UnescapeFrameBytes(hex(bad), &out));
        EXPECT_EQ(out, QByteArray("kept"));
    }
}

TEST(UpgradeFrameBuild, CommandsWithoutBodyHaveA14ByteInnerPart)
{
    for (quint8 command : { StartFirmware, EndFirmware, VersionQuery }) {
        SCOPED_TRACE(command);
        const QByteArray frame = BuildUpgradeFrame(FromPc, QStringLiteral("AB123-4567"), command);
        // Direction 1, serial 10, command 1 and length 2 bytes make the 14.
        const QByteArray inner = hex("01") + "AB123-4567" + char(command) + hex("0000");
        ASSERT_EQ(inner.size(), 14);
        const quint16 crc = FakeTransmitter::crc16(inner); // an independent CRC
        // The CRC covers the unescaped bytes and is itself escaped, high byte first; the two
        // delimiters stay outside the escaping, or they would be sent as 7DE2.
        const QByteArray expected = hex("7E") + EscapeFrameBytes(inner + char(crc >> 8) + char(crc & 0xFF)) + hex("7E");
        EXPECT_EQ(frame, expected);
        DecodedUpgradeFrame d;
        ASSERT_TRUE(DecodeUpgradeFrame(frame, &d));
        EXPECT_EQ(d.direction, FromPc);
        EXPECT_EQ(d.serial, QByteArray("AB123-4567"));
        EXPECT_EQ(d.command, command);
        EXPECT_TRUE(d.body.isEmpty());
        EXPECT_TRUE(d.crcOk);
    }
}

TEST(UpgradeFrameBuild, EscapedFramesRoundTripAndHideSteeringBytes)
{
    // Serial numbers with "U" (55) and bodies of every byte value, so that serial, length,
    // body and CRC bytes all meet the escape table.
    QRandomGenerator rng(1234);
    int escapedCrcBytes = 0;
    for (int n = 0; n < 500; ++n) {
        // Lengths run from 0 to 299, so empty bodies are possible and both length bytes come into
        // use.
        QByteArray body(int(rng.bounded(300)), '\0');
        for (char& c : body)
            c = char(rng.bounded(256));
        const QString serial = n % 2 ? QStringLiteral("UU1U5-U5U5") : QStringLiteral("AB123-4567");
        const quint8 command = n % 3 ? FirmwareBlock : AnimationBlock;
        const QByteArray frame = BuildUpgradeFrame(FromPc, serial, command, body);

        // Exactly the two delimiters: a 7E in the data must have been escaped, or a receiver would
        // see the frame end early.
        EXPECT_EQ(frame.count(char(0x7E)), 2);
        for (const char* p = forbidden; *p; ++p)
            EXPECT_FALSE(frame.contains(*p)) << n;

        DecodedUpgradeFrame d;
        ASSERT_TRUE(DecodeUpgradeFrame(frame, &d)) << n;
        EXPECT_EQ(d.serial, serial.toLatin1());
        EXPECT_EQ(d.command, command);
        EXPECT_EQ(d.body, body);
        EXPECT_TRUE(d.crcOk);

        QByteArray inner;
        // The delimiters have to come off first, because they are not part of the escaped data.
        ASSERT_TRUE(UnescapeFrameBytes(frame.mid(1, frame.size() - 2), &inner));
        const quint16 crc = FakeTransmitter::crc16(inner.left(inner.size() - 2));
        EXPECT_EQ(inner.right(2), QByteArray() + char(crc >> 8) + char(crc & 0xFF));
        // Two CRC bytes grow past two only when at least one of them is in the escape table.
        if (EscapeFrameBytes(inner.right(2)).size() > 2)
            ++escapedCrcBytes;
    }
    EXPECT_GT(escapedCrcBytes, 0); // the CRC itself was escaped in some frames
}

TEST(UpgradeFrameBuild, DecodeRejectsDamagedFrames)
{
    const QByteArray good = BuildUpgradeFrame(FromPc, QStringLiteral("AB123-4567"), VersionQuery);
    DecodedUpgradeFrame d;
    EXPECT_FALSE(DecodeUpgradeFrame(good.mid(1), &d)); // no opening delimiter
    // Three bytes are dropped and a delimiter is put back, so the frame still ends properly and
    // has to be refused for its content.
    EXPECT_FALSE(DecodeUpgradeFrame(good.left(good.size() - 3) + hex("7E"), &d)); // cut short
    QByteArray longer = good;
    longer[13] = char(0x05); // length 5 with no body bytes present
    EXPECT_FALSE(DecodeUpgradeFrame(longer, &d));
    QByteArray flipped = good;
    // Index 2 is the first serial character, after 7E and the direction. 41 becomes 40, which
    // needs no escape, so the frame stays well formed: decoding succeeds and the damage shows in
    // crcOk alone.
    flipped[2] = char(flipped[2] ^ 0x01); // a serial byte changed: CRC no longer matches
    ASSERT_TRUE(DecodeUpgradeFrame(flipped, &d));
    EXPECT_FALSE(d.crcOk);
}

TEST(UpgradeFrameBodies, BlockSplitting)
{
    // The sizes sit on and just past a block boundary: 2041 is 2 x 1020 + 1, so three blocks with
    // a last one of 1 byte.
    const struct {
        qint64 size;
        int block;
        int count;
        int lastLength;
    } table[] = {
        { 2040, FirmwareBlockSize, 2, 1020 },
        { 2041, FirmwareBlockSize, 3, 1 },
        { 1020, FirmwareBlockSize, 1, 1020 },
        { 1, FirmwareBlockSize, 1, 1 },
        { 0, FirmwareBlockSize, 0, 0 },
        { 1960, AnimationBlockSize, 2, 980 },
        { 1961, AnimationBlockSize, 3, 1 },
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.size);
        EXPECT_EQ(UpgradeBlockCount(row.size, row.block), row.count);
        // For the empty file this asks for block -1, which must have length 0, as must the index
        // just past the end.
        EXPECT_EQ(UpgradeBlockLength(row.size, row.block, row.count - 1), row.lastLength);
        EXPECT_EQ(UpgradeBlockLength(row.size, row.block, row.count), 0);
        QByteArray file(int(row.size), '\0');
        // The pattern repeats after 256 bytes, which divides neither block size, so full blocks
        // differ: with 1020 bytes block 0 starts with 00 and block 1 with E4. Blocks joined in the
        // wrong order would not match the file.
        for (int i = 0; i < file.size(); ++i)
            file[i] = char(i * 7);
        const QList<QByteArray> blocks = SplitIntoBlocks(file, row.block);
        ASSERT_EQ(blocks.size(), row.count);
        EXPECT_EQ(blocks.join(), file);
        if (row.count) {
            EXPECT_EQ(blocks.last().size(), row.lastLength);
        }
    }
}

TEST(UpgradeFrameBodies, BlockHeaders)
{
    // The block number goes out as a four-byte offset into the file, high byte first, and the data
    // follows it.
    EXPECT_EQ(FirmwareBlockBody(2, hex("AABB")), hex("000007F8AABB")); // 2 x 1020 = 2040
    // 1312068D comes from none of the arguments. 70000 is 00011170 and would not fit in two bytes;
    // the last number before the data is the block's offset.
    EXPECT_EQ(AnimationBlockBody(0x0123, 5, 1, 70000, 3, hex("99")),
        hex("0123"
            "1312068D"
            "0005"
            "0001"
            "00011170"
            "00000B7C"
            "99")); // 3 x 980 = 2940
}

TEST(UpgradeFrameReplies, VersionValue)
{
    // Locales are named explicitly so that the result does not depend on the machine's own
    // settings.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale french(QLocale::French, QLocale::France);
    EXPECT_EQ(LocaleDecimalSeparator(english), QLatin1Char('.'));
    EXPECT_EQ(LocaleDecimalSeparator(french), QLatin1Char(','));

    const QByteArray r = reply(VersionQuery, hex("19082603"));
    ASSERT_EQ(r.size(), VersionReplySize);
    for (const QLocale& locale : { english, french, QLocale(QLocale::German, QLocale::Germany) }) {
        SCOPED_TRACE(locale.name().toStdString());
        const VersionValue v = ReadVersionReply(r, locale);
        ASSERT_TRUE(v.ok());
        // The first three bytes are read as their hex digits, 19 08 26, and the last one supplies
        // the decimals.
        EXPECT_DOUBLE_EQ(v.value, 190826.3);
        EXPECT_EQ(v.text, QStringLiteral("190826") + LocaleDecimalSeparator(locale) + "3");
    }
    // The last byte is written in decimal: 0x12 reads as 18.
    EXPECT_DOUBLE_EQ(ReadVersionReply(reply(VersionQuery, hex("20010112")), english).value, 200101.18);

    // A first byte of FF means no version, and a letter among the digits is no number, even in
    // 1E0826, which has the shape of a number with an exponent. Empty input counts as not a reply,
    // while a right start with 18 of 22 bytes is too short.
    const struct {
        QByteArray bytes;
        VersionValue::Status status;
    } failures[] = {
        { reply(VersionQuery, hex("FF082603")), VersionValue::NoVersion },
        { reply(VersionQuery, hex("1A082603")), VersionValue::NotANumber },
        { reply(VersionQuery, hex("1E082603")), VersionValue::NotANumber },
        { hex("7F") + reply(VersionQuery, hex("19082603")).mid(1), VersionValue::NotAReply },
        { QByteArray(), VersionValue::NotAReply },
        { reply(VersionQuery, hex("19082603")).left(18), VersionValue::TooShort },
    };
    for (const auto& row : failures) {
        SCOPED_TRACE(row.bytes.toHex().toStdString());
        const VersionValue v = ReadVersionReply(row.bytes, english);
        EXPECT_EQ(v.status, row.status);
        EXPECT_FALSE(v.ok());
    }
}

TEST(UpgradeFrameReplies, StatusAndProbeAnswers)
{
    EXPECT_EQ(ReadStatusReply(reply(FirmwareBlock, hex("00"))), ReplyStatus::Accepted);
    EXPECT_EQ(reply(FirmwareBlock, hex("00")).size(), StatusReplySize);
    EXPECT_EQ(ReadStatusReply(reply(FirmwareBlock, hex("01"))), ReplyStatus::Refused);
    EXPECT_EQ(ReadStatusReply(hex("55") + reply(EndFirmware, hex("00")).mid(1)), ReplyStatus::NotAReply);
    // The first two bytes are right here, so the answer is too short; with a wrong first byte, as
    // above, it is not a reply at all.
    EXPECT_EQ(ReadStatusReply(hex("7E02")), ReplyStatus::TooShort);

    // A probe answer needs 7E 02 at the start and 7E at the end; one lone 7E cannot serve as both.
    EXPECT_TRUE(IsProbeAnswer(reply(VersionQuery, hex("19082603"))));
    EXPECT_TRUE(IsProbeAnswer(hex("7E02AA7E"))); // serial and CRC are not checked
    EXPECT_FALSE(IsProbeAnswer(hex("7E01AA7E"))); // our own direction echoed back
    EXPECT_FALSE(IsProbeAnswer(hex("7E02AA7F"))); // cut off before the delimiter
    EXPECT_FALSE(IsProbeAnswer(hex("7E")));
    EXPECT_FALSE(IsProbeAnswer(QByteArray()));
}
