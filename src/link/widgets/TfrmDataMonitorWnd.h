#pragma once
#include <QDialog>

// Window "frmDataMonitorWnd". Its content arrives with the work on its feature; until then it exists so
// that the program creates and translates its windows in their fixed order.
class TfrmDataMonitorWnd : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmDataMonitorWnd(QWidget *parent = nullptr);
};
