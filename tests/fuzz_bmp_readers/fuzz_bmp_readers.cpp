// Fuzz target for the bitmap readers: decodeBmp (the text bitmaps of the display models) and
// isBitmapFile (the pictures a program table stores). A picture that decodes must be as large
// as its bytes allow, and must come back the same through the writer and the reader again.
#include "core/BmpFile.h"
#include "fuzz/FuzzDriver.h"

#include <QBuffer>
#include <QImage>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray in(reinterpret_cast<const char*>(data), qsizetype(size));
    const bool whole = isBitmapFile(in);
    QString error;
    const QImage image = decodeBmp(in, &error);
    if (image.isNull()) {
        fuzzCheck(!error.isEmpty(), "a refused bitmap without a reason");
        return 0;
    }
    Q_UNUSED(whole); // the table's check is its own: a header kind it does not know is refused there
    // Every pixel comes from the file: at least one bit per pixel is there.
    fuzzCheck(qint64(image.width()) * image.height() <= qint64(in.size()) * 8, "more pixels than bits");
    const QImage again = decodeBmp(encodeBmp(image, BmpFormat::Rgb24));
    fuzzCheck(again.size() == image.size(), "a written picture reads back in another size");
    fuzzCheck(again.convertToFormat(QImage::Format_RGB32) == image.convertToFormat(QImage::Format_RGB32),
        "a written picture reads back with other pixels");
    return 0;
}

std::vector<QByteArray> fuzzSeeds(const QStringList&)
{
    std::vector<QByteArray> seeds;
    QImage picture(13, 5, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, (x + y) % 3 ? qRgb(255, 0, 0) : qRgb(0, 0, 0));
    seeds.push_back(encodeBmp(picture, BmpFormat::Palette4));
    seeds.push_back(encodeBmp(picture, BmpFormat::Rgb24));
    for (const QImage::Format format : { QImage::Format_Mono, QImage::Format_Indexed8, QImage::Format_ARGB32 }) {
        // Qt's own writer gives the 1-, 8- and 32-bit kinds.
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        picture.convertToFormat(format).save(&buffer, "BMP");
        seeds.push_back(bytes);
    }
    return seeds;
}
