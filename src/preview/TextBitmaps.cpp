/*
 * Draws a text for one display model as an image, in free functions that keep no state between
 * calls. The dot path takes its geometry from twoLineLayout, fills a TextGrid through DrawLedGlyph
 * and colours the result. The font path goes from textFontPoints to textBitmapFont, and that one
 * font must serve both for measuring in longestPrefixBelow and for drawing in paintFontText, or
 * the width limit would not match the picture.
 */
#include "preview/TextBitmaps.h"

#include "core/DisplayModels.h"
#include "core/TwoLineTextEntry.h"
#include "preview/fonts/DotGlyphs.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

// The values follow the field order of TwoLineLayout. For QX3 a cell takes 8 + 1 columns, so 72
// columns hold 8 characters, and the lines cover rows 2 to 9 and 14 to 21.
TwoLineLayout twoLineLayout(const QString& modelCode)
{
    if (modelCode == QLatin1String("QX1"))
        return { 72, 24, 7, 0, 2, 3, 13, 8 };
    if (modelCode == QLatin1String("QX2"))
        return { 72, 24, 5, 1, 6, 5, 12, 7 };
    if (modelCode == QLatin1String("QX3"))
        return { 72, 24, 8, 1, 0, 2, 14, 8 };
    if (modelCode == QLatin1String("QX4"))
        return { 72, 24, 8, 0, 4, 3, 12, 8 };
    return { 48, 16, 5, 1, 0, 0, 8, 7 };
}

QStringList editorLines(const QString& text)
{
    return memoLines(text);
}

// Five characters get (9 - 5) / 2 = 2 blanks, seven get 1 and an empty line gets 4. Longer lines
// start at the first cell.
QString centredLine(const QString& line)
{
    if (line.size() >= 8)
        return line;
    return QString((9 - int(line.size())) / 2, QLatin1Char(' ')) + line;
}

QImage paintTwoLineText(const QString& text, const QString& modelCode)
{
    const TwoLineLayout layout = twoLineLayout(modelCode);
    TextGrid grid(layout.gridWidth, layout.gridHeight);

    const QStringList lines = editorLines(text);
    for (int l = 0; l < 2; ++l) {
        const QString line = centredLine(l < lines.size() ? lines.at(l) : QString());
        const int firstRow = l == 0 ? layout.line1Row : layout.line2Row;
        for (int p = 0; p < line.size(); ++p) {
            const QString character(line.at(p));
            const int left = (layout.cellWidth + layout.gap) * p + layout.firstColumn;
            // Cells starting past the right edge are skipped; one that starts inside but runs over
            // is clipped by TextGrid::set.
            if (left >= layout.gridWidth)
                break;
            for (int gr = 0; gr < layout.glyphRows; ++gr)
                for (int gc = 0; gc < layout.cellWidth; ++gc)
                    DrawLedGlyph(grid, firstRow + gr, left + gc, gr, modelCode, character, gc);
        }
    }

    QImage image(layout.gridWidth, layout.gridHeight, QImage::Format_RGB32);
    for (int y = 0; y < layout.gridHeight; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < layout.gridWidth; ++x)
            row[x] = grid.at(y, x) == 255 ? qRgb(255, 0, 0) : qRgb(0, 0, 0);
    }
    return image;
}

// Each table row joins the codes that share its sizes, and a code is found as a substring: MK1
// with class 12 gives 10 points. The length check matters because an empty code would match the
// first row.
int textFontPoints(const QString& modelCode, int fontsize)
{
    struct Row {
        const char* models;
        int points[4]; // classes 9, 12, 16, 17
    };
    static const Row table[] = {
        { "ZN0MK0WJ0", { 10, 12, 16, 16 } },
        { "ZN1MK1VR0", { 9, 10, 12, 11 } },
        { "QX1", { 12, 16, 20, 19 } },
        { "QX2", { 10, 12, 14, 13 } },
        { "QX3", { 16, 20, 24, 24 } },
        { "QX4", { 10, 12, 16, 16 } },
    };
    int column;
    switch (fontsize) {
    case 9:
        column = 0;
        break;
    case 12:
        column = 1;
        break;
    case 16:
        column = 2;
        break;
    case 17:
        column = 3;
        break;
    default:
        return 0;
    }
    if (modelCode.size() != 3)
        return 0;
    for (const Row& row : table) {
        if (QLatin1String(row.models).contains(modelCode))
            return row.points[column];
    }
    return 0;
}

