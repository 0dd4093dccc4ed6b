#pragma once
#include <QDialog>

// Window "frmAskOpen". Its content arrives with the work on its feature; until then it exists so
// that the program creates and translates its windows in their fixed order.
class TfrmAskOpen : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmAskOpen(QWidget *parent = nullptr);
};
