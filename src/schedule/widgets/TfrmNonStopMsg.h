#pragma once
#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QFrame;

// Window "frmNonStopMsg": the warning shown when the master "Non-Stop" box of the opening-hours
// editor changes, with what a ticked (Panel1) or a clear (Panel2) row of the list means.
class TfrmNonStopMsg : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmNonStopMsg(QWidget* parent = nullptr);

    // Shows Panel1 (ticked) or Panel2 (clear), colours the texts red and shows the window
    // modally; true when closed with "OK" (no more warnings until the next start).
    bool showWarning(bool ticked);

private:
    QLabel* lbl1 = nullptr;
    QFrame* Panel1 = nullptr;
    QLabel* RzLabel1 = nullptr;
    QCheckBox* RzCheckBox1 = nullptr;
    QFrame* Panel2 = nullptr;
    QLabel* RzLabel2 = nullptr;
    QCheckBox* RzCheckBox2 = nullptr;
    QLabel* lbl2 = nullptr;
    QPushButton* btn1 = nullptr;
    QPushButton* btn2 = nullptr;
};
