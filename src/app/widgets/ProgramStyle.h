#pragma once
#include <QProxyStyle>

// The program's style: the platform's own, except that the menu bar's overflow button draws its
// chevron instead of reading it from an image file. Reading that file made the start load
// every image-format plugin (and their libraries) before the first window could show.
class ProgramStyle : public QProxyStyle
{
    Q_OBJECT
public:
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override;
};
