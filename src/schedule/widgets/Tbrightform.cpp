#include "schedule/widgets/Tbrightform.h"

Tbrightform::Tbrightform(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("brightform"));
    setWindowTitle(QStringLiteral("Luminosité"));
}
