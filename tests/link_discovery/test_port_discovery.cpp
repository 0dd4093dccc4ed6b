/*
 * Runs port searches against a hand-made port map and fake transmitters, and checks which pair of
 * value name and port is recorded, selected and saved as commport. A test fills the map, builds a
 * PortDiscovery from the fixture's services and calls discover(). A single candidate is taken
 * without a probe, while several are probed together and those that answer are recorded. The
 * result shows in the detected list, in lastSelection() and in the ini file. The current folder
 * belongs to the whole process, so the fixture changes it for each test and puts it back
 * afterwards.
 */
#include "core/Clock.h"
#include "core/IniFile.h"
#include "core/MessageTexts.h"
#include "core/Settings.h"
#include "link/CommPort.h"
#include "link/CommStatus.h"
#include "link/SerialPortMap.h"
#include "link/UpgradeFrame.h"
#include "link/discovery/DetectedPortList.h"
#include "link/discovery/DiagnosticLog.h"
#include "link/discovery/PortDiscovery.h"
#include "link/discovery/PortForCross.h"
#include "link/discovery/SettingsWriteGate.h"
#include "support/FakeTransmitter.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

namespace {

const QByteArray Serial = "AB123-4567";
using Pair = DetectedPortList::Pair;

// Each test starts with an empty detected list and a saved commport of 1, so another number in the
// file shows that a search wrote it. The services point at the fixture's members, so a
// PortDiscovery built from them must not outlive the test.
class Discovery : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_oldCwd = QDir::currentPath();
        QDir::setCurrent(folder.path());
        folder.write("tiaoping.ini", "[system]\r\ncommport=1\r\n");
        log = std::make_unique<DiagnosticLog>(folder.file("log"), clock);
    }
    // Runs before the members are destroyed, so the process has left the temporary folder by the
    // time that object goes.
    void TearDown() override { QDir::setCurrent(m_oldCwd); }

    void addPort(const QString& valueName, const QString& portName, const QString& devicePath)
    {
        // The snapshot keeps a port in two lists, with its value name and as a plain port and
        // device pair, so both are filled alike.
        map.entries.append({ valueName, portName, devicePath });
        map.ports.append({ portName, devicePath });
    }

    PortDiscovery::Services services()
    {
        PortDiscovery::Services s;
        s.detected = &detected;
        s.log = log.get();
        // Copies the map at each call, so a change a test makes to it after services() still
        // reaches the next search.
        s.portMap = [this] { return map; };
        s.settings = &settings;
        return s;
    }

    // Reads the file anew instead of asking the settings object, so it shows what reached the
    // disk. A missing key gives -1.
    int savedCommport() const { return IniFile(folder.file("tiaoping.ini")).readInteger("system", "commport", -1); }

    QString logText(const QString& type)
    {
        // Lines are queued, so they must be flushed before the file is read. Type "2" on 9 March
        // 2026 would be read from log/20260309_2.log.
        log->flush();
        return QString::fromUtf8(folder.read("log/" + QDate::currentDate().toString("yyyyMMdd") + "_" + type + ".log"));
    }

    // Declared first because settings is built from it, and because the log, destroyed earlier,
    // can still write its queued lines into it.
    TempProgramFolder folder;
    Settings settings { folder.folder() };
    DetectedPortList detected;
    SystemClock clock;
    std::unique_ptr<DiagnosticLog> log;
    SerialPortMapSnapshot map;

private:
    QString m_oldCwd;
};

} // namespace

TEST(DiscoveryRules, CandidatesAndPortNumbers)
{
    const struct {
        const char* name;
        bool candidate;
    } names[] = {
        { "\\Device\\VCP0", true },
        { "\\Device\\FTDIVCP12", true },
        { "\\Device\\Serial0", false },
        { "\\Device\\USBSER000", false },
        { "VCP0", false },
        { "\\VCP0", false },
        { "\\device\\vcp0", false },
    };
    for (const auto& n : names)
        EXPECT_EQ(PortDiscovery::isCandidate(n.name), n.candidate) << n.name;

    // Here letter case does not count. 0 means no usable number, so COM0 gives the same result as
    // COMx or an empty name.
    const struct {
        const char* port;
        int number;
    } ports[] = {
        { "COM5", 5 },
        { "com12", 12 },
        { "COMx", 0 },
        { "", 0 },
        { "COM0", 0 },
    };
    for (const auto& p : ports)
        EXPECT_EQ(PortDiscovery::portNumberOf(p.port), p.number) << p.port;
}

