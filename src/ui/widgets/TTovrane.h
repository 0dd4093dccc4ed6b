#pragma once
#include <QDialog>

// Window "Tovrane". Its content arrives with the work on its feature; until then it exists so
// that the program creates and translates its windows in their fixed order.
class TTovrane : public QDialog
{
    Q_OBJECT
public:
    explicit TTovrane(QWidget *parent = nullptr);
};
