// The upgrade window driven through its buttons against the fake transmitter.
#include "PackageBuilder.h"
#include "core/MessageTexts.h"

#include "link/CommPort.h"
#include "link/CommStatus.h"
#include "link/upgrade/DataMonitor.h"
#include "link/upgrade/UpgradeModel.h"
#include "link/upgrade/UpgradeOptions.h"
#include "link/upgrade/ZipLibrary.h"
#include "link/widgets/TfrmDataMonitorWnd.h"
#include "link/widgets/TfrmUpgrade.h"
#include "support/Controls.h"
#include "support/FakeTransmitter.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

const QByteArray kZn("ZN123-4567");

// One cross (ZN123-4567, version 6.2.20) behind the fake transmitter, the program's port on
// it, and the package V63.cross (6.3.00 for ZN) in the program folder.
struct UpgradeBench {
    // An ASSERT cannot be used in a constructor, so the outcome of writing the package is kept in
    // packageWritten for the tests to check. The port gets the fake's device path as its detected
    // name, so no port has to be searched for.
    UpgradeBench()
    {
        FakeCross cross;
        // The list later shows this version as "6.2.20 190415"; the second part is the hex digits
        // of the first three bytes.
        cross.version = QByteArray::fromHex("19041500"); // 6.2.20
        fake.addCross(kZn, cross);
        port.DetectedPortName = fake.devicePath();
        port.setPortNumber(3);
        port.setManualPort(false);
        // The 1500-byte image is long enough to need two blocks, and the frame count in the first
        // test relies on that.
        PackageBuilder package;
        package.file(QStringLiteral("bin/fw_ZN1.bin"), firmwareImage(1500, QByteArray::fromHex("19082600")));
        packageWritten = package.writeTo(folder.file(QStringLiteral("V63.cross")));
    }

    // The order matters: status is built on texts, and port on status and folder. Destruction runs
    // the other way, so port goes before what it was built from.
    TempProgramFolder folder;
    FakeTransmitter fake;
    MessageTexts texts;
    CommStatus status { texts };
    CommPort port { status, folder.folder() };
    bool packageWritten = false;
};

// The window's controls by their component names.
struct UpgradeControls {
    explicit UpgradeControls(const TfrmUpgrade& window)
        : btn1(control<QPushButton>(&window, "btn1"))
        , btn2(control<QPushButton>(&window, "btn2"))
        , btn3(control<QPushButton>(&window, "btn3"))
        , lv1(control<QTreeWidget>(&window, "lv1"))
        , Edit1(control<QLineEdit>(&window, "Edit1"))
        , pb1(control<QProgressBar>(&window, "pb1"))
    {
    }
    QPushButton *btn1, *btn2, *btn3;
    QTreeWidget* lv1;
    QLineEdit* Edit1;
    QProgressBar* pb1;
};

// The row must exist, as topLevelItem gives null for a missing one. The first test therefore
// asserts the row count before it reads any texts.
QStringList rowTexts(const QTreeWidget* lv, int row)
{
    QStringList out;
    for (int c = 0; c < lv->columnCount(); ++c)
        out.append(lv->topLevelItem(row)->text(c));
    return out;
}

