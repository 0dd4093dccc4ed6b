// The Port dialog's actions against the fake transmitter: the keys each saves and the frame it
// sends, and the summer-time read-then-write exchange.
#include "core/IniFile.h"
#include "core/MessageTexts.h"
#include "core/Settings.h"
#include "link/CommPort.h"
#include "link/CommStatus.h"
#include "link/RotationPicture.h"
#include "link/devicesettings/DeviceSettingsModel.h"
#include "support/FakeTransmitter.h"
#include "support/TempProgramFolder.h"

#include <QTransform>

#include <gtest/gtest.h>

namespace {

const QByteArray kSerial("ZN123-4567");

QByteArray hex(const char* h)
{
    return QByteArray::fromHex(h);
}

// Connects a model to a port that talks to the fake transmitter and to an ini file in a temporary
// folder. The model's services are replaced by members: writable decides whether the settings file
// can be changed, while discovered and statusShown record the calls.
class DeviceSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running without a device.
        ASSERT_TRUE(fake.isValid());
        folder.write(QStringLiteral("tiaoping.ini"), "[system]\r\ncommport=1\r\nHardSN=ZN123-4567\r\n");
        // Points the port at the fake device, so frames reach it although the port numbers in
        // these tests name COM ports that need not exist.
        port.DetectedPortName = fake.devicePath();
        port.setPortNumber(3);
        port.setAnswerTimeoutMs(1500);
        DeviceSettingsModel::Services services;
        services.settings = &settings;
        services.clearSettingsReadOnly = [this] { return writable; };
        services.discoverPortFor = [this](const QString& s) { discovered.append(s); };
        services.showStatus = [this] { ++statusShown; };
        services.sendingText = [] { return QStringLiteral("Envoi"); };
        model = std::make_unique<DeviceSettingsModel>(port, services);
        model->loadStoredOptions();
    }
    int key(const char* name) const
    {
        // Opens the file afresh, so a test sees what was really saved and not a value held in
        // memory. The default -99 marks a missing key and matches none of the expected values.
        return IniFile(folder.file(QStringLiteral("tiaoping.ini")))
            .readInteger(QStringLiteral("system"), QString::fromLatin1(name), -99);
    }

    // The order matters: the later members are built from earlier ones, settings from the folder,
    // status from the texts and the port from both status and folder. Destruction runs backwards,
    // so the model goes before the port it works on.
    TempProgramFolder folder;
    Settings settings { folder.folder() };
    FakeTransmitter fake { { kSerial } };
    MessageTexts texts;
    CommStatus status { texts };
    CommPort port { status, folder.folder() };
    std::unique_ptr<DeviceSettingsModel> model;
    bool writable = true;
    QStringList discovered;
    int statusShown = 0;
};

