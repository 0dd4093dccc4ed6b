#include "ui/widgets/Ttpform.h"

Ttpform::Ttpform(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("tpform"));
}
