/*
 * Looks up the dot glyph of a character and copies it into a TextGrid, one dot per DrawLedGlyph
 * call, so the caller loops over the rows and columns of a cell. GlyphCharacters and the glyph
 * tables share one order, which makes a position in the list the index into a table.
 */
#include "preview/fonts/DotGlyphs.h"

#include "preview/fonts/DotFonts.h"

TextGrid::TextGrid(int width, int height)
    : m_width(qMax(width, 0))
    , m_height(qMax(height, 0))
    , m_cells(std::size_t(m_width) * m_height, 0)
{
}

// Cells are stored row by row: in a grid 48 wide, row 2 and column 5 is cell 101.
void TextGrid::set(int row, int column, qint32 value)
{
    if (row >= 0 && row < m_height && column >= 0 && column < m_width)
        m_cells[std::size_t(row) * m_width + column] = value;
}

// The order must stay that of the tables: "a" is 26, "0" is 52. The list is built once, on first
// use.
const QStringList& GlyphCharacters()
{
    static const QStringList list = [] {
        QStringList l;
        for (char c = 'A'; c <= 'Z'; ++c)
            l << QString(QLatin1Char(c));
        for (char c = 'a'; c <= 'z'; ++c)
            l << QString(QLatin1Char(c));
        for (char c = '0'; c <= '9'; ++c)
            l << QString(QLatin1Char(c));
        l << QStringLiteral(" ");
        return l;
    }();
    return list;
}

int FindGlyphIndex(const QString& character, const QStringList& list, int highestIndex)
{
    const int last = qMin(highestIndex, int(list.size()) - 1);
    for (int i = 0; i <= last; ++i) {
        if (list.at(i) == character)
            return i;
    }
    return -1;
}

void DrawLedGlyph(TextGrid& grid, int row, int column, int glyphRow, const QString& modelCode, const QString& character,
    int glyphColumn)
{
    // A blank is found at 62, which the check against DotGlyphCount then rejects before any table
    // is read.
    const int index = FindGlyphIndex(character, GlyphCharacters(), 62);
    if (index < 0 || index >= DotGlyphCount)
        return; // blank or a character the font lacks: the cell stays as the caller cleared it

    const qint32* glyph;
    int width;
    int height;
    if (modelCode == QLatin1String("QX1")) {
        glyph = Glyph8x8SetA[index];
        width = height = 8;
    } else if (modelCode == QLatin1String("QX3") || modelCode == QLatin1String("QX4")) {
        glyph = Glyph8x8SetB[index];
        width = height = 8;
    } else {
        glyph = Font5x7Glyphs[index];
        width = 5;
        height = 7;
    }
    if (glyphRow < 0 || glyphRow >= height || glyphColumn < 0 || glyphColumn >= width)
        return;
    grid.set(row, column, glyph[glyphRow * width + glyphColumn]);
}
