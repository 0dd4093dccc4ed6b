#pragma once
#include <QImage>

// Pixels of a picture of the cross that show a lit dot: coloured, neither the black of a dark
// dot nor the white of the corners.
inline int litDots(const QImage& cross)
{
    int lit = 0;
    for (int y = 0; y < cross.height(); ++y)
        for (int x = 0; x < cross.width(); ++x) {
            const QRgb p = cross.pixel(x, y);
            lit += (qRed(p) | qGreen(p) | qBlue(p)) != 0 && (qRed(p) & qGreen(p) & qBlue(p)) != 255;
        }
    return lit;
}
