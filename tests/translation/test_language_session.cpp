// The language session without windows: what a language puts into force (message texts, window
// texts, Qt's own texts, the animation names) and the one signal that tells the windows.
#include "core/IniFile.h"
#include "core/LanguageFiles.h"
#include "core/MessageTexts.h"
#include "core/ProgramLists.h"
#include "core/Settings.h"
#include "kit/FormRegistry.h"
#include "support/TempProgramFolder.h"
#include "support/TranslationParts.h"
#include "translation/QtStandardTexts.h"

#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

class Session : public ::testing::Test
{
protected:
    TempProgramFolder folder;
    Settings settings { folder.folder() };
    MessageTexts texts;
    FormRegistry forms;
    TranslationParts parts { settings, texts, forms };
    LanguageSession& session = parts.session;
    const WindowTexts& windowTexts = parts.windowTexts;
};

TEST_F(Session, TextsKeepThePreviousLanguageWhereAFileLacksTheirKey)
{
    folder.write("language/FIRST.ini",
        "[Translations]\r\n"
        "tpform.lbl5.Caption=Confirm\r\n"
        "tpform.TimeMenu.Caption=SET CLOCK\r\n"
        "timeForm.Caption=Opening hours\r\n"
        "filetypeForm.ComboBox1Items.4=Time\r\n"
        "[Message]\r\nSendingOk=Sent\r\nSending=Sending...\r\n"
        "[NewMessage]\r\nProgramName=Program\r\n");
    folder.write("language/SECOND.ini",
        "[Translations]\r\ntpform.lbl5.Caption=Bevestigen\r\n"
        "[Message]\r\nSending=Envoi...\r\n"
        "[NewMessage]\r\nProgramName=Programme\r\n");

    // Before any language: the windows' built-in texts, and no message texts.
    EXPECT_EQ(windowTexts.text("tpform", "lbl5"), "Valider");
    EXPECT_EQ(windowTexts.text("tpform", "lbl9"), "15 animations au maximum dans la liste");
    EXPECT_EQ(windowTexts.caption("timeForm"), "Heures d'ouverture");
    EXPECT_EQ(windowTexts.items("filetypeForm", "ComboBox1"), defaultKindNames());
    EXPECT_EQ(texts.text("SendingOk"), "");

    session.change("FIRST");
    EXPECT_EQ(windowTexts.text("tpform", "lbl5"), "Confirm");
    EXPECT_EQ(windowTexts.text("tpform", "TimeMenu"), "SET CLOCK");
    EXPECT_EQ(windowTexts.caption("timeForm"), "Opening hours");
    EXPECT_EQ(windowTexts.items("filetypeForm", "ComboBox1").value(4), "Time");
    EXPECT_EQ(texts.text("SendingOk"), "Sent");

    session.change("SECOND");
    EXPECT_EQ(windowTexts.text("tpform", "lbl5"), "Bevestigen");
    EXPECT_EQ(windowTexts.text("tpform", "TimeMenu"), "SET CLOCK");
    EXPECT_EQ(windowTexts.caption("timeForm"), "Opening hours");
    EXPECT_EQ(windowTexts.text("tpform", "lbl9"), "15 animations au maximum dans la liste");
    EXPECT_EQ(texts.text("SendingOk"), "Sent");
    EXPECT_EQ(texts.text("Sending"), "Envoi...");
    EXPECT_EQ(texts.text("ProgramName"), "Programme");

    // A text the store does not hold is empty, whatever the kind asked for.
    EXPECT_EQ(windowTexts.text("tpform", "lbl4"), "");
    EXPECT_EQ(windowTexts.text("timeForm", ""), "");
    EXPECT_TRUE(windowTexts.items("tpform", "lbl5").isEmpty());
}

// The YES/NO groups of the item editor, which the animation picker repeats.
TEST_F(Session, YesNoGroupsTakeTheMessageInTheShippedLanguagesOnly)
{
    folder.write("language/ITALIANO.ini", "[Translations]\r\ntpform.rg2Items.0=Ja\r\n[Message]\r\nYES_NO=SI /NO\r\n");
    folder.write("language/KLINGON.ini", "[Translations]\r\ntpform.rg1Items.0=Hija\r\n[Message]\r\nYES_NO=HIJ/GHO\r\n");
    const QStringList italian { "SI ", "NO" };

    session.change("ITALIANO");
    EXPECT_EQ(windowTexts.items("tpform", "rg1"), italian);
    EXPECT_EQ(windowTexts.items("tpform", "rg2"), italian); // the message wins over the item key
    EXPECT_EQ(windowTexts.items("tpform", "cxrdgrp1"), italian);

    // Another language takes its item keys over the captions it finds.
    session.change("KLINGON");
    EXPECT_EQ(windowTexts.items("tpform", "rg1"), QStringList({ "Hija", "NO" }));
    EXPECT_EQ(windowTexts.items("tpform", "rg2"), italian);
    EXPECT_EQ(windowTexts.items("tpform", "cxrdgrp1"), QStringList({ "Hija", "NO" }));
}

TEST_F(Session, StartTakesTheStoredLanguageAndAChangeStoresItAndRebuildsTheNames)
{
    folder.write("tiaoping.ini",
        "[Language]\r\nLanguage=FRANCAIS\r\n[AnimationList]\r\nMKList=5,9\r\n"
        "[Animination]\r\ntotal=2\r\nAniminati5=1\r\nAniminati9=1\r\n");
    folder.write("language/FRANCAIS.ini",
        "[Translations]\r\nfiletypeForm.ComboBox2Items.1=Etoile\r\nfiletypeForm.ComboBox2Items.8=Neuf\r\n");
    folder.write("language/ENGLISH.ini",
        "[Translations]\r\nfiletypeForm.ComboBox2Items.0=Five\r\nfiletypeForm.ComboBox2Items.1=Nine\r\n");
    parts.catalogue.loadStartupCatalogue(settings.file());
    QSignalSpy changed(&session, &LanguageSession::languageChanged);
    EXPECT_FALSE(session.started());

    // The start names the start-up animations by their place, and stores nothing.
    const QByteArray stored = folder.read("tiaoping.ini");
    session.start();
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(session.language(), "FRANCAIS");
    EXPECT_EQ(parts.data.AnimationNames, QStringList({ "Animination 1", "Etoile" }));
    EXPECT_EQ(folder.read("tiaoping.ini"), stored);

    session.change("ENGLISH");
    EXPECT_EQ(changed.size(), 2);
    EXPECT_EQ(session.language(), "ENGLISH");
    EXPECT_EQ(IniFile(folder.file("tiaoping.ini")).readString("Language", "Language", ""), "ENGLISH");
    // The names of the current targets in the new language, by place outside French.
    EXPECT_EQ(parts.data.AnimationNames, QStringList({ "Five", "Nine" }));
}

// Message boxes show Qt's standard buttons in the language in force.
TEST_F(Session, QtsOwnTextsFollowTheLanguage)
{
    QtStandardTexts qtTexts;
    WindowTexts store;
    LanguageSession withQt { settings, texts, store, parts.catalogue, parts.data, &qtTexts };
    auto yesText = [] {
        QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::Yes | QMessageBox::No);
        return box.button(QMessageBox::Yes)->text();
    };
    withQt.change("FRANCAIS");
    EXPECT_EQ(yesText(), "&Oui");
    withQt.change("NEDERLANDS");
    EXPECT_EQ(yesText(), "&Ja");
    withQt.change("ENGLISH");
    EXPECT_EQ(yesText(), "&Yes");
}

} // namespace
