/*
 * Checks how the animation numbers, their names and the preview paths are derived from the
 * program's ini files. The fixture's tests write these files into a temporary folder, run the
 * catalogue or the path functions, and read numbers and names from the shared ProgramData. Numbers
 * are settled first and names rebuilt from them, so a bad number list leaves the old names
 * standing. When tiaoping.ini is rewritten, the settings must reload the language before the new
 * one counts. Two further tests work without the fixture, on the shipped files and on a folder
 * with swf in its name.
 */
#include "core/AnimationCatalogue.h"
#include "core/IniFile.h"
#include "core/Settings.h"
#include "support/TempProgramFolder.h"

#include "core/ProgramFolder.h"

#include <QDir>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

class Catalogue : public ::testing::Test
{
protected:
    void settings(const QByteArray& animationList, const QByteArray& language = "ENGLISH")
    {
        folder.write("tiaoping.ini", "[Language]\r\nLanguage=" + language + "\r\n[AnimationList]\r\n" + animationList);
        programSettings.reloadLanguage(); // the file changed behind the settings
    }
    static QVector<quint8> numbers(std::initializer_list<int> values)
    {
        QVector<quint8> out;
        for (int v : values)
            out.append(static_cast<quint8>(v));
        return out;
    }

    TempProgramFolder folder;
    ProgramData data;
    Settings programSettings { folder.folder() };
    AnimationCatalogue catalogue { data, programSettings };
};

TEST_F(Catalogue, GetAnimationListPicksItsListsByModelClassAndVr)
{
    // The blank in "5 6,7" parts entries just as a comma does, giving 5, 6 and 7.
    const QByteArray lists = "SpecilList=3,4\r\nZNList=1,2\r\nMKList=5 6,7\r\n"
                             "RandomList=1,2\r\nRandomList_MK=5\r\nRandomList_VR=6\r\n";
    struct Case {
        int modelClass;
        bool vr;
        QVector<quint8> expected;
        const char* random;
        const char* randomVr;
    };
    // Above class 1 the result is SpecilList followed by ZNList: 3, 4, then 1, 2. At 1 or below
    // MKList takes the second place, and VR drops SpecilList, leaving 5, 6, 7. RandomAnimationsVR
    // is written only in that VR case; elsewhere "old" survives.
    const Case cases[] = {
        { 2, false, numbers({ 3, 4, 1, 2 }), "1,2", "old" },
        { 3, true, numbers({ 3, 4, 1, 2 }), "1,2", "old" }, // class above 1 ignores VR
        { 0, true, numbers({ 5, 6, 7 }), "5", "6" }, // VR: no first list
        { 1, false, numbers({ 3, 4, 5, 6, 7 }), "5", "old" },
        { -1, false, numbers({ 3, 4, 5, 6, 7 }), "5", "old" }, // no target yet: as 1 or less
    };
    settings(lists);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.modelClass);
        // Leftovers are planted here: eight nines are longer than any expected list, so numbers
        // that were not cleared would show.
        data.RandomAnimationsVR = "old";
        data.AnimationNumbers = numbers({ 9, 9, 9, 9, 9, 9, 9, 9 });
        catalogue.GetAnimationList(c.modelClass, c.vr);
        EXPECT_EQ(data.AnimationNumbers, c.expected);
        EXPECT_EQ(data.AnimationNames.size(), c.expected.size());
        EXPECT_EQ(data.RandomAnimations, QString(c.random));
        EXPECT_EQ(data.RandomAnimationsVR, QString(c.randomVr));
    }
}

TEST_F(Catalogue, EmptyListsKeepTheNumbersAndRebuildTheNames)
{
    settings("ZNList=\r\n");
    folder.write("language/ENGLISH.ini", "[Translations]\r\nfiletypeForm.ComboBox2Items.0=Seven\r\n");
    data.AnimationNumbers = numbers({ 7, 12 });
    QSignalSpy changed(&catalogue, &AnimationCatalogue::namesChanged);
    // Names follow positions 0 and 1. The language file has a text for 0 only, so 12 gets an empty
    // name, and namesChanged is still sent once.
    catalogue.GetAnimationList(2, false);
    EXPECT_EQ(data.AnimationNumbers, numbers({ 7, 12 }));
    EXPECT_EQ(data.AnimationNames, QStringList({ "Seven", "" }));
    EXPECT_EQ(changed.size(), 1);
}

