#pragma once
#include "GifWriter.h"

#include <QImage>
#include <QString>
#include <QVector>

// The built-in animations of a cross drawn as dot pictures on the 48 x 48 cross: each frame
// is a 48 x 48 dot matrix (outside the cross shape nothing lights), shown as the program's
// simulated cross shows it, 192 x 192 pixels with 3 x 3 dots on a 4-pixel pitch.
namespace CrossAnimations {

constexpr int Dots = 48;

// One frame of dots, Format_Grayscale8 48 x 48: non-zero = lit.
using DotFrame = QImage;

struct Animation {
    QVector<DotFrame> frames;
    int delayMs = 100;
};

// The animation with the cross's number (1..30 are drawn; any other number gets a generic
// pattern seeded by the number). caption is shown by the text animations (numbers 14 to 21)
// as scrolling text; empty means the built-in French word.
Animation animation(int number, const QString& caption = QString());

// A one-frame picture of the same animation (the "static" variant).
DotFrame staticFrame(int number, const QString& caption = QString());

// The frame as the simulated cross shows it: 192 x 192, indexed with the colours of colours().
QImage toCrossPicture(const DotFrame& dots);
QVector<QRgb> colours();

// Folds a caption to the upper-case ASCII the dot font has ("Fermé" -> "FERME").
QString foldCaption(const QString& text);

} // namespace CrossAnimations
