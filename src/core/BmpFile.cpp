/*
 * Turns pictures into uncompressed Windows bitmap bytes and back, and judges such bytes without
 * decoding them. The encoder lays headers, an optional palette and bottom-up rows into one zeroed
 * array. The decoder checks headers, palette and pixel extent before it makes a picture, so a
 * refused file costs no image memory. readBmpFile joins a size-capped read to the decoder and
 * passes on the reason for a refusal. isBitmapFile shares sizeFault with the decoder but also
 * takes kinds the decoder refuses, such as 16-bit and run-length coded pixels, so its yes does not
 * promise that decodeBmp succeeds.
 */
#include "core/BmpFile.h"

#include <QFile>
#include <QtEndian>

#include <climits>

namespace {

// The encoder takes both the stored palette and the pixel indices from this table, so the two
// agree whatever its order. Callers of bmpPalette16 get a pointer to this same static array.
constexpr QRgb Palette16[16] = {
    0xFF000000,
    0xFF800000,
    0xFF008000,
    0xFF808000,
    0xFF000080,
    0xFF800080,
    0xFF008080,
    0xFF808080,
    0xFFC0C0C0,
    0xFFFF0000,
    0xFF00FF00,
    0xFFFFFF00,
    0xFF0000FF,
    0xFFFF00FF,
    0xFF00FFFF,
    0xFFFFFFFF,
};

constexpr int FileHeaderSize = 14;
constexpr int InfoHeaderSize = 40;
// 96 / 0.0254 is 3779.5, rounded up.
constexpr int PixelsPerMetre = 3780; // 96 dots per inch

int nearestPaletteIndex(QRgb colour)
{
    int best = 0;
    int bestDistance = INT_MAX;
    for (int i = 0; i < 16; ++i) {
        const int dr = qRed(colour) - qRed(Palette16[i]);
        const int dg = qGreen(colour) - qGreen(Palette16[i]);
        const int db = qBlue(colour) - qBlue(Palette16[i]);
        const int distance = dr * dr + dg * dg + db * db;
        // Strictly smaller, so a tie keeps the lower index: (64, 64, 64) is 12288 from black and
        // also from (128, 128, 128), and gives 0.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

// Writes byte by byte in effect, so neither the host's byte order nor alignment matters; the "BM"
// mark puts the header's 32-bit fields at addresses such as 2 and 10.
void put16(char* p, quint16 v)
{
    qToLittleEndian(v, p);
}
void put32(char* p, quint32 v)
{
    qToLittleEndian(v, p);
}
quint16 get16(const char* p)
{
    return qFromLittleEndian<quint16>(p);
}
quint32 get32(const char* p)
{
    return qFromLittleEndian<quint32>(p);
}

// The file size the header gives (bfSize) set against the bytes there are and the end of the
// pixels: a file must hold what its header says and not run far past it. Empty when sound.
const char* sizeFault(qint64 size, qint64 declared, qint64 pixelEnd)
{
    if (declared > size)
        return "bitmap file shorter than its header says";
    // Taking the larger end lets a file pass whose header gives too small a size, even 0, as long
    // as its pixels explain its length. With both ends at 1000, 2024 bytes pass and 2025 do not.
    if (size > qMax(declared, pixelEnd) + BitmapTrailingSlack)
        return "bitmap file longer than its header says";
    return nullptr;
}

} // namespace

qint64 maxBitmapFileSize()
{
    // 14 + 124 + 1024 = 1162 bytes of headers and palette; with 2048 * 4 * 64 = 524288 bytes of
    // pixels the limit is 525450.
    const qint64 largestHeaders = FileHeaderSize + 124 + 256 * 4;
    return largestHeaders + qint64(MaxBitmapWidth) * 4 * MaxBitmapHeight;
}

const QRgb* bmpPalette16()
{
    return Palette16;
}

QByteArray encodeBmp(const QImage& image, BmpFormat format)
{
    if (image.isNull())
        return {};
    const int width = image.width();
    const int height = image.height();
    const int bits = format == BmpFormat::Palette4 ? 4 : 24;
    // Rows are padded to whole 4-byte units: 10 pixels at 4 bits are 40 bits and take 8 bytes, at
    // 24 bits they are 240 bits and take 32.
    const int stride = ((width * bits + 31) / 32) * 4;
    const int paletteSize = format == BmpFormat::Palette4 ? 16 * 4 : 0;
    const int offset = FileHeaderSize + InfoHeaderSize + paletteSize;
    const qint64 total = qint64(offset) + qint64(stride) * height;

    // The zero fill is relied on: 4-bit pixels are ORed into their bytes, and the row padding, the
    // reserved header fields and each palette entry's fourth byte are not written later.
    QByteArray out(int(total), '\0');
    char* d = out.data();
    d[0] = 'B';
    d[1] = 'M';
    put32(d + 2, quint32(total));
    put32(d + 10, quint32(offset));
    char* info = d + FileHeaderSize;
    put32(info, InfoHeaderSize);
    put32(info + 4, quint32(width));
    put32(info + 8, quint32(height)); // positive: bottom-up
    put16(info + 12, 1);
    put16(info + 14, quint16(bits));
    put32(info + 16, 0); // uncompressed
    put32(info + 20, quint32(qint64(stride) * height));
    put32(info + 24, PixelsPerMetre);
    put32(info + 28, PixelsPerMetre);
    put32(info + 32, format == BmpFormat::Palette4 ? 16 : 0);
    put32(info + 36, 0);

    char* pixels = d + offset;
    if (format == BmpFormat::Palette4) {
        char* pal = info + InfoHeaderSize;
        // Palette entries are stored blue, green, red, the reverse of the order in a QRgb.
        for (qsizetype i = 0; i < 16; ++i) {
            pal[i * 4] = char(qBlue(Palette16[i]));
            pal[i * 4 + 1] = char(qGreen(Palette16[i]));
            pal[i * 4 + 2] = char(qRed(Palette16[i]));
        }
        // An indexed picture maps its colour table once; any other is mapped pixel by pixel
        // with the last colour remembered (text bitmaps hold two colours).
        if (image.format() == QImage::Format_Indexed8) {
            const QVector<QRgb> table = image.colorTable();
            // 256 entries cover every value a source byte can have; an index past the picture's
            // own colour table maps to 0, black.
            QVector<quint8> map(256, 0);
            for (int i = 0; i < table.size() && i < 256; ++i)
                map[i] = quint8(nearestPaletteIndex(table.at(i)));
            for (int y = 0; y < height; ++y) {
                const uchar* src = image.constScanLine(y);
                // Source row y lands at height - 1 - y, so in a picture 16 high the top row is
                // stored last.
                auto* row = reinterpret_cast<uchar*>(pixels + qint64(height - 1 - y) * stride);
                // Two pixels share a byte, the left one in the high half: x = 4 and x = 5 both go
                // to row[2], high half first.
                for (int x = 0; x < width; ++x)
                    row[x / 2] |= (x % 2 == 0) ? uchar(map[src[x]] << 4) : uchar(map[src[x]]);
            }
        } else {
            const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
            // This colour and index must match, black being entry 0, because leading black pixels
            // use the index without a search.
            QRgb last = 0xFF000000;
            int lastIndex = 0;
            for (int y = 0; y < height; ++y) {
                const auto* src = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
                auto* row = reinterpret_cast<uchar*>(pixels + qint64(height - 1 - y) * stride);
                for (int x = 0; x < width; ++x) {
                    // The top byte of an RGB32 pixel carries no colour; setting it keeps it from
                    // making equal colours look different.
                    const QRgb c = src[x] | 0xFF000000;
                    if (c != last) {
                        last = c;
                        lastIndex = nearestPaletteIndex(c);
                    }
                    row[x / 2] |= (x % 2 == 0) ? uchar(lastIndex << 4) : uchar(lastIndex);
                }
            }
        }
    } else {
        const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < height; ++y) {
            const auto* src = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
            char* row = pixels + qint64(height - 1 - y) * stride;
            for (qsizetype x = 0; x < width; ++x) {
                row[x * 3] = char(qBlue(src[x]));
                row[x * 3 + 1] = char(qGreen(src[x]));
                row[x * 3 + 2] = char(qRed(src[x]));
            }
        }
    }
    return out;
}

QImage decodeBmp(const QByteArray& bytes, QString* error)
{
    // Gives the null picture that signals refusal; the error text is touched only here, so a
    // success leaves the caller's string as it was.
    auto fail = [error](const char* reason) {
        if (error)
            *error = QString::fromUtf8(reason);
        return QImage();
    };
    const qint64 size = bytes.size();
    const char* d = bytes.constData();
    // These 54 bytes cover every fixed header field read below, so those reads need no further
    // bounds checks.
    if (size < FileHeaderSize + InfoHeaderSize)
        return fail("file too short for a bitmap header");
    if (d[0] != 'B' || d[1] != 'M')
        return fail("not a bitmap (no \"BM\" signature)");
    const quint32 offset = get32(d + 10);
    const char* info = d + FileHeaderSize;
    const quint32 infoSize = get32(info);
    // The sum is made in 64 bits: in 32 bits a header size of 0xFFFFFFFF plus 14 would wrap to 13
    // and pass. Longer headers are taken, as their first 40 bytes have the same layout.
    if (infoSize < InfoHeaderSize || FileHeaderSize + qint64(infoSize) > size)
        return fail("unsupported bitmap header");
    const qint32 width = qint32(get32(info + 4));
    const qint32 rawHeight = qint32(get32(info + 8));
    const quint16 planes = get16(info + 12);
    const quint16 bits = get16(info + 14);
    const quint32 compression = get32(info + 16);
    quint32 colours = get32(info + 32);
    if (planes != 1)
        return fail("bitmap with more than one plane");
    if (compression != 0)
        return fail("compressed bitmaps are not supported");
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        return fail("unsupported number of bits per pixel");
    // INT_MIN has no positive counterpart in an int, so it must be refused before the height is
    // negated.
    if (rawHeight == INT_MIN)
        return fail("bitmap size out of range");
    const bool topDown = rawHeight < 0;
    const int height = topDown ? -rawHeight : rawHeight;
    if (width <= 0 || height <= 0)
        return fail("bitmap size out of range");
    if (width > MaxBitmapWidth || height > MaxBitmapHeight)
        return fail("bitmap larger than any picture of the program");

    QVector<QRgb> palette;
    if (bits <= 8) {
        const quint32 maxColours = 1u << bits;
        // A count of 0 means the full table, and a count too large is cut to it: 4-bit pixels then
        // get 16 colours.
        if (colours == 0 || colours > maxColours)
            colours = maxColours;
        const qint64 paletteStart = FileHeaderSize + qint64(infoSize);
        if (paletteStart + qint64(colours) * 4 > size)
            return fail("bitmap palette cut short");
        for (quint32 i = 0; i < colours; ++i) {
            const char* p = d + paletteStart + qint64(i) * 4;
            palette.append(qRgb(uchar(p[2]), uchar(p[1]), uchar(p[0])));
        }
    }
    const qint64 stride = ((qint64(width) * bits + 31) / 32) * 4;
    // Together with the limits on the sides, this keeps every row pointer in the loop below inside
    // the bytes; it must stay ahead of that loop.
    if (offset < quint32(FileHeaderSize + InfoHeaderSize) || qint64(offset) + stride * height > size)
        return fail("bitmap pixel data cut short");
    if (const char* fault = sizeFault(size, get32(d + 2), qint64(offset) + stride * height))
        return fail(fault);

    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uchar*>(d + offset + stride * (topDown ? y : height - 1 - y));
        auto* dst = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            if (bits >= 24) {
                // The step is 3 or 4 bytes; the fourth byte of a 32-bit pixel is ignored.
                const uchar* p = row + qsizetype(x) * (bits / 8);
                dst[x] = qRgb(p[2], p[1], p[0]);
                continue;
            }
            // Packed pixels run from the high bits down: at 1 bit, x = 10 is in row[1], shifted
            // right by 5; at 4 bits, even x is the high half.
            int index;
            if (bits == 8)
                index = row[x];
            else if (bits == 4)
                index = (x % 2 == 0) ? row[x / 2] >> 4 : row[x / 2] & 0x0F;
            else
                index = (row[x / 8] >> (7 - x % 8)) & 1;
            // An index past the palette shows black, as most readers do.
            dst[x] = index < palette.size() ? palette.at(index) : qRgb(0, 0, 0);
        }
    }
    return image;
}

