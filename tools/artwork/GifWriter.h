#pragma once
#include <QImage>
#include <QString>
#include <QVector>

// Writes an indexed animated GIF through giflib: every frame is an 8-bit indexed image that
// shares the writer's colour table; the animation loops for ever. The file appears whole or
// not at all (written under a temporary name, then renamed).
class GifWriter
{
public:
    struct Frame {
        QImage image; // Format_Indexed8, the same size for every frame
        int delayMs = 100;
    };

    // colours: at most 256 entries; index i of a frame's pixels is colours[i].
    explicit GifWriter(QVector<QRgb> colours);

    // Empty string on success, else the reason.
    QString write(const QString& fileName, const QVector<Frame>& frames) const;

private:
    QVector<QRgb> m_colours;
};