TEST_F(Discovery, SingleCandidateIsTakenWithoutProbeAndFoundAgain)
{
    // This fake has the cross behind it, so the silence checked further down means that no probe
    // was sent, not that nobody was there to get it.
    FakeTransmitter fake({ Serial });
    ASSERT_TRUE(fake.isValid());
    addPort("\\Device\\Serial0", "COM1", "/dev/null");
    addPort("\\Device\\VCP0", "COM5", fake.devicePath());

    PortDiscovery discovery(services());
    discovery.SetDeviceSN(Serial);
    EXPECT_EQ(discovery.discover(), PortDiscovery::Outcome::SingleCandidate);
    EXPECT_EQ(detected.pairs(), (QList<Pair> { { "\\Device\\VCP0", "COM5" } }));
    ASSERT_TRUE(discovery.lastSelection());
    EXPECT_EQ(discovery.lastSelection()->portName, QString("COM5"));
    EXPECT_EQ(discovery.lastSelection()->number, 5);
    // The choice is the port number counted from zero: COM5 gives 4.
    EXPECT_EQ(discovery.lastSelection()->choice, 4);
    EXPECT_TRUE(discovery.lastSelection()->saved);
    EXPECT_EQ(savedCommport(), 5);

    // Puts the old number back, so the 5 read after the second search must have been written by
    // that search. The pair is already recorded with the same port, which makes the outcome
    // KnownPort.
    folder.write("tiaoping.ini", "[system]\r\ncommport=1\r\n");
    EXPECT_EQ(discovery.discover(), PortDiscovery::Outcome::KnownPort);
    EXPECT_EQ(detected.count(), 1);
    EXPECT_EQ(savedCommport(), 5);
    EXPECT_FALSE(fake.waitForBytes(1, 100)); // no probe either time

    EXPECT_EQ(discovery.listedValueNames(), (QStringList { "\\Device\\Serial0", "\\Device\\VCP0" }));
    const QString lines = logText("1_");
    EXPECT_TRUE(lines.contains("\\Device\\Serial0\n\\Device\\VCP0\n")) << lines.toStdString();
    EXPECT_TRUE(lines.contains("\\Device\\VCP0=COM5")) << lines.toStdString();
}

TEST_F(Discovery, ReplugGivesThePairItsNewPort)
{
    // The value name identifies the pair: VCP0 is recorded with COM3 but now has COM8, so its port
    // is replaced and no second pair is added. As the recorded port no longer fits, the outcome is
    // not KnownPort.
    detected.setPair("\\Device\\VCP0", "COM3");
    addPort("\\Device\\VCP0", "COM8", "/dev/null");
    PortDiscovery discovery(services());
    EXPECT_EQ(discovery.discover(), PortDiscovery::Outcome::SingleCandidate);
    EXPECT_EQ(detected.pairs(), (QList<Pair> { { "\\Device\\VCP0", "COM8" } }));
    EXPECT_EQ(discovery.lastSelection()->number, 8);
    EXPECT_EQ(discovery.lastSelection()->choice, 5); // above Com6: the last choice
    EXPECT_EQ(savedCommport(), 8);
}

TEST_F(Discovery, NoCandidateChangesNothing)
{
    // Serial0 is in the map but is no candidate, so there is nothing to select and the saved 1
    // stays.
    addPort("\\Device\\Serial0", "COM1", "/dev/null");
    PortDiscovery discovery(services());
    EXPECT_EQ(discovery.discover(), PortDiscovery::Outcome::NoCandidate);
    EXPECT_FALSE(discovery.lastSelection());
    EXPECT_EQ(detected.count(), 0);
    EXPECT_EQ(savedCommport(), 1);
}

