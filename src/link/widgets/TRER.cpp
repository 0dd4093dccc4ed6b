#include "link/widgets/TRER.h"

TRER::TRER(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("RER"));
    setWindowTitle(QStringLiteral("Appairage"));
}
