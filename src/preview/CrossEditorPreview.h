#pragma once
#include "core/editor/EditorPreview.h"

#include <QImage>
#include <QObject>

#include <memory>

class CrossPreviewEngine;
class QMovie;

// The item editor's previews on the simulated cross and the animated picture of an
// animation row (imgGif shows movie()).
class CrossEditorPreview : public QObject, public EditorPreview
{
    Q_OBJECT
public:
    explicit CrossEditorPreview(CrossPreviewEngine& engine, QObject* parent = nullptr);
    ~CrossEditorPreview() override;

    CrossPreviewEngine& engine() { return m_engine; }
    // The animation playing in imgGif; nullptr before the first one.
    QMovie* movie() const { return m_movie.get(); }
    // The scratch form's picture (textscr's Image1).
    const QImage& scratchPicture() const { return m_scratch; }

    void stopScroll() override;
    void stopEffectTimers() override;
    void ClearCrossPreview() override;
    void DrawCrossMask(bool pattern) override;
    void StartClockPreview(int mode, int sizeCode, int speedCode, int pauseCode) override;
    void StartTemperaturePreview(int mode, int sizeCode, int speedCode, int pauseCode) override;
    void StartPicturePreview(int mode, int sizeCode, int speedCode, int pauseCode, const QString& file) override;
    bool startDatePreview(bool staticDate, int sizeCode, int speedCode) override;
    bool startBitmapScroll(const QString& file, int style, int speedCode) override;
    void PlayGif(const QString& path, int speedCode) override;
    void stopGif() override;
    QSize loadScratchPicture(const QString& file) override;
    void closeScratch() override;

signals:
    void movieChanged(); // a new animation was loaded into movie()

private:
    CrossPreviewEngine& m_engine;
    std::unique_ptr<QMovie> m_movie;
    QImage m_scratch;
};
