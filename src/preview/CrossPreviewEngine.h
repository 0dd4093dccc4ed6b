#pragma once
#include "core/ProgramData.h"
#include "preview/PreviewData.h"
#include "preview/PreviewTimer.h"

#include <QDate>
#include <QImage>
#include <QObject>
#include <QTime>

#include <functional>
#include <memory>

// The 16 x 16 pattern of the arms when the cross option is ticked: bytes 0-15 the left
// 8 columns of rows 0-15, bytes 16-31 the right 8; bit 7 leftmost; a set bit is dark.
extern const quint8 CrossLogo16[32];

// Services the preview takes from outside, replaceable in tests.
class Clock;

struct PreviewServices {
    ProgramData* program = nullptr; // required: lists, CurrentItem, InverseDisplay
    const Clock* clock = nullptr; // required: the clock preview's time, the date preview's day
    std::function<quint32()> tickCount; // the system's millisecond tick count
    std::function<std::unique_ptr<PreviewTimer>()> makeTimer;

    // The given program data and clock, a monotonic tick and event-loop timers.
    static PreviewServices standard(ProgramData& program, const Clock& clock);
};

// The simulated cross: the 192 x 192 picture of 48 x 48 dots, the shared preview data, the
// clock / temperature / picture starters and the state machines of the two effect timers
// tmrtimeDraw and tmrtemperatureDraw, plus the scrolling timer tmrShowText.
// Widget-free: the main window shows image() and repaints on imageChanged().
class CrossPreviewEngine : public QObject
{
    Q_OBJECT
public:
    // Throws std::invalid_argument without program data or clock; a missing tick or timer
    // maker is the standard one.
    explicit CrossPreviewEngine(PreviewServices services, QObject* parent = nullptr);
    ~CrossPreviewEngine() override;

    // --- the picture -------------------------------------------------------------------
    const QImage& image() const { return m_image; }

    // The cross option that ClearCrossPreview draws the arms with. By default the current
    // item's (low nibble of showlab); tests may supply their own.
    void setCrossOptionSource(std::function<bool()> ticked) { m_crossOption = std::move(ticked); }
    bool crossOption() const;

    void ClearCrossPreview();
    void DrawCrossMask(bool pattern);
    void DrawClockBand(int width); // centred, dots one pixel further left
    void DrawTemperatureBand(int width); // centred
    void DrawTextBand(int width); // centred
    void DrawPreviewPicture(); // PreviewDots columns 0-47, not centred

    // --- the starters ------------------------------------------------------------------
    void StartClockPreview(int mode, int sizeCode, int unused, int speedCode, int pauseCode);
    void StartTemperaturePreview(int mode, int sizeCode, int unused, int speedCode, int pauseCode);
    void StartPicturePreview(int mode, int sizeCode, int unused, int speedCode, int pauseCode, const QString& fileName);
    // Today's date in the cell of the size code: "DD/MM/YYYY" scrolling through the band at
    // speed code x 19 ms, or "DD/MM" centred when static (a static large date takes the
    // medium cell).
    void StartDatePreview(bool staticDate, int sizeCode, int speedCode);
    // A picture scrolled through the band (style 0 in from the right, 1 from the left), lit
    // where its red is 160 or more.
    void StartBitmapScroll(const QImage& picture, int style, int speedCode);

    // --- one tick of each timer ---------------------------------------------------------
    void tickEffect(); // the clock's or the picture's effect (tmrtimeDraw)
    void tickTemperatureEffect(); // the temperature's effect (tmrtemperatureDraw)
    void tickScroll(); // the band scrolled one column (tmrShowText)

    PreviewTimer& tmrtimeDraw() { return *m_timeDraw; }
    PreviewTimer& tmrtemperatureDraw() { return *m_temperatureDraw; }
    PreviewTimer& tmrShowText() { return *m_showText; }

    // --- preview run hook --------------------------------------------------------------
    // The list-run feature sets PreviewRunMode and supplies ProView (move to the next row);
    // the effects call it at their end while PreviewRunMode is 1.
    void setProViewHandler(std::function<void()> handler) { m_proView = std::move(handler); }
    void ProView();
    qint32 PreviewRunMode = 0;

    // --- shared data -------------------------------------------------------------------
    PreviewData data;

    // Effect state shared by the two effect timers.
    quint8 EffectState = 0; // 0 entering, 1 holding, 2 leaving
    qint32 EffectHoldMs = 0;
    quint32 EffectStartTick = 0;
    qint32 EffectCounter = 0;
    quint8 EffectPhase = 0;
    quint8 EffectToggle = 0;

signals:
    // The picture changed; emitted once per starter, tick or drawing call.
    void imageChanged();

private:
    enum class Band { D0, D11, D4 };
    class FrameScope;

    const ProgramItem* currentItem() const;
    bool inverse() const;
    quint32 now() const { return m_services.tickCount(); }
    bool holdPassed() const;

    void fillDot(int column, int row, QRgb colour, bool leftByOne);
    void bandDot(int column, int bandRow, bool lit, bool leftByOne);
    void drawCentred(const PreviewData& d, int width, bool leftByOne);
    bool drawBand(Band band, bool temperature, PreviewTimer& timer);
    void step(bool temperature, int p, bool leaving, int caseNumber);

    void renderClockText(int sizeCode);
    void renderTemperatureText(int sizeCode);
    void startEffect(bool temperature, int mode, int sizeCode, int speedCode, int pauseCode);
    // The clock and temperature starters: render the reading, clear the cross, start the effect.
    static void placeWindowStart(LedStruct& led, int mode, bool temperature);
    void startReadingPreview(bool temperature, int mode, int sizeCode, int speedCode, int pauseCode);
    void stopAllTimers();

    void runTick(bool temperature);
    void staticTick();
    void blinkTick(PreviewTimer& timer);
    void genericTick(bool temperature, int mode, PreviewTimer& timer);
    void windowTick(bool temperature, int mode, PreviewTimer& timer);
    void stripTick(bool temperature, PreviewTimer& timer);
    void fadeTick();

    PreviewServices m_services;
    std::unique_ptr<PreviewTimer> m_timeDraw;
    std::unique_ptr<PreviewTimer> m_temperatureDraw;
    std::unique_ptr<PreviewTimer> m_showText;
    std::function<bool()> m_crossOption;
    std::function<void()> m_proView;
    QImage m_image;
    int m_frameDepth = 0;
    bool m_dirty = false;
};