TEST_F(Discovery, TwoCandidatesAreProbedAndTheAnsweringOneSelected)
{
    FakeTransmitter silent; // no cross behind it
    FakeTransmitter answering({ Serial });
    ASSERT_TRUE(silent.isValid() && answering.isValid());
    addPort("\\Device\\VCP0", "COM3", silent.devicePath());
    addPort("\\Device\\VCP1", "COM4", answering.devicePath());

    PortDiscovery discovery(services());
    discovery.SetDeviceSN(Serial);
    int ticks = 0; // the user-interface thread keeps running during the wait
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(20);

    EXPECT_EQ(discovery.discover(), PortDiscovery::Outcome::Probed);
    // A silent port leaves no pair, so VCP1 is the first recorded one and decides the port,
    // although VCP0 comes earlier in the map.
    EXPECT_EQ(detected.pairs(), (QList<Pair> { { "\\Device\\VCP1", "COM4" } }));
    EXPECT_EQ(discovery.lastSelection()->portName, QString("COM4"));
    EXPECT_EQ(savedCommport(), 4);
    // The 20 ms timer belongs to this thread and fires only if discover() lets events run while it
    // waits. A blocking wait would leave the count at 0.
    EXPECT_GT(ticks, 0);

    // Both got the version query addressed to the cross; the silent one all three attempts.
    ASSERT_TRUE(answering.waitForFrames(1, 500));
    const FakeTransmitter::Frame probe = answering.frames().first();
    EXPECT_EQ(probe.kind, FakeTransmitter::Frame::Upgrade);
    EXPECT_EQ(probe.command, UpgradeFrame::VersionQuery);
    EXPECT_EQ(probe.serial, Serial);
    EXPECT_EQ(probe.bytes, BuildUpgradeFrame(0x01, Serial, 0xE4));
    EXPECT_TRUE(silent.waitForFrames(2, 500)); // retried (three times unless the machine is slow)

    const QString probes = logText("2");
    EXPECT_TRUE(probes.contains("\\Device\\VCP0-COM3"));
    EXPECT_TRUE(probes.contains("\\Device\\VCP1-COM4"));
}

TEST_F(Discovery, SilentPortsAreProbedAtTheSameTime)
{
    FakeTransmitter a, b;
    addPort("\\Device\\VCP0", "COM3", a.devicePath());
    addPort("\\Device\\VCP1", "COM4", b.devicePath());
    PortDiscovery discovery(services());
    discovery.SetDeviceSN(Serial);

    QElapsedTimer t;
    t.start();
    EXPECT_EQ(discovery.discover(), PortDiscovery::Outcome::NoAnswer);
    // Three 300 ms attempts each within the group's 1000 ms: one port after the other, the
    // second would get at most one attempt before the limit.
    EXPECT_LT(t.elapsed(), 1500);
    // Three attempts of 300 ms take about 900 ms, so an end before 800 ms would mean that attempts
    // were left out or cut short.
    EXPECT_GE(t.elapsed(), 800);
    EXPECT_TRUE(a.waitForFrames(2, 500));
    EXPECT_TRUE(b.waitForFrames(2, 500));
    EXPECT_FALSE(discovery.lastSelection());
    EXPECT_EQ(savedCommport(), 1);
}

TEST_F(Discovery, AProbeTriesThreeTimesThenClosesThePort)
{
    FakeTransmitter silent;
    addPort("\\Device\\VCP0", "COM3", silent.devicePath());
    PortDiscovery discovery(services());
    discovery.SetDeviceSN(Serial);
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(discovery.ProbePort("\\Device\\VCP0", "COM3"));
    EXPECT_GE(t.elapsed(), 3 * PortDiscovery::ProbeTimeoutMs);
    EXPECT_TRUE(silent.waitForFrames(3, 500));
    // The third frame was the last: no fourth may follow within 50 ms.
    EXPECT_FALSE(silent.waitForFrames(4, 50));
    EXPECT_EQ(detected.count(), 0);

    // Closed again: a second probe can open the port (it is locked while open).
    silent.addCross(Serial);
    EXPECT_TRUE(discovery.ProbePort("\\Device\\VCP0", "COM3"));
    // ProbePort records the pair itself when the cross answers. The failed probe before it left
    // the list empty.
    EXPECT_EQ(detected.pairs(), (QList<Pair> { { "\\Device\\VCP0", "COM3" } }));
}

