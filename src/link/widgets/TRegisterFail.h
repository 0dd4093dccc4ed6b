#pragma once
#include <QDialog>

// Window "RegisterFail". Its content arrives with the work on its feature; until then it exists so
// that the program creates and translates its windows in their fixed order.
class TRegisterFail : public QDialog
{
    Q_OBJECT
public:
    explicit TRegisterFail(QWidget *parent = nullptr);
};
