#pragma once
#include <QSize>
#include <QString>

#include <stdexcept>

// A preview that could not be shown (a missing or unreadable animation file); its message
// goes to the error box.
class PreviewFileError : public std::runtime_error
{
public:
    explicit PreviewFileError(const QString& message)
        : std::runtime_error(message.toStdString())
    {
    }
    QString message() const { return QString::fromStdString(what()); }
};

// What the item editor asks of the simulated cross and the animation preview. The main
// window hands in the one over the cross engine; tests record the calls.
class EditorPreview
{
public:
    virtual ~EditorPreview() = default;

    virtual void stopScroll() = 0; // tmrShowText off
    virtual void stopEffectTimers() = 0; // tmrtimeDraw (and the temperature timer) off
    virtual void ClearCrossPreview() = 0;
    virtual void DrawCrossMask(bool pattern) = 0;
    virtual void StartClockPreview(int mode, int sizeCode, int speedCode, int pauseCode) = 0;
    virtual void StartTemperaturePreview(int mode, int sizeCode, int speedCode, int pauseCode) = 0;
    virtual void StartPicturePreview(int mode, int sizeCode, int speedCode, int pauseCode, const QString& file) = 0;
    // Today's date in the cell of the size code: scrolling at speed code x 19 ms, or centred
    // as "DD/MM" when static. False when it could not be drawn.
    virtual bool startDatePreview(bool staticDate, int sizeCode, int speedCode) = 0;
    // A text's ZN0 bitmap scrolled through the band (style 0 from the right, 1 from the left).
    // False when the bitmap cannot be read: nothing is shown.
    virtual bool startBitmapScroll(const QString& file, int style, int speedCode) = 0;
    // Plays an animated picture at the speed of the speed code; throws PreviewFileError
    // when the file cannot be read.
    virtual void PlayGif(const QString& path, int speedCode) = 0;
    virtual void stopGif() = 0;
    // Loads a text row's bitmap into the scratch picture; its size, or an invalid size.
    virtual QSize loadScratchPicture(const QString& file) = 0;
    virtual void closeScratch() = 0;
};
