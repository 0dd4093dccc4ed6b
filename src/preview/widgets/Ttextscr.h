#pragma once
#include <QDialog>

// Window "textscr". Its content arrives with the work on its feature; until then it exists so
// that the program creates and translates its windows in their fixed order.
class Ttextscr : public QDialog
{
    Q_OBJECT
public:
    explicit Ttextscr(QWidget* parent = nullptr);
};
