#pragma once
#include <QDialog>

// Window "frmAnimationFlash". Its content arrives with the work on its feature; until then it exists so
// that the program creates and translates its windows in their fixed order.
class TfrmAnimationFlash : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmAnimationFlash(QWidget *parent = nullptr);
};
