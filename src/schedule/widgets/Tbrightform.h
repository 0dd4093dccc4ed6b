#pragma once
#include <QDialog>

// Window "brightform". Its content arrives with the work on its feature; until then it exists so
// that the program creates and translates its windows in their fixed order.
class Tbrightform : public QDialog
{
    Q_OBJECT
public:
    explicit Tbrightform(QWidget *parent = nullptr);
};
