#include "link/widgets/Tfrmdel.h"

Tfrmdel::Tfrmdel(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmdel"));
    setWindowTitle(QStringLiteral("Supprimer des croix"));
}
