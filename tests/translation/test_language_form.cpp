/*
 * Drives the language dialog through its own controls and checks what a press of its button does
 * to the session, the message texts, the window titles and the settings file. The fixture writes a
 * small program folder; a test then shows the dialog, sets the combo text and calls Button1Click()
 * directly. Dialog and tests share one LanguageSession, so the outcome is read from that session,
 * from the shared texts and from tiaoping.ini on disk.
 */
#include "FixtureWindows.h"
#include "support/Controls.h"

#include "core/IniFile.h"
#include "core/MessageTexts.h"
#include "core/Settings.h"
#include "kit/FormRegistry.h"
#include "support/TempProgramFolder.h"
#include "support/TranslationParts.h"
#include "ui/widgets/TlanguageForm.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

class LanguageDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // NEDERLANDS is stored but has no language file here, so the FRANCAIS offered later comes
        // neither from the settings nor from the list.
        folder.write("tiaoping.ini", "[Language]\r\nLanguage=NEDERLANDS\r\n");
        folder.write("language/ENGLISH.ini",
            "[Translations]\r\n"
            "fixForm.Caption=Fixture EN\r\n"
            "languageForm.Caption=Language EN\r\n"
            "[Message]\r\nSendingOk=Sent\r\n");
        folder.write("language/ITALIANO.ini", "[Message]\r\nSendingOk=Inviato\r\n");
        // An empty file still counts as a language, because it must appear in the list.
        folder.write("language/KLINGON.ini", "");
        // Sits beside the language files but must stay out of the list.
        folder.write("language/LEDeditor.ini", "");
        fixture.window.setObjectName("setform"); // one of the translated dialogs
        forms.add(&fixture.window);
        forms.add(&dialog);
    }
    void choose(const QString& language)
    {
        // Showing comes first, since it is the showing that lists the languages and offers
        // FRANCAIS.
        dialog.show();
        ::control<QComboBox>(&dialog, "languagecombobox")->setEditText(language);
        dialog.Button1Click();
    }

    // The order of these members matters: later ones are built from earlier ones, and destruction
    // in reverse order ends the dialog before the session and settings it was given.
    TempProgramFolder folder;
    Settings settings { folder.folder() };
    MessageTexts texts;
    FormRegistry forms;
    TranslationParts translation { settings, texts, forms };
    FixtureForm fixture;
    TlanguageForm dialog { translation.session, settings };
};

TEST_F(LanguageDialog, ShowingListsTheLanguagesAndOffersFrench)
{
    dialog.show();
    QStringList listed;
    for (int i = 0; i < ::control<QComboBox>(&dialog, "languagecombobox")->count(); ++i)
        listed << ::control<QComboBox>(&dialog, "languagecombobox")->itemText(i);
    // Sorted so that the check does not depend on the order in the combo.
    listed.sort();
    EXPECT_EQ(listed, (QStringList { "ENGLISH", "ITALIANO", "KLINGON" }));
    EXPECT_EQ(::control<QComboBox>(&dialog, "languagecombobox")->currentText(), "FRANCAIS");
    EXPECT_TRUE(::control<QPushButton>(&dialog, "Button1")->isEnabled());

    // Typed characters are dropped: a language is only picked from the list.
    for (QObject* target : { static_cast<QObject*>(::control<QComboBox>(&dialog, "languagecombobox")),
             static_cast<QObject*>(::control<QComboBox>(&dialog, "languagecombobox")->lineEdit()) }) {
        QKeyEvent x(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
        QApplication::sendEvent(target, &x);
        // Backspace would shorten the text if just printable keys were dropped.
        QKeyEvent back(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, "\b");
        QApplication::sendEvent(target, &back);
    }
    EXPECT_EQ(::control<QComboBox>(&dialog, "languagecombobox")->currentText(), "FRANCAIS");

    ::control<QComboBox>(&dialog, "languagecombobox")->setEditText("");
    EXPECT_FALSE(::control<QPushButton>(&dialog, "Button1")->isEnabled());
    dialog.hide();
}

TEST_F(LanguageDialog, OkPutsTheLanguageIntoForceStoresItAndCloses)
{
    QSignalSpy changed(&translation.session, &LanguageSession::languageChanged);
    choose("ENGLISH");

    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(translation.session.language(), "ENGLISH");
    EXPECT_EQ(texts.text("SendingOk"), "Sent");
    EXPECT_EQ(fixture.window.windowTitle(), "Fenetre"); // its keys are under "fixForm", not "setform"
    EXPECT_EQ(dialog.windowTitle(), "Language EN");
    EXPECT_EQ(IniFile(folder.file("tiaoping.ini")).readString("Language", "Language", ""), "ENGLISH");
    EXPECT_FALSE(dialog.isVisible());

    choose("ITALIANO");
    EXPECT_EQ(texts.text("SendingOk"), "Inviato");
    EXPECT_EQ(IniFile(folder.file("tiaoping.ini")).readString("Language", "Language", ""), "ITALIANO");
}

TEST_F(LanguageDialog, RefusedSettingsWriteRaisesTheWriteErrorAndChangesNothing)
{
    // Makes the write to the settings file fail while reading still works.
    QFile::setPermissions(folder.file("tiaoping.ini"), QFileDevice::ReadOwner);
    QSignalSpy changed(&translation.session, &LanguageSession::languageChanged);
    dialog.show();
    ::control<QComboBox>(&dialog, "languagecombobox")->setEditText("ENGLISH");
    EXPECT_THROW(dialog.Button1Click(), IniWriteError);
    // The exception leaves Button1Click() with the dialog still open, so the test hides it itself.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(changed.size(), 0);
    EXPECT_EQ(dialog.windowTitle(), "Language");
    EXPECT_EQ(texts.text("SendingOk"), "");
    dialog.hide();
    QFile::setPermissions(folder.file("tiaoping.ini"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace
