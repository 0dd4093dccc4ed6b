#pragma once
#include <QDialog>

// Window "languageForm". Its content arrives with the work on its feature; until then it exists so
// that the program creates and translates its windows in their fixed order.
class TlanguageForm : public QDialog
{
    Q_OBJECT
public:
    explicit TlanguageForm(QWidget *parent = nullptr);
};
