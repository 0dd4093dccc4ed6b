/*
 * Draws a simulated cross of 48 by 48 dots into a 192 by 192 pixel image and animates its middle
 * band. A starter renders text or a picture into data.PreviewDots and usually starts a timer;
 * moving effects then fill data.PreviewBuffer step by step, copy it to the band and advance
 * data.PreviewStep. The clock, temperature and scroll timers share this data and the Effect
 * fields, so two running together would disturb each other. Clock and temperature ticks take their
 * mode from the current program item, while the scroll follows the style its starter set.
 */
#include "preview/CrossPreviewEngine.h"

#include "core/BmpFile.h"
#include "core/Clock.h"

#include "preview/EffectSteps.h"
#include "preview/fonts/DotFonts.h"

#include <QElapsedTimer>

#include <cstring>
#include <stdexcept>

namespace {

const QRgb Lit = qRgb(0, 255, 0);
const QRgb Dark = qRgb(0, 0, 0);
const QRgb Corner = qRgb(255, 255, 255);

// The arms' pattern: bytes 0-15 the left 8 columns of rows 0-15, bytes 16-31 the right 8;
// bit 7 leftmost, a set bit is a dark dot. The lit dots outline a plus sign.
} // namespace

const quint8 CrossLogo16[32] = {
    0xF0,
    0xF0,
    0xF3,
    0xF3,
    0x03,
    0x03,
    0x3F,
    0x3F,
    0x3F,
    0x3F,
    0x03,
    0x03,
    0xF3,
    0xF3,
    0xF0,
    0xF0,
    0x0F,
    0x0F,
    0xCF,
    0xCF,
    0xC0,
    0xC0,
    0xFC,
    0xFC,
    0xFC,
    0xFC,
    0xC0,
    0xC0,
    0xCF,
    0xCF,
    0x0F,
    0x0F,
};

namespace {

enum class ClockFont { Small8x8, Medium8x16, Large16x16 };

ClockFont fontForSize(int sizeCode)
{
    if (sizeCode == 0x30)
        return ClockFont::Medium8x16;
    if (sizeCode == 0x40)
        return ClockFont::Large16x16;
    return ClockFont::Small8x8; // 0x20 and every unknown code
}

// Dot (glyph row g, dot column j) of character ch; j counts across the whole text, so the
// 16-wide font picks its half from (j div 8) mod 2.
bool fontDot(ClockFont font, ushort ch, int g, int j)
{
    const int bit = 7 - (j % 8);
    switch (font) {
    case ClockFont::Small8x8:
        if (ch < 32 || ch > 126)
            return false;
        return (Font8x8[(ch - 32) * 8 + g] >> bit) & 1;
    case ClockFont::Medium8x16:
        if (ch < 32 || ch > 126)
            return false;
        return (Font8x16[(ch - 32) * 16 + g] >> bit) & 1;
    case ClockFont::Large16x16:
        if (ch < 47 || ch > 58)
            return false;
        // A character takes 32 bytes, first the left half, then the right. For a leading '5' (code
        // 53), row 3, column 10, the byte is (53 - 47) * 32 + 16 + 3 = 211 and the bit is 5.
        return !((Font16x16[(ch - 47) * 32 + 16 * ((j / 8) % 2) + g] >> bit) & 1); // 0 is lit
    }
    return false;
}

// Writes the characters of text into PreviewDots, cell width e, with the size's top row.
void renderGlyphs(PreviewData& d, const QString& text, ClockFont font)
{
    const int e = font == ClockFont::Large16x16 ? 16 : 8;
    const int h = font == ClockFont::Small8x8 ? 8 : 16;
    // Centres the glyphs in the 16 rows: the 8x8 font gets rows 4 to 11, the 16x16 font rows 0 to
    // 15, and the 8x16 font starts one row lower, at row 1. PreviewDots must already have 16 rows
    // and text.size() * e columns when this is called.
    const int top = (16 - h) / 2 + (font == ClockFont::Medium8x16 ? 1 : 0);
    for (int j = 0; j < text.size() * e; ++j) {
        const ushort ch = text.at(j / e).unicode();
        for (int g = 0; g < h; ++g) {
            const int row = top + g;
            if (row > 15)
                break; // the last row of the 8x16 font falls below the band
            d.PreviewDots[size_t(row)][size_t(j)] = fontDot(font, ch, g, j) ? 1 : 0;
        }
    }
}

} // namespace

