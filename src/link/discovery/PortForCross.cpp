/*
 * Passes discovery's selections on to the port, and starts a discovery with the serial number set
 * first, because probe frames carry it.
 */
#include "link/discovery/PortForCross.h"

#include "link/CommPort.h"
#include "link/discovery/PortDiscovery.h"

void connectDiscoveryToPort(PortDiscovery& discovery, CommPort& port)
{
    // With port as the context object, destroying it ends the connection and with it the use of
    // the captured reference.
    QObject::connect(&discovery, &PortDiscovery::portSelected, &port,
        [&port](const PortDiscovery::Selection& s) { port.applyDiscoveredPort(s.portName, s.number); });
}

void DiscoverPortFor(PortDiscovery* discovery, const CommPort& port, const QString& serialNumber)
{
    if (!discovery || port.manualPort())
        return;
    discovery->SetDeviceSN(serialNumber);
    discovery->discover();
}
