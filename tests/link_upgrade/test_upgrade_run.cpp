// The upgrade end to end against the fake transmitter: version query, package choice with its
// compatibility, firmware, options and animations frame by frame, and the closing messages.
#include "PackageBuilder.h"
#include "core/MessageTexts.h"

#include "core/IniFile.h"
#include "link/CommPort.h"
#include "link/CommStatus.h"
#include "link/UpgradeFrame.h"
#include "link/upgrade/DataMonitor.h"
#include "link/upgrade/UpgradeLink.h"
#include "link/upgrade/UpgradeModel.h"
#include "link/upgrade/UpgradeOptions.h"
#include "support/FakeTransmitter.h"
#include "support/TempProgramFolder.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

const QByteArray kZn("ZN123-4567"); // model code ZN1
const QByteArray kMk("AM012-3456"); // model code MK0 (series AM)
const QByteArray k630 = QByteArray::fromHex("19082600"); // 6.3.00 190826
// The upgrade runs under a decimal comma, so a version handled with a fixed point and the locale's
// comma mixed up would show as a wrong compatibility.
const QLocale kFrench(QLocale::French, QLocale::France);

QByteArray hex(const char* h)
{
    return QByteArray::fromHex(h);
}

// Gives the lowest bytes of v, highest first, as the frames carry their numbers: be(1020, 4) is 00
// 00 03 FC.
QByteArray be(quint32 v, int bytes)
{
    QByteArray out;
    for (int i = bytes - 1; i >= 0; --i)
        out.append(char((v >> (8 * i)) & 0xFF));
    return out;
}

// Joins the model and link to a fake transmitter, so the tests can read the frames that really
// went out. The model is declared after the link, options and monitor it is given and is therefore
// destroyed before them.
class UpgradeRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fake.isValid());
        port.DetectedPortName = fake.devicePath();
        port.setPortNumber(3);
        port.setManualPort(false);
        link.setTiming({ 2000, 2000 });
        link.setLocale(kFrench);
        // Key 6 starts with a known old name and SendingOk is an unrelated entry, so a test can
        // tell a replaced name, an untouched one and damage to the rest of the file apart.
        for (const char* lang : { "ENGLISH", "FRANCAIS", "ITALIANO", "NEDERLANDS" })
            folder.write(QStringLiteral("language/%1.ini").arg(QLatin1String(lang)),
                "[Translations]\r\nfiletypeForm.ComboBox2Items.6=old\r\n[Message]\r\nSendingOk=OK\r\n");
        services.programFolder = folder.path();
        // The services only record: a wait of 7000 is noted and not slept, and ending the
        // application just counts.
        services.wait = [this](int ms) { waits.append(ms); };
        services.showMessage = [this](const QString& m) { messages.append(m); };
        services.endApplication = [this] { ++ended; };
        services.locale = kFrench;
        // The services have to be filled before the model is built from them; a test that changes
        // one afterwards builds a new model.
        model = std::make_unique<UpgradeModel>(link, packageOptions, animationOptions, monitor, services);
    }

    void addCross(const QByteArray& serial, const QByteArray& version)
    {
        FakeCross cross;
        cross.version = version;
        fake.addCross(serial, cross);
    }

    // Shows the window for the crosses, asks their versions and chooses the package.
    void prepare(const QStringList& serials, const PackageBuilder& package)
    {
        // The order counts: reset sets up the rows, CheckVersions fills in the version of each
        // cross that answers, and only then can ChoosePackage compare it with the package.
        model->reset(serials);
        model->CheckVersions();
        ASSERT_TRUE(package.writeTo(folder.file(QStringLiteral("V63.cross"))));
        const PackageResult r = model->ChoosePackage(folder.file(QStringLiteral("V63.cross")));
        ASSERT_TRUE(r.ok()) << r.message().toStdString();
        // Drops the frames of the version query, so that a test sees only what RunUpgrade sends.
        fake.clearReceived();
    }

    // The frames keep the order in which they were received, so an index into the result is a
    // position in the transfer.
    QList<FakeTransmitter::Frame> framesOf(quint8 command) const
    {
        QList<FakeTransmitter::Frame> out;
        for (const FakeTransmitter::Frame& f : fake.frames())
            if (f.command == command)
                out.append(f);
        return out;
    }

    QList<quint8> commands() const
    {
        QList<quint8> out;
        for (const FakeTransmitter::Frame& f : fake.frames())
            out.append(f.command);
        return out;
    }

    QString languageName(const char* lang, int key) const
    {
        const IniFile ini(folder.file(QStringLiteral("language/%1.ini").arg(QLatin1String(lang))));
        // The default text tells a missing key apart from an empty name.
        return ini.readString(QStringLiteral("Translations"), QStringLiteral("filetypeForm.ComboBox2Items.%1").arg(key),
            QStringLiteral("<none>"));
    }

    UpgradeModel::Services services;
    TempProgramFolder folder;
    FakeTransmitter fake;
    MessageTexts texts;
    CommStatus status { texts };
    CommPort port { status, folder.folder() };
    UpgradeLink link { port };
    PackageOptions packageOptions;
    AnimationOptions animationOptions;
    DataMonitor monitor;
    std::unique_ptr<UpgradeModel> model;
    QList<int> waits;
    QStringList messages;
    int ended = 0;
};

