// The start of the program without its windows: the settings read into the process state and
// the port, the paired crosses checked at the first showing.
#include "app/ProcessObjects.h"
#include "app/StartupSequence.h"
#include "core/IniFile.h"
#include "support/TempProgramFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The members depend on their order: objects is built from folder's path, and startup from objects
// and the path of fonts. Members are constructed in the order of declaration and destroyed in
// reverse, so moving startup or objects up would hand them things that do not exist yet.
class Startup : public ::testing::Test
{
protected:
    // Builds a new IniFile on each call, so a check does not lean on an object made before startup
    // wrote its settings.
    IniFile settings() const { return IniFile(folder.file(QStringLiteral("tiaoping.ini"))); }
    // A missing key comes back as an empty string, so a comparison with "1" also proves that the
    // key was written.
    QString system(const char* key) const
    {
        return settings().readString(QStringLiteral("system"), QString::fromLatin1(key), QString());
    }

    TempProgramFolder folder;
    QTemporaryDir fonts;
    ProcessObjects objects { folder.folder() };
    StartupSequence startup { objects, fonts.path() };
};

} // namespace

TEST_F(Startup, AnEmptyProgramFolderHasNoRegistrationLeft)
{
    startup.readSettings();
    EXPECT_EQ(objects.port.portNumber(), 1);
    // Without a settings file the check state becomes 3. It is only recorded here; firstShowing()
    // turns it into the outcome below and sets it back to 0.
    EXPECT_EQ(objects.state.SystemCheck, 3);
    // The "font" mark is set to 1 even though the folder has no aa.ttf to copy.
    EXPECT_EQ(system("font"), QStringLiteral("1"));
    EXPECT_EQ(system("Aministrator"), QStringLiteral("1"));
    EXPECT_FALSE(QFileInfo::exists(fonts.filePath(QStringLiteral("aa.ttf")))); // nothing to install
    EXPECT_EQ(objects.data.activeList(), ProgramList::None);
    EXPECT_EQ(objects.data.TargetModelClass, -1);
    // Eighteen names have the indexes 0 to 17, so value(17) is the last one. On a shorter list
    // value() would give an empty string instead of failing hard.
    EXPECT_EQ(objects.data.EffectNames.size(), 18);
    EXPECT_EQ(objects.data.EffectNames.value(17), QStringLiteral("Arrivée18"));

    const StartupSequence::Outcome outcome = startup.firstShowing();
    EXPECT_TRUE(outcome.registrationCorrupted);
    EXPECT_FALSE(outcome.pairingNeeded); // the message, not the pairing window, answers state 3
    EXPECT_EQ(objects.state.SystemCheck, 0);
    EXPECT_EQ(objects.state.RegisteredCrossCount, 0);
    const QImage dot(folder.file(QStringLiteral("1.bmp")));
    // This must be an ASSERT: a picture that failed to load has no pixel to read on the next line.
    ASSERT_EQ(dot.size(), QSize(1, 1));
    EXPECT_EQ(dot.pixelColor(0, 0), QColor(Qt::black));
}

TEST_F(Startup, TheShippedSettingsGiveTheCaptionAndNothingPairedAsksForPairing)
{
    folder.copyShipped(QStringLiteral("tiaoping.ini"));
    startup.readSettings();
    EXPECT_EQ(objects.state.ApplicationTitle, QStringLiteral("Quorvantel"));
    EXPECT_EQ(objects.state.SystemCheck, 0);
    const StartupSequence::Outcome outcome = startup.firstShowing();
    // The state is 0 here and not 3, so the empty set of paired crosses leads to the pairing
    // window instead of the corruption message.
    EXPECT_TRUE(outcome.pairingNeeded);
    EXPECT_FALSE(outcome.registrationCorrupted);
    // The opening-hours editor was loaded while hidden: TimeSect holds the settings' week.
    EXPECT_EQ(objects.schedule.state.TimeSect.size(), 128);
    EXPECT_EQ(objects.schedule.state.TimeSect, objects.schedule.hours.weeklyScheduleText());
}

