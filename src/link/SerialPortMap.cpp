/*
 * Builds the table that turns COM port names into device paths by scanning a sysfs tree and then
 * applying the lines of a map file on top. Scanned devices fill two lists, one keyed by value name
 * and one by port name, and map lines change either list independently. Paths in the first list
 * are settled only at the end, by looking each port name up in the second. Nothing is cached, so a
 * lookup by port name repeats the scan and the file read.
 */
#include "link/SerialPortMap.h"

#include "core/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {

struct Device {
    QString ttyName;
    QString driver;
    int comNumber = 0;
};

// ttyUSB<k> / ttyACM<k> -> COM number, 0 for any other name.
int comNumberOfTty(const QString& tty)
{
    static const QRegularExpression re(QStringLiteral("^tty(USB|ACM)(\\d{1,4})$"));
    const QRegularExpressionMatch m = re.match(tty);
    if (!m.hasMatch())
        return 0;
    const int k = m.captured(2).toInt();
    // Counting starts at 1 (ttyUSB0 gives COM1, ttyACM0 gives COM101), which leaves 0 free to mean
    // no match.
    return m.captured(1) == QLatin1String("USB") ? k + 1 : k + 101;
}

QList<Device> scanDevices(const QString& sysRoot)
{
    QList<Device> devices;
    const QDir ttyDir(sysRoot + QStringLiteral("/class/tty"));
    // Every open reads the map: filter by name first, so that only USB serial entries are
    // looked at (the tty class holds dozens of virtual terminals). Sorted below by number.
    const QStringList names = ttyDir.entryList({ QStringLiteral("ttyUSB*"), QStringLiteral("ttyACM*") },
        QDir::Dirs | QDir::NoDotAndDotDot | QDir::System, QDir::NoSort);
    for (const QString& name : names) {
        const int number = comNumberOfTty(name);
        if (number == 0)
            continue;
        // A tty without a device link is no hardware.
        const QFileInfo device(ttyDir.filePath(name + QStringLiteral("/device")));
        // exists() follows the link and is false when its target is missing, so isSymLink() is
        // what still accepts a dangling device link.
        if (!device.exists() && !device.isSymLink())
            continue;
        const QFileInfo driver(ttyDir.filePath(name + QStringLiteral("/device/driver")));
        // The driver's name is the last component of the link's target. Without a driver entry the
        // name stays empty, and the device is later numbered among the non-ftdi_sio ones.
        const QString target
            = driver.isSymLink() ? driver.symLinkTarget() : (driver.exists() ? driver.canonicalFilePath() : QString());
        Device d;
        d.ttyName = name;
        d.driver = QFileInfo(target).fileName();
        d.comNumber = number;
        devices.append(d);
    }
    // The order decides the value-name indexes handed out later. Comparing numbers puts ttyUSB2
    // before ttyUSB10, which a sort by text would not.
    std::sort(
        devices.begin(), devices.end(), [](const Device& a, const Device& b) { return a.comNumber < b.comNumber; });
    return devices;
}

QString comName(int n)
{
    return QStringLiteral("COM%1").arg(n);
}

// Replaces the path of a known port name or appends a new pair, so a later map line for the same
// port wins.
void setPort(QList<QPair<QString, QString>>& ports, const QString& portName, const QString& path)
{
    for (auto& p : ports) {
        if (p.first.compare(portName, Qt::CaseInsensitive) == 0) {
            p.second = path;
            return;
        }
    }
    ports.append({ portName, path });
}

} // namespace

