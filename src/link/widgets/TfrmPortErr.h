#pragma once
#include <QDialog>

// Window "frmPortErr". Its content arrives with the work on its feature; until then it exists so
// that the program creates and translates its windows in their fixed order.
class TfrmPortErr : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmPortErr(QWidget *parent = nullptr);
};