TEST_F(Startup, ThePlaceholderGoesOnceARealCrossIsPaired)
{
    folder.write(QStringLiteral("tiaoping.ini"), "[system]\r\ncheck=1\r\n");
    // An empty file is enough: the cross is known by its file name under Regedit, and this name is
    // the placeholder's.
    folder.write(QStringLiteral("Regedit/88888-8888.ini"), "");
    startup.readSettings();
    EXPECT_FALSE(startup.firstShowing().registrationCorrupted);
    EXPECT_TRUE(objects.state.placeholderOnly());
    // The placeholder counts as one registered cross and allows sending, although no real cross is
    // paired.
    EXPECT_EQ(objects.state.RegisteredCrossCount, 1);
    EXPECT_TRUE(objects.state.sendAllowed());

    folder.write(QStringLiteral("Regedit/ZN123-4567.ini"), "");
    // The second showing runs on the same objects and looks at the folder again. The real cross
    // comes in and the placeholder's file is deleted, so the count is 1 both before and after, for
    // different crosses.
    const StartupSequence::Outcome outcome = startup.firstShowing();
    EXPECT_FALSE(outcome.pairingNeeded);
    EXPECT_FALSE(objects.state.placeholderOnly());
    EXPECT_EQ(objects.state.RegisteredCrossCount, 1);
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("Regedit/88888-8888.ini"))));
}

TEST_F(Startup, ARefusedSettingsWriteIsReportedAndWhatWasReadStays)
{
    // The port number is written in hexadecimal, 0x5, and must arrive as 5.
    folder.write(QStringLiteral("tiaoping.ini"), "[system]\r\ncommport=0x5\r\ncheck=1\r\nstyle=1\r\nfont=1\r\n");
    const QString name = folder.file(QStringLiteral("tiaoping.ini"));
    QFile::setPermissions(name, QFileDevice::ReadOwner);
    // The checks after the throw hold only if the values reach the port and the state before the
    // exception leaves readSettings().
    EXPECT_THROW(startup.readSettings(), IniWriteError);
    EXPECT_EQ(objects.port.portNumber(), 5);
    EXPECT_EQ(objects.state.SystemCheck, 1);
    EXPECT_EQ(objects.state.SystemStyle, 1);
    QFile::setPermissions(name, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(Startup, TheProgramFontIsCopiedOnceAndRegistered)
{
    const QString sample = QStringLiteral("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf");
    if (!QFileInfo::exists(sample))
        GTEST_SKIP() << "no sample font on this machine";
    ASSERT_TRUE(QFile::copy(sample, folder.file(QStringLiteral("aa.ttf"))));

    startup.readSettings();
    const QString installed = fonts.filePath(QStringLiteral("aa.ttf"));
    // Equal sizes show that the whole file was copied, not just created.
    EXPECT_EQ(QFileInfo(installed).size(), QFileInfo(sample).size());
    EXPECT_TRUE(QFontDatabase::families().contains(QStringLiteral("Liberation Sans")));

    // A font already in the folder is never overwritten, even when "font" is 0 again.
    QFile::remove(installed);
    // Four bytes take the place of the installed font, so the size alone tells at the end whether
    // it was overwritten: 4 if kept, the sample's size if not.
    QFile mark(installed);
    ASSERT_TRUE(mark.open(QIODevice::WriteOnly));
    mark.write("mine");
    mark.close();
    IniFile ini = settings();
    // A "font" of 1 would be reason enough to skip the copy. Setting it to 0 leaves the existing
    // file as the only thing that can prevent it.
    ini.writeInteger(QStringLiteral("system"), QStringLiteral("font"), 0);
    startup.readSettings();
    EXPECT_EQ(QFileInfo(installed).size(), 4);
}
