/*
 * Checks the functions that turn a program's contents into the bytes sent to a cross, along with
 * the picture file picked for each serial number. The functions are called directly, with no port
 * or transmitter, and compared with expected bytes written out by hand. The tests share no state
 * and can run in any order.
 */
#include "core/AnimationCatalogue.h"
#include "link/send/ProgramFrames.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// Each pair of digits becomes one byte, so hex("C6") is one byte while QByteArray("2400") below is
// four characters; the expected frames mix both.
QByteArray hex(const char* h)
{
    return QByteArray::fromHex(h);
}

TEST(ProgramFrames, AnimationBytesFollowTheLanguageOffset)
{
    EXPECT_EQ(LanguageAnimationOffset(QStringLiteral("FRANCAIS")), 0);
    EXPECT_EQ(LanguageAnimationOffset(QStringLiteral("ITALIANO")), 1);
    EXPECT_EQ(LanguageAnimationOffset(QStringLiteral("ENGLISH")), 2);
    EXPECT_EQ(LanguageAnimationOffset(QStringLiteral("NEDERLANDS")), 3);
    EXPECT_EQ(LanguageAnimationOffset(QStringLiteral("Chinese")), 1);

    for (int a = 0; a < 256; ++a)
        EXPECT_EQ(MapAnimationCode(a, 0), a) << "FRANCAIS keeps every number";
    // With an offset, some numbers are moved and others pass: 130 with offset 2 gives 132 and 142
    // with 3 gives 145, but 143 stays 143.
    const struct {
        int a, offset, byte;
    } mapped[] = {
        { 6, 2, 82 },
        { 17, 2, 88 },
        { 29, 2, 124 },
        { 130, 2, 132 },
        { 11, 2, 85 },
        { 18, 3, 92 },
        { 127, 1, 128 },
        { 142, 3, 145 },
        { 143, 3, 143 },
        { 16, 2, 16 },
        { 30, 2, 30 },
        { 5, 2, 5 },
    };
    for (const auto& m : mapped)
        EXPECT_EQ(MapAnimationCode(m.a, m.offset), m.byte) << m.a << " offset " << m.offset;

    // The catalogue maps content codes to numbers; a VR target takes the content code itself.
    const QVector<quint8> numbers = { 1, 2, 3, 4, 17, 6 };
    // Codes count from 1: code 5 is the fifth number, 17, which offset 2 maps to 88.
    EXPECT_EQ(animationByte(5, numbers, false, 2), 88);
    EXPECT_EQ(animationByte(5, numbers, true, 2), 5);
    EXPECT_EQ(animationByte(7, numbers, false, 2), 0) << "a code the catalogue does not hold";
}

TEST(ProgramFrames, ClockArgumentsOfSundayTheTenthOfMarch2024)
{
    const QDateTime at(QDate(2024, 3, 10), QTime(9, 5, 7));
    // The first byte holds the seconds with their decimal digits as hex digits, 45 giving 0x45.
    // Then come characters: 024 for the year, 03, 10, 7 for Sunday, 09 and 05, which puts the
    // weekday at index 8.
    EXPECT_EQ(clockArguments(at), hex("07") + QByteArray("024031070905"));
    EXPECT_EQ(clockArguments(QDateTime(QDate(2026, 12, 14), QTime(23, 59, 45))).left(1), hex("45"));
    EXPECT_EQ(clockArguments(QDateTime(QDate(2026, 12, 14), QTime(23, 59, 45))).at(8), '1') << "Monday";
}

