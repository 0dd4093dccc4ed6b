#pragma once
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <vector>

// Lookup of the two-line text glyphs and the dot grids that the two-line renderer paints.

// The 63 characters the two-line glyph sets know: the 62 glyphs, then " " (index 62).
const QStringList& GlyphCharacters();

// Position (0..highestIndex) of the first entry of list equal to character, or -1.
int FindGlyphIndex(const QString& character, const QStringList& list, int highestIndex);

// A two-line dot grid, all dark when made: 0 dark, 255 lit. 48 x 16 for the models 16 dots
// high, 72 x 24 for QX1 to QX4; each drawing of a text makes its own.
class TextGrid
{
public:
    TextGrid(int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }
    qint32 at(int row, int column) const { return m_cells[std::size_t(row) * m_width + column]; }
    // A cell outside the grid is left alone.
    void set(int row, int column, qint32 value);

private:
    int m_width;
    int m_height;
    std::vector<qint32> m_cells;
};

// grid[row][column] := cell (glyphRow, glyphColumn) of the character's glyph in the set the
// model uses. Blanks and characters outside the font write nothing; neither does a cell
// outside the grid or the glyph.
void DrawLedGlyph(TextGrid& grid, int row, int column, int glyphRow, const QString& modelCode, const QString& character,
    int glyphColumn);
