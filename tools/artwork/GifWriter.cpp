/*
 * Encodes a run of equally sized indexed pictures as a GIF by feeding giflib in the order in which
 * the blocks stand in the file. write() opens a temporary file, puts the colour table and screen
 * descriptor, adds a loop block when there is more than one frame, then emits timing, descriptor
 * and pixel rows frame by frame. The colour table comes from the constructor and is shared by all
 * frames. A giflib handle owned by a smart pointer lets the error paths close the file before
 * deleting it, while the successful path closes it by hand to see the result.
 */
#include "GifWriter.h"

#include <QFile>

#include <gif_lib.h>

#include <cstring>
#include <memory>

namespace {

// Starts at 2, the smallest colour table a GIF can have, and doubles: 0, 1 and 2 give 2, 5 goes 2,
// 4, 8, and 256 stays 256.
int roundUpToPowerOfTwo(int n)
{
    int p = 2;
    while (p < n)
        p *= 2;
    return p;
}

// Closes the handle on the error paths only; the close error is dropped because a failure is
// already being reported.
struct GifCloser {
    void operator()(GifFileType* gif) const
    {
        int error = 0;
        EGifCloseFile(gif, &error);
    }
};

} // namespace

GifWriter::GifWriter(QVector<QRgb> colours)
    : m_colours(std::move(colours))
{
}

QString GifWriter::write(const QString& fileName, const QVector<Frame>& frames) const
{
    if (frames.isEmpty())
        return QStringLiteral("no frames");
    const int width = frames.first().image.width();
    const int height = frames.first().image.height();
    const QString temporary = fileName + QStringLiteral(".part");
    const QByteArray temporaryName = QFile::encodeName(temporary);

    int error = 0;
    GifFileType* raw = EGifOpenFileName(temporaryName.constData(), false, &error);
    if (!raw)
        return QStringLiteral("cannot create %1 (giflib error %2)").arg(temporary).arg(error);
    std::unique_ptr<GifFileType, GifCloser> gif(raw);
    // The handle is closed before the removal because some platforms refuse to delete an open
    // file.
    auto fail = [&](const char* what) {
        gif.reset();
        QFile::remove(temporary);
        return QStringLiteral("%1 failed for %2").arg(QLatin1String(what), fileName);
    };

    // GifMakeMapObject accepts only powers of two, so the table may be larger than m_colours. The
    // loop below fills the rest with black: with 5 colours, entries 5 to 7.
    const int tableSize = roundUpToPowerOfTwo(m_colours.size());
    std::unique_ptr<ColorMapObject, void (*)(ColorMapObject*)> map(
        GifMakeMapObject(tableSize, nullptr), GifFreeMapObject);
    for (int i = 0; i < tableSize; ++i) {
        const QRgb c = i < m_colours.size() ? m_colours[i] : qRgb(0, 0, 0);
        map->Colors[i] = GifColorType { static_cast<GifByteType>(qRed(c)), static_cast<GifByteType>(qGreen(c)),
            static_cast<GifByteType>(qBlue(c)) };
    }
    // Selects GIF89a, which the extension blocks below need. It must come before the screen
    // descriptor, since that call writes the version into the header.
    EGifSetGifVersion(gif.get(), true);
    if (EGifPutScreenDesc(gif.get(), width, height, 8, 0, map.get()) == GIF_ERROR)
        return fail("screen descriptor");

    if (frames.size() > 1) {
        // NETSCAPE2.0 application block: loop count 0 = for ever.
        const unsigned char app[] = { 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0' };
        // The first byte identifies the sub-block; the other two are the loop count, low byte
        // first.
        const unsigned char loop[] = { 1, 0, 0 };
        if (EGifPutExtensionLeader(gif.get(), APPLICATION_EXT_FUNC_CODE) == GIF_ERROR
            || EGifPutExtensionBlock(gif.get(), sizeof app, app) == GIF_ERROR
            || EGifPutExtensionBlock(gif.get(), sizeof loop, loop) == GIF_ERROR
            || EGifPutExtensionTrailer(gif.get()) == GIF_ERROR)
            return fail("loop extension");
    }

    for (const Frame& frame : frames) {
        // The rows below are written with the first frame's width and height and taken as one
        // index byte per pixel, so another size or format must stop here.
        if (frame.image.width() != width || frame.image.height() != height
            || frame.image.format() != QImage::Format_Indexed8)
            return fail("frame check");
        GraphicsControlBlock gcb {};
        gcb.DisposalMode = DISPOSE_DO_NOT;
        gcb.UserInputFlag = false;
        // GIF delays count hundredths of a second: 100 ms becomes 10, and 5 ms would become 0 but
        // is raised to 2.
        gcb.DelayTime = qMax(2, frame.delayMs / 10);
        gcb.TransparentColor = NO_TRANSPARENT_COLOR;
        GifByteType extension[4];
        EGifGCBToExtension(&gcb, extension);
        if (EGifPutExtension(gif.get(), GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_ERROR)
            return fail("frame timing");
        if (EGifPutImageDesc(gif.get(), 0, 0, width, height, false, nullptr) == GIF_ERROR)
            return fail("image descriptor");
        // Rows go out one at a time because QImage pads its scan lines to four bytes; only the
        // first width bytes are pixels.
        for (int y = 0; y < height; ++y) {
            auto* line = const_cast<GifByteType*>(frame.image.constScanLine(y));
            if (EGifPutLine(gif.get(), line, width) == GIF_ERROR)
                return fail("image data");
        }
    }

    // Ownership leaves the smart pointer first; otherwise its deleter would close the same handle
    // again.
    GifFileType* closing = gif.release();
    if (EGifCloseFile(closing, &error) == GIF_ERROR) {
        QFile::remove(temporary);
        return QStringLiteral("closing %1 failed (giflib error %2)").arg(fileName).arg(error);
    }
    // QFile::rename does not replace an existing file, so the old one has to go first.
    QFile::remove(fileName);
    if (!QFile::rename(temporary, fileName)) {
        QFile::remove(temporary);
        return QStringLiteral("cannot rename %1 to %2").arg(temporary, fileName);
    }
    return {};
}
