#include "ui/widgets/TfrmMessage.h"

TfrmMessage::TfrmMessage(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMessage"));
    setWindowTitle(QStringLiteral("Message"));
}
