#include "preview/fonts/DotFonts.h"
#include "preview/fonts/DotGlyphs.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<qint32> gridRow(const TextGrid& grid, int row, int from, int count)
{
    std::vector<qint32> cells;
    for (int c = from; c < from + count; ++c)
        cells.push_back(grid.at(row, c));
    return cells;
}

void drawCell(TextGrid& grid, int top, int left, const QString& model, const QString& ch, int rows, int columns)
{
    for (int g = 0; g < rows; ++g)
        for (int k = 0; k < columns; ++k)
            DrawLedGlyph(grid, top + g, left + k, g, model, ch, k);
}

TEST(DotGlyphs, LetterAForZN0AndQX1)
{
    TextGrid grid48(48, 16);
    drawCell(grid48, 0, 0, "ZN0", "A", 7, 5);
    EXPECT_EQ(gridRow(grid48, 0, 0, 5), (std::vector<qint32> { 0, 255, 255, 255, 0 }));

    TextGrid grid72(72, 24);
    drawCell(grid72, 0, 0, "QX1", "A", 8, 8);
    EXPECT_EQ(gridRow(grid72, 0, 0, 8), std::vector<qint32>(8, 0));
    EXPECT_EQ(gridRow(grid72, 1, 0, 8), (std::vector<qint32> { 0, 0, 255, 255, 255, 0, 0, 0 }));
}

TEST(DotGlyphs, GlyphSetOfTheModelAndCharactersOutsideTheFont)
{
    // QX2 draws 5x7 glyphs, into the tall grid its layout gives it.
    TextGrid grid72(72, 24);
    drawCell(grid72, 0, 0, "QX2", "H", 7, 5);
    EXPECT_EQ(gridRow(grid72, 0, 0, 6), (std::vector<qint32> { 255, 0, 0, 0, 255, 0 }));

    // Blank, punctuation and accented letters write nothing: the cleared cells stay dark,
    // and a cell set before stays as it was.
    TextGrid grid48(48, 16);
    grid48.set(3, 12, 255);
    for (const QString& ch : { QString(" "), QString(","), QString::fromUtf8("é"), QString() }) {
        drawCell(grid48, 0, 10, "ZN0", ch, 7, 5);
        drawCell(grid72, 0, 10, "QX3", ch, 8, 8);
    }
    for (int r = 0; r < 7; ++r)
        for (int c = 10; c < 15; ++c)
            EXPECT_EQ(grid48.at(r, c), (r == 3 && c == 12) ? 255 : 0);
    for (int r = 0; r < 8; ++r)
        EXPECT_EQ(gridRow(grid72, r, 10, 8), std::vector<qint32>(8, 0));

    // Cells outside the grid or the glyph are ignored rather than written past the grid.
    DrawLedGlyph(grid48, 16, 0, 0, "ZN0", "A", 1);
    DrawLedGlyph(grid48, 0, 48, 0, "ZN0", "A", 1);
    DrawLedGlyph(grid48, -1, 0, 0, "ZN0", "A", 1);
    DrawLedGlyph(grid72, 24, 72, 0, "QX1", "A", 1);
    DrawLedGlyph(grid48, 0, 20, 7, "ZN0", "A", 1);
    EXPECT_EQ(grid48.at(0, 20), 0);
}

TEST(DotGlyphs, FindGlyphIndex)
{
    const QStringList& chars = GlyphCharacters();
    ASSERT_EQ(chars.size(), 63);
    EXPECT_EQ(FindGlyphIndex("A", chars, 62), 0);
    EXPECT_EQ(FindGlyphIndex("a", chars, 62), 26);
    EXPECT_EQ(FindGlyphIndex("9", chars, 62), 61);
    EXPECT_EQ(FindGlyphIndex(" ", chars, 62), 62);
    EXPECT_EQ(FindGlyphIndex(" ", chars, 61), -1); // beyond the highest index
    EXPECT_EQ(FindGlyphIndex("AB", chars, 62), -1);
    EXPECT_EQ(FindGlyphIndex("x", { "x", "x" }, 5), 0); // first match, a short list is safe
}

// Glyph design rules the two-line layouts rely on.
TEST(DotGlyphs, GlyphSetsKeepTheirDesignBoxes)
{
    for (int i = 0; i < DotGlyphCount; ++i) {
        const bool capitalOrDigit = i < 26 || i >= 52;
        int lit5 = 0;
        for (int cell = 0; cell < 35; ++cell)
            lit5 += Font5x7Glyphs[i][cell] == 255;
        EXPECT_GT(lit5, 0) << i;
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c) {
                const qint32 a = Glyph8x8SetA[i][r * 8 + c];
                const qint32 b = Glyph8x8SetB[i][r * 8 + c];
                ASSERT_TRUE(a == 0 || a == 255);
                ASSERT_TRUE(b == 0 || b == 255);
                if (capitalOrDigit && a) {
                    EXPECT_GE(r, 1) << i; // thin set: from row 1, within columns 1 to 5
                    EXPECT_TRUE(c >= 1 && c <= 5) << i;
                }
                if (b) { // bold set: six dots wide, seven for the round and diagonal capitals
                    const bool wide = QStringLiteral("MNOQVW0").contains(GlyphCharacters().at(i));
                    EXPECT_TRUE(c >= 1 && c <= (wide ? 7 : 6)) << i;
                }
            }
    }
}

// The bold set draws its strokes two dots thick: no capital or digit has a dot standing
// alone in its row (Q's tail, the diagonals of M, N, V, W and the slash of 0 excepted).
TEST(DotGlyphs, BoldSetHasTwoDotStrokes)
{
    for (int i = 0; i < DotGlyphCount; ++i) {
        if ((i >= 26 && i < 52) || QStringLiteral("QMNVW0").contains(GlyphCharacters().at(i)))
            continue;
        for (int r = 0; r < 8; ++r) {
            const qint32* row = Glyph8x8SetB[i] + r * 8;
            for (int c = 0; c < 8; ++c) {
                const bool alone = row[c] && (c == 0 || !row[c - 1]) && (c == 7 || !row[c + 1]);
                EXPECT_FALSE(alone) << GlyphCharacters().at(i).toStdString() << " row " << r << " column " << c;
            }
        }
    }
}

// Every letter and digit of the bold set is told apart at a glance: any two glyphs differ in
// at least three dots (M, N and W once read as H, 0 as O, and I as l).
TEST(DotGlyphs, NoTwoBoldGlyphsLookAlike)
{
    for (int a = 0; a < DotGlyphCount; ++a)
        for (int b = a + 1; b < DotGlyphCount; ++b) {
            int differ = 0;
            for (int cell = 0; cell < 64; ++cell)
                differ += Glyph8x8SetB[a][cell] != Glyph8x8SetB[b][cell];
            EXPECT_GE(differ, 3) << GlyphCharacters().at(a).toStdString() << " and "
                                 << GlyphCharacters().at(b).toStdString();
        }
}

// Bit order, band order and polarity of the byte fonts, read through shapes that a mirrored
// or band-swapped table would get wrong.
TEST(DotGlyphs, PreviewFontLayouts)
{
    // "L": the stem on the left in every row but the last, which is the foot.
    for (int r = 0; r < 6; ++r) {
        EXPECT_EQ(Font8x8[('L' - 32) * 8 + r] & 0xF0, Font8x8[('L' - 32) * 8 + r]) << r;
        EXPECT_NE(Font8x8[('L' - 32) * 8 + r], 0) << r;
        EXPECT_EQ(Font8x16[('L' - 32) * 16 + 2 * r], Font8x8[('L' - 32) * 8 + r]) << r;
    }
    // The slash of the 16-wide font climbs to the right: its top dots sit in the right band,
    // its bottom dots in the left band; a 0 bit is lit.
    auto lit16
        = [](int glyph, int r, int c) { return !((Font16x16[glyph * 32 + 16 * (c / 8) + r] >> (7 - c % 8)) & 1); };
    int topRight = 0, bottomLeft = 0;
    for (int c = 0; c < 16; ++c) {
        topRight += lit16(0, 2, c) && c >= 8;
        bottomLeft += lit16(0, 13, c) && c < 8;
        EXPECT_FALSE(lit16(0, 2, c) && c < 8);
    }
    EXPECT_GT(topRight, 0);
    EXPECT_GT(bottomLeft, 0);
    // The degree ring stands in the first band, up high; the C after it reaches the lower
    // half of the next band. 1 is lit.
    for (const quint8* sign : { DegreeCSmall, DegreeCMedium, DegreeCLarge }) {
        int upperLeft = 0, lowerLeft = 0, lowerNext = 0;
        for (int r = 0; r < 16; ++r) {
            (r < 8 ? upperLeft : lowerLeft) |= sign[r];
            if (r >= 8)
                lowerNext |= sign[16 + r];
        }
        EXPECT_NE(upperLeft, 0);
        EXPECT_EQ(lowerLeft, 0);
        EXPECT_NE(lowerNext, 0);
    }
}

// The byte fonts keep their polarity: Font16x16 stores lit dots as 0, the others as 1.
TEST(DotGlyphs, PreviewFontPolarity)
{
    for (int g = 0; g < 12; ++g) {
        int lit = 0;
        for (int b = 0; b < 32; ++b)
            for (int bit = 0; bit < 8; ++bit)
                lit += !((Font16x16[g * 32 + b] >> bit) & 1);
        EXPECT_GT(lit, 0) << g;
        EXPECT_LT(lit, 128) << g; // mostly dark, so 0 really is the lit value
    }
    // "0" in the 8x8 font has something lit, the space nothing.
    int zero = 0;
    int space = 0;
    for (int r = 0; r < 8; ++r) {
        zero += Font8x8[('0' - 32) * 8 + r] != 0;
        space += Font8x8[r] != 0;
    }
    EXPECT_GT(zero, 4);
    EXPECT_EQ(space, 0);
}

} // namespace
