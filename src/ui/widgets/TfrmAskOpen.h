#pragma once
#include <QDialog>

class QLabel;
class QPushButton;

// Window "frmAskOpen": asks whether a new normal program or an on-duty program is meant;
// OK (Button1) for the normal program, Cancel (Button2) for the on-duty program.
class TfrmAskOpen : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmAskOpen(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();

    QLabel* lblzhta1 = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr;
};
