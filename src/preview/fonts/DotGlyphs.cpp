#include "preview/fonts/DotGlyphs.h"

#include "preview/fonts/DotFonts.h"

qint32 TextGrid48[16][48] = {};
qint32 TextGrid72[24][72] = {};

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

void DrawLedGlyph(
    int row, int column, int glyphRow, const QString& modelCode, const QString& character, int glyphColumn)
{
    const bool tall = QStringLiteral("QX1QX2QX3QX4").contains(modelCode) && !modelCode.isEmpty();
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
    const qint32 value = glyph[glyphRow * width + glyphColumn];
    if (tall) {
        if (row >= 0 && row < 24 && column >= 0 && column < 72)
            TextGrid72[row][column] = value;
    } else if (row >= 0 && row < 16 && column >= 0 && column < 48) {
        TextGrid48[row][column] = value;
    }
}