PreviewServices PreviewServices::standard(ProgramData& program, const Clock& clock)
{
    PreviewServices s;
    s.program = &program;
    s.clock = &clock;
    s.tickCount = [] {
        // Starts at the first call and is shared by every engine that uses these services. The
        // milliseconds are cut to 32 bits and wrap after about 49.7 days, which holdPassed()
        // allows for.
        static QElapsedTimer started = [] {
            QElapsedTimer t;
            t.start();
            return t;
        }();
        return quint32(started.elapsed());
    };
    s.makeTimer = [] { return std::unique_ptr<PreviewTimer>(new QtPreviewTimer); };
    return s;
}

// Collects the drawing of one call and announces the picture once at its end.
class CrossPreviewEngine::FrameScope
{
public:
    explicit FrameScope(CrossPreviewEngine& e)
        : m_e(e)
    {
        // Scopes nest: ClearCrossPreview opens one and DrawCrossMask inside it a second, so the
        // depth goes 1, 2, 1, 0 and the signal is sent once, at 0.
        ++m_e.m_frameDepth;
    }
    ~FrameScope()
    {
        if (--m_e.m_frameDepth == 0 && m_e.m_dirty) {
            // Cleared before the signal, so a slot that opens a frame without drawing does not
            // announce the picture again.
            m_e.m_dirty = false;
            emit m_e.imageChanged();
        }
    }

private:
    CrossPreviewEngine& m_e;
};

CrossPreviewEngine::CrossPreviewEngine(PreviewServices services, QObject* parent)
    : QObject(parent)
    , m_services(std::move(services))
    , m_image(192, 192, QImage::Format_RGB32)
{
    if (!m_services.program || !m_services.clock)
        throw std::invalid_argument("the simulated cross needs the program data and a clock");
    if (!m_services.tickCount || !m_services.makeTimer) {
        // Only what is missing is filled in, so a caller can bring its own tick count and keep the
        // normal timers, or the reverse.
        const PreviewServices std = PreviewServices::standard(*m_services.program, *m_services.clock);
        if (!m_services.tickCount)
            m_services.tickCount = std.tickCount;
        if (!m_services.makeTimer)
            m_services.makeTimer = std.makeTimer;
    }
    m_image.fill(Dark);
    m_timeDraw = m_services.makeTimer();
    m_temperatureDraw = m_services.makeTimer();
    m_showText = m_services.makeTimer();
    m_timeDraw->setHandler([this] { tickEffect(); });
    m_temperatureDraw->setHandler([this] { tickTemperatureEffect(); });
    m_showText->setHandler([this] { tickScroll(); });
}

CrossPreviewEngine::~CrossPreviewEngine() = default;

// ---------------------------------------------------------------------------------------
// Drawing

bool CrossPreviewEngine::inverse() const
{
    return m_services.program->InverseDisplay != 0;
}

// A dot is 3 by 3 pixels in a 4 by 4 cell, which leaves a gap between neighbours. Column 47 covers
// pixels 189 to 191, the last of the 192, or 188 to 190 with leftByOne. Columns and rows must lie
// within 0 to 47, and the cast relies on the 32-bit format chosen in the constructor.
void CrossPreviewEngine::fillDot(int column, int row, QRgb colour, bool leftByOne)
{
    const int x0 = 4 * column + (leftByOne ? 0 : 1);
    const int y0 = 4 * row;
    for (int y = y0; y < y0 + 3; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(m_image.scanLine(y));
        line[x0] = colour;
        line[x0 + 1] = colour;
        line[x0 + 2] = colour;
    }
    m_dirty = true;
}

void CrossPreviewEngine::bandDot(int column, int bandRow, bool lit, bool leftByOne)
{
    // Band row 0 is dot row 16 of the cross. Inverse display swaps lit and dark here, so callers
    // pass the plain content.
    fillDot(column, 16 + bandRow, (lit != inverse()) ? Lit : Dark, leftByOne);
}

// Resets the buffer, the step and the whole image but not PreviewDots, so starters can render
// their content first and clear afterwards.
void CrossPreviewEngine::ClearCrossPreview()
{
    FrameScope frame(*this);
    std::memset(data.PreviewBuffer, 0, sizeof data.PreviewBuffer);
    data.PreviewStep = 0;
    // Black canvas, white corner blocks; every dot outside the corners is then black and
    // every dot inside them white, so the dots need no drawing of their own.
    m_image.fill(Dark);
    for (const QPoint corner : { QPoint(0, 0), QPoint(128, 0), QPoint(0, 128), QPoint(128, 128) }) {
        for (int y = corner.y(); y < corner.y() + 64; ++y) {
            QRgb* line = reinterpret_cast<QRgb*>(m_image.scanLine(y));
            std::fill(line + corner.x(), line + corner.x() + 64, Corner);
        }
    }
    m_dirty = true;
    DrawCrossMask(crossOption());
}

// Tells whether the arms show their pattern: the callback decides when set, otherwise the low four
// bits of showlab must be 1, as in 0x21. Without a current item the answer is no.
bool CrossPreviewEngine::crossOption() const
{
    if (m_crossOption)
        return m_crossOption();
    const ProgramItem* item = currentItem();
    return item && (item->showlab & 0x0F) == 1;
}

void CrossPreviewEngine::DrawCrossMask(bool pattern)
{
    FrameScope frame(*this);
    for (int r = 0; r < 16; ++r) {
        for (int k = 0; k < 16; ++k) {
            // Column 10 of row 3 reads byte 16 + 3 = 19, bit 5. Without the pattern each bit
            // counts as set, so the arms are dark, or fully lit on an inverse display.
            const bool maskBit = pattern ? (CrossLogo16[(k / 8) * 16 + r] >> (7 - k % 8)) & 1 : true;
            const QRgb colour = (!maskBit != inverse()) ? Lit : Dark;
            fillDot(16 + k, r, colour, false);
            fillDot(16 + k, 32 + r, colour, false);
        }
    }
}

void CrossPreviewEngine::drawCentred(const PreviewData& d, int width, bool leftByOne)
{
    // A 40-column time gets offset 4 and fills columns 4 to 43; the rest is drawn as unlit.
    // Content wider than 48 gives a negative offset, so both ends are cut off and the middle
    // shows.
    const int offset = (48 - width) / 2;
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 48; ++c) {
            const bool content = c >= offset && c <= 47 - offset;
            bandDot(c, r, content && d.dot(r, c - offset) != 0, leftByOne);
        }
}

void CrossPreviewEngine::DrawClockBand(int width)
{
    FrameScope frame(*this);
    drawCentred(data, width, true);
}

void CrossPreviewEngine::DrawTemperatureBand(int width)
{
    FrameScope frame(*this);
    drawCentred(data, width, false);
}

void CrossPreviewEngine::DrawTextBand(int width)
{
    FrameScope frame(*this);
    drawCentred(data, width, false);
}

void CrossPreviewEngine::DrawPreviewPicture()
{
    FrameScope frame(*this);
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 48; ++c)
            bandDot(c, r, data.dot(r, c) != 0, false);
}

