#include "link/widgets/Tsetform.h"

Tsetform::Tsetform(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("setform"));
    setWindowTitle(QStringLiteral("Port"));
}
