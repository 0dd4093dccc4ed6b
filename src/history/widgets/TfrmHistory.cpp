#include "history/widgets/TfrmHistory.h"

TfrmHistory::TfrmHistory(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmHistory"));
    setWindowTitle(QStringLiteral("Historique"));
}
