#pragma once
#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

// Window "frmMessage": the tick-box warning of the normal list, which explains what a tick
// means. Shown modally; OK (accepted) means "do not show this message again".
class TfrmMessage : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmMessage(QWidget* parent = nullptr);

    // Sets the warning label red again (translation resets it) and shows the window modally;
    // true when it was closed with OK.
    bool showWarning();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void btn1Click();
    void fitWarningText();

    QLabel* lbl1 = nullptr;
    QCheckBox* RzCheckBox1 = nullptr;
    QCheckBox* RzCheckBox2 = nullptr;
    QLabel* lbl2 = nullptr;
    QPushButton* btn1 = nullptr;
    QPushButton* btn2 = nullptr;
};
