#pragma once
#include <QDialog>

// Window "FRegeditShow". Its content arrives with the work on its feature; until then it exists so
// that the program creates and translates its windows in their fixed order.
class TFRegeditShow : public QDialog
{
    Q_OBJECT
public:
    explicit TFRegeditShow(QWidget *parent = nullptr);
};
