#include "link/SerialPortMap.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// A /sys tree with the tty entries a kernel makes for USB serial adapters.
class FakeSysfs
{
public:
    // A tty with a device link whose driver link names the driver (none: no driver link).
    void addTty(const QString& tty, const QString& driver)
    {
        const QString dev = m_dir.path() + "/devices/usb1/" + tty;
        QDir().mkpath(dev);
        if (!driver.isEmpty()) {
            const QString drv = m_dir.path() + "/bus/usb-serial/drivers/" + driver;
            QDir().mkpath(drv);
            QFile::link(drv, dev + "/driver");
        }
        const QString entry = m_dir.path() + "/class/tty/" + tty;
        QDir().mkpath(entry);
        QFile::link(dev, entry + "/device");
    }
    // A tty without hardware behind it (no device link), as the virtual consoles are.
    void addVirtualTty(const QString& tty) { QDir().mkpath(m_dir.path() + "/class/tty/" + tty); }
    QString root() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

QStringList describe(const QList<SerialPortEntry>& entries)
{
    QStringList out;
    for (const SerialPortEntry& e : entries)
        out << e.valueName + "=" + e.portName + "@" + e.devicePath;
    return out;
}

} // namespace

TEST(SerialPortMap, UsbDevicesGetValueAndPortNamesByRule)
{
    FakeSysfs sys;
    sys.addTty("ttyUSB3", "ftdi_sio");
    sys.addTty("ttyUSB0", "ftdi_sio");
    sys.addTty("ttyUSB1", "pl2303");
    sys.addTty("ttyACM0", "cdc_acm");
    sys.addTty("ttyS0", "serial8250"); // built-in UART: not a USB serial device
    sys.addVirtualTty("ttyUSB9"); // no device link
    sys.addVirtualTty("tty1");

    const SerialPortMapSnapshot map = readSerialPortMap(sys.root(), QString());
    EXPECT_EQ(describe(map.entries),
        (QStringList {
            "\\Device\\VCP0=COM1@/dev/ttyUSB0",
            "\\Device\\USBSER000=COM2@/dev/ttyUSB1",
            "\\Device\\VCP1=COM4@/dev/ttyUSB3",
            "\\Device\\USBSER001=COM101@/dev/ttyACM0",
        }));
    EXPECT_TRUE(map.warnings.isEmpty());
    EXPECT_TRUE(readSerialPortMap(sys.root() + "/missing", QString()).entries.isEmpty());
}

TEST(SerialPortMap, MapFileAddsAndOverrides)
{
    FakeSysfs sys;
    sys.addTty("ttyUSB0", "ftdi_sio");
    sys.addTty("ttyUSB1", "ch341");
    TempProgramFolder folder;
    folder.write("serialport.map",
        "# test ports\r\n"
        "COM7=/dev/pts/9\r\n"
        "com1 = /dev/pts/4\n" // the device of COM1 moves
        "\\Device\\VCP5=COM7\n" // a new pair
        "\\Device\\USBSER000=\n" // dropped
        "\\Device\\VCP0=COM7\n" // the pair now names another port
        "nonsense\n"
        "\\Device\\VCP6=/dev/pts/1\n"); // a pair must name a COM port

    const SerialPortMapSnapshot map = readSerialPortMap(sys.root(), serialPortMapFileName(folder.folder()));
    EXPECT_EQ(describe(map.entries),
        (QStringList {
            "\\Device\\VCP0=COM7@/dev/pts/9",
            "\\Device\\VCP5=COM7@/dev/pts/9",
        }));
    EXPECT_EQ(map.warnings.size(), 2);

    const struct {
        const char* name;
        const char* path;
    } lookups[] = {
        { "COM7", "/dev/pts/9" },
        { "com7", "/dev/pts/9" },
        { "\\\\.\\COM7", "/dev/pts/9" },
        { "COM1", "/dev/pts/4" },
        { "COM2", "/dev/ttyUSB1" },
        { "/dev/ttyX", "/dev/ttyX" },
        { "COM55", "" },
        { "", "" },
    };
    for (const auto& l : lookups)
        EXPECT_EQ(map.devicePathFor(l.name), QString(l.path)) << l.name;

    // The source a port and discovery are handed reads the same two sources, afresh each time.
    const SerialPortMapSource source(folder.folder(), sys.root());
    EXPECT_EQ(source.devicePathFor("com2"), QString("/dev/ttyUSB1"));
    EXPECT_EQ(source.devicePathFor("/dev/ttyX"), QString("/dev/ttyX"));
    EXPECT_EQ(source.read().entries.size(), 2);
    folder.write(QStringLiteral("serialport.map"), QByteArray());
    EXPECT_EQ(source.devicePathFor("COM7"), QString());
    // A folder alone reads this machine's /sys.
    EXPECT_EQ(SerialPortMapSource(folder.folder()).sysRoot, QString("/sys"));
}

TEST(SerialPortMap, ComNumbers)
{
    EXPECT_EQ(comNumber("COM5"), 5);
    EXPECT_EQ(comNumber("com12"), 12);
    EXPECT_EQ(comNumber("COM"), 0);
    EXPECT_EQ(comNumber("COMX"), 0);
    EXPECT_EQ(comNumber("/dev/pts/3"), 0);
}
