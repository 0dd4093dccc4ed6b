#include "ui/widgets/Ttpform.h"

Ttpform::Ttpform(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("tpform"));
}

int Ttpform::MyMessage(const QString &text)
{
    Q_UNUSED(text);
    return 0;
}
