// The Port dialog driven through its controls against the fake transmitter.
#include "core/IniFile.h"
#include "core/MessageTexts.h"
#include "core/Settings.h"
#include "kit/FormRegistry.h"
#include "link/CommPort.h"
#include "link/CommStatus.h"
#include "link/RotationPicture.h"
#include "link/devicesettings/DeviceSettingsModel.h"
#include "link/widgets/TfrmImageViewer.h"
#include "link/widgets/Tsetform.h"
#include "support/Controls.h"
#include "support/FakeTransmitter.h"
#include "support/TempProgramFolder.h"
#include "support/TranslationParts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

const QByteArray kSerial("ZN123-4567");

// Runs the real dialog and the real picture viewer against the fake transmitter. The question
// before a rotation is replaced by the confirm flag, so no message box blocks the test, and the
// calls that would show the status window are counted.
class PortDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fake.isValid());
        // The shipped language files are needed by the translation used for the screenshots.
        folder.copyShipped(QStringLiteral("language"));
        // Has to be written before the dialog is attached and shown; CustomAngleEnable makes
        // Panel1 appear.
        folder.write(QStringLiteral("tiaoping.ini"), "[system]\r\ncommport=2\r\nCustomAngleEnable=1\r\n");
        port.DetectedPortName = fake.devicePath();
        port.setPortNumber(2);
        Tsetform::Services services;
        services.port = &port;
        services.imageViewer = &viewer;
        services.programFolder = folder.path();
        services.settings = &settings;
        services.pairedCrosses = [] { return QStringList { QString::fromLatin1(kSerial) }; };
        services.showStatus = [this] { ++statusShown; };
        services.confirmRotation = [this](QWidget*) { return confirm; };
        dialog.attach(services);
    }

    // The dialog's controls by their component names; a radio group's buttons by their order.
    template <typename T> T* dialogControl(const char* name) { return control<T>(&dialog, name); }
    // isVisible is true only when the parents are shown too, so the dialog must be open before
    // this says anything about a single control.
    bool visible(const char* name) { return dialogControl<QWidget>(name)->isVisible(); }
    QRadioButton* item(const char* group, int index) { return radioItem(dialogControl<QGroupBox>(group), index); }
    void typeCode(const QString& code) { dialogControl<QLineEdit>("edtCode")->setText(code); }

    // The viewer is modal: answer it as soon as it shows.
    void answerViewer(bool valider)
    {
        // Has to be called before the action that opens the viewer, because that action does not
        // return until the viewer closes. The zero timer then fires inside the viewer's own event
        // loop, records the path and presses Valider or rejects.
        QTimer::singleShot(0, &viewer, [this, valider] {
            ++viewerShown;
            viewerPaths.append(viewer.path());
            EXPECT_EQ(viewer.windowHandle()->transientParent(), dialog.windowHandle())
                << "the picture shows above the Port dialog, its owner";
            if (valider)
                control<QPushButton>(&viewer, "Valider")->click();
            else
                viewer.reject();
        });
    }

    // Members are destroyed in reverse order, so the dialog and the viewer go before the port,
    // settings and folder they were given.
    TempProgramFolder folder;
    FakeTransmitter fake { { kSerial } };
    MessageTexts texts;
    CommStatus status { texts };
    CommPort port { status, folder.folder() };
    Settings settings { folder.folder() };
    FormRegistry forms;
    TranslationParts translation { settings, texts, forms };
    TfrmImageViewer viewer;
    Tsetform dialog;
    int statusShown = 0;
    int viewerShown = 0;
    QStringList viewerPaths;
    bool confirm = true;
};

