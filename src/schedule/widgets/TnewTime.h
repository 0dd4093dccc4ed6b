#pragma once
#include <QDialog>

// Window "newTime". Its content arrives with the work on its feature; until then it exists so
// that the program creates and translates its windows in their fixed order.
class TnewTime : public QDialog
{
    Q_OBJECT
public:
    explicit TnewTime(QWidget *parent = nullptr);
};
