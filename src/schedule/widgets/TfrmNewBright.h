#pragma once
#include <QDialog>

// Window "frmNewBright". Its content arrives with the work on its feature; until then it exists so
// that the program creates and translates its windows in their fixed order.
class TfrmNewBright : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmNewBright(QWidget *parent = nullptr);
};
