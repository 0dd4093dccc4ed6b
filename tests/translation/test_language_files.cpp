#include "core/IniFile.h"
#include "core/LanguageFiles.h"
#include "core/MessageTexts.h"
#include "core/SafeFile.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <gtest/gtest.h>

#include <cerrno>

namespace {

TEST(LanguageFiles, ListsIniFilesWithoutExtensionAndLeavesOutTheEditorFile)
{
    TempProgramFolder folder;
    for (const char* name :
        { "ENGLISH.ini", "FRANCAIS.ini", "LEDeditor.ini", "lededitor.ini", "LedEditor.ini", "readme.txt", "Upper.INI" })
        folder.write(QStringLiteral("language/") + QLatin1String(name), "[Translations]\r\n");
    QDir().mkpath(folder.file("language/folder.ini")); // a folder is not a language file

    QStringList names = ListLanguageFiles(folder.folder());
    names.sort();
    // The exclusion is exact: another spelling of the editor's name is a language.
    EXPECT_EQ(names, (QStringList { "ENGLISH", "FRANCAIS", "LedEditor", "Upper" }));
}

TEST(LanguageFiles, NoLanguageFolderListsNothing)
{
    TempProgramFolder folder;
    EXPECT_TRUE(ListLanguageFiles(folder.folder()).isEmpty());
}

TEST(LanguageFiles, FileNameIsTheLanguageAndFallsBackToAnotherLetterCase)
{
    TempProgramFolder folder;
    EXPECT_EQ(
        languageFileName(folder.folder(), "Chinese"), folder.file("language/Chinese.ini")); // missing: the plain name
    folder.write("language/ENGLISH.ini", "[Message]\r\nSendingOk=ok\r\n");
    EXPECT_EQ(languageFileName(folder.folder(), "ENGLISH"), folder.file("language/ENGLISH.ini"));
    EXPECT_EQ(languageFileName(folder.folder(), "English"), folder.file("language/ENGLISH.ini"));
}

TEST(LanguageFiles, ALanguageNameThatIsAPathNamesNoFile)
{
    TempProgramFolder folder;
    folder.write("tiaoping.ini", "[system]\r\n");
    folder.write("language/ENGLISH.ini", "[Message]\r\n");
    for (const char* name : { "../tiaoping", "../language/ENGLISH", "/etc/passwd", "..\\tiaoping", "..", ".", "" })
        EXPECT_EQ(languageFileName(folder.folder(), name), QString()) << name;
}

TEST(LanguageFiles, YesNoCaptionsAreTheFirstThreeCharactersAndThoseFromTheFifth)
{
    struct Case {
        const char* yesNo;
        QStringList captions;
    };
    const Case cases[] = {
        { "OUI/NON", { "OUI", "NON" } },
        { "YES/NO", { "YES", "NO" } },
        { "JA /NEE", { "JA ", "NEE" } },
        { "SI /NO", { "SI ", "NO" } },
        { "", { "", "" } },
        { "AB", { "AB", "" } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(yesNoCaptions(QString::fromUtf8(c.yesNo)), c.captions) << c.yesNo;
}

TEST(LanguageFiles, ItemKeysHaveNoPointBeforeItems)
{
    EXPECT_EQ(TranslationKeys::item("tpform", "cbb1", 0), "tpform.cbb1Items.0");
    EXPECT_EQ(TranslationKeys::caption("tpform", "btn11"), "tpform.btn11.Caption");
    EXPECT_EQ(TranslationKeys::formCaption("RER"), "RER.Caption");
}

// The box of what the desktop could not open: both texts of the language or none (the opener
// then says it in English), and the target named even where the text has no place for it.
TEST(MessageTexts, OpenFailedTextTakesBothPartsAndAlwaysNamesTheTarget)
{
    struct Case {
        const char* failed;
        const char* byHand;
        QString expected;
    };
    const Case cases[] = {
        { "Kan %1 niet openen", "Open het zelf.", QStringLiteral("Kan FAQ.pdf niet openen\n\nOpen het zelf.") },
        { "Impossible d'ouvrir", "Ouvrez-le.", QStringLiteral("Impossible d'ouvrir FAQ.pdf\n\nOuvrez-le.") },
        { "Impossibile aprire %1", "", QString() },
        { "", "Open it by hand.", QString() },
        { "", "", QString() },
    };
    for (const Case& c : cases) {
        MessageTexts texts;
        texts.setText("OpenFailed", QString::fromUtf8(c.failed));
        texts.setText("OpenByHand", QString::fromUtf8(c.byHand));
        EXPECT_EQ(texts.openFailedText("FAQ.pdf"), c.expected) << c.failed << " / " << c.byHand;
    }
}

// The box of a refused write names the file and its cause in the language in force: a full disk
// and a read-only folder in the language's words, any other cause in the system's; English for
// what the language does not give.
TEST(MessageTexts, WriteRefusedTextNamesTheFileAndTheCause)
{
    const IniFile french(sourceDir() + QStringLiteral("/data/language/FRANCAIS.ini"));
    MessageTexts inFrench;
    inFrench.reload(french);
    const MessageTexts none;
    struct Case {
        const MessageTexts& texts;
        int error;
        QString expected;
    };
    const QString file = QStringLiteral("/p/Data1/QX/week.db");
    const Case cases[] = {
        { inFrench, ENOSPC,
            QStringLiteral("Impossible d'écrire /p/Data1/QX/week.db.\n\nLe disque est plein, ou le fichier dépasse la "
                           "taille que ce système permet.") },
        { inFrench, EROFS,
            QStringLiteral("Impossible d'écrire /p/Data1/QX/week.db.\n\nLe dossier est en lecture seule ou n'autorise "
                           "pas ce programme à y écrire.") },
        { inFrench, EIO, QStringLiteral("Impossible d'écrire /p/Data1/QX/week.db.\n\nthe system's words") },
        { none, EFBIG,
            QStringLiteral("Unable to write /p/Data1/QX/week.db.\n\nThe disk is full, or the file is larger than this "
                           "system allows.") },
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            c.texts.writeRefusedText(FileWriteError(file, QStringLiteral("the system's words"), c.error)), c.expected)
            << c.error;
}

// The shipped files hold every message text, the random-play question and the dialog's texts.
TEST(ShippedLanguageFiles, HoldEveryMessageText)
{
    const QStringList random
        = { "RandomEnable_Tip", "RandomEnable_C1", "RandomEnable_C2", "RandomEnable_C3", "RandomEnable_C4" };
    for (const char* language : { "FRANCAIS", "ENGLISH", "NEDERLANDS", "ITALIANO" }) {
        SCOPED_TRACE(language);
        const IniFile file(sourceDir() + QStringLiteral("/data/language/") + QLatin1String(language) + ".ini");
        for (const QString& key : MessageTexts::keys())
            EXPECT_FALSE(file.readString(MessageTexts::sectionOf(key), key, QString()).isEmpty()) << key.toStdString();
        for (const QString& key : random)
            EXPECT_FALSE(file.readString("Message", key, QString()).isEmpty()) << key.toStdString();
        const QString yesNo = file.readString("Message", "YES_NO", QString());
        EXPECT_GE(yesNo.size(), 5);
        EXPECT_FALSE(yesNo.mid(4).trimmed().isEmpty()) << yesNo.toStdString();
        for (const char* key : { "languageForm.Caption", "languageForm.Button1.Caption" })
            EXPECT_TRUE(file.valueExists("Translations", key)) << key;
    }
}

} // namespace
