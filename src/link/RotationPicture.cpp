#include "link/RotationPicture.h"

#include <QPainter>

#include <cmath>
#include <cstdlib>

namespace {

constexpr int Dots = 48;
constexpr int Corner = 16;

bool onCross(int x, int y)
{
    const bool cornerX = x < Corner || x >= Dots - Corner;
    const bool cornerY = y < Corner || y >= Dots - Corner;
    return !(cornerX && cornerY);
}

// The upright motif: an arrow pointing up in the middle column block and a bar on the left arm,
// so that every quarter turn looks different.
bool lit(int x, int y)
{
    const int c = Dots / 2;
    if (y >= 4 && y < 44 && (x == c - 1 || x == c))
        return true; // shaft
    if (y >= 4 && y < 16 && std::abs(x - c + 0.5) <= (y - 4) + 0.5)
        return true; // head
    if (x >= 2 && x < 6 && y >= 18 && y < 30)
        return true; // bar on the left arm
    return false;
}

} // namespace

int RotationQuarterTurns(int rotationIndex)
{
    switch (rotationIndex) {
    case 1:
        return 1;
    case 2:
        return 3;
    default:
        return 0;
    }
}

QImage RotationPicture(int rotationIndex, int size)
{
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(QColor(24, 24, 24));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const double pitch = double(size) / (Dots + 2);
    const double radius = pitch * 0.4;
    const int turns = RotationQuarterTurns(rotationIndex);
    for (int y = 0; y < Dots; ++y) {
        for (int x = 0; x < Dots; ++x) {
            if (!onCross(x, y))
                continue;
            // The dot shown at (x, y) comes from the upright picture turned `turns` times.
            int sx = x, sy = y;
            for (int t = 0; t < turns; ++t) {
                const int nx = sy, ny = Dots - 1 - sx; // undo one clockwise quarter turn
                sx = nx;
                sy = ny;
            }
            painter.setBrush(lit(sx, sy) ? QColor(40, 230, 60) : QColor(40, 70, 45));
            painter.drawEllipse(QPointF((x + 1.5) * pitch, (y + 1.5) * pitch), radius, radius);
        }
    }
    return image;
}
