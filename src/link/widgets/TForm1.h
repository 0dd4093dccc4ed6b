#pragma once
#include "link/discovery/PortDiscovery.h"

#include <QDialog>

class QListWidget;

// Window "Form1": the hidden port-discovery window, created at start and never shown. It shows
// the value names of the program's discovery and hands a selected port to the Port dialog
// (portDialogChoice); the discovery itself hands it to the link.
class TForm1 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm1(PortDiscovery& discovery, QWidget* parent = nullptr);

    // The discovery; callers skip it when the port is set by hand.
    PortDiscovery::Outcome Button2Click();

signals:
    // The Port dialog's port choice (0 for Com1 .. 5 for Com6 and above) after a selection.
    void portDialogChoice(int index);

private:
    void build();
    void applySelection(const PortDiscovery::Selection& selection);

    PortDiscovery* m_discovery = nullptr;
    QListWidget* m_listBox = nullptr; // ListBox1: the value names of the serial-port map
};
