#pragma once
#include <QDialog>

// Window "frmUpgrade". Its content arrives with the work on its feature; until then it exists so
// that the program creates and translates its windows in their fixed order.
class TfrmUpgrade : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmUpgrade(QWidget *parent = nullptr);

    bool UpGradeRestar = false; // start "UpGrade.exe" with Param after the message loop
    QString Param;
};