QFont textBitmapFont(int points, const TextStyle& style)
{
    QFont font(QStringLiteral("Arial"));
    // Sizes are points on a 96-dpi screen; pixels keep the bitmaps the same on every display.
    const int usedPoints = points > 0 ? points : 8;
    // Adding 36, half of 72, rounds to the nearest pixel: 11 points are 14.67 pixels and give 15,
    // 10 points are 13.33 and give 13.
    font.setPixelSize((usedPoints * 96 + 36) / 72);
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setUnderline(style.underline);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    font.setHintingPreference(QFont::PreferFullHinting);
    // longestPrefixBelow relies on this: kerning could make a longer prefix narrower and mislead
    // its search.
    font.setKerning(false);
    return font;
}

// For height 16 and text height 19, d is -3: the listed models give -1, the others -2. A negative
// top lets the text start above the bitmap, where it is clipped.
int textTop(const QString& modelCode, int height, int textHeight)
{
    const int d = height - textHeight;
    static const QLatin1String towardsZero("ZN1MK1VR0QX1");
    if (modelCode.size() == 3 && towardsZero.contains(modelCode))
        return d / 2;
    const int half = (std::abs(d) + 1) / 2;
    return d < 0 ? -half : half;
}

// With blocks of 48, a width of 100 gives 144, and so does 96, since an exact multiple gets one
// more block. Width 0 still gives one block.
int textBitmapWidth(int textWidth, int block)
{
    return (qMax(textWidth, 0) / block + 1) * block;
}

int textWidthLimit(bool targetIsClass01, bool targetHasVR)
{
    return targetIsClass01 || targetHasVR ? 720 : 1080;
}

// Each model cuts at exactly one of the two limits, and any limit other than 720 is treated like
// 1080.
bool widthLimitCutsEditor(int limit, const QString& modelCode)
{
    return limit == 720 ? !isQxModel(modelCode) : isQxModel(modelCode);
}

QString longestPrefixBelow(const QString& text, const QFont& font, int limit)
{
    const QFontMetrics metrics(font);
    // Widths grow with the prefix (no kerning), so the longest fitting prefix is found by halving.
    int low = 0;
    int high = int(text.size());
    while (low < high) {
        // Rounding up keeps the loop moving: with low 3 and high 4, mid is 4, whereas 3 would
        // leave low unchanged for ever. Length 0 is never measured, so the result is empty when
        // not even one character fits.
        const int mid = (low + high + 1) / 2;
        if (metrics.horizontalAdvance(text.left(mid)) < limit)
            low = mid;
        else
            high = mid - 1;
    }
    // Never keep half of a character written as a surrogate pair.
    if (low > 0 && text.at(low - 1).isHighSurrogate())
        --low;
    return text.left(low);
}

QImage paintFontText(const QString& text, const QFont& font, const QString& modelCode, bool outline)
{
    const DisplayModel* model = findDisplayModel(modelCode);
    const int height = model ? model->height : 16;
    const int block = model ? model->block : 48;
    const QFontMetrics metrics(font);
    const int width = textBitmapWidth(metrics.horizontalAdvance(text), block);
    const int top = textTop(modelCode, height, metrics.height());

    // Unsmoothed text on a grey image, then a threshold: every dot is fully lit or dark.
    QImage grey(width, height, QImage::Format_Grayscale8);
    // A new QImage holds undefined pixels, so the dark background has to be set.
    grey.fill(0);
    {
        // The painter lives in its own block so that it has finished before the pixels are read.
        QPainter painter(&grey);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        // Qt places text by its baseline, so the ascent is added to the top row.
        const QPointF baseline(0, top + metrics.ascent());
        if (outline) {
            QPainterPath path;
            path.addText(baseline, font, text);
            painter.strokePath(path, QPen(Qt::white, 1));
        } else {
            painter.setFont(font);
            painter.setPen(Qt::white);
            painter.drawText(baseline, text);
        }
    }

    QImage out(width, height, QImage::Format_Indexed8);
    out.setColorTable({ qRgb(0, 0, 0), qRgb(255, 0, 0) });
    for (int y = 0; y < height; ++y) {
        const uchar* src = grey.constScanLine(y);
        uchar* dst = out.scanLine(y);
        for (int x = 0; x < width; ++x)
            dst[x] = src[x] >= 128 ? 1 : 0;
    }
    return out;
}
