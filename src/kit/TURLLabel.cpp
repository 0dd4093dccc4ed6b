/*
 * Shows a link whose colour is kept in the palette, and acts when the left button is released over
 * it: first it opens the address, then changes colour, then emits clicked().
 */
#include "kit/TURLLabel.h"

#include "kit/DesktopOpener.h"

#include <QMouseEvent>

TURLLabel::TURLLabel(QWidget* parent)
    : QLabel(parent)
{
    setCursor(Qt::PointingHandCursor);
    QFont f = font();
    f.setUnderline(true);
    setFont(f);
    setNormalColor(palette().color(QPalette::Highlight));
}

void TURLLabel::setNormalColor(const QColor& colour)
{
    // Only this method stores the colour; the change after a click goes through setColour and
    // leaves NormalColor intact.
    NormalColor = colour;
    setColour(colour);
}

void TURLLabel::setColour(const QColor& colour)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, colour);
    setPalette(p);
}

void TURLLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // Releasing outside the label cancels the click.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    // A target the desktop cannot open is named in a box over the label's window.
    if (opener)
        opener(Url);
    else if (!Url.isEmpty())
        openOrSay(window(), Url, failedText);
    // Reached with an empty Url too, so such a label still changes colour and signals.
    setColour(ClickedColor);
    emit clicked();
}
