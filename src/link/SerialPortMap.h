#pragma once
#include <QList>
#include <QString>

// The Linux stand-in for the system's serial-port map: which serial devices exist, under
// which value name and port name ("COMn"), and on which /dev path each port name opens.
struct SerialPortEntry {
    QString valueName;  // e.g. "\Device\VCP0" for the transmitter's virtual-COM driver
    QString portName;   // e.g. "COM5"
    QString devicePath; // e.g. "/dev/ttyUSB0"
};

// Every known port, in a stable order.
QList<SerialPortEntry> serialPortMap();
// The device path on which a port name opens ("com5", "COM5", a detected long name or a
// /dev path); empty when the name is unknown.
QString devicePathForPort(const QString &portName);
