/*
 * Draws the start-up picture for one animation step. It keeps no state between frames, so the step
 * number alone decides what a frame shows. splashFrame hands a fresh image to paintSplash, which
 * walks the dot grid, asking splashCrossHasDot whether a dot exists and splashDotLit whether it
 * glows. splashDotLit turns grid position and step into a column of an endlessly repeating text
 * strip, and textDot looks that column up in the glyph table.
 */
#include "app/SplashPicture.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>

namespace {
constexpr int kGrid = 48;
constexpr int kPitch = 4; // pixels per dot: the cross is 192 pixels, as on the main window
constexpr int kCrossLeft = 7;
constexpr int kCrossTop = (kSplashHeight - kGrid * kPitch) / 2;
constexpr int kTextScale = 2; // each font dot is 2 x 2 cross dots
constexpr int kTextTop = 17; // the 14 rows of text sit in the middle of the bar (rows 16..31)
constexpr int kGlyphWidth = 5;
constexpr int kGlyphAdvance = 6;
constexpr char kText[] = "QUORVANTEL";
constexpr int kTextColumns = (sizeof(kText) - 1) * kGlyphAdvance * kTextScale;
// Ten letters of 6 x 2 columns make 120, so with the 48 empty ones the scroll repeats after 168
// steps.
constexpr int kPeriod = kTextColumns + kGrid; // the text, then one empty cross width

// 5 x 7 glyphs, one byte per row, bit 4 the leftmost dot.
struct Glyph {
    char letter;
    unsigned char rows[7];
};
// A letter of kText without an entry here stays dark, so a changed text needs its glyphs added.
constexpr Glyph kGlyphs[] = {
    { 'Q', { 0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D } },
    { 'U', { 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E } },
    { 'O', { 0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E } },
    { 'R', { 0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11 } },
    { 'V', { 0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04 } },
    { 'A', { 0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11 } },
    { 'N', { 0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11 } },
    { 'T', { 0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04 } },
    { 'E', { 0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F } },
    { 'L', { 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F } },
};

bool textDot(int column, int row)
{
    // Columns 120 to 167, the empty stretch of the period, end here, as do the bar's rows above
    // and below the text.
    if (column < 0 || column >= kTextColumns || row < 0 || row >= 7 * kTextScale)
        return false;
    column /= kTextScale;
    row /= kTextScale;
    const int dx = column % kGlyphAdvance;
    if (dx >= kGlyphWidth)
        return false;
    // Column 27 halves to 13, which is dot 1 of letter 2, 'O'; its top row 0x0E masked with 0x08
    // is lit.
    const char letter = kText[column / kGlyphAdvance];
    for (const Glyph& g : kGlyphs)
        if (g.letter == letter)
            return g.rows[row] & (0x10 >> dx);
    return false;
}
} // namespace

bool splashCrossHasDot(int x, int y)
{
    if (x < 0 || y < 0 || x >= kGrid || y >= kGrid)
        return false;
    const bool outerColumn = x < 16 || x >= 32;
    const bool outerRow = y < 16 || y >= 32;
    return !(outerColumn && outerRow);
}

// The remainder of a negative sum is negative, hence the second reduction: at step 0, x = 47 gives
// -1, which becomes the blank column 167; at step 1 it gives 0, the first text column.
bool splashDotLit(int x, int y, int step)
{
    if (!splashCrossHasDot(x, y))
        return false;
    // The text enters at the right edge of the cross and leaves at its left edge.
    const int column = ((x + step - kGrid) % kPeriod + kPeriod) % kPeriod;
    return textDot(column, y - kTextTop);
}

void paintSplash(QPainter& painter, int step)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);

    QLinearGradient background(0, 0, 0, kSplashHeight);
    background.setColorAt(0, QColor(0x10, 0x1a, 0x13));
    background.setColorAt(1, QColor(0x06, 0x0b, 0x08));
    painter.fillRect(0, 0, kSplashWidth, kSplashHeight, background);

    const QColor unlit(0x17, 0x3d, 0x22);
    const QColor lit(0x3c, 0xff, 0x64);
    painter.setPen(Qt::NoPen);
    for (int y = 0; y < kGrid; ++y)
        for (int x = 0; x < kGrid; ++x) {
            if (!splashCrossHasDot(x, y))
                continue;
            painter.setBrush(splashDotLit(x, y, step) ? lit : unlit);
            // The inset of 0.4 on each side leaves a gap of 0.8 pixels between neighbouring dots.
            painter.drawEllipse(
                QRectF(kCrossLeft + x * kPitch + 0.4, kCrossTop + y * kPitch + 0.4, kPitch - 0.8, kPitch - 0.8));
        }

    const int textLeft = kCrossLeft + kGrid * kPitch + 36;
    QFont title;
    title.setPixelSize(52);
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(QColor(0x6a, 0xf5, 0x86));
    const QRect titleRect(textLeft, 40, kSplashWidth - textLeft - 16, 80);
    painter.drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Quorvantel"));

    // A thin bar whose bright part runs along with the text.
    const int barTop = 132;
    const int barWidth = kSplashWidth - textLeft - 40;
    painter.fillRect(textLeft, barTop, barWidth, 3, unlit);
    // Advances 4 pixels a step, one dot pitch, and wraps at 343. Near the right end the bright
    // part is cut to fit: at step 75 it starts at 300 and is 43 wide.
    const int runner = (step * 4) % barWidth;
    painter.fillRect(textLeft + runner, barTop, qMin(60, barWidth - runner), 3, lit);

    painter.restore();
}

QImage splashFrame(int step)
{
    QImage image(kSplashWidth, kSplashHeight, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    paintSplash(painter, step);
    return image;
}