TEST_F(Discovery, TheFirstRecordedPairKeepsDecidingThePort)
{
    // COM9 is not in the map, yet it is the first pair in the list. The probe adds VCP1 with COM4
    // behind it, and the selection goes by the first pair, so it names COM9 and not the port that
    // answered.
    detected.setPair("\\Device\\VCP7", "COM9");
    FakeTransmitter silent, answering({ Serial });
    addPort("\\Device\\VCP0", "COM3", silent.devicePath());
    addPort("\\Device\\VCP1", "COM4", answering.devicePath());
    PortDiscovery discovery(services());
    discovery.SetDeviceSN(Serial);
    EXPECT_EQ(discovery.discover(), PortDiscovery::Outcome::Probed);
    EXPECT_EQ(detected.pairs(), (QList<Pair> { { "\\Device\\VCP7", "COM9" }, { "\\Device\\VCP1", "COM4" } }));
    EXPECT_EQ(discovery.lastSelection()->portName, QString("COM9"));
}

TEST_F(Discovery, AnswersThatDoNotCountAndPortsThatDoNotOpen)
{
    FakeTransmitter junk({ Serial });
    // 22 bytes that look like a reply but carry our own direction byte.
    junk.setBehaviour(FakeTransmitter::Behaviour::Junk);
    // 2 + 19 + 1 bytes make the 22, with 7E at both ends and 01 in second place.
    junk.setJunk(QByteArray::fromHex("7E01") + QByteArray(19, 'x') + QByteArray::fromHex("7E"));
    addPort("\\Device\\VCP0", "COM3", junk.devicePath());
    // This port and the next cannot be opened. They count as no answer and must not hold up the
    // group.
    addPort("\\Device\\VCP1", "COM4", folder.file("no-such-device"));
    addPort("\\Device\\VCP2", "COM5", QString()); // a port name without a device

    PortDiscovery discovery(services());
    discovery.SetDeviceSN(Serial);
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(discovery.discover(), PortDiscovery::Outcome::NoAnswer);
    EXPECT_EQ(detected.count(), 0);
    EXPECT_TRUE(junk.waitForFrames(3, 500)); // a wrong answer ends the attempt, not the job
    // Three attempts waited out in full would take 900 ms, which is over this limit.
    EXPECT_LT(t.elapsed(), 800); // ... and without waiting out the 300 ms
}

TEST_F(Discovery, SettingsThatStayReadOnlyKeepTheOldPort)
{
    addPort("\\Device\\VCP0", "COM5", "/dev/null");
    PortDiscovery::Services s = services();
    // Plays a settings file that cannot be made writable. The save is then given up, while the
    // selection itself still stands.
    s.clearSettingsReadOnly = [] { return false; };
    PortDiscovery discovery(s);
    EXPECT_EQ(discovery.discover(), PortDiscovery::Outcome::SingleCandidate);
    EXPECT_EQ(discovery.lastSelection()->number, 5); // used in memory all the same
    EXPECT_FALSE(discovery.lastSelection()->saved);
    EXPECT_EQ(savedCommport(), 1);
}