// Draws band rows 0-15 from the buffer. A timer switched off while the band is drawn
// blanks the cross and ends the tick (returns false).
bool CrossPreviewEngine::drawBand(Band band, bool temperature, PreviewTimer& timer)
{
    // Maps band columns to buffer columns. D4 moves the buffer right by 4, or by 8 for a
    // temperature, which centres 40 or 32 columns in 48. D11 skips the first 11 or 7 buffer
    // columns, so the highest column read is 47 + 11 = 58.
    const int shift = band == Band::D11 ? (temperature ? 7 : 11) : band == Band::D4 ? (temperature ? -8 : -4) : 0;
    for (int r = 0; r < 16; ++r) {
        for (int c = 0; c < 48; ++c) {
            if (!timer.isActive()) {
                // This also sets PreviewStep to 0, so callers must return at once and not advance
                // it.
                ClearCrossPreview();
                return false;
            }
            const int source = c + shift;
            const bool lit = source >= 0 && data.PreviewBuffer[r][source] != 0;
            bandDot(c, r, lit, false);
        }
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// Starters

void CrossPreviewEngine::stopAllTimers()
{
    m_showText->stop();
    m_timeDraw->stop();
    m_temperatureDraw->stop();
}

void CrossPreviewEngine::renderClockText(int sizeCode)
{
    const ClockFont font = fontForSize(sizeCode);
    const int e = font == ClockFont::Large16x16 ? 16 : 8;
    // The time is read once here; the ticks do not render again, so a running preview keeps
    // showing the time at which it started.
    const QString text = m_services.clock->timeOfDay().toString(QStringLiteral("HH:mm"));
    const int cells = text.contains(QLatin1Char(':')) ? text.size() + 1 : text.size();
    data.resetDots(16, cells * e); // the spare cell on the right stays dark
    renderGlyphs(data, text, font);
    data.PreviewDotsWidth = text.size() * e;
}

void CrossPreviewEngine::renderTemperatureText(int sizeCode)
{
    const ClockFont font = fontForSize(sizeCode);
    const int e = font == ClockFont::Large16x16 ? 16 : 8;
    const int w = font == ClockFont::Large16x16 ? 56 : 32;
    const quint8* sign = font == ClockFont::Large16x16 ? DegreeCLarge
        : font == ClockFont::Medium8x16                ? DegreeCMedium
                                                       : DegreeCSmall;
    data.resetDots(16, w + 1);
    renderGlyphs(data, QStringLiteral("25"), font);
    // The sign follows the two digits and is stored as strips 8 columns wide, 16 bytes each: k =
    // 9, r = 2 reads byte 18, bit 6. It fills 16 columns, or 24 at the largest size.
    for (int j = 2 * e; j < w; ++j) {
        const int k = j - 2 * e;
        for (int r = 0; r < 16; ++r)
            data.PreviewDots[size_t(r)][size_t(j)] = (sign[r + 16 * (k / 8)] >> (7 - k % 8)) & 1;
    }
    data.PreviewDotsWidth = w;
}

// Here x and y are the first and last column of an 8-column window, not a point. Mode 14 starts on
// the last 8 columns of the content: 24 to 31 of a 32-column temperature, 32 to 39 of a 40-column
// time.
void CrossPreviewEngine::placeWindowStart(LedStruct& led, int mode, bool temperature)
{
    // The first group of the window modes: from the left edge (13) or from the right (14).
    if (mode == 13) {
        led.x = 0;
        led.y = 7;
    } else {
        led.x = temperature ? 24 : 32;
        led.y = temperature ? 31 : 39;
    }
}

void CrossPreviewEngine::StartClockPreview(int mode, int sizeCode, int, int speedCode, int pauseCode)
{
    startReadingPreview(false, mode, sizeCode, speedCode, pauseCode);
}

void CrossPreviewEngine::StartTemperaturePreview(int mode, int sizeCode, int, int speedCode, int pauseCode)
{
    startReadingPreview(true, mode, sizeCode, speedCode, pauseCode);
}

void CrossPreviewEngine::startReadingPreview(bool temperature, int mode, int sizeCode, int speedCode, int pauseCode)
{
    FrameScope frame(*this);
    stopAllTimers();
    EffectToggle = 0;
    // Style 0 also serves the scroll that startEffect falls back to at the largest size, because
    // tickScroll reads it.
    data.LedPreview.style = 0;
    data.LedPreview.Fontname = QStringLiteral("Arial");
    data.LedPreview.ismid = 0;
    if (temperature)
        renderTemperatureText(sizeCode);
    else
        renderClockText(sizeCode);
    ClearCrossPreview();
    startEffect(temperature, mode, sizeCode, speedCode, pauseCode);
}

void CrossPreviewEngine::startEffect(bool temperature, int mode, int sizeCode, int speedCode, int pauseCode)
{
    // Kept apart because several modes below overwrite PreviewDotsWidth with 8, 16 or 48, while
    // centring still needs the width of the content.
    const int contentWidth = data.PreviewDotsWidth;
    PreviewTimer& timer = temperature ? *m_temperatureDraw : *m_timeDraw;

    if (sizeCode == 0x40 && mode != 0 && mode != 17) {
        // The biggest size does not fit the band: it scrolls from right to left instead.
        m_showText->setInterval(speedCode * 19);
        m_showText->start();
        return;
    }
    switch (mode) {
    case 1:
        if (temperature)
            DrawTemperatureBand(contentWidth);
        else
            DrawClockBand(contentWidth);
        // The band is already complete, so the ticks only watch the hold time: a pauseCode of 3
        // gives 6000 ms.
        timer.setInterval(speedCode * 19);
        EffectHoldMs = pauseCode * 2000;
        EffectStartTick = now();
        timer.start();
        return;
    case 2:
        data.PreviewContentWidth = contentWidth;
        timer.setInterval(speedCode * 19);
        // Tag 0 makes the first tick draw the content instead of blanking it.
        timer.Tag = 0;
        EffectHoldMs = pauseCode * 2000;
        EffectStartTick = now();
        timer.start();
        return;
    default:
        break;
    }
    if (mode < 3 || mode > 18 || mode == 17)
        return; // modes 0 and 17 start nothing: the band stays blank

    EffectHoldMs = pauseCode * 2000;
    // In states 0 and 2 the ticks draw and advance; in state 1 they wait until the hold has
    // passed. EffectStartTick gets its real value when the hold begins.
    EffectState = 0;
    EffectStartTick = 0;
    data.PreviewContentWidth = contentWidth;
    LedStruct& led = data.LedPreview;
    int interval = speedCode * 19;
    switch (mode) {
    case 3:
    case 4:
        led.style = mode - 3; // W stays the content width
        break;
    case 13:
    case 14:
        led.style = mode - 2;
        data.PreviewDotsWidth = 16;
        interval = speedCode * 5;
        placeWindowStart(led, mode, temperature);
        EffectCounter = 0;
        EffectPhase = 1;
        break;
    case 15:
        led.style = 13;
        data.PreviewDotsWidth = 8;
        EffectCounter = 0;
        EffectPhase = 1;
        break;
    case 16:
        // The fade calls no effect step, so it needs no style number. Counter 255 is full
        // darkness, from which the first tick starts to brighten.
        led.style = -1;
        data.PreviewDotsWidth = 8;
        EffectCounter = 255;
        EffectPhase = 1;
        break;
    case 18:
        led.style = 14;
        // The clock gets 48 columns, its 40 plus the spare dark cell rendered after them.
        data.PreviewDotsWidth = temperature ? contentWidth : 48;
        interval = speedCode * 5;
        break;
    default: // 5 to 12: vertical and diagonal moves
        led.style = mode - 3;
        data.PreviewDotsWidth = 16;
        interval = speedCode * 10;
        break;
    }
    timer.Tag = 0;
    timer.setInterval(interval);
    timer.start();
}

// Only modes 1 and 2 run for a picture; any other leaves all timers stopped. The ticks come from
// the clock's timer, so runTick handles them like those of a time.
void CrossPreviewEngine::StartPicturePreview(int mode, int, int, int speedCode, int pauseCode, const QString& fileName)
{
    FrameScope frame(*this);
    stopAllTimers();
    EffectToggle = 0;
    const QImage picture = readBmpFile(fileName);
    if (!picture.isNull()) {
        data.LedPreview.style = 0;
        data.LedPreview.Fontname = QStringLiteral("Arial");
        data.LedPreview.ismid = 0;
        data.resetDots(16, 48);
        // Pixels the picture does not have are dark.
        const int rows = qMin(16, picture.height());
        const int columns = qMin(48, picture.width());
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                data.PreviewDots[size_t(r)][size_t(c)] = qRed(picture.pixel(c, r)) >= 160 ? 1 : 0;
    }
    // A picture that cannot be read keeps the previous content; the mode starts as usual.
    if (mode == 1) {
        DrawPreviewPicture();
    } else if (mode == 2) {
        data.PreviewContentWidth = 48;
        m_timeDraw->Tag = 0;
    } else {
        return;
    }
    m_timeDraw->setInterval(speedCode * 19);
    EffectHoldMs = pauseCode * 2000;
    EffectStartTick = now();
    m_timeDraw->start();
}

void CrossPreviewEngine::StartDatePreview(bool staticDate, int sizeCode, int speedCode)
{
    FrameScope frame(*this);
    m_showText->stop();
    data.LedPreview.style = 0;
    data.LedPreview.Fontname = QStringLiteral("Arial");
    data.LedPreview.ismid = 0;
    data.PreviewDots.clear();
    ClockFont font = fontForSize(sizeCode);
    // A still date has five characters: 80 columns at 16 each but 40 at 8, and only the latter
    // fits into 48.
    if (staticDate && font == ClockFont::Large16x16)
        font = ClockFont::Medium8x16;
    const int cell = font == ClockFont::Large16x16 ? 16 : 8;
    QString text
        = m_services.clock->today().toString(staticDate ? QStringLiteral("dd/MM") : QStringLiteral("dd/MM/yyyy"));
    text.replace(QLatin1Char('-'), QLatin1Char('/'));
    data.resetDots(16, cell * int(text.size()));
    renderGlyphs(data, text, font);
    data.PreviewDotsWidth = cell * int(text.size());
    ClearCrossPreview();
    if (staticDate) {
        DrawTextBand(data.PreviewDotsWidth);
    } else {
        m_showText->setInterval(speedCode * 19);
        m_showText->start();
    }
}

void CrossPreviewEngine::StartBitmapScroll(const QImage& picture, int style, int speedCode)
{
    FrameScope frame(*this);
    data.LedPreview.style = style;
    data.LedPreview.Fontname = QStringLiteral("Arial");
    data.LedPreview.ismid = 0;
    const int width = picture.width();
    data.resetDots(16, width);
    // The height is cut to 16 rows but the width is kept, because the scroll moves the whole
    // picture past the band.
    const int rows = qMin(16, picture.height());
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < width; ++x)
            data.PreviewDots[size_t(y)][size_t(x)] = qRed(picture.pixel(x, y)) >= 160 ? 1 : 0;
    data.PreviewDotsWidth = width;
    ClearCrossPreview();
    m_showText->setInterval(speedCode * 19);
    m_showText->start();
}

// ---------------------------------------------------------------------------------------
// Ticks

void CrossPreviewEngine::ProView()
{
    if (m_proView)
        m_proView();
}

const ProgramItem* CrossPreviewEngine::currentItem() const
{
    // Looked up afresh on each tick, so a change of list or index takes effect while a preview
    // runs. The result points into the program's own list and is null when the list is missing or
    // the index is out of range.
    const ProgramData& p = *m_services.program;
    const ProgramItems* items = p.items(p.activeList());
    if (!items || p.CurrentItem < 0 || p.CurrentItem >= ProgramItemCount)
        return nullptr;
    return &(*items)[size_t(p.CurrentItem)];
}

// A start of 4294967290 and a present count of 4 give 10 ms passed, not a negative time.
bool CrossPreviewEngine::holdPassed() const
{
    // Unsigned difference: right across the tick count's wrap-around too.
    return qint64(quint32(now() - EffectStartTick)) >= qint64(EffectHoldMs);
}

void CrossPreviewEngine::step(bool temperature, int p, bool leaving, int caseNumber)
{
    if (temperature)
        StepTemperatureEffect(data, p, leaving, caseNumber);
    else
        StepPreviewEffect(data, p, leaving, caseNumber);
}

void CrossPreviewEngine::tickEffect()
{
    runTick(false);
}

void CrossPreviewEngine::tickTemperatureEffect()
{
    runTick(true);
}

void CrossPreviewEngine::runTick(bool temperature)
{
    FrameScope frame(*this);
    const ProgramItem* item = currentItem();
    // Without an item the tick does nothing, but the timer keeps running and the effect goes on
    // once there is one.
    if (!item)
        return;
    PreviewTimer& timer = temperature ? *m_temperatureDraw : *m_timeDraw;
    // The mode read now decides the behaviour; the starter only prepared it.
    const int mode = item->inmode;
    switch (mode) {
    case 1:
        staticTick();
        break;
    case 2:
        blinkTick(timer);
        break;
    case 13:
    case 14:
        windowTick(temperature, mode, timer);
        break;
    case 15:
        stripTick(temperature, timer);
        break;
    case 16:
        fadeTick();
        break;
    default:
        if ((mode >= 3 && mode <= 12) || mode == 18)
            genericTick(temperature, mode, timer);
        break;
    }
}

void CrossPreviewEngine::staticTick()
{
    if (holdPassed() && PreviewRunMode == 1)
        ProView();
}

void CrossPreviewEngine::blinkTick(PreviewTimer& timer)
{
    const bool leftByOne = m_services.program->activeList() == ProgramList::Special;
    if (timer.Tag == 0) {
        drawCentred(data, data.PreviewContentWidth, leftByOne);
    } else {
        // Only the content's columns are blanked. The limits are clamped for content wider than
        // the band: width 80 gives -16 to 63, which becomes 0 to 47.
        const int offset = (48 - data.PreviewContentWidth) / 2;
        for (int r = 0; r < 16; ++r)
            for (int c = qMax(offset, 0); c <= qMin(47 - offset, 47); ++c)
                bandDot(c, r, false, leftByOne);
    }
    timer.Tag = ~timer.Tag;
    if (holdPassed() && PreviewRunMode == 1)
        ProView();
}

namespace {

// The generic modes' table: when the effect leaves, holds and starts over.
bool leavingAt(int mode, bool t, int P, int W)
{
    switch (mode) {
    case 3:
        return P >= W;
    case 4:
        return P > W;
    case 7:
        return P >= 24;
    case 8:
        return P >= (t ? 16 : 20);
    case 18:
        return P >= W;
    default:
        return P >= 16;
    }
}

int holdAt(int mode, bool t)
{
    // Modes 3 and 4 advance by 2 from 0 and genericTick tests for equality, so their values must
    // be even or the hold would never begin.
    switch (mode) {
    case 3:
        return t ? 38 : 42;
    case 4:
        return t ? 38 : 44;
    case 7:
        return 24;
    case 8:
        return t ? 16 : 20;
    case 18:
        return t ? 32 : 48;
    default:
        return 16;
    }
}

bool restartAt(int mode, bool t, int P, int W)
{
    // With a 40-column time, modes 3 and 4 start over at step 90, the first even step above 88.
    switch (mode) {
    case 3:
    case 4:
        return P > W + 48;
    case 7:
    case 8:
        return P >= 48;
    case 18:
        return P > W + (t ? 32 : 48);
    default:
        return P > 32;
    }
}

} // namespace

// Mode 5, for example, draws steps 0 to 15, holds when P becomes 16, goes on from step 16 after
// the pause and starts over when P becomes 33.
void CrossPreviewEngine::genericTick(bool temperature, int mode, PreviewTimer& timer)
{
    int& P = data.PreviewStep;
    const int W = data.PreviewDotsWidth;
    if (EffectState == 0 || EffectState == 2) {
        step(temperature, P, leavingAt(mode, temperature, P, W), data.LedPreview.style);
        const Band band = mode == 11 || mode == 12 ? Band::D11 : mode == 18 ? Band::D4 : Band::D0;
        if (!drawBand(band, temperature, timer))
            return;
        P += (mode == 3 || mode == 4) ? 2 : 1;
        // The hold begins on the step that reaches its position, not on every tick spent there.
        if (P == holdAt(mode, temperature)) {
            EffectState = 1;
            EffectStartTick = now();
        }
    }
    if (restartAt(mode, temperature, P, W)) {
        P = 0;
        EffectState = 0;
        if (PreviewRunMode == 1) {
            // The callback may set up another preview, so the tick ends here and leaves the new
            // state alone.
            ProView();
            return;
        }
    }
    if (EffectState == 1 && holdPassed())
        EffectState = 2;
}

// Moves the content in and out window by window, 16 steps each. A 40-column time has five windows
// of 8 columns, so EffectCounter reaches 80 at the end of a pass; a 32-column temperature has four
// and reaches 64. Then the window goes back to its start, EffectPhase turns round and state 1 is
// entered.
void CrossPreviewEngine::windowTick(bool temperature, int mode, PreviewTimer& timer)
{
    int& P = data.PreviewStep;
    LedStruct& led = data.LedPreview;
    if (EffectState == 0 || EffectState == 2) {
        step(temperature, P, EffectPhase == 0, led.style);
        if (!drawBand(Band::D4, temperature, timer))
            return;
        ++P;
        ++EffectCounter;
        if (P == 16) {
            P = 0;
            EffectState = 0;
            if (EffectCounter % 16 == 0) {
                if (EffectCounter == (temperature ? 64 : 80)) {
                    placeWindowStart(led, mode, temperature);
                    EffectCounter = 0;
                    EffectPhase = EffectPhase ? 0 : 1;
                    EffectState = 1;
                    EffectStartTick = now();
                } else if (mode == 13) {
                    led.x += 8;
                    led.y = led.x + 7;
                } else {
                    led.y -= 8;
                    led.x = led.y - 7;
                }
            }
        }
    }
    if (EffectState == 1) {
        // State 1 is reached after both passes, and EffectToggle tells them apart.
        if (EffectToggle == 0) {
            if (holdPassed()) { // the content has come in: hold, then take it out
                EffectState = 2;
                EffectToggle = 1;
            }
        } else { // the content has gone out: start over at once
            EffectState = 0;
            EffectToggle = 0;
            if (PreviewRunMode == 1)
                ProView();
        }
    }
}

// Runs two passes of 8 steps, told apart by EffectPhase. After the first it turns 0 and the hold
// begins; after the second it is 1 again and the cycle starts over.
void CrossPreviewEngine::stripTick(bool temperature, PreviewTimer& timer)
{
    int& P = data.PreviewStep;
    if (EffectState == 0 || EffectState == 2) {
        step(temperature, P, P >= 8, 13);
        if (!drawBand(Band::D4, temperature, timer))
            return;
        ++P;
        if (P == 8) {
            EffectPhase = EffectPhase ? 0 : 1;
            if (EffectPhase == 1) {
                P = 0;
                EffectState = 0;
                if (PreviewRunMode == 1)
                    ProView();
                return;
            }
            EffectState = 1;
            EffectStartTick = now();
        }
    }
    if (EffectState == 1 && holdPassed()) {
        EffectState = 2;
        P = 0;
        step(temperature, 0, true, 13); // blanks the buffer; the band shows it next tick
    }
}

// EffectCounter is the darkness, in steps of 15. From 255 it falls to 0 in 17 ticks while the
// green rises to 255; after the hold it climbs back. PreviewContentWidth centres the content, as
// the starter sets PreviewDotsWidth to 8 for this mode.
void CrossPreviewEngine::fadeTick()
{
    if (EffectState == 0 || EffectState == 2) {
        if (EffectCounter == 0)
            EffectPhase = 1;
        if (EffectCounter == 255) {
            EffectPhase = 0;
            // Flips at each full darkness. It is 1 during the first cycle and 0 when the second
            // begins, which lets ProView be called below.
            EffectToggle = EffectToggle ? 0 : 1;
        }
        if (EffectCounter == 0) {
            EffectState = 1;
            // Moves the counter off 0, or the next drawing tick would begin another hold. Nothing
            // is drawn here, so the full brightness stays.
            EffectCounter = 15;
            EffectStartTick = now();
            return;
        }
        EffectCounter += EffectPhase == 1 ? 15 : -15;

        const QRgb faded = qRgb(0, qBound(0, 255 - EffectCounter, 255), 0);
        const int offset = (48 - data.PreviewContentWidth) / 2;
        for (int r = 0; r < 16; ++r)
            for (int c = 0; c < 48; ++c) {
                const bool content = c >= offset && c <= 47 - offset;
                const bool lit = (content && data.dot(r, c - offset) != 0) != inverse();
                fillDot(c, 16 + r, lit ? faded : Dark, true);
            }
        if (PreviewRunMode == 1 && EffectToggle == 0)
            ProView();
        return;
    }
    if (EffectState == 1 && holdPassed())
        EffectState = 2;
}

// Scrolls what its starter rendered, a temperature included, with the clock's step function and
// without asking the program item for a mode.
void CrossPreviewEngine::tickScroll()
{
    FrameScope frame(*this);
    int& P = data.PreviewStep;
    const int W = data.PreviewDotsWidth;
    StepPreviewEffect(data, P, P >= W, data.LedPreview.style);
    if (!drawBand(Band::D0, false, *m_showText))
        return;
    // At width 80 the content is leaving from step 80 on, and step 130, the first even one above
    // 128, starts over after 65 ticks.
    P += 2;
    if (P > W + 48) {
        P = 0;
        if (PreviewRunMode == 1)
            ProView();
    }
}
