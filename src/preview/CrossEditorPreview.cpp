/*
 * Connects the item editor's preview calls to the preview engine and plays animations itself.
 * Clock, temperature, date, picture and scroll calls are handed on, the scroll's file being read
 * here first. Animations live in m_movie and the scratch picture in m_scratch; neither involves
 * the engine, so stopping one kind of preview does not stop the other.
 */
#include "preview/CrossEditorPreview.h"

#include "core/BmpFile.h"
#include "preview/CrossPreviewEngine.h"
#include "preview/PreviewRun.h"

#include <QFileInfo>
#include <QMovie>

CrossEditorPreview::CrossEditorPreview(CrossPreviewEngine& engine, QObject* parent)
    : QObject(parent)
    , m_engine(engine)
{
}

// Needs the complete QMovie, which the header only forward-declares.
CrossEditorPreview::~CrossEditorPreview() = default;

void CrossEditorPreview::stopScroll()
{
    m_engine.tmrShowText().stop();
}

void CrossEditorPreview::stopEffectTimers()
{
    m_engine.tmrtimeDraw().stop();
    m_engine.tmrtemperatureDraw().stop();
}

void CrossEditorPreview::ClearCrossPreview()
{
    m_engine.ClearCrossPreview();
}

void CrossEditorPreview::DrawCrossMask(bool pattern)
{
    m_engine.DrawCrossMask(pattern);
}

void CrossEditorPreview::StartClockPreview(int mode, int sizeCode, int speedCode, int pauseCode)
{
    // The engine ignores its third argument, so 0 is as good as any value.
    m_engine.StartClockPreview(mode, sizeCode, 0, speedCode, pauseCode);
}

void CrossEditorPreview::StartTemperaturePreview(int mode, int sizeCode, int speedCode, int pauseCode)
{
    m_engine.StartTemperaturePreview(mode, sizeCode, 0, speedCode, pauseCode);
}

void CrossEditorPreview::StartPicturePreview(int mode, int sizeCode, int speedCode, int pauseCode, const QString& file)
{
    m_engine.StartPicturePreview(mode, sizeCode, 0, speedCode, pauseCode, file);
}

bool CrossEditorPreview::startDatePreview(bool staticDate, int sizeCode, int speedCode)
{
    m_engine.StartDatePreview(staticDate, sizeCode, speedCode);
    return true;
}

bool CrossEditorPreview::startBitmapScroll(const QString& file, int style, int speedCode)
{
    const QImage picture = readBmpFile(file);
    // An unreadable file is reported before the engine is touched, so a running preview goes on.
    if (picture.isNull())
        return false;
    m_engine.StartBitmapScroll(picture, style, speedCode);
    return true;
}

void CrossEditorPreview::PlayGif(const QString& path, int speedCode)
{
    // The new movie is checked while it is still local: on a throw the current animation keeps
    // playing and movie() stays valid.
    auto movie = std::make_unique<QMovie>(path);
    if (!QFileInfo(path).isFile() || !movie->isValid())
        throw PreviewFileError(QStringLiteral("Cannot open the animation preview \"%1\".").arg(path));
    // The file's own loop count stands; QMovie follows it.
    movie->setSpeed(GifSpeedPercent(speedCode));
    if (m_movie)
        m_movie->stop();
    m_movie = std::move(movie);
    // The picture shows the movie before it starts: its first frame is drawn at once, where a
    // running movie given to a picture would show only from its second frame on.
    emit movieChanged();
    m_movie->start();
}

void CrossEditorPreview::stopGif()
{
    if (m_movie)
        m_movie->stop();
}

QSize CrossEditorPreview::loadScratchPicture(const QString& file)
{
    // Only a readable file replaces the scratch picture; otherwise the last one stays and the
    // returned size is invalid.
    QImage picture = readBmpFile(file);
    if (picture.isNull())
        return {};
    m_scratch = picture;
    return picture.size();
}

void CrossEditorPreview::closeScratch()
{
}