TEST_F(Catalogue, NamesAreKeyedByPositionOrByNumberInFrench)
{
    // With MKList=5,9 the positions are 0 and 1, hence P0 and P1. In French the key is the number
    // less one, so 5 reads N4 and 9 reads N8.
    const QByteArray names
        = "[Translations]\r\nfiletypeForm.ComboBox2Items.0=P0\r\nfiletypeForm.ComboBox2Items.1=P1\r\n"
          "filetypeForm.ComboBox2Items.4=N4\r\nfiletypeForm.ComboBox2Items.8=N8\r\n";
    folder.write("language/ENGLISH.ini", names);
    folder.write("language/FRANCAIS.ini", names);
    settings("MKList=5,9\r\n", "ENGLISH");
    catalogue.GetAnimationList(0, false);
    EXPECT_EQ(data.AnimationNames, QStringList({ "P0", "P1" }));
    settings("MKList=5,9\r\n", "FRANCAIS");
    catalogue.GetAnimationList(0, false);
    EXPECT_EQ(data.AnimationNames, QStringList({ "N4", "N8" }));
    // The language name finds its file whatever its letter case.
    settings("MKList=5,9\r\n", "English");
    catalogue.GetAnimationList(0, false);
    EXPECT_EQ(data.AnimationNames, QStringList({ "P0", "P1" }));
    // No language file (the default "Chinese"): one empty name per animation.
    folder.write("tiaoping.ini", "[AnimationList]\r\nMKList=5,9\r\n");
    programSettings.reloadLanguage();
    catalogue.GetAnimationList(0, false);
    EXPECT_EQ(data.AnimationNames, QStringList({ "", "" }));
}

TEST_F(Catalogue, ANonNumericEntryStopsTheRebuildWithAClearError)
{
    struct Case {
        const char* list;
        QVector<quint8> numbers;
    };
    // The numbers before the bad entry stay, the bad entry leaves a 0, and nothing after it is
    // added. 7b is bad as a whole and does not become 7. An empty entry between commas is bad too,
    // unlike a wholly empty list.
    const Case cases[] = {
        { "ZNList=1,x,3\r\n", numbers({ 1, 0 }) },
        { "ZNList=1,,3\r\n", numbers({ 1, 0 }) },
        { "SpecilList=4\r\nZNList=2,7b\r\n", numbers({ 4, 2, 0 }) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        settings(c.list);
        data.AnimationNames = { "kept" };
        EXPECT_THROW(catalogue.GetAnimationList(2, false), AnimationListError);
        EXPECT_EQ(data.AnimationNumbers, c.numbers);
        EXPECT_EQ(data.AnimationNames, QStringList({ "kept" }));
    }
    settings("ZNList=1,x\r\n");
    try {
        catalogue.GetAnimationList(2, false);
    } catch (const AnimationListError& e) {
        EXPECT_TRUE(e.message().contains("'x'"));
    }
}

TEST_F(Catalogue, NumbersAboveAByteKeepTheirLowBits)
{
    // 300 is 256 + 44, so 44 remains in the byte. The blank after the comma makes no empty entry.
    settings("ZNList=300, 5\r\n");
    catalogue.GetAnimationList(2, false);
    EXPECT_EQ(data.AnimationNumbers, numbers({ 44, 5 }));
}

TEST_F(Catalogue, StartupCatalogueTakesTheOfferedLinesAfterTheFirst)
{
    // total is the first line and is skipped. Then 7 and 12 have the value 1 and are taken, while
    // 9 has 0. The names count the lines taken, so 12 becomes "Animination 2". Aniwrong1x and
    // Short add nothing.
    folder.write("tiaoping.ini",
        "[Animination]\r\ntotal=3\r\nAniminati7=1\r\nAniminati9=0\r\nAniminati12=1\r\n"
        "Aniwrong1x=1\r\nShort=1234567891\r\n[MKAnimination]\r\nLanguageAni=014,015\r\n");
    catalogue.loadStartupCatalogue(IniFile(folder.file("tiaoping.ini")));
    EXPECT_EQ(data.AnimationNumbers, numbers({ 7, 12 }));
    EXPECT_EQ(data.AnimationNames, QStringList({ "Animination 1", "Animination 2" }));
    EXPECT_EQ(data.LanguageAniList, "014,015");
}

TEST_F(Catalogue, PreviewPathsByLanguageAndKind)
{
    data.AnimationNumbers = numbers({ 14, 3 });
    // path() ends with a slash, which is cut off because the expected paths go on with one.
    const QString base = folder.path().chopped(1);
    struct Case {
        const char* language;
        const char* aniList;
        quint8 kind;
        int position;
        QString expected;
    };
    // Positions count from 1: 1 is number 14, 2 is number 3, and 0 and 3 lie outside, which gives
    // an empty path. A number is looked up in the list as three digits, 14 as 014. If it is found,
    // the language decides the folder, and Chinese has none; if not, kind 0 uses video and kind 1
    // Ani_Static.
    const Case cases[] = {
        { "NEDERLANDS", "014,015", 1, 1, base + "/video/SAnimination/Belgium/S/14.swf" },
        { "ENGLISH", "014,015", 0, 1, base + "/video/SAnimination/English/14.swf" },
        { "ITALIANO", "014,015", 1, 1, base + "/video/SAnimination/Italian/S/14.swf" },
        { "FRANCAIS", "014,015", 0, 1, base + "/video/14.swf" },
        { "ENGLISH", "14,15,16", 0, 1, base + "/video/14.swf" }, // two digits never match
        { "ENGLISH", "014", 1, 2, base + "/video/Ani_Static/3.swf" },
        { "Chinese", "014", 0, 1, QString() },
        { "ENGLISH", "014", 2, 2, QString() },
        { "ENGLISH", "014", 0, 3, QString() },
        { "ENGLISH", "014", 0, 0, QString() },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.aniList);
        folder.write("tiaoping.ini", QByteArray("[Language]\r\nLanguage=") + c.language + "\r\n");
        programSettings.reloadLanguage();
        data.LanguageAniList = c.aniList;
        EXPECT_EQ(GetAnimationSwfPath(data, programSettings, c.kind, c.position), c.expected);
        QString gif = c.expected;
        gif.replace("swf", "gif");
        EXPECT_EQ(GetAnimationGifPath(data, programSettings, c.kind, c.position), gif);
    }
}

