/*
 * Measuring and painting share one indicator rectangle and one text width, so the height given to
 * the layout fits the caption as it is drawn.
 */
#include "kit/WrappingCheckBox.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

constexpr int TextGap = 6; // between the indicator and the text

} // namespace

QRect WrappingCheckBox::indicatorRect() const
{
    QStyleOptionButton opt;
    initStyleOption(&opt);
    const QRect indicator = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &opt, this);
    // A 20 pixel line and a 16 pixel indicator give 2; a taller indicator starts at 0.
    const int top = qMax(0, (fontMetrics().height() - indicator.height()) / 2);
    return { indicator.left(), top, indicator.width(), indicator.height() };
}

int WrappingCheckBox::heightForWidth(int width) const
{
    const QRect indicator = indicatorRect();
    // An indicator over pixels 0 to 15 leaves 179 of 200; a box that is too narrow still gets 1.
    const int textWidth = qMax(1, width - indicator.right() - TextGap);
    const QRect text
        = fontMetrics().boundingRect(QRect(0, 0, textWidth, 100000), Qt::AlignLeft | Qt::TextWordWrap, this->text());
    // A short caption still leaves the indicator whole.
    return qMax(text.height(), indicator.bottom() + 1);
}

void WrappingCheckBox::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    opt.text.clear();
    opt.rect = indicatorRect();
    p.drawPrimitive(QStyle::PE_IndicatorCheckBox, opt);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(
        rect().adjusted(opt.rect.right() + TextGap, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text());
}
