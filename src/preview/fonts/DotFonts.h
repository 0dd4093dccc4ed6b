#pragma once
#include <QtGlobal>

// The program's own dot fonts. All of them are constant tables looked up by index.
//
// Two-line text glyphs (cells 0 dark, 255 lit, row by row from the top, each row left to
// right), 62 glyphs in the order "A".."Z", "a".."z", "0".."9".
constexpr int DotGlyphCount = 62;
extern const qint32 Font5x7Glyphs[DotGlyphCount][35]; // 5 x 7, every model but QX1, QX3, QX4
extern const qint32 Glyph8x8SetA[DotGlyphCount][64]; // 8 x 8 thin, QX1
extern const qint32 Glyph8x8SetB[DotGlyphCount][64]; // 8 x 8 bold, QX3 and QX4

// Clock and temperature preview fonts (bit 7 is the leftmost dot).
// Font8x8 / Font8x16: characters 0x20..0x7E, one byte per row, 1 = lit.
extern const quint8 Font8x8[95 * 8];
extern const quint8 Font8x16[95 * 16];
// Font16x16: "/" .. ":" (slanted digits and the colon); 32 bytes a glyph, bytes 0-15 the
// left 8 columns of rows 0-15, bytes 16-31 the right 8 columns; 0 = lit.
extern const quint8 Font16x16[12 * 32];
// Degree-C signs, 16-byte column bands left to right as in Font16x16, but 1 = lit.
extern const quint8 DegreeCSmall[32]; // 16 x 16, beside Font8x8 digits
extern const quint8 DegreeCMedium[32]; // 16 x 16, beside Font8x16 digits
extern const quint8 DegreeCLarge[48]; // 24 x 16, beside Font16x16 digits
