#include "core/BmpFile.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// A picture with every kind of pixel a text bitmap holds, an odd width (half-filled last
// byte and row padding) and a colour that is neither black nor red.
QImage samplePicture()
{
    QImage image(7, 3, QImage::Format_RGB32);
    image.fill(qRgb(0, 0, 0));
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(6, 0, qRgb(255, 0, 0));
    image.setPixel(3, 1, qRgb(255, 0, 0));
    image.setPixel(1, 2, qRgb(250, 10, 5)); // nearest palette colour: red
    image.setPixel(2, 2, qRgb(30, 0, 0)); // nearest: black
    image.setPixel(6, 2, qRgb(255, 255, 255));
    return image;
}

QImage readWithQt(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, "bmp");
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

quint16 at16(const QByteArray& b, int offset)
{
    return qFromLittleEndian<quint16>(b.constData() + offset);
}
quint32 at32(const QByteArray& b, int offset)
{
    return qFromLittleEndian<quint32>(b.constData() + offset);
}

} // namespace

TEST(BmpFile, FourBitFileReadsBackTheSameWithQtAndOurReader)
{
    const QByteArray bytes = encodeBmp(samplePicture(), BmpFormat::Palette4);
    // 14 + 40 header bytes, 16 palette entries, 3 rows of 4 bytes (7 pixels = 3.5 bytes, padded).
    ASSERT_EQ(bytes.size(), 14 + 40 + 64 + 3 * 4);
    EXPECT_EQ(at32(bytes, 2), quint32(bytes.size()));
    EXPECT_EQ(at16(bytes, 28), 4);
    EXPECT_EQ(at32(bytes, 30), 0u); // uncompressed

    QImage expected(7, 3, QImage::Format_RGB32);
    expected.fill(qRgb(0, 0, 0));
    for (auto [x, y] : { std::pair { 0, 0 }, { 6, 0 }, { 3, 1 }, { 1, 2 } })
        expected.setPixel(x, y, qRgb(255, 0, 0));
    expected.setPixel(6, 2, qRgb(255, 255, 255));

    QString error;
    const QImage ours = decodeBmp(bytes, &error);
    ASSERT_FALSE(ours.isNull()) << error.toStdString();
    EXPECT_EQ(ours, expected);
    EXPECT_EQ(readWithQt(bytes), expected);
}

TEST(BmpFile, IndexedAndTwentyFourBitPictures)
{
    QImage indexed(50, 2, QImage::Format_Indexed8);
    indexed.setColorTable({ qRgb(0, 0, 0), qRgb(255, 0, 0) });
    indexed.fill(0);
    for (int x = 0; x < 50; x += 3)
        indexed.setPixel(x, x % 2, 1);
    const QImage expected = indexed.convertToFormat(QImage::Format_RGB32);

    for (BmpFormat format : { BmpFormat::Palette4, BmpFormat::Rgb24 }) {
        const QByteArray bytes = encodeBmp(indexed, format);
        EXPECT_EQ(decodeBmp(bytes), expected);
        EXPECT_EQ(readWithQt(bytes), expected);
    }
    EXPECT_EQ(at16(encodeBmp(indexed, BmpFormat::Rgb24), 28), 24);
    EXPECT_TRUE(encodeBmp(QImage(), BmpFormat::Palette4).isEmpty());
}

TEST(BmpFile, MalformedFilesGiveAReasonNotACrash)
{
    const QByteArray good = encodeBmp(samplePicture(), BmpFormat::Palette4);
    auto with32 = [&](int offset, quint32 value) {
        QByteArray b = good;
        qToLittleEndian(value, b.data() + offset);
        return b;
    };
    auto with16 = [&](int offset, quint16 value) {
        QByteArray b = good;
        qToLittleEndian(value, b.data() + offset);
        return b;
    };
    const QByteArray cases[] = {
        QByteArray(),
        good.left(30), // header cut
        QByteArray("XM") + good.mid(2), // signature
        good.left(good.size() - 1), // pixel data cut
        good.left(14 + 40 + 20), // palette cut
        with16(28, 16), // 16 bits per pixel
        with32(30, 2), // RLE4
        with32(18, 0), // width 0
        with32(18, 0x7FFFFFFF), // absurd width
        with32(22, 0x80000000u), // INT_MIN height
        with32(22, 100000), // rows past the end
        with32(10, 5), // pixel offset inside the header
        with32(14, 12), // old core header
        with16(26, 2), // two planes
    };
    for (const QByteArray& bytes : cases) {
        QString error;
        EXPECT_TRUE(decodeBmp(bytes, &error).isNull());
        EXPECT_FALSE(error.isEmpty());
    }
    // Top-down rows (negative height) are read as such.
    QByteArray topDown = with32(22, quint32(-3));
    const QImage flipped = decodeBmp(topDown);
    ASSERT_FALSE(flipped.isNull());
    EXPECT_EQ(flipped, decodeBmp(good).mirrored(false, true));
}

