/*
 * Checks how text becomes red and black display bitmaps, along two paths. Two-line text is
 * compared dot by dot with pictures built here from the glyph tables. Text drawn with a font is
 * checked in steps: font size, vertical position, width in blocks, width limit, and then
 * properties of the painted bitmap.
 */
#include "core/DisplayModels.h"
#include "preview/TextBitmaps.h"
#include "preview/fonts/DotFonts.h"

#include <QFontInfo>
#include <QFontMetrics>

#include <gtest/gtest.h>

namespace {

const QRgb Red = qRgb(255, 0, 0);
const QRgb Black = qRgb(0, 0, 0);

// The glyph tables hold capitals at 0-25, small letters at 26-51 and digits from 52: 'c' gives 28
// and '7' gives 59. Other characters have no place here, so callers must pass nothing but letters
// or digits.
int glyphIndex(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return 26 + c - 'a';
    return 52 + c - '0';
}

// Places glyph columns 0..columns-1 of a glyph (width glyphWidth) at left/top.
void placeGlyph(QImage& img, const qint32* glyph, int glyphWidth, int glyphRows, int columns, int left, int top)
{
    // The row stride stays glyphWidth even when fewer columns are copied. Dots that are not 255
    // leave the picture as it is, so the caller starts from a blank one.
    for (int r = 0; r < glyphRows; ++r)
        for (int c = 0; c < columns; ++c)
            if (glyph[r * glyphWidth + c] == 255)
                img.setPixel(left + c, top + r, Red);
}

QImage blank(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Black);
    return img;
}

} // namespace

// "AB" / "CDEFGHIJ": line 1 gets three blanks in front, line 2 fills its grid; every dot
// outside the cells stays dark.
TEST(TwoLineText, LayoutsOfTheGrids)
{
    const QString text = QStringLiteral("AB\r\nCDEFGHIJ");
    const char* line2 = "CDEFGHIJ";

    QImage zn0 = blank(48, 16);
    // Cells are 6 columns wide, 5 for the glyph and 1 dark, so eight of them fill 48. Three blanks
    // put A at 3 * 6 = 18 and B at 4 * 6 = 24.
    placeGlyph(zn0, Font5x7Glyphs[glyphIndex('A')], 5, 7, 5, 18, 0);
    placeGlyph(zn0, Font5x7Glyphs[glyphIndex('B')], 5, 7, 5, 24, 0);
    for (int p = 0; p < 8; ++p)
        placeGlyph(zn0, Font5x7Glyphs[glyphIndex(line2[p])], 5, 7, 5, 6 * p, 8);
    for (const char* model : { "ZN0", "ZN1", "MK0", "MK1", "WJ0", "VR0" })
        EXPECT_EQ(paintTwoLineText(text, QString::fromUtf8(model)), zn0) << model;

    QImage qx3 = blank(72, 24);
    placeGlyph(qx3, Glyph8x8SetB[glyphIndex('A')], 8, 8, 8, 27, 2);
    placeGlyph(qx3, Glyph8x8SetB[glyphIndex('B')], 8, 8, 8, 36, 2);
    for (int p = 0; p < 8; ++p)
        placeGlyph(qx3, Glyph8x8SetB[glyphIndex(line2[p])], 8, 8, 8, 9 * p, 14);
    EXPECT_EQ(paintTwoLineText(text, QStringLiteral("QX3")), qx3);

    // QX2: the 5 x 7 glyphs in the 72-column grid from column 6, rows 5 and 12.
    QImage qx2 = blank(72, 24);
    placeGlyph(qx2, Font5x7Glyphs[glyphIndex('A')], 5, 7, 5, 6 + 18, 5);
    placeGlyph(qx2, Font5x7Glyphs[glyphIndex('B')], 5, 7, 5, 6 + 24, 5);
    for (int p = 0; p < 8; ++p)
        placeGlyph(qx2, Font5x7Glyphs[glyphIndex(line2[p])], 5, 7, 5, 6 + 6 * p, 12);
    EXPECT_EQ(paintTwoLineText(text, QStringLiteral("QX2")), qx2);

    // QX1: thin glyphs, columns 0-6 only, no gap, from column 2; QX4 bold, no gap, from column 4.
    QImage qx1 = blank(72, 24);
    QImage qx4 = blank(72, 24);
    for (int p = 0; p < 8; ++p) {
        // Copying 7 of the 8 columns matches the pitch of 7. An eighth column could add dots to
        // the first column of the next cell, since placing a glyph does not erase. The last cell
        // starts at 2 + 49 = 51.
        placeGlyph(qx1, Glyph8x8SetA[glyphIndex(line2[p])], 8, 8, 7, 2 + 7 * p, 13);
        placeGlyph(qx4, Glyph8x8SetB[glyphIndex(line2[p])], 8, 8, 8, 4 + 8 * p, 12);
    }
    placeGlyph(qx1, Glyph8x8SetA[glyphIndex('A')], 8, 8, 7, 2 + 21, 3);
    placeGlyph(qx1, Glyph8x8SetA[glyphIndex('B')], 8, 8, 7, 2 + 28, 3);
    placeGlyph(qx4, Glyph8x8SetB[glyphIndex('A')], 8, 8, 8, 4 + 24, 3);
    placeGlyph(qx4, Glyph8x8SetB[glyphIndex('B')], 8, 8, 8, 4 + 32, 3);
    EXPECT_EQ(paintTwoLineText(text, QStringLiteral("QX1")), qx1);
    EXPECT_EQ(paintTwoLineText(text, QStringLiteral("QX4")), qx4);
}

