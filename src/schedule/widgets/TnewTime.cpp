#include "schedule/widgets/TnewTime.h"

TnewTime::TnewTime(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("newTime"));
    setWindowTitle(QStringLiteral("Périodes de garde"));
}
