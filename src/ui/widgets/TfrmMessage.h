#pragma once
#include <QDialog>

// Window "frmMessage". Its content arrives with the work on its feature; until then it exists so
// that the program creates and translates its windows in their fixed order.
class TfrmMessage : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmMessage(QWidget *parent = nullptr);
};