int comNumber(const QString& portName)
{
    // Six digits at most keep toInt() within range. "COM0" yields 0 as well, so callers treat it
    // as no port.
    static const QRegularExpression re(QStringLiteral("^COM(\\d{1,6})$"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(portName.trimmed());
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

QString SerialPortMapSnapshot::devicePathFor(const QString& portName) const
{
    QString name = portName.trimmed();
    if (name.startsWith(QLatin1String("/dev/")))
        return name;
    if (name.startsWith(QLatin1String("\\\\.\\")))
        name = name.mid(4);
    for (const auto& p : ports)
        if (p.first.compare(name, Qt::CaseInsensitive) == 0)
            return p.second;
    return {};
}

SerialPortMapSnapshot readSerialPortMap(const QString& sysRoot, const QString& mapFile)
{
    SerialPortMapSnapshot map;
    int vcp = 0, other = 0;
    for (const Device& d : scanDevices(sysRoot)) {
        SerialPortEntry e;
        // Each kind has its own counter: ftdi_sio, another driver and ftdi_sio again, in port
        // order, become VCP0, USBSER000 and VCP1.
        e.valueName = d.driver == QLatin1String("ftdi_sio")
            ? QStringLiteral("\\Device\\VCP%1").arg(vcp++)
            : QStringLiteral("\\Device\\USBSER%1").arg(other++, 3, 10, QLatin1Char('0'));
        e.portName = comName(d.comNumber);
        e.devicePath = QStringLiteral("/dev/") + d.ttyName;
        map.entries.append(e);
        map.ports.append({ e.portName, e.devicePath });
    }

    QFile file(mapFile);
    if (!mapFile.isEmpty() && file.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> lines = file.readAll().split('\n');
        for (int i = 0; i < lines.size(); ++i) {
            const QString line = QString::fromUtf8(lines[i]).trimmed();
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char(';')))
                continue;
            // A line with no "=" or with nothing before it gets an empty key, fails both tests
            // below and ends up as a warning.
            const int eq = line.indexOf(QLatin1Char('='));
            const QString key = eq > 0 ? line.left(eq).trimmed() : QString();
            const QString value = eq > 0 ? line.mid(eq + 1).trimmed() : QString();
            if (comNumber(key) > 0 && value.startsWith(QLatin1Char('/'))) {
                // Rebuilding the name from its number normalises it: "com07" is stored as COM7.
                setPort(map.ports, comName(comNumber(key)), value);
            } else if (key.startsWith(QLatin1Char('\\')) && (value.isEmpty() || comNumber(value) > 0)) {
                auto it = std::find_if(map.entries.begin(), map.entries.end(),
                    [&](const SerialPortEntry& e) { return e.valueName == key; });
                // Dropping a value name leaves its port in map.ports, so the port name still
                // opens.
                if (value.isEmpty()) {
                    if (it != map.entries.end())
                        map.entries.erase(it);
                } else if (it != map.entries.end()) {
                    it->portName = comName(comNumber(value));
                } else {
                    map.entries.append({ key, comName(comNumber(value)), QString() });
                }
            } else {
                map.warnings.append(QStringLiteral("%1:%2: %3").arg(mapFile).arg(i + 1).arg(line));
            }
        }
    }

    std::stable_sort(map.ports.begin(), map.ports.end(),
        [](const auto& a, const auto& b) { return comNumber(a.first) < comNumber(b.first); });
    // Resolving after the last line makes the order of map lines irrelevant: a value name may
    // refer to COM7 before COM7 gets its path.
    for (SerialPortEntry& e : map.entries)
        e.devicePath = map.devicePathFor(e.portName);
    return map;
}

QString serialPortMapFileName(const ProgramFolder& folder)
{
    return folder.file(QStringLiteral("serialport.map"));
}

SerialPortMapSource::SerialPortMapSource(const ProgramFolder& folder, const QString& sysRoot)
    : sysRoot(sysRoot)
    , mapFile(serialPortMapFileName(folder))
{
}

SerialPortMapSnapshot SerialPortMapSource::read() const
{
    return readSerialPortMap(sysRoot, mapFile);
}

QString SerialPortMapSource::devicePathFor(const QString& portName) const
{
    if (portName.trimmed().startsWith(QLatin1String("/dev/")))
        return portName.trimmed();
    return read().devicePathFor(portName);
}