TEST(ShippedCatalogue, OffersNamedAnimationsForEveryModelFamilyInEveryLanguage)
{
    TempProgramFolder folder;
    folder.copyShipped("tiaoping.ini");
    folder.copyShipped("language");
    ProgramData data;
    Settings settings(folder.folder());
    AnimationCatalogue catalogue(data, settings);
    catalogue.loadStartupCatalogue(IniFile(folder.file("tiaoping.ini")));
    EXPECT_FALSE(data.AnimationNumbers.isEmpty());

    struct Target {
        int modelClass;
        bool vr;
    };
    for (const char* language : { "FRANCAIS", "ENGLISH", "NEDERLANDS", "ITALIANO" }) {
        settings.setLanguage(QString::fromLatin1(language));
        for (const Target t : { Target { 0, true }, Target { 0, false }, Target { 1, false }, Target { 2, false } }) {
            SCOPED_TRACE(std::string(language) + " class " + std::to_string(t.modelClass) + (t.vr ? " VR" : ""));
            // Empty lists would keep the numbers of the round before, so without this a target
            // that has no list could still pass.
            data.AnimationNumbers.clear();
            catalogue.GetAnimationList(t.modelClass, t.vr);
            EXPECT_GE(data.AnimationNumbers.size(), 10);
            EXPECT_FALSE(data.RandomAnimations.isEmpty());
            // The loop below runs over the names alone, so without equal sizes a missing name
            // would go unseen.
            ASSERT_EQ(data.AnimationNames.size(), data.AnimationNumbers.size());
            for (int i = 0; i < data.AnimationNames.size(); ++i)
                EXPECT_FALSE(data.AnimationNames[i].trimmed().isEmpty()) << "position " << i;
        }
    }
}

TEST(CataloguePaths, GifVariantReplacesSwfAlsoInTheFolderName)
{
    TempProgramFolder folder;
    // Every swf in the path is replaced, not only the file's ending, so swfdata/video/3.swf turns
    // into gifdata/video/3.gif.
    const QString swfFolder = folder.path() + "swfdata";
    QDir().mkpath(swfFolder);
    const Settings settings { ProgramFolder(swfFolder) };
    ProgramData data;
    data.AnimationNumbers = { 3 };
    const QString gif = GetAnimationGifPath(data, settings, 0, 1);
    EXPECT_TRUE(gif.endsWith("/gifdata/video/3.gif")) << gif.toStdString();
    EXPECT_FALSE(gif.contains("swf"));
}

} // namespace
