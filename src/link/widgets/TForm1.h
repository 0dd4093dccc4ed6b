#pragma once
#include "link/discovery/PortDiscovery.h"

#include <QDialog>

class CommPort;
class QListWidget;

// Window "Form1": the hidden port-discovery window, created at start and never shown. It
// holds the discovery and hands a selected port to the link (DetectedPortName,
// CommPortNumber) and to the Port dialog (portDialogChoice).
class TForm1 : public QDialog
{
    Q_OBJECT
public:
    // A selected port goes to `port`.
    TForm1(PortDiscovery::Services services, CommPort &port, QWidget *parent = nullptr);

    void SetDeviceSN(const QString &serialNumber) { m_discovery->SetDeviceSN(serialNumber); }
    // The discovery; callers skip it when the port is set by hand.
    PortDiscovery::Outcome Button2Click();
    PortDiscovery &discovery() { return *m_discovery; }
    // The hidden list box that receives the value names of the serial-port map.
    QListWidget *ListBox1() const { return m_listBox; }

signals:
    // The Port dialog's port choice (0 for Com1 .. 5 for Com6 and above) after a selection.
    void portDialogChoice(int index);

private:
    void build();
    void applySelection(const PortDiscovery::Selection &selection);

    CommPort &m_port;
    PortDiscovery *m_discovery = nullptr;
    QListWidget *m_listBox = nullptr;
};
