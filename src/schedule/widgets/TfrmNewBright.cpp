#include "schedule/widgets/TfrmNewBright.h"

TfrmNewBright::TfrmNewBright(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmNewBright"));
    setWindowTitle(QStringLiteral("Luminosité"));
}
