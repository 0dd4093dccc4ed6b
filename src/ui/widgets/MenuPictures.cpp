/*
 * Paints two small menu icons with QPainter at run time. The entry function picks a drawing helper
 * by index, hands it a painter on a transparent square pixmap and wraps the result in a QIcon. The
 * helpers work in plain 16 by 16 pixel coordinates and set their own pen and brush before each
 * shape.
 */
#include "ui/widgets/MenuPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

constexpr int Size = 16;

// A nine-pin serial connector seen from the front.
void drawSerialPort(QPainter& p)
{
    QPainterPath shell;
    shell.moveTo(1.5, 4.5);
    shell.lineTo(14.5, 4.5);
    shell.lineTo(12.5, 11.5);
    shell.lineTo(3.5, 11.5);
    shell.closeSubpath();
    p.setPen(QPen(QColor(60, 60, 70), 1));
    p.setBrush(QColor(190, 198, 210));
    p.drawPath(shell);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 40, 50));
    // The upper row has centres at x = 4, 6, 8, 10 and 12, the lower row at 5, 7, 9 and 11. With a
    // radius of 0.9, neighbours stay 0.2 apart.
    for (int i = 0; i < 5; ++i)
        p.drawEllipse(QPointF(4.0 + 2 * i, 7.0), 0.9, 0.9);
    for (int i = 0; i < 4; ++i)
        p.drawEllipse(QPointF(5.0 + 2 * i, 9.5), 0.9, 0.9);
}

// An open door and an arrow leaving through it.
void drawExit(QPainter& p)
{
    p.setPen(QPen(QColor(90, 60, 30), 1));
    p.setBrush(QColor(240, 230, 210));
    p.drawRect(QRectF(2.5, 1.5, 8, 13));
    QPainterPath leaf;
    leaf.moveTo(2.5, 1.5);
    leaf.lineTo(7.5, 3.5);
    leaf.lineTo(7.5, 15.5);
    leaf.lineTo(2.5, 14.5);
    leaf.closeSubpath();
    p.setBrush(QColor(160, 110, 60));
    p.drawPath(leaf);
    p.setPen(QPen(QColor(0, 140, 40), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(8.5, 8), QPointF(14.5, 8));
    p.drawLine(QPointF(12, 5.5), QPointF(14.5, 8));
    p.drawLine(QPointF(12, 10.5), QPointF(14.5, 8));
}

} // namespace

QIcon menuPicture(int index)
{
    if (index != 1 && index != 2)
        return {};
    QPixmap picture(Size, Size);
    // A new pixmap has undefined contents, so it must be cleared before the shapes are painted.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    if (index == 1)
        drawSerialPort(p);
    else
        drawExit(p);
    p.end();
    return QIcon(picture);
}
