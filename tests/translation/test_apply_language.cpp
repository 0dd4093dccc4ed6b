/*
 * Checks both directions of translation on small fixture windows: applying a language file to a
 * window, and writing a window's texts out as a template. A typical test writes an ini file into a
 * temporary program folder, builds a fixture, calls apply and compares the widgets with the file.
 * Keys join the window's name, the control's name and the property, as in fixForm.btnA.Hint, and
 * file texts reach only controls of the handled kinds. Language files have to be in place before
 * apply, and the template's starting file before DumpFormTexts. The main window has its own
 * caption rule, and other windows are also centred on it when shown.
 */
#include "FixtureWindows.h"

#include "core/IniFile.h"
#include "core/MessageTexts.h"
#include "core/Settings.h"
#include "kit/FormRegistry.h"
#include "support/TempProgramFolder.h"
#include "support/TranslationParts.h"

#include <QFile>
#include <QMenuBar>
#include <gtest/gtest.h>

namespace {

// One entry or more for the controls under test, plus traps. The values "not used" sit under keys
// that must have no effect: a wrongly spelled item key, controls of unhandled kinds and a separate
// child window. lstAItems.1 is left out on purpose, so that a list with a gap in its translations
// is covered too.
const QByteArray FixtureLanguage = "[Translations]\r\n"
                                   "fixForm.Caption=Fixture\r\n"
                                   "fixForm.lblA.Caption=Hello\r\n"
                                   "fixForm.lblRz.Caption=Raize EN\r\n"
                                   "fixForm.chkA.Caption=Tick\r\n"
                                   "fixForm.rzChk.Caption=Raize tick\r\n"
                                   "fixForm.btnA.Caption=Send\r\n"
                                   "fixForm.btnA.Hint=help\r\n"
                                   "fixForm.bitA.Caption=Bitmap EN\r\n"
                                   "fixForm.bitA.Hint=bitmap help\r\n"
                                   "fixForm.cxA.Caption=Skinned\r\n"
                                   "fixForm.cxA.Hint=skinned help\r\n"
                                   "fixForm.pnlA.Caption=Panel\r\n"
                                   "fixForm.grpA.Caption=Group\r\n"
                                   "fixForm.radA.Caption=Radio EN\r\n"
                                   "fixForm.ledA.Caption=Name\r\n"
                                   "fixForm.tbA.hint=tool\r\n"
                                   "fixForm.lstAItems.0=A\r\n"
                                   "fixForm.lstA.Items.1=not used\r\n"
                                   "fixForm.lstAItems.2=C\r\n"
                                   "fixForm.cbbAItems.0=X\r\n"
                                   "fixForm.cbbAItems.1=Y\r\n"
                                   "fixForm.rgAItems.0=one\r\n"
                                   "fixForm.rgAItems.1=two\r\n"
                                   "fixForm.rgA.Caption=Choice\r\n"
                                   "fixForm.actA.Caption=Menu EN\r\n"
                                   "fixForm.edA.Caption=not used\r\n"
                                   "fixForm.cxGroup.Caption=not used\r\n"
                                   "fixForm.lblChild.Caption=not used\r\n"
                                   "childForm.Caption=not used\r\n";

// GoogleTest builds a new object for each test, so files, message texts and registered windows
// never carry over from one test to the next.
class Translation : public ::testing::Test
{
protected:
    // Declaration order matters from here on: settings needs the folder's path, and translation is
    // built from settings, texts and forms. Destruction runs in reverse, so translation goes
    // before the objects it was given.
    TempProgramFolder folder;
    Settings settings { folder.folder() };
    MessageTexts texts;
    FormRegistry forms;
    TranslationParts translation { settings, texts, forms };
    Translator& translator = translation.translator;

