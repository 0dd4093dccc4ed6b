// Widget-free decisions of the main window: copy-data commands, the paired-cross check, the
// effect names and the bitmaps removed at closing.
#include "core/IniFile.h"
#include "core/LanguageFiles.h"
#include "link/registry/CrossRegistry.h"
#include "support/TempProgramFolder.h"
#include "ui/CopyDataCommand.h"
#include "ui/MainWindowSettings.h"
#include "ui/PairedCrossCheck.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Writes each UTF-16 unit as two bytes, low byte first and without a terminator: 'A' (U+0041)
// gives 41 00 and '€' (U+20AC) gives AC 20. A test that wants a zero character has to append it
// itself.
QByteArray utf16(const QString& text)
{
    QByteArray out;
    for (QChar c : text) {
        out.append(char(c.unicode() & 0xFF));
        out.append(char(c.unicode() >> 8));
    }
    return out;
}

} // namespace

// The rows pin the order of the rules. "ProgramShow" must be the whole text. A text with
// "CurrenShow" loses each occurrence and the rest must be a non-negative integer: "1CurrenShow"
// leaves "1", while "CurrenShowA" leaves "A" and is refused. "HistoryShow" may stand anywhere, but
// its case counts.
TEST(CopyDataCommand, DecisionTable)
{
    const struct {
        const char* text;
        CopyDataAction action;
    } cases[] = {
        { "ProgramShow", CopyDataAction::RestoreBoth },
        { "ProgramShow ", CopyDataAction::None }, // only the exact text restores both lists
        { "CurrenShow0", CopyDataAction::RestoreNormal },
        { "CurrenShow1", CopyDataAction::RestoreSpecial },
        { "1CurrenShow", CopyDataAction::RestoreSpecial }, // every occurrence is removed
        { "CurrenShowCurrenShow0", CopyDataAction::RestoreNormal },
        { "CurrenShow7", CopyDataAction::ShowOnly },
        { "CurrenShow-1", CopyDataAction::None },
        { "CurrenShowA", CopyDataAction::None },
        { "CurrenShow", CopyDataAction::None },
        { "CurrenShow99999999999", CopyDataAction::None }, // no 32-bit integer
        { "CurrenShowHistoryShow", CopyDataAction::None }, // the number rule wins
        { "xxHistoryShowyy", CopyDataAction::ShowAndRaise },
        { "HistoryShow", CopyDataAction::ShowAndRaise },
        { "", CopyDataAction::None },
        { "historyshow", CopyDataAction::None },
    };
    // EXPECT_EQ does not stop the loop, so one run reports each failing row together with its
    // text.
    for (const auto& c : cases)
        EXPECT_EQ(decideCopyDataAction(QString::fromLatin1(c.text)), c.action) << c.text;
}

TEST(CopyDataCommand, TextEndsAtFirstZeroCharacterOrAtTheEndOfTheData)
{
    EXPECT_EQ(decodeCopyDataText(utf16(QStringLiteral("HistoryShow"))), QStringLiteral("HistoryShow"));
    // The data is "Curren", one zero character, then "Show1". Decoding has to stop after six
    // characters, yet not at the first zero byte, because the high byte of 'C' is already zero.
    QByteArray withZero = utf16(QStringLiteral("Curren"));
    // Two zero bytes make one zero character; a single one would shift the pairing of the bytes
    // behind it.
    withZero.append(2, '\0');
    withZero.append(utf16(QStringLiteral("Show1")));
    EXPECT_EQ(decodeCopyDataText(withZero), QStringLiteral("Curren"));
    // An odd trailing byte is half a character and is not read past the data.
    EXPECT_EQ(decodeCopyDataText(utf16(QStringLiteral("Ab")) + "C"), QStringLiteral("Ab"));
    // 'é' fits in the low byte but '€' needs both, so swapping the bytes or dropping the high one
    // would show here.
    EXPECT_EQ(decodeCopyDataText(utf16(QStringLiteral("é€"))), QStringLiteral("é€"));
    EXPECT_TRUE(decodeCopyDataText(QByteArray()).isEmpty());
}

class PairedCrossCheckTest : public ::testing::Test
{
protected:
    // Must stay declared before registry: members are constructed in declaration order, and the
    // registry's initializer calls folder.file(). GoogleTest builds a new fixture object for each
    // test, so the tests do not share these members.
    TempProgramFolder folder;
    CrossRegistry registry { folder.file(QStringLiteral("Regedit")) };
};

