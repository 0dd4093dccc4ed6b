#pragma once
#include <QByteArray>
#include <QImage>
#include <QString>

// Windows bitmap files (BITMAPINFOHEADER, uncompressed, bottom-up rows) for the text bitmaps
// of the display models. Written by hand because Qt has no 4-bit BMP writer.

enum class BmpFormat {
    Palette4, // 4 bits per pixel with the 16 standard colours; every pixel maps to the nearest
    Rgb24, // 24 bits per pixel, as a screen-format bitmap is saved
};

// The whole file for the picture. A null picture gives an empty array.
QByteArray encodeBmp(const QImage& image, BmpFormat format);

// Reads an uncompressed BMP of 1, 4, 8, 24 or 32 bits per pixel (bottom-up or top-down) into an
// RGB32 picture. Anything else, a truncated file or a header that does not add up gives a null
// picture and, when error is given, the reason.
QImage decodeBmp(const QByteArray& bytes, QString* error = nullptr);

// Whether the bytes are a whole Windows bitmap file: its headers sound and its pixels all there
// (run-length coded pixels are taken at their word). Checked from the headers alone, so that
// hundreds of pictures cost next to nothing; the program tables store only such files.
bool isBitmapFile(const QByteArray& bytes);

// The 16 colours of the 4-bit palette in index order (black .. white; red is index 9).
const QRgb* bmpPalette16();