namespace {

// The bytes of an uncompressed bitmap header for a picture of the given sides and depth, with
// no palette and the file size the header gives set to header and pixels.
QByteArray bitmapHeader(qint32 width, qint32 height, quint16 bits)
{
    QByteArray b(14 + 40, '\0');
    const qint64 stride = ((qint64(width) * bits + 31) / 32) * 4;
    b[0] = 'B';
    b[1] = 'M';
    qToLittleEndian(quint32(qint64(b.size()) + stride * height), b.data() + 2);
    qToLittleEndian(quint32(b.size()), b.data() + 10);
    qToLittleEndian(quint32(40), b.data() + 14);
    qToLittleEndian(width, b.data() + 18);
    qToLittleEndian(height, b.data() + 22);
    qToLittleEndian(quint16(1), b.data() + 26);
    qToLittleEndian(bits, b.data() + 28);
    return b;
}

QByteArray wholeBitmap(qint32 width, qint32 height, quint16 bits)
{
    const qint64 stride = ((qint64(width) * bits + 31) / 32) * 4;
    return bitmapHeader(width, height, bits) + QByteArray(stride * height, '\0');
}

} // namespace

TEST(BmpFile, PicturesBeyondTheProgramsSidesOrSizesAreRefusedFromTheirHeader)
{
    const QByteArray good = encodeBmp(samplePicture(), BmpFormat::Palette4);
    QByteArray longer = good;
    qToLittleEndian(quint32(good.size() + 4000), longer.data() + 2);
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    const Case refused[] = {
        { "one column too wide", wholeBitmap(MaxBitmapWidth + 1, 1, 1) },
        { "one row too high", wholeBitmap(1, MaxBitmapHeight + 1, 24) },
        { "4096 x 4096 at one bit (2 MiB, 64 MiB decoded)", wholeBitmap(4096, 4096, 1) },
        { "bytes past the end the header gives", good + QByteArray(BitmapTrailingSlack + 1, '\0') },
        { "a header that says the file is longer", longer + QByteArray(4000 - BitmapTrailingSlack - 1, '\0') },
    };
    for (const Case& c : refused) {
        QString error;
        EXPECT_TRUE(decodeBmp(c.bytes, &error).isNull()) << c.what;
        EXPECT_FALSE(error.isEmpty()) << c.what;
        EXPECT_FALSE(isBitmapFile(c.bytes)) << c.what;
    }
    // The largest pictures a cross model gets, and the largest the readers take, still read.
    const QByteArray accepted[] = { wholeBitmap(1128, 24, 4), wholeBitmap(1128, 24, 24),
        wholeBitmap(MaxBitmapWidth, MaxBitmapHeight, 32), good + QByteArray(BitmapTrailingSlack, '\0') };
    for (const QByteArray& bytes : accepted) {
        QString error;
        EXPECT_FALSE(decodeBmp(bytes, &error).isNull()) << error.toStdString();
        EXPECT_TRUE(isBitmapFile(bytes));
    }
}

TEST(BmpFile, AFileLargerThanAnyPictureIsRefusedUnreadWithItsName)
{
    QTemporaryDir dir;
    // A one-bit 32768 x 32768 picture: 128 MiB on the disk (sparse here), 4 GiB decoded.
    const QString huge = dir.filePath(QStringLiteral("huge_ZN0.bmp"));
    {
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const QByteArray header = bitmapHeader(32768, 32768, 1);
        f.write(header);
        ASSERT_TRUE(f.resize(header.size() + qint64(32768) * 32768 / 8));
    }
    QElapsedTimer clock;
    clock.start();
    QString error;
    EXPECT_TRUE(readBmpFile(huge, &error).isNull());
    EXPECT_LT(clock.elapsed(), 100);
    EXPECT_TRUE(error.contains(huge)) << error.toStdString();
    EXPECT_TRUE(readBitmapFileBytes(huge).isEmpty());

    // A picture of the program's size reads; a missing file is named too.
    const QString small = dir.filePath(QStringLiteral("small_ZN0.bmp"));
    {
        QFile f(small);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(encodeBmp(samplePicture(), BmpFormat::Rgb24));
    }
    EXPECT_EQ(readBmpFile(small), samplePicture());
    error.clear();
    EXPECT_TRUE(readBmpFile(dir.filePath(QStringLiteral("gone.bmp")), &error).isNull());
    EXPECT_TRUE(error.contains(QStringLiteral("gone.bmp"))) << error.toStdString();
}
