#pragma once
#include <QPixmap>
#include <QProxyStyle>

// The program's style: the desktop style, except that it reads no picture before one is shown.
//
// Qt's picture reader, asked for a file without a format, tries every picture plug-in before
// its own PNG reader, and so loads all of them. Two pictures of the desktop style came that
// way at every start: the menu bar's overflow arrow (made with the bar, shown only when the
// menus do not fit) and, under Fusion, the frame of a group box. Here the arrow is read when it
// is first drawn, and Fusion's frame picture is read as the PNG it is. What is drawn is the
// same, pixel for pixel.
class PictureSparingStyle : public QProxyStyle
{
public:
    PictureSparingStyle();

    QIcon standardIcon(
        StandardPixmap icon, const QStyleOption* option = nullptr, const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget = nullptr) const override;

private:
    bool drawFusionGroupBoxFrame(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;

    mutable QPixmap m_groupBoxFrame;
    mutable bool m_groupBoxFrameRead = false;
};
