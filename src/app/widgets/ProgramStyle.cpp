/*
 * Paints one standard icon in memory, the tool bar extension button's, and leaves other requests
 * to the base proxy style.
 */
#include "app/widgets/ProgramStyle.h"

#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace {

// Two ">" strokes in the palette's text colour, like the usual overflow chevron.
QIcon chevronIcon(const QColor& colour)
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The strokes span x 4 to 8 and 9 to 13, inside the 16-pixel square.
    for (const qreal x : { 4.0, 9.0 })
        p.drawPolyline(QPolygonF({ QPointF(x, 4), QPointF(x + 4, 8), QPointF(x, 12) }));
    // Painting must end before the icon takes the picture.
    p.end();
    return QIcon(picture);
}

} // namespace

QIcon ProgramStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    if (icon == SP_ToolBarHorizontalExtensionButton) {
        // Without a widget the colour comes from the style's standard palette.
        const QPalette palette = widget ? widget->palette() : standardPalette();
        return chevronIcon(palette.color(QPalette::ButtonText));
    }
    return QProxyStyle::standardIcon(icon, option, widget);
}