TEST(ProgramFrames, BitmapBytesRunStripByStripTopToBottom)
{
    QImage image(100, 16, QImage::Format_RGB32); // 12 full strips; columns 96-99 are ignored
    image.fill(Qt::black);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(7, 0, qRgb(160, 0, 0));
    image.setPixel(6, 0, qRgb(159, 255, 255)); // dark: only the red component counts
    image.setPixel(9, 15, qRgb(200, 0, 0)); // strip 1, last row, second column
    image.setPixel(98, 3, qRgb(255, 0, 0));
    const QByteArray bytes = BitmapToLedBytes(image);
    ASSERT_EQ(bytes.size(), 1 + 12 * 16);
    EXPECT_EQ(quint8(bytes[0]), 2) << "100 div 48";
    // The leftmost pixel is the highest bit: columns 0 and 7 give 0x80 and 0x01. Red 160 is lit
    // and 159 is dark, or 0x02 would be set too.
    EXPECT_EQ(quint8(bytes[1]), 0x81);
    EXPECT_EQ(quint8(bytes[1 + 16 + 15]), 0x40);
    // Three bytes are not zero: the leading 2, 0x81 and 0x40. So the pixel in column 98 left no
    // trace.
    EXPECT_EQ(bytes.count('\0'), bytes.size() - 3);

    QImage tall(216, 24, QImage::Format_RGB32);
    tall.fill(Qt::black);
    // At height 24 the leading byte is not the width div 48, which would be 4.
    EXPECT_EQ(quint8(BitmapToLedBytes(tall)[0]), 3);
    EXPECT_EQ(BitmapToLedBytes(QImage()).size(), 1) << "an empty picture has no piece";
    EXPECT_EQ(PicturePieceSize(QStringLiteral("QX212-3456")), 216);
    EXPECT_EQ(PicturePieceSize(QStringLiteral("ZN012-3456")), 96);
    EXPECT_EQ(PicturePieceSize(QStringLiteral("VR012-3456")), 96);
}

TEST(ProgramFrames, TextBitmapOfACrossFollowsItsModelCode)
{
    const QString item = QStringLiteral("/p/text3.txt");
    // The model digit is not always kept: AM212 and BM312 use the files ZN0 and ZN1.
    const struct {
        const char *serial, *file;
    } cases[] = {
        { "ZN012-3456", "/p/text3_ZN0.bmp" },
        { "AM212-3456", "/p/text3_ZN0.bmp" },
        { "BM312-3456", "/p/text3_ZN1.bmp" },
        { "QY212-3456", "/p/text3_QX2.bmp" },
        { "WJ012-3456", "/p/text3_VR0.bmp" },
        { "EY112-3456", "/p/text3_ZN1.bmp" },
        { "AZ212-3456", "/p/text3_ZN2.bmp" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(textBitmapFileFor(item, QString::fromLatin1(c.serial)), QString::fromLatin1(c.file)) << c.serial;
}

TEST(ProgramFrames, SpeedAndPictureModeBytes)
{
    ProgramItem item;
    item.inspeed = 3;
    item.fontbold = 0x11; // bold and inverse
    item.Check_BB = 1;
    // Inverse and Check_BB together fill the two top bits over speed 3; bold adds nothing, as the
    // second case shows with 7.
    EXPECT_EQ(speedByte(item), 0xC3);
    item.fontbold = 0x01;
    item.Check_BB = 0;
    item.inspeed = 7;
    EXPECT_EQ(speedByte(item), 0x07);
    EXPECT_EQ(pictureModeByte(3), 0xFF);
    EXPECT_EQ(pictureModeByte(4), 0xFE);
    EXPECT_EQ(pictureModeByte(1), 0x01);
}

TEST(ProgramFrames, RandomListAndRandomPlayPayloads)
{
    const QByteArray serial("AM012-3456");
    const QList<int> entries = parseRandomList(QStringLiteral("RandomList_MK"), QStringLiteral("14,15,16"));
    // After F8 come the count as 0003, the entries 14, 15 and 16, and the sum of these: 3 + 14 +
    // 15 + 16 = 48, which is 0x30.
    EXPECT_EQ(randomListPayload(serial, entries), hex("FF00") + serial + hex("F800030E0F1030"));
    EXPECT_EQ(randomListPayload(serial, parseRandomList(QStringLiteral("RandomList"), QString())),
        hex("FF00") + serial + hex("F8000000"));
    EXPECT_THROW(parseRandomList(QStringLiteral("RandomList"), QStringLiteral("14,x5")), AnimationListError);
    EXPECT_THROW(parseRandomList(QStringLiteral("RandomList"), QStringLiteral("14,")), AnimationListError);
    EXPECT_EQ(randomPlayPayload(serial, true), hex("FF00") + serial + hex("AC0101"));
    EXPECT_EQ(randomPlayPayload(serial, false), hex("FF00") + serial + hex("AC0000"));
    // The last byte sums the characters only, not the command: 0x32 + 0x34 + 0x30 + 0x30 = 0xC6.
    EXPECT_EQ(scheduleFrameBody(serial, 0xA5, QByteArray("2400")),
        hex("FF00") + serial + hex("A5") + QByteArray("2400") + hex("C6"));
}

} // namespace
