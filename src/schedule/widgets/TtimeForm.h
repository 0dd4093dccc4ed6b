#pragma once
#include <QDialog>

// Window "timeForm". Its content arrives with the work on its feature; until then it exists so
// that the program creates and translates its windows in their fixed order.
class TtimeForm : public QDialog
{
    Q_OBJECT
public:
    explicit TtimeForm(QWidget *parent = nullptr);
};
