#pragma once
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Lookup of the two-line text glyphs and the dot grids that the two-line renderer paints.

// The 63 characters the two-line glyph sets know: the 62 glyphs, then " " (index 62).
const QStringList& GlyphCharacters();

// Position (0..highestIndex) of the first entry of list equal to character, or -1.
int FindGlyphIndex(const QString& character, const QStringList& list, int highestIndex);

// Two-line dot grids: 0 dark, 255 lit, [row][column].
extern qint32 TextGrid48[16][48]; // models 16 dots high
extern qint32 TextGrid72[24][72]; // QX1 to QX4

// grid[row][column] := cell (glyphRow, glyphColumn) of the character's glyph in the set the
// model uses. Blanks and characters outside the font write nothing; neither does a cell
// outside the grid or the glyph.
void DrawLedGlyph(
    int row, int column, int glyphRow, const QString& modelCode, const QString& character, int glyphColumn);
