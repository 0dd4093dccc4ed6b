#pragma once
#include <QDialog>

class DataMonitor;
class QPlainTextEdit;

// Window "frmDataMonitorWnd": the upgrade's data monitor, lime text on a dark ground, placed
// under the upgrade window with its left edge and width. It shows the lines of its DataMonitor.
class TfrmDataMonitorWnd : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmDataMonitorWnd(QWidget* parent = nullptr);
    ~TfrmDataMonitorWnd() override;

    DataMonitor& monitor() { return *m_monitor; }

    // Same left edge and width as `window`, 5 pixels below it.
    void placeUnder(const QWidget* window);

private:
    void refresh();

    QPlainTextEdit* RichEdit1 = nullptr;
    DataMonitor* m_monitor;
    int m_shown = 0; // lines of the monitor already in the view
};
