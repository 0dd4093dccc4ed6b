#pragma once
#include <QDialog>

// Window "RER". Its content arrives with the work on its feature; until then it exists so
// that the program creates and translates its windows in their fixed order.
class TRER : public QDialog
{
    Q_OBJECT
public:
    explicit TRER(QWidget *parent = nullptr);

    bool restar = false; // pairing asks for a restart with "Restar" after the message loop
};
