#pragma once
#include "core/Clock.h"
#include "core/MessageTexts.h"
#include "core/ProgramLists.h"
#include "preview/CrossPreviewEngine.h"
#include "support/EnumPrinting.h"

#include <QDir>

#include <QImage>

#include <array>
#include <memory>

// A preview engine on hand-fired timers, a settable tick count and a fixed time of day,
// over its own program data.
struct PreviewRig {
    ProgramData program;
    MessageTexts texts;
    ProgramLists lists { program, texts, ProgramFolder(QDir::tempPath()) }; // they keep the active list
    quint32 tick = 100000;
    FixedClock clock { QDateTime(QDate(2026, 12, 17), QTime(12, 34)) };
    std::unique_ptr<CrossPreviewEngine> engine;
    int proViews = 0;

    // makeTimer: the timers are made in the order tmrtimeDraw, tmrtemperatureDraw, tmrShowText.
    explicit PreviewRig(std::function<std::unique_ptr<PreviewTimer>()> makeTimer = {})
    {
        lists.setActiveList(ProgramList::Normal);
        program.CurrentItem = 0;
        PreviewServices s;
        s.program = &program;
        s.tickCount = [this] { return tick; };
        s.clock = &clock;
        s.makeTimer = makeTimer ? makeTimer : [] { return std::unique_ptr<PreviewTimer>(new ManualPreviewTimer); };
        engine = std::make_unique<CrossPreviewEngine>(s);
        engine->setProViewHandler([this] { ++proViews; });
    }

    ProgramItem& item() { return (*program.activeItems())[size_t(program.CurrentItem)]; }
    ManualPreviewTimer& timer(PreviewTimer& t) { return static_cast<ManualPreviewTimer&>(t); }
    ManualPreviewTimer& timeDraw() { return timer(engine->tmrtimeDraw()); }
    ManualPreviewTimer& temperatureDraw() { return timer(engine->tmrtemperatureDraw()); }
    ManualPreviewTimer& showText() { return timer(engine->tmrShowText()); }
};

// Colour of dot (column c, cross row R) read at its centre pixel.
inline QRgb dotColour(const QImage& img, int c, int R, bool leftByOne = false)
{
    return img.pixel(4 * c + (leftByOne ? 1 : 2), 4 * R + 1);
}

inline bool dotLit(const QImage& img, int c, int R, bool leftByOne = false)
{
    return dotColour(img, c, R, leftByOne) == qRgb(0, 255, 0);
}

using BandPicture = std::array<std::array<bool, 48>, 16>;

// The lit state of the 16 x 48 band dots.
inline BandPicture readBand(const QImage& img, bool leftByOne = false)
{
    BandPicture band {};
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 48; ++c)
            band[size_t(r)][size_t(c)] = dotLit(img, c, 16 + r, leftByOne);
    return band;
}

// The band read at one pixel column of each dot's 4-pixel pitch: x offset 0 is lit only for dots
// drawn one pixel further left, offset 3 only for dots at the standard place; so this tells the
// two placements apart where readBand (which samples a pixel both share) cannot.
inline BandPicture readBandAtPixel(const QImage& img, int xOffset)
{
    BandPicture band {};
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 48; ++c)
            band[size_t(r)][size_t(c)] = img.pixel(4 * c + xOffset, 4 * (16 + r) + 1) == qRgb(0, 255, 0);
    return band;
}

inline BandPicture inverted(BandPicture b)
{
    for (auto& row : b)
        for (auto& v : row)
            v = !v;
    return b;
}

// The band as PreviewDots would look placed with its column 0 on band column `first`.
inline BandPicture placedDots(const PreviewData& d, int first)
{
    BandPicture band {};
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 48; ++c)
            band[size_t(r)][size_t(c)] = d.dot(r, c - first) != 0;
    return band;
}

inline int litCount(const BandPicture& b)
{
    int n = 0;
    for (const auto& row : b)
        for (bool v : row)
            n += v;
    return n;
}
