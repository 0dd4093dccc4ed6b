#include "schedule/widgets/TtimeForm.h"

TtimeForm::TtimeForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("timeForm"));
    setWindowTitle(QStringLiteral("Horaires d'ouverture"));
}
