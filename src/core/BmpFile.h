#pragma once
#include <QByteArray>
#include <QImage>
#include <QString>

// Windows bitmap files (BITMAPINFOHEADER, uncompressed, bottom-up rows) for the text bitmaps
// of the display models. Written by hand because Qt has no 4-bit BMP writer.

// The largest picture the readers take: wider and higher than the text bitmap of any cross
// model (at most 1128 x 24 dots) and the program's own pictures, with a margin. Anything larger
// is refused from its header, before a picture is made.
constexpr int MaxBitmapWidth = 2048;
constexpr int MaxBitmapHeight = 64;
// The largest file a picture within those sides can be (32 bits per pixel, the largest header
// and palette), and how far a file may run past the end its header gives.
qint64 maxBitmapFileSize();
constexpr int BitmapTrailingSlack = 1024;

enum class BmpFormat {
    Palette4, // 4 bits per pixel with the 16 standard colours; every pixel maps to the nearest
    Rgb24, // 24 bits per pixel, as a screen-format bitmap is saved
};

// The whole file for the picture. A null picture gives an empty array.
QByteArray encodeBmp(const QImage& image, BmpFormat format);

// Reads an uncompressed BMP of 1, 4, 8, 24 or 32 bits per pixel (bottom-up or top-down) into an
// RGB32 picture. Anything else, sides beyond the largest picture, a truncated file, a file whose
// size is not the one its header gives, or a header that does not add up gives a null picture
// and, when error is given, the reason.
QImage decodeBmp(const QByteArray& bytes, QString* error = nullptr);

// The bytes of a bitmap file, read only when the file is no larger than the largest picture
// can be; otherwise (or when it cannot be read) empty, with the reason naming the file.
QByteArray readBitmapFileBytes(const QString& fileName, QString* error = nullptr);
// A bitmap file decoded (readBitmapFileBytes, then decodeBmp); a refusal names the file.
QImage readBmpFile(const QString& fileName, QString* error = nullptr);

// Whether the bytes are a whole Windows bitmap file: its headers sound, its sides within the
// largest picture, its size the one its header gives and its pixels all there (run-length
// coded pixels are taken at their word). Checked from the headers alone, so that
// hundreds of pictures cost next to nothing; the program tables store only such files.
bool isBitmapFile(const QByteArray& bytes);

// The 16 colours of the 4-bit palette in index order (black .. white; red is index 9).
const QRgb* bmpPalette16();