TEST_F(UpgradeRunTest, A5CrossAgainstA6PackageIsIncompatibleAndGetsNothing)
{
    // These bytes are 150605, a 5.0.53; the major number 5 against the package's 6 makes the pair
    // incompatible.
    addCross(kZn, hex("15060500"));
    PackageBuilder package;
    package.file(QStringLiteral("bin/fw_ZN1.bin"), firmwareImage(2040, k630));
    prepare({ QString::fromLatin1(kZn) }, package);

    const UpgradeModel::Row row = model->rows().at(0);
    // The three texts are the cross's version, the package's version and the answer, in this
    // order.
    EXPECT_EQ(row.texts,
        (QStringList { QStringLiteral("5.0.53 150605"), QStringLiteral("6.3.00 190826"), QStringLiteral("NO") }));
    // The run is started all the same: it must find no row to upgrade and end with the message
    // alone.
    model->RunUpgrade();
    EXPECT_TRUE(fake.frames().isEmpty());
    EXPECT_EQ(messages, QStringList { QString::fromLatin1(UpgradeModel::IncompatibleMessage) });
}

TEST_F(UpgradeRunTest, FirmwareGoesInFullBlocksWithTheRemainderLast)
{
    // 2040 is two full blocks of 1020; 2041 leaves a remainder of one byte for a third.
    for (const int size : { 2040, 2041 }) {
        SCOPED_TRACE(size);
        addCross(kZn, hex("19041500")); // 6.2.10: older than the package
        PackageBuilder package;
        const QByteArray firmware = firmwareImage(size, k630);
        package.file(QStringLiteral("bin/fw_ZN1.bin"), firmware);
        // Both sizes run in one fixture, so the records of the first would otherwise count towards
        // the second.
        waits.clear();
        messages.clear();
        prepare({ QString::fromLatin1(kZn) }, package);
        ASSERT_EQ(model->rows().at(0).text(UpgradeModel::Compatible), QStringLiteral("YES"));

        model->RunUpgrade();
        const QList<FakeTransmitter::Frame> blocks = framesOf(0xE2);
        ASSERT_EQ(blocks.size(), size == 2040 ? 2 : 3);
        QByteArray sent;
        for (int b = 0; b < blocks.size(); ++b) {
            // A block's data begins with its byte offset in the file, not its number: block 2
            // carries 2040, which is 00 00 07 F8.
            EXPECT_EQ(blocks[b].args.left(4), be(quint32(b * 1020), 4));
            sent += blocks[b].args.mid(4);
        }
        // Joined in the order sent, the blocks must give the file again, without gap, overlap or
        // padding.
        EXPECT_EQ(sent, firmware);
        EXPECT_EQ(blocks.last().args.size() - 4, size == 2040 ? 1020 : 1);
        EXPECT_EQ(commands().first(), 0xE1);
        EXPECT_EQ(commands().last(), 0xE3);
        // Each frame byte-exact as built, and the escaped frame holds no command-frame bytes.
        EXPECT_EQ(blocks[0].bytes, BuildUpgradeFrame(1, QString::fromLatin1(kZn), 0xE2, blocks[0].args));
        // The first and last byte of the frame are left out of the search. The firmware data holds
        // 0x55 several times in each 1020 bytes, so its absence here shows that the escaping
        // worked.
        EXPECT_FALSE(blocks[0].bytes.mid(1, blocks[0].bytes.size() - 2).contains(char(0x55)));
        // The two waits of 5000 go with the firmware; the run below that skips it does not have
        // them.
        EXPECT_EQ(waits, (QList<int> { 5000, 5000, 7000 }));
        EXPECT_EQ(messages, QStringList { QString::fromLatin1(UpgradeModel::CompleteMessage) });
        EXPECT_EQ(model->progress(), 100);
        // The monitor has to show at least one line for each block; other frames may add more.
        EXPECT_EQ(monitor.lines().size() >= blocks.size(), true);
    }
}