TEST_F(PairedCrossCheckTest, NoRegistryFolderIsACorruptedRegistration)
{
    // Nothing has been written under Regedit. The check must still return a result, with the flag
    // set and both counts at zero.
    const PairedCrossCheckResult r = checkPairedCrosses(registry);
    EXPECT_TRUE(r.corrupted);
    EXPECT_EQ(r.RegisteredCrossCount, 0);
    EXPECT_EQ(r.PlaceholderOnly, 0);
}

TEST_F(PairedCrossCheckTest, PlaceholderAloneStays)
{
    folder.write(QStringLiteral("Regedit/88888-8888.ini"), "[x]\r\n");
    const PairedCrossCheckResult r = checkPairedCrosses(registry);
    EXPECT_FALSE(r.corrupted);
    // While it is alone the placeholder counts as a registered cross, so both numbers are 1.
    EXPECT_EQ(r.RegisteredCrossCount, 1);
    EXPECT_EQ(r.PlaceholderOnly, 1);
    EXPECT_FALSE(r.placeholderDeleted);
    EXPECT_TRUE(QFile::exists(folder.file(QStringLiteral("Regedit/88888-8888.ini"))));
}

TEST_F(PairedCrossCheckTest, PlaceholderGoesOnceARealCrossIsPaired)
{
    // These files are empty, so the outcome rests on their names. Once the placeholder is deleted
    // it no longer counts, which leaves 1 for the ZN123-4567 file.
    folder.write(QStringLiteral("Regedit/88888-8888.ini"), "");
    folder.write(QStringLiteral("Regedit/ZN123-4567.ini"), "");
    folder.write(QStringLiteral("Regedit/notes.txt"), ""); // not a registry file
    QDir().mkpath(folder.file(QStringLiteral("Regedit/old.ini"))); // a folder is no cross
    const PairedCrossCheckResult r = checkPairedCrosses(registry);
    EXPECT_TRUE(r.placeholderDeleted);
    EXPECT_EQ(r.PlaceholderOnly, 0);
    EXPECT_EQ(r.RegisteredCrossCount, 1);
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("Regedit/88888-8888.ini"))));
    EXPECT_TRUE(QFile::exists(folder.file(QStringLiteral("Regedit/ZN123-4567.ini"))));
}

TEST_F(PairedCrossCheckTest, NamesMatchWithoutRegardToCase)
{
    // The extensions differ in case on purpose: the placeholder must be recognised in order to be
    // deleted, and the second file must be recognised to give the count of 1.
    folder.write(QStringLiteral("Regedit/88888-8888.INI"), "");
    folder.write(QStringLiteral("Regedit/MK100-0001.Ini"), "");
    const PairedCrossCheckResult r = checkPairedCrosses(registry);
    EXPECT_TRUE(r.placeholderDeleted);
    EXPECT_EQ(r.RegisteredCrossCount, 1);
}

TEST(EffectNames, DefaultsAndDamagedCounts)
{
    TempProgramFolder folder;
    {
        // This file is never written, so the count falls back to 18 and the names to the default
        // text with a number starting at 1.
        const IniFile empty(folder.file(QStringLiteral("none.ini")));
        const QStringList names = readEffectNames(empty);
        ASSERT_EQ(names.size(), 18);
        EXPECT_EQ(names.first(), QStringLiteral("Arrivée1"));
        EXPECT_EQ(names.last(), QStringLiteral("Arrivée18"));
    }
    // Three names are asked for but only the second has a key; the first and third take the
    // default with their own number.
    folder.write(QStringLiteral("a.ini"), "[mode]\r\ncount=3\r\nmode2=Droite\r\n");
    EXPECT_EQ(readEffectNames(IniFile(folder.file(QStringLiteral("a.ini")))),
        (QStringList { QStringLiteral("Arrivée1"), QStringLiteral("Droite"), QStringLiteral("Arrivée3") }));
    // A negative count gives an empty list. The huge count below is held at 255, so a damaged file
    // cannot ask for two billion names.
    folder.write(QStringLiteral("b.ini"), "[mode]\r\ncount=-4\r\n");
    EXPECT_TRUE(readEffectNames(IniFile(folder.file(QStringLiteral("b.ini")))).isEmpty());
    folder.write(QStringLiteral("c.ini"), "[mode]\r\ncount=2000000000\r\n");
    EXPECT_EQ(readEffectNames(IniFile(folder.file(QStringLiteral("c.ini")))).size(), 255);
}