namespace {
// Builds a little-endian number from its last byte down, so 28 00 00 00 gives 40. It does no
// bounds check: the caller must know that at + bytes lies within the array.
quint32 headerValue(const QByteArray& b, int at, int bytes)
{
    quint32 v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | quint8(b[at + i]);
    return v;
}

} // namespace

// Whether the bytes are a whole Windows bitmap file: its headers sound and its pixels all there.
// Checked from the headers alone, so that hundreds of pictures cost next to nothing.
bool isBitmapFile(const QByteArray& b)
{
    // 26 is the 14-byte file header plus the shortest info header taken, 12 bytes; longer ones are
    // checked again before their fields are read.
    if (b.size() < 26 || !b.startsWith("BM"))
        return false;
    const qint64 offBits = headerValue(b, 10, 4);
    const quint32 dib = headerValue(b, 14, 4);
    qint64 width, height;
    int planes, bpp;
    quint32 compression = 0;
    // The 12-byte header has unsigned 16-bit sides and no compression field, so compression stays
    // 0.
    if (dib == 12) {
        width = headerValue(b, 18, 2);
        height = headerValue(b, 20, 2);
        planes = int(headerValue(b, 22, 2));
        bpp = int(headerValue(b, 24, 2));
    } else if (dib == 40 || dib == 52 || dib == 56 || dib == 64 || dib == 108 || dib == 124) {
        if (b.size() < 14 + 40)
            return false;
        // The cast restores the sign: a negative width is refused below, while a negative height
        // means top-down rows.
        width = qint32(headerValue(b, 18, 4));
        height = qint32(headerValue(b, 22, 4));
        planes = int(headerValue(b, 26, 2));
        bpp = int(headerValue(b, 28, 2));
        compression = headerValue(b, 30, 4);
    } else {
        return false;
    }
    // In 64 bits even the lowest 32-bit height has an absolute value, which the height limit then
    // refuses.
    height = qAbs(height);
    if (width <= 0 || height == 0 || width > MaxBitmapWidth || height > MaxBitmapHeight || planes != 1
        || offBits < 14 + dib || offBits >= b.size())
        return false;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        return false;
    const qint64 declared = headerValue(b, 2, 4);
    // No pixel end can be worked out from the sides here, so the start of the pixels stands in for
    // it and the overall file limit caps the length.
    if (compression == 1 || compression == 2) // run-length coded: its length is its own
        return !sizeFault(b.size(), declared, offBits) && b.size() <= maxBitmapFileSize();
    if (compression != 0 && compression != 3)
        return false;
    const qint64 stride = (width * bpp + 31) / 32 * 4;
    return offBits + stride * height <= b.size() && !sizeFault(b.size(), declared, offBits + stride * height);
}