TEST_F(UpgradeRunTest, From6220WithConfigTheFirmwareAndItsWaitsAreSkipped)
{
    // Two things together allow the skip: a version from 6.2.20 on and a Config.ini in the
    // package.
    addCross(kZn, hex("19050000")); // 6.2.20 190500
    PackageBuilder package;
    const QByteArray animation = QByteArray(1000, char(0x7E)); // two blocks: 980 and 20
    package.file(QStringLiteral("bin/fw_ZN1.bin"), firmwareImage(2040, k630))
        .file(QStringLiteral("Config.ini"), "[System]\r\nSummerTime=1\r\nMaxBright=2\r\nOption3=3\r\nOption4=4\r\n")
        .file(QStringLiteral("AnimData/7/ZN1/7.txtbin"), animation)
        .file(QStringLiteral("AnimData/7/ZN1/Config.ini"),
            "[setting]\r\nStaticFrame=5\r\nMirrorID=300\r\n[Country]\r\nENGLISH=Snow\r\nFRANCAIS=Neige\r\n");
    prepare({ QString::fromLatin1(kZn) }, package);
    ASSERT_EQ(model->rows().at(0).text(UpgradeModel::Compatible), QStringLiteral("YES"));

    model->RunUpgrade();
    EXPECT_TRUE(framesOf(0xE1).isEmpty());
    EXPECT_TRUE(framesOf(0xE2).isEmpty());
    // Without firmware both waits of 5000 are gone; a short one and the closing one remain.
    EXPECT_EQ(waits, (QList<int> { 100, 7000 }));
    // The options are written, then read back and compared.
    const QList<FakeTransmitter::Frame> all = fake.frames();
    ASSERT_GE(all.size(), 4);
    // The A8 frame carries the option values 01 02 03 04 from Config.ini; the A9 frame after it
    // has no data, as it only asks for them.
    EXPECT_EQ(all[0].bytes, hex("FF00") + kZn + hex("A8010203040AFF28"));
    EXPECT_EQ(all[1].bytes, hex("FF00") + kZn + hex("A9FF28"));
    const QList<FakeTransmitter::Frame> anim = framesOf(0xE7);
    ASSERT_EQ(anim.size(), 2);
    // Each animation block starts with 18 bytes: the folder number 7, four further bytes,
    // StaticFrame 5, MirrorID 300, the full size 1000 and the block's offset. Only then does the
    // animation data follow.
    EXPECT_EQ(anim[0].args.left(18), be(7, 2) + hex("1312068D") + be(5, 2) + be(300, 2) + be(1000, 4) + be(0, 4));
    // The second block starts where the first ended, at 980, and carries the remaining 20 bytes.
    EXPECT_EQ(anim[1].args.left(18).right(4), be(980, 4));
    EXPECT_EQ(anim[0].args.mid(18) + anim[1].args.mid(18), animation);
    // Names go into the four language files under the animation's key, other keys untouched.
    EXPECT_EQ(languageName("ENGLISH", 6), QStringLiteral("Snow"));
    EXPECT_EQ(languageName("FRANCAIS", 6), QStringLiteral("Neige"));
    // Config.ini has no Italian name, so the general one is written. Its number is not the
    // MirrorID, which is 300 here.
    EXPECT_EQ(languageName("ITALIANO", 6), QStringLiteral("Animation 126"));
    EXPECT_EQ(IniFile(folder.file(QStringLiteral("language/ENGLISH.ini")))
                  .readString(QStringLiteral("Message"), QStringLiteral("SendingOk"), {}),
        QStringLiteral("OK"));
    EXPECT_EQ(messages, QStringList { QString::fromLatin1(UpgradeModel::CompleteMessage) });
}

