/*
 * Runs one port search through the form's button and checks what it leaves in the link object, in
 * the port dialog's signal and in the list box. The port map is a fixed lambda, and the settings
 * file lies in a temporary folder that is the current one during the test. connectDiscoveryToPort
 * has to come before the click, because the selection reaches CommPort through it.
 */
#include "core/Clock.h"
#include "core/MessageTexts.h"
#include "core/Settings.h"
#include "link/CommPort.h"
#include "link/CommStatus.h"
#include "link/discovery/DetectedPortList.h"
#include "link/discovery/DiagnosticLog.h"
#include "link/discovery/PortForCross.h"
#include "link/widgets/TForm1.h"
#include "support/Controls.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QListWidget>

TEST(DiscoveryWindow, SelectionReachesTheLinkAndThePortDialog)
{
    TempProgramFolder folder;
    const QString oldCwd = QDir::currentPath();
    QDir::setCurrent(folder.path());
    folder.write("tiaoping.ini", "[system]\r\ncommport=1\r\n");
    DetectedPortList detected;
    SystemClock clock;
    DiagnosticLog log(folder.file("log"), clock);

    PortDiscovery::Services s;
    s.detected = &detected;
    s.log = &log;
    s.portMap = [] {
        SerialPortMapSnapshot map;
        // VCP3 is the one candidate of the two, so nothing is probed and /dev/null will do as its
        // device.
        map.entries = { { "\\Device\\Serial0", "COM1", "/dev/null" }, { "\\Device\\VCP3", "COM12", "/dev/null" } };
        return map;
    };
    const Settings settings(folder.folder());
    s.settings = &settings;
    MessageTexts texts;
    CommStatus status(texts);
    CommPort port(status, folder.folder());
    {
        PortDiscovery discovery(s);
        connectDiscoveryToPort(discovery, port);
        TForm1 form(discovery);
        EXPECT_EQ(form.objectName(), QString("Form1"));
        EXPECT_FALSE(form.isVisible());
        QList<int> choice;
        QObject::connect(&form, &TForm1::portDialogChoice, [&](int index) { choice.append(index); });
        port.DetectedPortName.clear();
        port.setPortNumber(1);

        EXPECT_EQ(form.Button2Click(), PortDiscovery::Outcome::SingleCandidate);
        EXPECT_EQ(port.DetectedPortName, QString("COM12"));
        EXPECT_EQ(port.portNumber(), 12);
        ASSERT_EQ(choice.size(), 1);
        // The choice counts from zero and stops at 5, so COM12 gives 5 and not 11.
        EXPECT_EQ(choice.first(), 5);
        const auto* listBox = control<QListWidget>(&form, "ListBox1");
        // The list box shows both value names, candidate or not.
        ASSERT_EQ(listBox->count(), 2);
        EXPECT_EQ(listBox->item(1)->text(), QString("\\Device\\VCP3"));
    }
    QDir::setCurrent(oldCwd);
}
