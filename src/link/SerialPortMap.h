#pragma once
#include "core/ProgramFolder.h"

#include <QList>
#include <QString>
#include <QStringList>

// The Linux stand-in for the system's serial-port map: which serial devices exist, under
// which value name and port name ("COMn"), and on which /dev path each port name opens.
//
// Devices come from <sys>/class/tty: every ttyUSB<k> and ttyACM<k> that has a device link.
//   - Port name: ttyUSB<k> is COM<k+1>, ttyACM<k> is COM<k+101>; it depends on the device's
//     own name only, so a replugged adapter that the kernel names anew gets a new number.
//   - Value name: devices of the transmitter's virtual-COM driver (ftdi_sio) are
//     "\Device\VCP<i>", every other driver "\Device\USBSER<iii>" (three digits), i counting
//     the devices of that kind in the order of their port numbers from 0.
// The optional map file "serialport.map" in the program folder adds or overrides entries,
// one per line ("#" or ";" starts a comment):
//     COM7=/dev/pts/3        the device path on which COM7 opens
//     \Device\VCP0=COM7      a value name and its port name (an empty port name drops it)
struct SerialPortEntry {
    QString valueName; // e.g. "\Device\VCP0" for the transmitter's virtual-COM driver
    QString portName; // e.g. "COM5"
    QString devicePath; // e.g. "/dev/ttyUSB0"; empty when the port name has no known device
};

// The whole map: the listed pairs and every port name that has a device.
struct SerialPortMapSnapshot {
    QList<SerialPortEntry> entries; // the value names, in a stable order
    QList<QPair<QString, QString>> ports; // port name -> device path, sorted by port number
    QStringList warnings; // map-file lines that were not understood

    // The device path on which a port name opens: "com5", "COM5", "\\.\COM12" or a /dev path
    // (passed through); empty when the name is unknown.
    QString devicePathFor(const QString& portName) const;
};

// Reads the map from a /sys root and a map file (missing parts read as empty).
SerialPortMapSnapshot readSerialPortMap(const QString& sysRoot, const QString& mapFile);

// The map file in the program folder.
QString serialPortMapFileName(const ProgramFolder& folder);

// Where the map of this machine is read: a /sys tree and the program folder's map file. The
// program reads the real /sys; tests hand a tree of their own.
struct SerialPortMapSource {
    // A folder alone reads the real /sys: a port or a discovery made over a folder uses this machine.
    SerialPortMapSource(const ProgramFolder& folder, const QString& sysRoot = QStringLiteral("/sys"));

    QString sysRoot;
    QString mapFile;

    // The map as it is now: devices come and go, so every open and every discovery reads it.
    SerialPortMapSnapshot read() const;
    // The device path on which a port name opens ("com5", "COM5", a detected long name or a
    // /dev path, passed through without reading); empty when the name is unknown.
    QString devicePathFor(const QString& portName) const;
};

// "COM12" -> 12 (case-insensitive); 0 when the text is not COM and a number.
int comNumber(const QString& portName);
