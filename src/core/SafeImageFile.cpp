// The picture variant of the safe writer, apart so that Core-only programs can link SafeFile.cpp.
#include "core/SafeFile.h"

#include <QBuffer>
#include <QImage>

void writeImageWhole(const QString& fileName, const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format))
        throw FileWriteError(
            fileName, QStringLiteral("the picture cannot be encoded as %1").arg(QLatin1String(format)));
    writeFileWhole(fileName, bytes);
}
