#pragma once
#include <QDialog>

// Window "filetypeForm". Its content arrives with the work on its feature; until then it exists so
// that the program creates and translates its windows in their fixed order.
class TfiletypeForm : public QDialog
{
    Q_OBJECT
public:
    explicit TfiletypeForm(QWidget *parent = nullptr);
};
