#pragma once
#include <QDialog>

// Window "frmdel". Its content arrives with the work on its feature; until then it exists so
// that the program creates and translates its windows in their fixed order.
class Tfrmdel : public QDialog
{
    Q_OBJECT
public:
    explicit Tfrmdel(QWidget *parent = nullptr);
};
