#include "link/widgets/TFRegeditShow.h"

TFRegeditShow::TFRegeditShow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FRegeditShow"));
    setWindowTitle(QStringLiteral("Croix"));
}
