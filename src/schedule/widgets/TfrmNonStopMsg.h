#pragma once
#include <QDialog>

// Window "frmNonStopMsg". Its content arrives with the work on its feature; until then it exists so
// that the program creates and translates its windows in their fixed order.
class TfrmNonStopMsg : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmNonStopMsg(QWidget *parent = nullptr);
};
