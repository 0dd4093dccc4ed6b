#include "schedule/widgets/TfrmNonStopMsg.h"

TfrmNonStopMsg::TfrmNonStopMsg(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmNonStopMsg"));
    setWindowTitle(QStringLiteral("Non-stop"));
}