TEST_F(PortDialogTest, TheAccessCodeRevealsTheRotationWhichIsSentAfterItsPictureWasConfirmed)
{
    dialog.show();
    QPushButton* rotationOk = dialogControl<QPushButton>("Button3");
    // Port 2 is the second button, index 1.
    EXPECT_TRUE(item("rdcom", 1)->isChecked());
    EXPECT_EQ(dialogControl<QComboBox>("cbb1")->currentText(), QString::fromLatin1(kSerial));
    EXPECT_FALSE(visible("grpDST")); // no dst.flag

    dialogControl<QToolButton>("rzbtbtn1")->click();
    EXPECT_TRUE(visible("rgStyle"));
    EXPECT_TRUE(visible("Panel1")); // CustomAngleEnable
    const QString code = QStringLiteral("MUSKDELF");
    // Tries each beginning of the code, from one character up to all but the last, as a user
    // typing it would produce them; none may reveal the rotation group.
    for (int i = 1; i < code.size(); ++i) {
        typeCode(code.left(i));
        EXPECT_FALSE(visible("rgCustomAngle"));
    }
    // Set up first, because the last character of the code opens the viewer at once with the
    // picture of rotation 0.
    answerViewer(true);
    typeCode(code);
    EXPECT_TRUE(visible("rgCustomAngle"));
    EXPECT_FALSE(visible("Panel1"));
    EXPECT_EQ(viewerPaths, QStringList { folder.file(QStringLiteral("FAQ/Help/Fr/0.png")) });
    EXPECT_TRUE(rotationOk->isEnabled());

    // Choosing rotation 2 shows its picture; closing the viewer otherwise disables OK.
    answerViewer(false);
    item("rgCustomAngle", 2)->click();
    EXPECT_EQ(viewerPaths.last(), folder.file(QStringLiteral("FAQ/Help/Fr/2.png")));
    EXPECT_FALSE(rotationOk->isEnabled());
    answerViewer(true);
    // The same button is clicked a second time, and the click alone must bring the viewer back. A
    // dialog that waited for the checked state to change could miss it and leave OK disabled.
    item("rgCustomAngle", 2)->click();
    ASSERT_TRUE(rotationOk->isEnabled());

    // With the question answered no, nothing may reach the device; the same click after a yes
    // sends exactly one frame.
    confirm = false;
    rotationOk->click();
    EXPECT_TRUE(fake.frames().isEmpty());
    confirm = true;
    rotationOk->click();
    ASSERT_EQ(fake.frames().size(), 1);
    EXPECT_EQ(fake.frames()[0].bytes, QByteArray::fromHex("FF00") + kSerial + QByteArray::fromHex("AB0303FF28"));
    // The file keeps the chosen index 2, while the frame above carries 03 for it. The default -1
    // keeps a missing key from passing.
    EXPECT_EQ(IniFile(folder.file(QStringLiteral("tiaoping.ini")))
                  .readInteger(QStringLiteral("system"), QStringLiteral("CustomAngle"), -1),
        2);
    EXPECT_TRUE(dialog.isVisible()); // the rotation leaves the dialog open
}

TEST_F(PortDialogTest, ManualPortOutlineAndSummerTimeGroup)
{
    // An empty file is enough to bring up the summer-time group; it is written before the dialog
    // is shown.
    folder.write(QStringLiteral("dst.flag"), "");
    dialog.show();
    EXPECT_TRUE(visible("grpDST"));
    // The port follows the check box at each click, without waiting for OK.
    dialogControl<QCheckBox>("CheckBox1")->click();
    EXPECT_TRUE(port.manualPort());
    dialogControl<QCheckBox>("CheckBox1")->click();
    EXPECT_FALSE(port.manualPort());

    item("rg1", 1)->click();
    // Index 3 is the fourth port, which the port number 4 below confirms.
    item("rdcom", 3)->click();
    dialogControl<QPushButton>("Button1")->click();
    EXPECT_FALSE(dialog.isVisible()); // OK closes before the exchange
    ASSERT_EQ(fake.frames().size(), 1);
    EXPECT_EQ(fake.frames()[0].command, 0xE0);
    EXPECT_EQ(port.portNumber(), 4);
    EXPECT_EQ(statusShown, 1);

    // Takes screenshots only when the variable names a folder; an ordinary run ends here, and
    // nothing in this block is checked.
    if (const QString shots = qEnvironmentVariable("QV_SHOT_DIR"); !shots.isEmpty()) {
        // OK has closed the dialog, so it is opened again, and the code is typed to get the
        // rotation group into the pictures.
        dialog.show();
        dialogControl<QToolButton>("rzbtbtn1")->click();
        answerViewer(true);
        typeCode(QStringLiteral("MUSKDELF"));
        for (const char* lang : { "FRANCAIS", "ENGLISH", "NEDERLANDS", "ITALIANO" }) {
            translation.apply(QString::fromLatin1(lang), &dialog);
            // Lays the dialog out at once for the new texts; otherwise the grab could catch the
            // sizes of the previous language.
            dialog.layout()->activate();
            dialog.grab().save(shots + QStringLiteral("/setform_%1.png").arg(QLatin1String(lang)));
        }
        // The path is set first because the picture is then saved to viewer.path(), and the file
        // must exist before the viewer is shown.
        viewer.setPath(folder.file(QStringLiteral("1.png")));
        RotationPicture(1, 3558).save(viewer.path());
        viewer.show();
        viewer.resize(900, 700);
        viewer.setZoom(18);
        viewer.grab().save(shots + QStringLiteral("/frmImageViewer.png"));
    }
}

} // namespace