QByteArray readBitmapFileBytes(const QString& fileName, QString* error)
{
    const auto fail = [&](const QString& reason) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(fileName, reason);
        return QByteArray();
    };
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString());
    // Judged by its size before a byte is read: a larger file is no picture of the program.
    if (file.size() > maxBitmapFileSize() + BitmapTrailingSlack)
        return fail(QStringLiteral("the file (%1 bytes) is larger than any picture of the program").arg(file.size()));
    // The cap bounds the memory used even if the file grows after its size was checked.
    QByteArray bytes = file.read(maxBitmapFileSize() + BitmapTrailingSlack + 1);
    // A failed read and an empty file both give an empty array; only the error state tells them
    // apart.
    if (file.error() != QFileDevice::NoError)
        return fail(file.errorString());
    return bytes;
}

QImage readBmpFile(const QString& fileName, QString* error)
{
    QString reason;
    const QByteArray bytes = readBitmapFileBytes(fileName, &reason);
    // Tests the reason, not the bytes: an empty file reads without a reason and is then refused by
    // decodeBmp as too short.
    if (!reason.isEmpty()) {
        if (error)
            *error = reason;
        return {};
    }
    // The decoder's reasons do not name the file, so the name is added here; those of the read
    // already carry it.
    QImage image = decodeBmp(bytes, &reason);
    if (image.isNull() && error)
        *error = QStringLiteral("%1: %2").arg(fileName, reason);
    return image;
}
