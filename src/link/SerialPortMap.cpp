#include "link/SerialPortMap.h"

QList<SerialPortEntry> serialPortMap()
{
    return {};
}

QString devicePathForPort(const QString &portName)
{
    if (portName.startsWith(QLatin1String("/dev/")))
        return portName;
    for (const SerialPortEntry &e : serialPortMap())
        if (e.portName.compare(portName, Qt::CaseInsensitive) == 0)
            return e.devicePath;
    return {};
}
