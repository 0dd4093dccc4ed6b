#pragma once
#include <QDialog>

// Window "setform". Its content arrives with the work on its feature; until then it exists so
// that the program creates and translates its windows in their fixed order.
class Tsetform : public QDialog
{
    Q_OBJECT
public:
    explicit Tsetform(QWidget *parent = nullptr);
};
