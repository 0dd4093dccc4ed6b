#pragma once
#include <QDialog>

// Window "frmHistory". Its content arrives with the work on its feature; until then it exists so
// that the program creates and translates its windows in their fixed order.
class TfrmHistory : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmHistory(QWidget *parent = nullptr);
};
