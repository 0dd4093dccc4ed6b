#pragma once
#include <QDialog>

// Window "formerror". Its content arrives with the work on its feature; until then it exists so
// that the program creates and translates its windows in their fixed order.
class Tformerror : public QDialog
{
    Q_OBJECT
public:
    explicit Tformerror(QWidget *parent = nullptr);
};
