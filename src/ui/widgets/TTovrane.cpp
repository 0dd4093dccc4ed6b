#include "ui/widgets/TTovrane.h"

TTovrane::TTovrane(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Tovrane"));
    setWindowTitle(QStringLiteral("A propos"));
}