TEST_F(UpgradeRunTest, ARefusedBlockEndsTheUpgradeWithItsMessage)
{
    addCross(kZn, hex("19041500"));
    addCross(kMk, hex("19041500"));
    // The responder gets the answer the fake would give and passes it on, except for the block at
    // offset 1020, the second one, which gets the status 01 instead.
    fake.setResponder([](const FakeTransmitter::Frame& f, const std::optional<QByteArray>& answer) {
        if (f.command == 0xE2 && f.args.left(4) == be(1020, 4))
            return std::optional<QByteArray>(FakeTransmitter::statusReply(f.serial, 0xE2, 0x01));
        return answer;
    });
    PackageBuilder package;
    package.file(QStringLiteral("bin/fw_ZN1.bin"), firmwareImage(3000, k630))
        .file(QStringLiteral("bin/fw_MK0.bin"), firmwareImage(3000, k630));
    prepare({ QString::fromLatin1(kZn), QString::fromLatin1(kMk) }, package);

    model->RunUpgrade();
    // Block 1 tried three times, the end command still sent, the second cross never addressed.
    EXPECT_EQ(framesOf(0xE2).size(), 1 + 3);
    // The file has three blocks, 1020, 1020 and 960 bytes; the third is never sent after the
    // refusal, but the closing E3 still is.
    EXPECT_EQ(commands().last(), 0xE3);
    for (const FakeTransmitter::Frame& f : fake.frames())
        EXPECT_EQ(f.serial, kZn);
    EXPECT_EQ(messages, QStringList { QString::fromLatin1(UpgradeModel::FailedMessage) });
    // The bar reaches its end after a failure too, while the waits that belong to a finished
    // firmware are left out.
    EXPECT_EQ(model->progress(), 100);
    EXPECT_TRUE(waits.isEmpty());
}

TEST_F(UpgradeRunTest, OnlyTheModelsAnimationsGoOutAndTheFolderCountSharesTheProgress)
{
    // 190500 together with a Config.ini skips the firmware, so the progress below comes from the
    // options and animations alone. An empty [System] section is enough for that.
    addCross(kZn, hex("19050000"));
    PackageBuilder package;
    package.file(QStringLiteral("bin/fw_ZN1.bin"), firmwareImage(2040, k630))
        .file(QStringLiteral("Config.ini"), "[System]\r\n")
        .file(QStringLiteral("AnimData/7/MK0/7.txtbin"), "mk only")
        .file(QStringLiteral("AnimData/8/ZN1/8.txtbin"), "zn");
    prepare({ QString::fromLatin1(kZn) }, package);
    QList<int> progress;
    // Connected after the preparation, so the list holds only the steps of the run itself.
    QObject::connect(model.get(), &UpgradeModel::progressChanged, [&](int p) { progress.append(p); });

    model->RunUpgrade();
    const QList<FakeTransmitter::Frame> anim = framesOf(0xE7);
    ASSERT_EQ(anim.size(), 1);
    // Folder 7 holds a file for MK0 only, so the single animation frame belongs to folder 8.
    EXPECT_EQ(anim[0].args.left(2), be(8, 2));
    EXPECT_EQ(languageName("ENGLISH", 6), QStringLiteral("old")); // folder 7 is not this model's
    // One row: p = 50; the one sent folder of two moves the bar to 50 × 1 ÷ 2 + 50.
    EXPECT_EQ(progress, (QList<int> { 0, 50, 75, 75, 100, 100 }));
}