TEST_F(Discovery, ReadOnlyMarkIsClearedInTheCurrentFolder)
{
    addPort("\\Device\\VCP0", "COM5", "/dev/null");
    const QString ini = folder.file("tiaoping.ini");

    // The read-only file of the current folder is made writable, then written.
    QFile::setPermissions(ini, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    // Ends the test here if the mark did not take hold, as a successful save would then say
    // nothing about clearing it.
    ASSERT_FALSE(IniFile::isWritable(ini));
    {
        PortDiscovery discovery(services());
        discovery.discover();
        EXPECT_TRUE(discovery.lastSelection()->saved);
    }
    EXPECT_TRUE(IniFile::isWritable(ini));
    EXPECT_EQ(savedCommport(), 5);

    // Without "tiaoping.ini" in the current folder the mark cannot be cleared.
    QTemporaryDir elsewhere;
    // The settings object still belongs to the program folder, but the mark is looked for in the
    // current one. The save therefore fails even though the ini file is writable by now.
    QDir::setCurrent(elsewhere.path());
    EXPECT_FALSE(ClearSettingsReadOnly());
    // The recorded COM6 and the COM7 in the map differ, so the search has a new port to save. The
    // 5 still in the file at the end shows that it was not written.
    detected.setPair("\\Device\\VCP0", "COM6");
    map.entries.first().portName = "COM7";
    {
        PortDiscovery discovery(services());
        discovery.discover();
        EXPECT_FALSE(discovery.lastSelection()->saved);
    }
    EXPECT_EQ(savedCommport(), 5);
}

TEST_F(Discovery, MapFileOfTheProgramFolderLeadsTheProbesToItsDevices)
{
    // The program's own map: no USB devices in /sys, two transmitter ports named in the map
    // file, only the second with the cross behind it.
    FakeTransmitter silent, answering({ Serial });
    ASSERT_TRUE(silent.isValid() && answering.isValid());
    QTemporaryDir sys; // no USB devices
    // A port to be probed needs two lines: one gives the value name its port, the other gives the
    // port its device. COM1 can do without a device line because Serial0 is no candidate.
    folder.write("serialport.map",
        ("\\Device\\VCP0=COM3\nCOM3=" + silent.devicePath()
            + "\n"
              "\\Device\\VCP1=COM4\nCOM4="
            + answering.devicePath()
            + "\n"
              "\\Device\\Serial0=COM1\n")
            .toUtf8());
    // The program's own services: the serial-port map of the program folder.
    PortDiscovery::Services s
        = PortDiscovery::Services::standard(detected, *log, settings, SerialPortMapSource(folder.folder(), sys.path()));
    PortDiscovery discovery(s);
    discovery.SetDeviceSN(Serial);
    EXPECT_EQ(discovery.discover(), PortDiscovery::Outcome::Probed);
    EXPECT_EQ(detected.pairs(), (QList<Pair> { { "\\Device\\VCP1", "COM4" } }));
    EXPECT_EQ(savedCommport(), 4);
    // The silent port got its query too, so the map file led to both devices and not just to the
    // one that answered.
    EXPECT_TRUE(silent.waitForFrames(1, 500));
}

TEST_F(Discovery, TheSelectedPortReachesTheLinkUnlessThePortIsSetByHand)
{
    addPort(QStringLiteral("\\Device\\VCP0"), QStringLiteral("COM12"), QStringLiteral("/dev/null"));
    PortDiscovery discovery(services());
    MessageTexts texts;
    CommStatus status(texts);
    CommPort port(status, folder.folder());
    // Differs from the 12 that the search finds, so the checks can tell an untouched port from a
    // selected one.
    port.setPortNumber(2);
    connectDiscoveryToPort(discovery, port);

    port.setManualPort(true);
    DiscoverPortFor(&discovery, port, QString::fromLatin1(Serial));
    // The serial number is handed over only when a search is to run, so an empty one shows that
    // DiscoverPortFor stopped before that.
    EXPECT_TRUE(discovery.deviceSN().isEmpty()) << "no discovery while the port is set by hand";
    EXPECT_TRUE(port.DetectedPortName.isEmpty());
    EXPECT_EQ(port.portNumber(), 2);

    port.setManualPort(false);
    DiscoverPortFor(&discovery, port, QString::fromLatin1(Serial));
    EXPECT_EQ(discovery.deviceSN(), QString::fromLatin1(Serial));
    EXPECT_EQ(port.DetectedPortName, QStringLiteral("COM12"));
    EXPECT_EQ(port.portNumber(), 12);
    // Above COM9 a port has a name only if the detected name supplies it, so this also depends on
    // DetectedPortName having been set.
    EXPECT_EQ(port.portName(port.portNumber()), QStringLiteral("COM12"));
    DiscoverPortFor(nullptr, port, QString::fromLatin1(Serial)); // no discovery: nothing happens
}
