#pragma once
#include <QFont>
#include <QImage>
#include <QString>
#include <QStringList>

// Drawing the text of a text item for one display model: the two-line dot text of the 5 x 7
// kind and the text in the Arial font. Widget-free; the pictures are what the model's
// `ModelTextBitmap` file holds (black background, lit dots red).

// --- two-line dot text --------------------------------------------------------------------

// Where the cells of the two lines lie in a model's grid.
struct TwoLineLayout {
    int gridWidth; // 48 or 72
    int gridHeight; // 16 or 24
    int cellWidth; // dots of a character drawn (glyph columns 0 .. cellWidth - 1)
    int gap; // dark columns between two cells
    int firstColumn; // column of the first cell
    int line1Row; // first row of line 1
    int line2Row; // first row of line 2
    int glyphRows; // rows of a glyph: 7 or 8
};

// The layout of a model; codes outside the QX family use the 48-column grid.
TwoLineLayout twoLineLayout(const QString& modelCode);

// The lines of an editor text; "\r\n", "\n" and "\r" all end a line. An empty text has no line.
QStringList editorLines(const QString& text);

// A line centred for the grid: (9 - length) div 2 blanks in front of lines shorter than 8.
QString centredLine(const QString& line);

// The 48 x 16 or 72 x 24 picture of the first two lines of text (RGB32, red 255 on black).
// Characters outside the dot font stay dark.
QImage paintTwoLineText(const QString& text, const QString& modelCode);

// --- text in the Arial font ---------------------------------------------------------------

struct TextStyle {
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

// Size in points of the Arial text for a model and an item's `fontsize` class (9, 12, 16, 17);
// any other class gives 0, the default height.
int textFontPoints(const QString& modelCode, int fontsize);

// The font a model's text is drawn with: Arial at that size (0: the default 8 points, as
// pixels at 96 dots per inch), unsmoothed, unkerned, so that every dot is lit or dark.
QFont textBitmapFont(int points, const TextStyle& style);

// Top row of the text in a bitmap of that height: with D = height - textHeight, the ceiling of
// |D| / 2 with the sign of D, or for ZN1, MK1, VR0 and QX1 D div 2 (towards zero).
int textTop(const QString& modelCode, int height, int textHeight);

// Width of a bitmap holding a text that wide: the smallest whole number of blocks wider than
// the text.
int textBitmapWidth(int textWidth, int block);

// Widest drawn text: 720 pixels for targets of model class 0 or 1 (or a VR cross), else 1080.
int textWidthLimit(bool targetIsClass01, bool targetHasVR);

// Whether a text too wide for the limit is shortened in the editor (true) or only clipped in
// the model's bitmap: the 720 limit cuts for the 16-dot models, 1080 for the QX models.
bool widthLimitCutsEditor(int limit, const QString& modelCode);

// The longest prefix of text whose width in the font is below limit.
QString longestPrefixBelow(const QString& text, const QFont& font, int limit);

// The bitmap of text for a model: height 16 or 24, width in whole blocks, the text from
// column 0 at textTop, drawn filled or (outline) as a stroked path one dot wide.
// Indexed8 with two colours: 0 black, 1 red.
QImage paintFontText(const QString& text, const QFont& font, const QString& modelCode, bool outline);