TEST(UpgradeWindow, TheThreeStepsThroughTheButtons)
{
    UpgradeBench bench;
    ASSERT_TRUE(bench.fake.isValid());
    ASSERT_TRUE(bench.packageWritten);
    TempProgramFolder& folder = bench.folder;
    FakeTransmitter& fake = bench.fake;
    CommPort& port = bench.port;

    // objects and monitor are declared before the window, because the services hand it their
    // addresses and locals are destroyed in reverse order.
    UpgradeObjects objects;
    TfrmDataMonitorWnd monitor;
    TfrmUpgrade window;
    const UpgradeControls controls(window);
    QStringList messages;
    QList<int> waits;
    int discoveries = 0;
    TfrmUpgrade::Services services;
    services.port = &port;
    services.packageOptions = &objects.packageOptions;
    services.animationOptions = &objects.animationOptions;
    services.monitor = &monitor;
    services.programFolder = folder.path();
    services.pairedCrosses = [] { return QStringList { QString::fromLatin1(kZn) }; };
    services.discoverPort = [&] { ++discoveries; };
    services.choosePackage = [&](QWidget*, const QString& dir) {
        EXPECT_EQ(dir, folder.path());
        return folder.file(QStringLiteral("V63.cross"));
    };
    services.showMessage = [&](QWidget*, const QString& text) { messages.append(text); };
    services.wait = [&](int ms) { waits.append(ms); };
    window.attach(services);
    window.show();

    ASSERT_EQ(controls.lv1->topLevelItemCount(), 1);
    EXPECT_FALSE(controls.btn2->isEnabled());
    EXPECT_FALSE(controls.btn3->isEnabled());

    controls.btn1->click();
    EXPECT_EQ(discoveries, 1);
    // btn1 fills the first two columns only; the package's version and the YES stay empty until
    // btn2.
    EXPECT_EQ(rowTexts(controls.lv1, 0),
        (QStringList { QString::fromLatin1(kZn), QStringLiteral("6.2.20 190415"), QString(), QString() }));
    ASSERT_TRUE(controls.btn2->isEnabled());

    controls.btn2->click();
    EXPECT_EQ(controls.Edit1->text(), folder.file(QStringLiteral("V63.cross")));
    // currentPath() comes without a final slash while folder.path() has one, so it is added before
    // comparing.
    EXPECT_EQ(QDir::currentPath() + QLatin1Char('/'), folder.path());
    EXPECT_EQ(
        rowTexts(controls.lv1, 0).mid(2), (QStringList { QStringLiteral("6.3.00 190826"), QStringLiteral("YES") }));
    ASSERT_TRUE(controls.btn3->isEnabled());

    fake.clearReceived();
    // Neither Esc nor the close box ends the window while the crosses are being upgraded.
    bool stayedOpen = false;
    // The attempts to close run inside the wait, while the click on a button is still being
    // handled. stayedOpen begins as false, so the check also fails if wait is never called;
    // otherwise it holds the result of the last call.
    services.wait = [&](int) {
        window.reject();
        window.close();
        stayedOpen = window.isVisible();
    };
    window.hide();
    window.attach(services);
    window.show();
    controls.btn1->click();
    controls.btn2->click();
    // Drops the frames of the first two steps, so that the count below covers btn3 alone.
    fake.clearReceived();
    controls.btn3->click();
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(controls.pb1->value(), 100);
    // One message in total means that both rounds of btn1 and btn2 passed without a report.
    EXPECT_EQ(messages, QStringList { QString::fromLatin1(UpgradeModel::CompleteMessage) });
    EXPECT_EQ(fake.frames().size(), 4); // E1, two blocks, E3
    EXPECT_TRUE(monitor.isVisible());
    // windowHandle() is null until a widget has its native window, so this check has to come after
    // both windows were shown.
    EXPECT_EQ(monitor.windowHandle()->transientParent(), window.windowHandle()) << "above the upgrade, its owner";
    const auto* monitorText = control<QPlainTextEdit>(&monitor, "RichEdit1");
    // An empty text document already counts one block, so 2 stands for two paragraphs, not for one
    // line per frame sent.
    EXPECT_EQ(monitorText->document()->blockCount(), 2);
    EXPECT_TRUE(monitorText->toPlainText().startsWith(QStringLiteral("Send===>>  ")));
    EXPECT_FALSE(window.upGradeRestar());
    // QV_SHOT_DIR: pictures of both windows for a look by eye.
    if (const QString shots = qEnvironmentVariable("QV_SHOT_DIR"); !shots.isEmpty()) {
        window.grab().save(shots + QStringLiteral("/frmUpgrade.png"));
        monitor.grab().save(shots + QStringLiteral("/frmDataMonitorWnd.png"));
    }

    // A damaged package is reported and leaves LOAD off.
    folder.write(QStringLiteral("V63.cross"), "not a zip");
    // choosePackage still returns the same path, but the file behind it has changed. The good
    // package had filled Edit1 and enabled btn3, so this shows that a failed one resets both.
    controls.btn2->click();
    EXPECT_TRUE(controls.Edit1->text().isEmpty());
    EXPECT_FALSE(controls.btn3->isEnabled());
    EXPECT_TRUE(messages.last().contains(QStringLiteral("damaged")));
}

// Without a usable ZIP library the chosen package is refused through the window's message,
// LOAD stays off, and the package and the folder of an earlier unpacking are kept.
TEST(UpgradeWindow, APackageWithoutTheZipLibraryIsRefusedAndNothingIsDeleted)
{
    UpgradeBench bench;
    ASSERT_TRUE(bench.fake.isValid());
    // The package itself must be good, or the refusal could come from it and not from the library.
    ASSERT_TRUE(bench.packageWritten);
    TempProgramFolder& folder = bench.folder;
    CommPort& port = bench.port;
    folder.write(QStringLiteral("UpGrade/V63/bin/fw_ZN1.bin"), "earlier");

    const ZipLibrary missing(QStringLiteral("libzip-not-installed.so.9"));
    UpgradeObjects objects;
    TfrmUpgrade window;
    const UpgradeControls controls(window);
    QStringList messages;
    TfrmUpgrade::Services services;
    services.port = &port;
    services.packageOptions = &objects.packageOptions;
    services.animationOptions = &objects.animationOptions;
    // The first test leaves zipLibrary unset and still unpacks. Here monitor and discoverPort are
    // unset instead: btn1 works without the latter, and btn3 is not clicked.
    services.zipLibrary = &missing;
    services.programFolder = folder.path();
    services.pairedCrosses = [] { return QStringList { QString::fromLatin1(kZn) }; };
    services.choosePackage = [&](QWidget*, const QString&) { return folder.file(QStringLiteral("V63.cross")); };
    services.showMessage = [&](QWidget*, const QString& text) { messages.append(text); };
    services.wait = [](int) {};
    window.attach(services);
    window.show();

    controls.btn1->click();
    ASSERT_TRUE(controls.btn2->isEnabled());
    controls.btn2->click();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(
        QStringLiteral("The upgrade package cannot be unpacked: the ZIP library libzip-not-installed.so.9 "
                       "cannot be loaded (")))
        << messages[0].toStdString();
    EXPECT_TRUE(controls.Edit1->text().isEmpty());
    EXPECT_FALSE(controls.btn3->isEnabled());
    EXPECT_EQ(rowTexts(controls.lv1, 0).mid(2), (QStringList { QString(), QString() }));
    EXPECT_TRUE(QFile::exists(folder.file(QStringLiteral("V63.cross"))));
    QFile earlier(folder.file(QStringLiteral("UpGrade/V63/bin/fw_ZN1.bin")));
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    // The content is compared too, since a file written anew under the same name would pass a mere
    // check for existence.
    EXPECT_EQ(earlier.readAll(), "earlier");
}

} // namespace