    void apply(const QString& language, QWidget* window) { translation.apply(language, window); }
};

// Without a colour group, the palette answers for the widget's present state. That suits enabled
// widgets; the test of disabled controls names its groups itself.
QColor textColour(const QWidget* w)
{
    return w->palette().color(QPalette::WindowText);
}

void paintRed(QWidget* w)
{
    QPalette p = w->palette();
    // Without a group argument the colour goes into the active, inactive and disabled groups
    // alike, so the red shows whatever state the widget is in.
    p.setColor(QPalette::WindowText, Qt::red);
    w->setPalette(p);
}

TEST_F(Translation, EveryKindTakesItsTextsFromTheLanguageFile)
{
    folder.write("language/TEST.ini", FixtureLanguage);
    FixtureForm f;
    // Red is a start colour that neither outcome can be confused with: the label must turn black,
    // while the edit field, which is not translated, must stay red.
    paintRed(f.lblA);
    paintRed(f.edA);

    apply("TEST", &f.window);

    EXPECT_EQ(f.window.windowTitle(), "Fixture");
    // The file holds no colours; the white background and the black label text come from applying
    // a language as such.
    EXPECT_EQ(f.window.palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(f.lblA->text(), "Hello");
    EXPECT_EQ(textColour(f.lblA), QColor(Qt::black));
    EXPECT_EQ(f.lblRz->text(), "Raize EN");
    EXPECT_EQ(f.chkA->text(), "Tick");
    EXPECT_EQ(f.rzChk->text(), "Raize tick");
    // Buttons of all three kinds carry a caption and a hint.
    EXPECT_EQ(f.btnA->text(), "Send");
    EXPECT_EQ(f.btnA->toolTip(), "help");
    EXPECT_EQ(f.bitA->text(), "Bitmap EN");
    EXPECT_EQ(f.bitA->toolTip(), "bitmap help");
    EXPECT_EQ(f.cxA->text(), "Skinned");
    EXPECT_EQ(f.cxA->toolTip(), "skinned help");
    EXPECT_EQ(f.pnlA->text(), "Panel");
    EXPECT_EQ(f.grpA->title(), "Group");
    EXPECT_EQ(f.radA->text(), "Radio EN");
    // The text lands on the separate label widget, though its key carries the name ledA.
    EXPECT_EQ(f.ledLabel->text(), "Name");
    EXPECT_EQ(f.tbA->toolTip(), "tool");
    EXPECT_EQ(f.actA->text(), "Menu EN");
    // Items are read under "<comp>Items.<n>"; the key with a point before Items is not used.
    EXPECT_EQ(f.lstA->item(0)->text(), "A");
    // Its key is missing from the file, so the built-in text stays while the neighbours on both
    // sides change.
    EXPECT_EQ(f.lstA->item(1)->text(), "b");
    EXPECT_EQ(f.lstA->item(2)->text(), "C");
    EXPECT_EQ(f.cbbA->itemText(0), "X");
    EXPECT_EQ(f.cbbA->itemText(1), "Y");
    // The combo box showed "x" before, so the selection stays on the first entry and follows its
    // new text.
    EXPECT_EQ(f.cbbA->currentText(), "X");
    EXPECT_EQ(f.rgA->findChildren<QRadioButton*>()[0]->text(), "one");
    EXPECT_EQ(f.rgA->findChildren<QRadioButton*>()[1]->text(), "two");
    EXPECT_EQ(f.rgA->title(), "Choice");
    // Controls of other kinds, and another window parented to this one, keep their texts.
    EXPECT_EQ(f.edA->text(), "texte");
    EXPECT_EQ(textColour(f.edA), QColor(Qt::red));
    EXPECT_EQ(f.cxGroup->title(), "Dev");
    EXPECT_EQ(f.lblChild->text(), "Enfant");
    EXPECT_EQ(f.child->windowTitle(), "");
}

// The black text of the translation must not make a disabled control look clickable.
TEST_F(Translation, DisabledControlsKeepTheStylesDisabledText)
{
    folder.write("language/TEST.ini", FixtureLanguage);
    FixtureForm f;
    f.btnA->setEnabled(false);
    f.lblA->setEnabled(false);
    // Both disabled colours are read before the language is applied, as the values that must
    // survive it.
    const QColor disabledButton = f.btnA->palette().color(QPalette::Disabled, QPalette::ButtonText);
    const QColor disabledLabel = f.lblA->palette().color(QPalette::Disabled, QPalette::WindowText);
    // If the style drew disabled captions in black, the checks below could not tell a kept colour
    // from an overwritten one.
    ASSERT_NE(disabledButton, QColor(Qt::black));

    apply("TEST", &f.window);

    EXPECT_EQ(f.btnA->palette().color(QPalette::Disabled, QPalette::ButtonText), disabledButton);
    EXPECT_EQ(f.lblA->palette().color(QPalette::Disabled, QPalette::WindowText), disabledLabel);
    // The enabled groups must be black even though the controls are disabled now, so that the
    // colour is right once they are enabled again.
    for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive }) {
        EXPECT_EQ(f.btnA->palette().color(group, QPalette::ButtonText), QColor(Qt::black));
        EXPECT_EQ(f.lblA->palette().color(group, QPalette::WindowText), QColor(Qt::black));
    }
    // What is drawn: the disabled button's caption in the style's grey, not in black.
    f.window.resize(300, 300);
    f.btnA->setGeometry(0, 0, 200, 40);
    // grab renders the widget without its window being shown. The scan stops at the first pixel of
    // exactly black.
    const QImage shot = f.btnA->grab().toImage();
    bool black = false;
    for (int y = 0; y < shot.height() && !black; ++y)
        for (int x = 0; x < shot.width() && !black; ++x)
            black = shot.pixelColor(x, y) == QColor(Qt::black);
    EXPECT_FALSE(black);
}

TEST_F(Translation, MissingLanguageFileKeepsEveryText)
{
    // No language file is written here, so "Chinese" names one that does not exist.
    FixtureForm f;
    apply("Chinese", &f.window);
    EXPECT_EQ(f.window.windowTitle(), "Fenetre");
    EXPECT_EQ(f.lblA->text(), "Bonjour");
    EXPECT_EQ(f.btnA->toolTip(), "aide");
    EXPECT_EQ(f.lstA->item(0)->text(), "a");
    EXPECT_EQ(f.rgA->title(), "Choix");
}

TEST_F(Translation, MainWindowCaptionIsTheTitleFollowedByItsTranslatedCaption)
{
    // Values lose their outer blanks; quotes keep the blank between title and caption.
    folder.write("language/PLAIN.ini", "[Translations]\r\ntpform.lbl4.Caption=unused\r\n");
    folder.write("language/TITLED.ini", "[Translations]\r\ntpform.Caption=\" - Editor\"\r\n");
    FixtureMain m;

    apply("PLAIN", &m.window);
    EXPECT_EQ(m.window.windowTitle(), "Quorvantel");
    // Without the key each further call puts the title in front once more.
    apply("PLAIN", &m.window);
    EXPECT_EQ(m.window.windowTitle(), "QuorvantelQuorvantel");

    // With the key, the caption is rebuilt from title and translation instead of the present
    // caption, so the doubled title disappears: "Quorvantel" plus " - Editor", however often it is
    // applied.
    apply("TITLED", &m.window);
    EXPECT_EQ(m.window.windowTitle(), "Quorvantel - Editor");
    apply("TITLED", &m.window);
    EXPECT_EQ(m.window.windowTitle(), "Quorvantel - Editor");
}

// The title is the program's, not whatever text a language file gave the label that shows it.
TEST_F(Translation, MainWindowCaptionKeepsTheProgramTitleWhenTheTitleLabelIsTranslated)
{
    folder.write(
        "language/TITLED.ini", "[Translations]\r\ntpform.lbl4.Caption=Other\r\ntpform.Caption=\" - Editor\"\r\n");
    FixtureMain m;
    // Marking makes the label a translated control, so the file's text for lbl4 really replaces
    // the title it shows.
    markControl(m.lbl4, ControlKind::Label, "lbl4");

    apply("TITLED", &m.window);
    EXPECT_EQ(m.lbl4->text(), "Other");
    // The second call is the decisive one: the label already reads "Other", and a title taken from
    // it now would give "Other - Editor".
    apply("TITLED", &m.window);
    EXPECT_EQ(m.window.windowTitle(), "Quorvantel - Editor");
}

TEST_F(Translation, MainWindowMenuBarItemsAreTranslated)
{
    folder.write("language/TEST.ini", "[Translations]\r\ntpform.N1.Caption=Tools\r\ntpform.RegAdd1.Caption=Add EN\r\n");
    FixtureMain m;
    QMenu* n1 = m.window.menuBar()->addMenu("Outils");
    markControl(n1, ControlKind::MenuItem, "N1");
    // An action that does not belong to the window's object tree is still one of its items.
    QAction regAdd("Ajouter");
    markControl(&regAdd, ControlKind::MenuItem, "RegAdd1");
    // The action has no parent, so the menu's list of actions is the only link from the window to
    // it.
    n1->addAction(&regAdd);

    apply("TEST", &m.window);
    EXPECT_EQ(n1->title(), "Tools");
    EXPECT_EQ(regAdd.text(), "Add EN");
}

