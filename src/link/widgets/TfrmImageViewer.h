#pragma once
#include <QDialog>

// Window "frmImageViewer". Its content arrives with the work on its feature; until then it exists so
// that the program creates and translates its windows in their fixed order.
class TfrmImageViewer : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmImageViewer(QWidget *parent = nullptr);
};
