#include "ui/widgets/TlanguageForm.h"

TlanguageForm::TlanguageForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("languageForm"));
    setWindowTitle(QStringLiteral("Language"));
}
