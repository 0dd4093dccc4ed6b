#include "FixtureWindows.h"

#include "core/AnimationCatalogue.h"
#include "core/IniFile.h"
#include "core/MessageTexts.h"
#include "core/Settings.h"
#include "kit/FormRegistry.h"
#include "support/TempProgramFolder.h"
#include "translation/widgets/Translator.h"
#include "ui/widgets/EditorControls.h"
#include "ui/widgets/TlanguageForm.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// The main window's parts that the language dialog touches beyond the plain translation.
struct MainWithOptions : FixtureMain {
    RadioGroup *rg1, *rg2, *cxrdgrp1;
    QPushButton* OK;

    MainWithOptions()
    {
        QWidget* c = window.centralWidget();
        rg1 = markControl(new RadioGroup({ "YES", "NO" }, c), ControlKind::RadioGroup, "rg1");
        rg2 = markControl(new RadioGroup({ "YES", "NO" }, c), ControlKind::RadioGroup, "rg2");
        cxrdgrp1 = markControl(new RadioGroup({ "YES", "NO" }, c), ControlKind::RadioGroup, "cxrdgrp1");
        OK = markControl(new QPushButton("OK", c), ControlKind::Button, "OK");
        QFont f = OK->font();
        f.setPointSize(12);
        OK->setFont(f);
    }
};

class LanguageDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder.write("tiaoping.ini", "[Language]\r\nLanguage=NEDERLANDS\r\n");
        folder.write("language/ENGLISH.ini",
            "[Translations]\r\n"
            "tpform.Caption=\" - Programs\"\r\n"
            "fixForm.Caption=Fixture EN\r\n"
            "languageForm.Caption=Language EN\r\n"
            "[Message]\r\nYES_NO=YES/NO\r\nStartPreview=Preview\r\n");
        folder.write("language/ITALIANO.ini", "[Message]\r\nYES_NO=SI /NO\r\n");
        folder.write("language/KLINGON.ini", "[Message]\r\nYES_NO=HIJ/GHO\r\n");
        folder.write("language/LEDeditor.ini", "");
        forms.add(&main.window);
        fixture.window.setObjectName("setform"); // one of the translated dialogs
        forms.add(&fixture.window);
        forms.add(&dialog);
    }
    void choose(const QString& language)
    {
        dialog.show();
        dialog.languagecombobox->setEditText(language);
        dialog.Button1Click();
    }

    TempProgramFolder folder;
    Settings settings { folder.folder() };
    MessageTexts texts;
    FormRegistry forms;
    Translator translator { settings, texts, forms };
    ProgramData data;
    AnimationCatalogue catalogue { data, settings };
    MainWithOptions main;
    FixtureForm fixture;
    TlanguageForm dialog { translator, settings, catalogue, data };
};

TEST_F(LanguageDialog, ShowingListsTheLanguagesAndOffersFrench)
{
    dialog.show();
    QStringList listed;
    for (int i = 0; i < dialog.languagecombobox->count(); ++i)
        listed << dialog.languagecombobox->itemText(i);
    listed.sort();
    EXPECT_EQ(listed, (QStringList { "ENGLISH", "ITALIANO", "KLINGON" }));
    EXPECT_EQ(dialog.languagecombobox->currentText(), "FRANCAIS");
    EXPECT_TRUE(dialog.Button1->isEnabled());

    // Typed characters are dropped: a language is only picked from the list.
    for (QObject* target : { static_cast<QObject*>(dialog.languagecombobox),
             static_cast<QObject*>(dialog.languagecombobox->lineEdit()) }) {
        QKeyEvent x(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
        QApplication::sendEvent(target, &x);
        QKeyEvent back(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, "\b");
        QApplication::sendEvent(target, &back);
    }
    EXPECT_EQ(dialog.languagecombobox->currentText(), "FRANCAIS");

    dialog.languagecombobox->setEditText("");
    EXPECT_FALSE(dialog.Button1->isEnabled());
    dialog.hide();
}

TEST_F(LanguageDialog, OkTranslatesTheWindowsStoresTheLanguageAndCloses)
{
    choose("ENGLISH");

    EXPECT_EQ(main.window.windowTitle(), "Quorvantel - Programs");
    EXPECT_EQ(fixture.window.windowTitle(), "Fenetre"); // its keys are under "fixForm", not "setform"
    EXPECT_EQ(dialog.windowTitle(), "Language EN");
    EXPECT_EQ(main.button16->text(), "Preview");
    EXPECT_EQ(main.rg1->items(), (QStringList { "YES", "NO" }));
    EXPECT_EQ(main.rg2->items(), (QStringList { "YES", "NO" }));
    EXPECT_EQ(main.cxrdgrp1->items(), (QStringList { "YES", "NO" }));
    EXPECT_EQ(main.OK->font().pointSize(), 8);
    EXPECT_EQ(IniFile(folder.file("tiaoping.ini")).readString("Language", "Language", ""), "ENGLISH");
    EXPECT_FALSE(dialog.isVisible());

    choose("ITALIANO");
    EXPECT_EQ(main.rg1->items(), (QStringList { "SI ", "NO" }));
    EXPECT_EQ(main.cxrdgrp1->items(), (QStringList { "SI ", "NO" }));
    EXPECT_EQ(main.OK->font().pointSize(), 7);

    // Another language keeps the YES/NO captions it had, whatever its file says.
    choose("KLINGON");
    EXPECT_EQ(main.rg1->items(), (QStringList { "SI ", "NO" }));
    EXPECT_EQ(main.OK->font().pointSize(), 8);
    EXPECT_EQ(IniFile(folder.file("tiaoping.ini")).readString("Language", "Language", ""), "KLINGON");
}

TEST_F(LanguageDialog, RefusedSettingsWriteRaisesTheWriteErrorAndKeepsTheDialogOpen)
{
    QFile::setPermissions(folder.file("tiaoping.ini"), QFileDevice::ReadOwner);
    dialog.show();
    dialog.languagecombobox->setEditText("ENGLISH");
    EXPECT_THROW(dialog.Button1Click(), IniWriteError);
    EXPECT_TRUE(dialog.isVisible());
    dialog.hide();
    QFile::setPermissions(folder.file("tiaoping.ini"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(LanguageDialog, CtrlZeroWritesTheTemplateOfEveryWindow)
{
    QKeyEvent plain(QEvent::KeyPress, Qt::Key_0, Qt::NoModifier, "0");
    QApplication::sendEvent(main.OK, &plain);
    QKeyEvent withShift(QEvent::KeyPress, Qt::Key_0, Qt::ControlModifier | Qt::ShiftModifier, "0");
    QApplication::sendEvent(main.OK, &withShift);
    QApplication::processEvents();
    EXPECT_FALSE(QFile::exists(folder.file("example.ini")));

    QKeyEvent hotKey(QEvent::KeyPress, Qt::Key_0, Qt::ControlModifier, "0");
    QApplication::sendEvent(main.OK, &hotKey);
    QApplication::processEvents();

    const IniFile t(folder.file("example.ini"));
    EXPECT_EQ(t.readString("Translations", "tpform.OK.Caption", ""), "OK");
    EXPECT_EQ(t.readString("Translations", "setform.lblA.Caption", ""), "Bonjour");
    EXPECT_EQ(t.readString("Translations", "languageForm.Button1.Caption", ""), "OK");
}

} // namespace