TEST(TwoLineText, CentringBlanksAndDarkCharacters)
{
    // The index is the length of the line. The blanks are (9 - length) / 2 in whole numbers, so an
    // odd remainder puts the extra blank in front: 3 characters leave 5 cells, of which 3 go
    // before the text. A ninth character gives 0 and the line comes back uncut.
    const int blanks[] = { 4, 4, 3, 3, 2, 2, 1, 1, 0, 0 };
    for (int length = 0; length <= 9; ++length) {
        const QString line(length, QLatin1Char('x'));
        EXPECT_EQ(centredLine(line), QString(blanks[length], QLatin1Char(' ')) + line) << length;
    }

    // An empty editor, blanks and characters outside the font give black bitmaps.
    for (const DisplayModel& m : DisplayModels) {
        const QString code = QLatin1String(m.code);
        const QImage empty = paintTwoLineText(QString(), code);
        EXPECT_EQ(empty, blank(m.height == 24 ? 72 : 48, m.height)) << m.code;
        EXPECT_EQ(paintTwoLineText(QStringLiteral("é,-  .\r\n!?"), code), empty) << m.code;
    }

    // Only the first two lines are drawn; "\n" ends a line as "\r\n" does.
    EXPECT_EQ(paintTwoLineText(QStringLiteral("AB\nCD\r\nEF"), QStringLiteral("ZN0")),
        paintTwoLineText(QStringLiteral("AB\r\nCD"), QStringLiteral("ZN0")));
}

