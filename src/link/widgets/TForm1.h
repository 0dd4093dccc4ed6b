#pragma once
#include <QDialog>

// Window "Form1". Its content arrives with the work on its feature; until then it exists so
// that the program creates and translates its windows in their fixed order.
class TForm1 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);
};
