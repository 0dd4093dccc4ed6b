#include "link/widgets/TRegisterFail.h"

TRegisterFail::TRegisterFail(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("RegisterFail"));
    setWindowTitle(QStringLiteral("Appairage impossible"));
}