TEST_F(DeviceSettingsTest, EachActionSavesItsKeysAndSendsItsFrame)
{
    model->loadFields(12, { QString::fromLatin1(kSerial), QStringLiteral("MK012-0000") });
    EXPECT_EQ(model->portChoice, 5); // COM12 shows as Com6
    EXPECT_EQ(model->serial, QString::fromLatin1(kSerial)); // HardSN is listed
    // The four values are set before the first action, and each action then sends and saves its
    // own.
    model->outline = 1;
    model->temperature = -10;
    model->driverType = 1;
    model->rotation = 2;
    struct Case {
        const char* name;
        std::function<bool()> action;
        QByteArray frame; // FF 00 ... FF 28 as the fake cut it
    };
    // Each option value goes out twice between the command byte and FF28. The temperature -10 is
    // sent as its two's complement, 256 - 10 = 246 = F6. Driver type 1 is sent as 02 and rotation
    // 2 as 03, while the ini file keeps the plain 1 and 2.
    const Case cases[] = {
        { "outline", [&] { return model->sendPortAndOutline(); }, hex("FF00") + kSerial + hex("E00101FF28") },
        { "temperature -10", [&] { return model->sendTemperatureCorrection(); },
            hex("FF00") + kSerial + hex("E1F6F6FF28") },
        { "driver 595", [&] { return model->sendDriverType(); }, hex("FF00") + kSerial + hex("A30202FF28") },
        { "rotation 2", [&] { return model->sendRotation(); }, hex("FF00") + kSerial + hex("AB0303FF28") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so the count of one below belongs to this action alone.
        fake.clearReceived();
        EXPECT_TRUE(c.action());
        ASSERT_EQ(fake.frames().size(), 1);
        EXPECT_EQ(fake.frames()[0].bytes, c.frame);
        EXPECT_TRUE(status.okEnabled());
    }
    EXPECT_EQ(statusShown, 4);
    // The choice counts from 0, so 5 is saved as port 6; the 12 passed to loadFields is not kept.
    EXPECT_EQ(port.portNumber(), 6);
    EXPECT_EQ(key("commport"), 6);
    EXPECT_EQ(key("Outline"), 1);
    EXPECT_EQ(key("regulateTem"), -10);
    EXPECT_EQ(key("HardStyle"), 1);
    EXPECT_EQ(key("CustomAngle"), 2);
    EXPECT_TRUE(discovered.isEmpty()); // the option commands run no discovery
}

TEST_F(DeviceSettingsTest, NoCrossChosenSavesButSendsNothing)
{
    // The stored HardSN is not in this list, so no cross is selected.
    model->loadFields(2, { QStringLiteral("AA111-1111"), QStringLiteral("BB222-2222") });
    EXPECT_TRUE(model->serial.isEmpty());
    model->outline = 1;
    EXPECT_FALSE(model->sendPortAndOutline());
    EXPECT_EQ(key("Outline"), 1);
    EXPECT_TRUE(fake.frames().isEmpty());
    EXPECT_EQ(statusShown, 0);

    // A settings file that cannot be made writable keeps its keys; the frame still goes.
    writable = false;
    model->loadFields(2, { QString::fromLatin1(kSerial) });
    model->outline = 0;
    EXPECT_TRUE(model->sendPortAndOutline());
    // Still the 1 saved above, although the model now holds 0 and has sent it.
    EXPECT_EQ(key("Outline"), 1);
    EXPECT_EQ(fake.frames().size(), 1);
}

TEST_F(DeviceSettingsTest, SummerTimeIsReadThenWrittenOnlyWhenItDiffers)
{
    model->loadFields(3, { QString::fromLatin1(kSerial) });
    FakeCross cross;
    // The first of the four option bytes is the summer-time flag, here on; the other three must
    // survive a write.
    cross.optionBytes = hex("01020304");
    fake.addCross(kSerial, cross);

    model->summerTime = true; // the cross already has it
    EXPECT_TRUE(model->sendSummerTime());
    // One frame, the read alone: the flag already matched, so no write followed.
    ASSERT_EQ(fake.frames().size(), 1);
    EXPECT_EQ(fake.frames()[0].bytes, hex("FF00") + kSerial + hex("A9FF28"));
    EXPECT_EQ(discovered, QStringList { QString::fromLatin1(kSerial) });
    EXPECT_EQ(key("DST"), 1);

    fake.clearReceived();
    model->summerTime = false;
    EXPECT_TRUE(model->sendSummerTime());
    ASSERT_EQ(fake.frames().size(), 2);
    // The two string pieces join to A8 00 02 03 04 09 FF 28. All four option bytes are written
    // back with just the first changed, and the 09 after them equals their sum.
    EXPECT_EQ(fake.frames()[1].bytes,
        hex("FF00") + kSerial
            + hex("A8000203040"
                  "9FF28"));
    EXPECT_EQ(fake.cross(kSerial).optionBytes, hex("00020304"));
    EXPECT_EQ(status.progress(), 100);
    EXPECT_EQ(key("DST"), 0);

    // A silent cross: three reads, then the failure display.
    fake.clearReceived();
    fake.setBehaviour(FakeTransmitter::Behaviour::Silent);
    EXPECT_FALSE(model->sendSummerTime());
    EXPECT_EQ(fake.frames().size(), 3);
    EXPECT_TRUE(status.helpPanelVisible());
}

TEST_F(DeviceSettingsTest, TheAccessCodeIsASettingComparedWhole)
{
    // The ini file from SetUp holds no access code, so this is the built-in default. A shorter, a
    // longer and a differently cased text must all fail.
    EXPECT_TRUE(model->accessCodeMatches(QStringLiteral("MUSKDELF")));
    EXPECT_FALSE(model->accessCodeMatches(QStringLiteral("MUSKDEL")));
    EXPECT_FALSE(model->accessCodeMatches(QStringLiteral("MUSKDELFX")));
    EXPECT_FALSE(model->accessCodeMatches(QStringLiteral("muskdelf")));
    folder.write(QStringLiteral("tiaoping.ini"), "[system]\r\nRotationAccessCode=OTHER\r\n");
    // The file has changed on disk, and loadStoredOptions has to run again for the model to take
    // up the new code.
    model->loadStoredOptions();
    EXPECT_TRUE(model->accessCodeMatches(QStringLiteral("OTHER")));
}

} // namespace

namespace {

// The rotation pictures show the upright picture turned as the cross turns it: index 1 a
// quarter clockwise, index 2 (the cross's code 3) a quarter counter-clockwise.
TEST(RotationPictures, EachIndexIsTheUprightPictureTurned)
{
    const QImage upright = RotationPicture(0, 100);
    // QTransform turns clockwise for positive angles because y points down on an image, so 270 is
    // a quarter counter-clockwise.
    EXPECT_EQ(RotationPicture(1, 100), upright.transformed(QTransform().rotate(90)));
    EXPECT_EQ(RotationPicture(2, 100), upright.transformed(QTransform().rotate(270)));
    // Guards the two checks above: a blank or fully symmetric picture would pass them without
    // being turned.
    EXPECT_NE(RotationPicture(1, 100), upright);
    EXPECT_EQ(DeviceSettingsModel::rotationByte(2), 3);
}

} // namespace
