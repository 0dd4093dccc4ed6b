#include "core/widgets/TfiletypeForm.h"

TfiletypeForm::TfiletypeForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("filetypeForm"));
    setWindowTitle(QStringLiteral("Ajouter"));
}