TEST(EffectNames, ShippedSettingsFileNamesEighteenEffects)
{
    const IniFile shipped(sourceDir() + QStringLiteral("/data/tiaoping.ini"));
    const QStringList names = readEffectNames(shipped);
    ASSERT_EQ(names.size(), 18);
    // A name missing from the file would come back as "Arrivée" and its number, so this prefix
    // reveals a gap in the shipped list.
    for (const QString& n : names)
        EXPECT_FALSE(n.startsWith(QStringLiteral("Arrivée"))) << n.toStdString();
    // The fallback passed here is 3, so a 0 must have been read from the file and cannot stand for
    // a missing key.
    EXPECT_EQ(shipped.readInteger(QStringLiteral("system"), QStringLiteral("check"), 3), 0);
}

TEST(YesNoCaptions, OnlyTheShippedLanguagesByTheirExactNamesTakeThem)
{
    for (const char* name : { "FRANCAIS", "ENGLISH", "ITALIANO", "NEDERLANDS" })
        EXPECT_TRUE(isShippedLanguage(QLatin1String(name))) << name;
    for (const char* name : { "Chinese", "english", "ENGLISH ", "" })
        EXPECT_FALSE(isShippedLanguage(QLatin1String(name))) << name;
    // The text is split at the slash and the blank before it is kept: "JA ", not "JA".
    EXPECT_EQ(yesNoCaptions(QStringLiteral("JA /NEE")), (QStringList { QStringLiteral("JA "), QStringLiteral("NEE") }));
}

TEST(OneDotBitmap, IsOneBlackPixelThatQtReads)
{
    TempProgramFolder folder;
    // Three bytes of text are no bitmap, so the image below loads only if the old content was
    // replaced.
    folder.write(QStringLiteral("1.bmp"), "old");
    ASSERT_TRUE(writeOneDotBitmap(folder.folder()));
    const QImage dot(folder.file(QStringLiteral("1.bmp")), "BMP");
    // An image that failed to load has size 0 x 0; stopping here keeps pixel(0, 0) from reading
    // outside it.
    ASSERT_EQ(dot.size(), QSize(1, 1));
    EXPECT_EQ(dot.pixel(0, 0), qRgb(0, 0, 0));
}

TEST(ClosingBitmaps, OnlyTheProgramFoldersOwnBitmapFilesGo)
{
    TempProgramFolder folder;
    folder.write(QStringLiteral("1.bmp"), "x");
    folder.write(QStringLiteral("Texte.1_ZN0.BMP"), "x");
    folder.write(QStringLiteral("keep.txt"), "x");
    folder.write(QStringLiteral("Data1/row.bmp"), "x");
    QDir().mkpath(folder.file(QStringLiteral("folder.bmp")));

    QTemporaryDir elsewhere;
    QFile other(elsewhere.filePath(QStringLiteral("mine.bmp")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    const QString previous = QDir::currentPath();
    // The working directory now holds a bitmap of its own. A deletion that used relative names
    // would hit mine.bmp instead of the files in the given folder.
    QDir::setCurrent(elsewhere.path());

    // The two are 1.bmp and Texte.1_ZN0.BMP: the extension matches in either case, Data1 is not
    // entered, and the directory folder.bmp is not counted. A failing EXPECT does not return, so
    // the working directory is still restored on the next line.
    EXPECT_EQ(deleteProgramFolderBitmaps(folder.folder()), 2);
    QDir::setCurrent(previous);

    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("1.bmp"))));
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("Texte.1_ZN0.BMP"))));
    EXPECT_TRUE(QFile::exists(folder.file(QStringLiteral("keep.txt"))));
    EXPECT_TRUE(QFile::exists(folder.file(QStringLiteral("Data1/row.bmp"))));
    EXPECT_TRUE(QDir(folder.file(QStringLiteral("folder.bmp"))).exists());
    EXPECT_TRUE(QFile::exists(elsewhere.filePath(QStringLiteral("mine.bmp"))));
}