TEST_F(UpgradeRunTest, SecondStageEndsTheProgramWithThePackageName)
{
    addCross(kZn, hex("19041500"));
    PackageBuilder package;
    package.file(QStringLiteral("bin/fw_ZN1.bin"), firmwareImage(100, k630))
        .file(QStringLiteral("Change.ini"), "[System]\r\nWillUpdate=1\r\n");
    prepare({ QString::fromLatin1(kZn) }, package);
    model->RunUpgrade();
    // The second-stage message takes the place of the usual closing message; both may not appear.
    EXPECT_EQ(messages, QStringList { QString::fromLatin1(UpgradeModel::SecondStageMessage) });
    EXPECT_TRUE(model->UpGradeRestar);
    // The name is that of the package file V63.cross without its suffix.
    EXPECT_EQ(model->Param, QStringLiteral("V63"));
    EXPECT_EQ(ended, 1);
}

// The image has 3145728 bytes, more than 3000 blocks. Only the choice of the package is tested,
// where the size must not keep the version bytes at the start from being read.
TEST_F(UpgradeRunTest, AFirmwareOfSeveralMegabytesShowsItsVersion)
{
    addCross(kZn, hex("19041500"));
    PackageBuilder package;
    package.file(QStringLiteral("bin/fw_ZN1.bin"), firmwareImage(3 * 1024 * 1024, k630));
    prepare({ QString::fromLatin1(kZn) }, package);
    EXPECT_TRUE(model->rows().at(0).text(UpgradeModel::Upgrade).startsWith(QStringLiteral("6.3.00")))
        << model->rows().at(0).texts.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(model->rows().at(0).text(UpgradeModel::Compatible), QStringLiteral("YES"));
}

// A file larger than the blocks' 4-byte offset can address (a smaller bound here) is refused
// before the first frame, with its own message.
TEST_F(UpgradeRunTest, AFileTooLargeToAddressIsRefusedBeforeTheFirstFrame)
{
    // SetUp has already built a model with the standard bound, so a new one is needed for this
    // bound to count. 4097 bytes below are the first size over it.
    services.maxFileBytes = 4096;
    model = std::make_unique<UpgradeModel>(link, packageOptions, animationOptions, monitor, services);
    addCross(kZn, hex("19041500"));
    const struct {
        const char* file;
        QByteArray bytes;
    } cases[]
        = { { "bin/fw_ZN1.bin", firmwareImage(4097, k630) }, { "AnimData/7/ZN1/7.txtbin", QByteArray(4097, 'a') } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        messages.clear();
        PackageBuilder package;
        // The animation case needs a firmware of normal size beside it, or the row would have no
        // version and no compatibility; the firmware case brings its own.
        if (!QByteArray(c.file).startsWith("bin/"))
            package.file(QStringLiteral("bin/fw_ZN1.bin"), firmwareImage(2040, k630));
        package.file(QString::fromLatin1(c.file), c.bytes);
        prepare({ QString::fromLatin1(kZn) }, package);
        // Choosing the package still works and shows its version; the size is refused only when
        // the run starts.
        EXPECT_TRUE(model->rows().at(0).text(UpgradeModel::Upgrade).startsWith(QStringLiteral("6.3.00")));
        model->RunUpgrade();
        // For the animation case this matters most: its firmware would fit, yet it must not be
        // sent before the oversized file is noticed.
        EXPECT_TRUE(fake.frames().isEmpty());
        EXPECT_EQ(messages, QStringList { QString::fromLatin1(UpgradeModel::TooLargeMessage) });
    }
}

TEST_F(UpgradeRunTest, VersionQueryRowsAndAnUnansweredCross)
{
    addCross(kZn, hex("19082603"));
    // Only the first serial is known to the fake transmitter; the other two get no version from
    // it.
    model->reset({ QString::fromLatin1(kZn), QStringLiteral("ZN999-9999"), QStringLiteral("OJ123-4567") });
    model->CheckVersions();
    ASSERT_EQ(model->rows().size(), 3);
    // No package has been chosen yet, so the second and third text stay empty even for the cross
    // that answered.
    EXPECT_EQ(model->rows()[0].texts, (QStringList { QStringLiteral("6.3.00 190826"), QString(), QString() }));
    EXPECT_EQ(model->rows()[1].texts, (QStringList { QString(), QString(), QString() }));
    // One answer is enough for the query to count as successful; silent crosses just keep an empty
    // row.
    EXPECT_TRUE(model->versionQuerySucceeded());
    // Three query frames for three rows: a silent cross does not lead to further ones.
    EXPECT_EQ(framesOf(0xE4).size(), 3);
}

} // namespace
