#pragma once
#include <QString>

class CommPort;
class PortDiscovery;

// Hands every port that discovery selects to the port of the following exchanges (its
// detected name and, when the name holds one, its number).
void connectDiscoveryToPort(PortDiscovery& discovery, CommPort& port);

// The discovery that goes before an exchange with one cross (pairing, the clock of a send):
// unless the port is set by hand, discovery is told the serial number and looks for the
// transmitter port that reaches it. Nothing happens without a discovery.
void DiscoverPortFor(PortDiscovery* discovery, const CommPort& port, const QString& serialNumber);
