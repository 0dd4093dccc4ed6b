#pragma once
#include <QImage>

class QPainter;

// The start-up picture: a green LED cross through whose bar the dot text "QUORVANTEL" scrolls,
// beside the program's name. Drawn by code, one frame per animation step.
constexpr int kSplashWidth = 618;
constexpr int kSplashHeight = 206;
constexpr int kSplashStepMs = 60; // one dot of scrolling per step

// Draws frame `step` into the rectangle (0, 0, kSplashWidth, kSplashHeight).
void paintSplash(QPainter& painter, int step);
QImage splashFrame(int step);

// Whether dot (x, y) of the 48 x 48 grid belongs to the cross (the four 16 x 16 corners do not)
// and whether it is lit at `step`.
bool splashCrossHasDot(int x, int y);
bool splashDotLit(int x, int y, int step);