TEST(FontText, SizeTable)
{
    // The same fontsize maps to different points per model: 12 is 16 points on QX1 and 10 on VR0.
    // The last three rows, with other sizes or an unknown model, give 0, which textBitmapFont
    // takes as its default size.
    struct Case {
        const char* model;
        int fontsize, points;
    } cases[] = {
        { "QX1", 12, 16 },
        { "VR0", 12, 10 },
        { "ZN0", 9, 10 },
        { "WJ0", 16, 16 },
        { "MK1", 17, 11 },
        { "QX2", 16, 14 },
        { "QX3", 17, 24 },
        { "QX4", 9, 10 },
        { "ZN1", 16, 12 },
        { "MK0", 12, 12 },
        { "ZN0", 10, 0 },
        { "QX1", 0, 0 },
        { "XX9", 12, 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(textFontPoints(QString::fromUtf8(c.model), c.fontsize), c.points) << c.model << " " << c.fontsize;

    // Points are taken at 96 dots per inch; size 0 is the default 8 points.
    EXPECT_EQ(textBitmapFont(12, {}).pixelSize(), 16);
    // 10 points are 10 * 96 / 72 = 13.33 pixels and the default 8 are 10.67, so these two lines
    // also pin the rounding to the nearest pixel.
    EXPECT_EQ(textBitmapFont(10, {}).pixelSize(), 13);
    EXPECT_EQ(textBitmapFont(0, {}).pixelSize(), 11);
    // "Arial" resolves to a font with Arial's metrics.
    EXPECT_EQ(QFontInfo(textBitmapFont(12, {})).family(), QStringLiteral("Liberation Sans"));
}

TEST(FontText, VerticalRuleAndWidths)
{
    // The top is (height - textHeight) / 2, and the models differ in how they round half a row.
    // For 16 and 19 that is -1.5: ZN0 takes -2 and ZN1 takes -1. A negative top puts the first
    // text rows above the bitmap.
    struct Top {
        const char* model;
        int height, textHeight, top;
    } tops[] = {
        { "ZN0", 16, 19, -2 },
        { "ZN1", 16, 19, -1 },
        { "ZN0", 16, 13, 2 },
        { "VR0", 16, 13, 1 },
        { "MK1", 16, 20, -2 },
        { "QX1", 24, 19, 2 },
        { "QX2", 24, 19, 3 },
        { "QX3", 24, 24, 0 },
        { "MK0", 16, 17, -1 },
        { "MK1", 16, 17, 0 },
    };
    for (const Top& t : tops)
        EXPECT_EQ(textTop(QString::fromUtf8(t.model), t.height, t.textHeight), t.top) << t.model << " " << t.textHeight;

    // The width is (text / block + 1) * block in whole numbers, so a text that exactly fills its
    // blocks gets one more: 95 gives 96, but 96 gives 144.
    struct Width {
        int text, block, width;
    } widths[] = { { 96, 48, 144 }, { 95, 48, 96 }, { 0, 48, 48 }, { 47, 48, 48 }, { 48, 48, 96 }, { 72, 72, 144 },
        { 719, 72, 720 } };
    for (const Width& w : widths)
        EXPECT_EQ(textBitmapWidth(w.text, w.block), w.width) << w.text;

    EXPECT_EQ(textWidthLimit(true, false), 720);
    EXPECT_EQ(textWidthLimit(false, true), 720);
    EXPECT_EQ(textWidthLimit(false, false), 1080);
    // Whether the box text itself is cut depends on limit and model together: 720 cuts it for ZN0
    // but not for QX1, 1080 for QX3 but not for VR0.
    EXPECT_TRUE(widthLimitCutsEditor(720, QStringLiteral("ZN0")));
    EXPECT_FALSE(widthLimitCutsEditor(720, QStringLiteral("QX1")));
    EXPECT_TRUE(widthLimitCutsEditor(1080, QStringLiteral("QX3")));
    EXPECT_FALSE(widthLimitCutsEditor(1080, QStringLiteral("VR0")));
}

// Every pixel is black or red, the bitmap is a whole number of blocks wider than the text,
// and the text stands from column 0 within its rows.
TEST(FontText, BitmapsAreClearDotsInWholeBlocks)
{
    const QString text = QStringLiteral("Pharmacie ouverte 24h/24 çà");
    for (const DisplayModel& m : DisplayModels) {
        const QString code = QLatin1String(m.code);
        for (bool outline : { false, true }) {
            const QFont font = textBitmapFont(textFontPoints(code, 12), {});
            const QImage bmp = paintFontText(text, font, code, outline);
            const int textWidth = QFontMetrics(font).horizontalAdvance(text);
            EXPECT_EQ(bmp.height(), m.height);
            EXPECT_EQ(bmp.width() % m.block, 0);
            EXPECT_GT(bmp.width(), textWidth);
            EXPECT_LE(bmp.width(), textWidth + m.block);
            ASSERT_EQ(bmp.format(), QImage::Format_Indexed8);
            // firstColumn starts one past the last column, so a bitmap with no red dot cannot pass
            // the check on the left edge.
            int lit = 0, firstColumn = bmp.width();
            for (int y = 0; y < bmp.height(); ++y)
                for (int x = 0; x < bmp.width(); ++x) {
                    const QRgb c = bmp.pixel(x, y);
                    ASSERT_TRUE(c == Red || c == Black) << m.code;
                    if (c == Red) {
                        ++lit;
                        firstColumn = qMin(firstColumn, x);
                    }
                }
            EXPECT_GT(lit, 50) << m.code;
            EXPECT_LE(firstColumn, 3) << m.code;
        }
    }
}

// The outline is the stroked contour: the inside of a broad bold stroke stays dark.
TEST(FontText, OutlineLeavesTheInsideOfStrokesDark)
{
    const QFont font = textBitmapFont(24, { true, false, false });
    const QImage filled = paintFontText(QStringLiteral("I"), font, QStringLiteral("QX3"), false);
    const QImage outline = paintFontText(QStringLiteral("I"), font, QStringLiteral("QX3"), true);
    int inside = 0;
    for (int y = 1; y < filled.height() - 1; ++y)
        for (int x = 1; x < filled.width() - 1; ++x) {
            auto lit = [&](const QImage& i, int px, int py) { return i.pixelIndex(px, py) == 1; };
            // A dot counts as deep when its upper and lower neighbours and two dots on either side
            // are lit, so a contour drawn along the stroke's edge should not reach it.
            const bool deep = lit(filled, x - 1, y) && lit(filled, x + 1, y) && lit(filled, x, y - 1)
                && lit(filled, x, y + 1) && lit(filled, x - 2, y) && lit(filled, x + 2, y);
            if (deep) {
                ++inside;
                EXPECT_FALSE(lit(outline, x, y)) << x << "," << y;
            }
        }
    // Without this count the test would pass on a stroke too thin to have an inside.
    EXPECT_GT(inside, 5);
}

TEST(FontText, LongestPrefixBelowTheLimit)
{
    const QFont font = textBitmapFont(12, {});
    const QFontMetrics metrics(font);
    const QString text = QString(200, QLatin1Char('W'));
    const QString prefix = longestPrefixBelow(text, font, 720);
    EXPECT_LT(metrics.horizontalAdvance(prefix), 720);
    EXPECT_GE(metrics.horizontalAdvance(text.left(prefix.size() + 1)), 720);
    EXPECT_EQ(longestPrefixBelow(QStringLiteral("ab"), font, 720), QStringLiteral("ab"));
    EXPECT_EQ(longestPrefixBelow(QStringLiteral("ab"), font, 0), QString());
    // A character outside the 16-bit range is kept or dropped whole.
    const QString emoji
        = QString(40, QLatin1Char('W')) + QString::fromUtf8("\xF0\x9F\x98\x80") + QStringLiteral("WWWW");
    // Moving the limit a pixel at a time shifts the cut through the text. A cut between the two
    // UTF-16 units of the emoji would leave a prefix that ends in a high surrogate.
    for (int limit = 400; limit < 900; ++limit) {
        const QString p = longestPrefixBelow(emoji, font, limit);
        ASSERT_TRUE(p.isEmpty() || !p.back().isHighSurrogate()) << limit;
    }
}