TEST_F(Translation, DialogsAreCentredOnTheMainWindowWhenShown)
{
    FixtureMain m;
    m.window.setGeometry(100, 120, 600, 400);
    // The dialog is centred on a registered main window, so it has to be in the registry before
    // the dialog is shown.
    forms.add(&m.window);
    FixtureForm f;
    f.window.resize(200, 100);

    // There is no such language file; centring has to work without one.
    apply("Chinese", &f.window);
    f.window.show();
    // Frame centres are compared because the position of a window includes its frame. Whole-pixel
    // centres round: x from 100 to 699 gives 399, not 399.5. The sum of both distances may
    // therefore reach 2, one pixel each way.
    const QPoint offset = f.window.frameGeometry().center() - m.window.frameGeometry().center();
    EXPECT_LE(offset.manhattanLength(), 2) << offset.x() << "," << offset.y();
    f.window.hide();

    // A window placed by its owner for one showing turns the rule off.
    f.window.setProperty("centreOnMainWindow", false);
    f.window.move(5, 7);
    f.window.show();
    EXPECT_EQ(f.window.pos(), QPoint(5, 7));
    f.window.hide();
}

TEST_F(Translation, TemplateHoldsTheWindowTextsAndNineMessages)
{
    // The template already exists: the foreign key must outlive the dump, and the old label text
    // must give way to the window's present one.
    folder.write("example.ini", "[Translations]\r\nkeep.me=1\r\nfixForm.lblA.Caption=old\r\n");
    texts.setText("SendingOk", "Sent");
    texts.setText("DeleteALL", "Delete all?");
    FixtureForm f;

    translator.DumpFormTexts(&f.window);

    const IniFile t(folder.file("example.ini"));
    // The default text tells an absent key from one that is present but empty.
    auto text = [&](const char* key) { return t.readString("Translations", key, "<missing>"); };
    EXPECT_EQ(text("keep.me"), "1");
    EXPECT_EQ(text("fixForm.Caption"), "Fenetre");
    EXPECT_EQ(text("fixForm.lblA.Caption"), "Bonjour");
    EXPECT_EQ(text("fixForm.lblRz.Caption"), "Raize");
    EXPECT_EQ(text("fixForm.chkA.Caption"), "Cocher");
    EXPECT_EQ(text("fixForm.btnA.Caption"), "Envoyer");
    EXPECT_EQ(text("fixForm.btnA.Hint"), "aide");
    EXPECT_EQ(text("fixForm.grpA.Caption"), "Groupe");
    EXPECT_EQ(text("fixForm.ledA.Caption"), "Nom");
    EXPECT_EQ(text("fixForm.tbA.hint"), "outil");
    EXPECT_EQ(text("fixForm.actA.Caption"), "Menu");
    EXPECT_EQ(text("fixForm.lstAItems.2"), "c");
    EXPECT_EQ(text("fixForm.cbbAItems.1"), "y");
    // A combo box also gets a Caption entry, which holds its current text.
    EXPECT_EQ(text("fixForm.cbbA.Caption"), "x");
    EXPECT_EQ(text("fixForm.rgAItems.1"), "deux");
    EXPECT_EQ(text("fixForm.rgA.Caption"), "Choix");
    EXPECT_TRUE(t.readString("Message", "SendingOk", "") == "Sent");
    // This message was never set, yet its key is written with an empty value; an absent key would
    // return "<missing>". DeleteALL is the opposite case: it has a text but is not among the
    // messages written.
    EXPECT_TRUE(t.readString("Message", "portopenError", "<missing>").isEmpty());
    EXPECT_FALSE(t.valueExists("Message", "DeleteALL"));
    // Bitmap buttons, panels, skinned buttons, Raize check boxes and unmarked controls stay out.
    for (const char* key : { "fixForm.bitA.Caption", "fixForm.pnlA.Caption", "fixForm.cxA.Caption",
             "fixForm.rzChk.Caption", "fixForm.edA.Caption", "fixForm.lblChild.Caption" })
        EXPECT_FALSE(t.valueExists("Translations", key)) << key;
    // The radio button's key is written with a lower-case "caption".
    EXPECT_TRUE(folder.read("example.ini").contains("\r\nfixForm.radA.caption=Radio\r\n"));
}

TEST_F(Translation, TemplateThatCannotBeWrittenRaisesTheWriteError)
{
    folder.write("example.ini", "[Translations]\r\n");
    // Read-only permission makes the write fail while the file can still be read.
    QFile::setPermissions(folder.file("example.ini"), QFileDevice::ReadOwner);
    FixtureForm f;
    EXPECT_THROW(translator.DumpFormTexts(&f.window), IniWriteError);
    // Restores write permission before the temporary folder is cleared, since Windows refuses to
    // delete read-only files. EXPECT_THROW does not end the test on failure, so this line runs
    // either way.
    QFile::setPermissions(folder.file("example.ini"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace
