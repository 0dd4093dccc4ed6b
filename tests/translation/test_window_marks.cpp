// The controls of the program's own windows that the language files reach: the item editor's
// effect list, animation combo, title label and size and style buttons; the add form's
// animation names; the labels of the status and transmitter-driver windows. Each is translated
// and written into the template, and where it shows a model's data the model follows.
#include "core/AnimationCatalogue.h"
#include "core/Clock.h"
#include "core/IniFile.h"
#include "core/MessageTexts.h"
#include "core/ProgramLists.h"
#include "core/Settings.h"
#include "core/editor/EditorPreview.h"
#include "core/editor/ItemEditor.h"
#include "core/widgets/TfiletypeForm.h"
#include "kit/FormRegistry.h"
#include "link/CommPort.h"
#include "link/CommStatus.h"
#include "link/widgets/Tformerror.h"
#include "link/widgets/TfrmPortErr.h"
#include "support/Controls.h"
#include "support/EditorFakes.h"
#include "support/TempProgramFolder.h"
#include "support/TranslationParts.h"
#include "ui/widgets/ItemEditorArea.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Lets an ItemEditor run without drawing or timers. The calls do nothing, and the two that return
// a bool report a successful start.
class NoPreview : public EditorPreview
{
public:
    void stopScroll() override { }
    void stopEffectTimers() override { }
    void ClearCrossPreview() override { }
    void DrawCrossMask(bool) override { }
    void StartClockPreview(int, int, int, int) override { }
    void StartTemperaturePreview(int, int, int, int) override { }
    void StartPicturePreview(int, int, int, int, const QString&) override { }
    bool startDatePreview(bool, int, int) override { return true; }
    bool startBitmapScroll(const QString&, int, int) override { return true; }
    void PlayGif(const QString&, int) override { }
    void stopGif() override { }
    // A default QSize is invalid (-1 x -1), which stands for no picture loaded.
    QSize loadScratchPicture(const QString&) override { return {}; }
    void closeScratch() override { }
};

class WindowMarks : public ::testing::Test
{
protected:
    // Opens example.ini anew on each call, so it sees what the latest DumpFormTexts() wrote. The
    // fallback "<missing>" keeps an absent key apart from a key with an empty value.
    QString templateText(const char* key) const
    {
        return IniFile(folder.file("example.ini")).readString("Translations", key, "<missing>");
    }

    // The order matters: translation is built from settings, texts and forms, and translator is a
    // reference into translation.
    TempProgramFolder folder;
    Settings settings { folder.folder() };
    MessageTexts texts;
    FormRegistry forms;
    TranslationParts translation { settings, texts, forms };
    Translator& translator = translation.translator;

    // Applies one language to one window without going through the session, so the tests that use
    // it alone need no stored language.
    void apply(const QString& language, QWidget* window) { translation.apply(language, window); }
};

TEST_F(WindowMarks, ItemEditorControlsFollowTheLanguageAndReachTheTemplate)
{
    // Two of the three effect names get a key; the third is left out to show that a text without a
    // key stays.
    folder.write("language/TEST.ini",
        "[Translations]\r\n"
        "tpform.ComboBox1Items.0=Static\r\n"
        "tpform.ComboBox1Items.1=Blinking\r\n"
        "tpform.lbl4.Caption=Title EN\r\n"
        "tpform.Button4.Caption=G\r\n"
        "tpform.Button4.Hint=Bold\r\n"
        "tpform.Button9.Caption=A+\r\n");
    ProgramData data;
    // Numbers and names run in parallel: 5 is Coeur and 9 is Etoile.
    data.AnimationNumbers = { 5, 9 };
    data.AnimationNames = { "Coeur", "Etoile" };
    ProgramLists lists(data, texts, folder.folder());
    NoPreview preview;
    const FixedClock clock;
    HookedEditorLinks links;
    ItemEditor model(lists, preview, settings, clock, links);
    QWidget window;
    window.setObjectName("tpform");
    ItemEditorArea editor(&window);
    // The editor is attached before the effect names and the animation are set, so it has to
    // follow later changes of the model.
    editor.attach(model);
    model.setEffectNames({ "Statique", "Clignotant", "Gauche" });
    model.addAnimation(); // no list active: the animation page shows the names in lst1 and cbb2
    editor.setTitle("Quorvantel");

    // Entries 0 and 1 of ComboBox1Items replace Statique and Clignotant, while Gauche has no key
    // and remains.
    apply("TEST", &window);

    // The effect names live in the model: it takes the translated names, and the effect list
    // of a time row offers them.
    EXPECT_EQ(model.view().effectNames, QStringList({ "Static", "Blinking", "Gauche" }));
    lists.setActiveList(ProgramList::Normal);
    // The effect list is read after a time row has been added to an active list, because it is
    // that row's effects that lst2 offers.
    model.addTime();
    EXPECT_EQ(editor.findChild<QListWidget*>("lst2")->item(0)->text(), "Static");
    EXPECT_EQ(editor.findChild<QLabel*>("lbl4")->text(), "Title EN");
    EXPECT_EQ(editor.findChild<QPushButton*>("Button4")->text(), "G");
    EXPECT_EQ(editor.findChild<QPushButton*>("Button4")->toolTip(), "Bold");
    EXPECT_EQ(editor.findChild<QPushButton*>("Button9")->text(), "A+");
    EXPECT_EQ(window.windowTitle(), "Quorvantel"); // the title is taken before lbl4 changes
    // cbb2 shows the add form's names until they are copied into it again.
    folder.write("language/CBB.ini", "[Translations]\r\ntpform.cbb2Items.1=Star EN\r\n");
    // CBB.ini holds a single key, so the texts set by TEST stay in place. The template checks
    // below rely on this when they still expect "Title EN" and "Bold".
    apply("CBB", &window);
    EXPECT_EQ(editor.findChild<QComboBox*>("cbb2")->itemText(1), "Star EN");

    // The template takes the texts as they stand now, translated or not: "Gauche" and "Coeur" had
    // no key in either file and are written as they are.
    translator.DumpFormTexts(&window);
    EXPECT_EQ(templateText("tpform.ComboBox1Items.2"), "Gauche");
    EXPECT_EQ(templateText("tpform.cbb2Items.0"), "Coeur");
    EXPECT_EQ(templateText("tpform.lbl4.Caption"), "Title EN");
    // Just the presence of these keys is checked, since TEST.ini gives no caption for several of
    // these buttons.
    for (const char* key : { "tpform.Button4.Caption", "tpform.Button10.Caption", "tpform.Button11.Caption",
             "tpform.Button7.Caption", "tpform.Button8.Caption", "tpform.Button9.Caption" })
        EXPECT_NE(templateText(key), "<missing>") << key;
    EXPECT_EQ(templateText("tpform.Button4.Hint"), "Bold");
}

TEST_F(WindowMarks, AddFormShowsTheAnimationNamesOfTheFirstShowingTranslatedByPosition)
{
    // Animations 7 and 9 are switched on and take positions 0 and 1. The key ComboBox2Items.1
    // below therefore names number 9, the second one.
    folder.write(
        "tiaoping.ini", "[Language]\r\nLanguage=TEST\r\n[Animination]\r\ntotal=2\r\nAniminati7=1\r\nAniminati9=1\r\n");
    folder.write("language/TEST.ini", "[Translations]\r\nfiletypeForm.ComboBox2Items.1=Star\r\n");
    // Uses the data of the translation parts, not a separate ProgramData, so the session, the
    // lists and the form work on the same names.
    ProgramData& data = translation.data;
    ProgramLists lists(data, texts, folder.folder());
    // The form is built before the catalogue is loaded, so it must pick up the names that arrive
    // afterwards.
    TfiletypeForm form(lists, translation.catalogue);
    translation.catalogue.loadStartupCatalogue(IniFile(folder.file("tiaoping.ini")));
    // Before a language is applied, the names count positions: "Animination 2" belongs to
    // animation number 9. The test stops here if they differ, as the later checks build on them.
    ASSERT_EQ(data.AnimationNames, QStringList({ "Animination 1", "Animination 2" }));

    // Reads TEST from tiaoping.ini and replaces the name at position 1. Position 0 has no key and
    // keeps its numbered name.
    translation.session.start();
    apply("TEST", &form); // as the engine translates it with the other windows

    EXPECT_EQ(data.AnimationNames, QStringList({ "Animination 1", "Star" }));
    EXPECT_EQ(::control<QComboBox>(&form, "ComboBox2")->itemText(1), "Star");
    translator.DumpFormTexts(&form);
    EXPECT_EQ(templateText("filetypeForm.ComboBox2Items.1"), "Star");
    // A rebuilt catalogue replaces the names in the form again.
    folder.write("tiaoping.ini", "[AnimationList]\r\nMKList=3\r\n");
    // The new file lists one animation, so the two entries in the combo must be replaced by one
    // and not added to.
    translation.catalogue.GetAnimationList(0, false);
    EXPECT_EQ(::control<QComboBox>(&form, "ComboBox2")->count(), 1);
}

TEST_F(WindowMarks, StatusAndDriverWindowLabelsFollowTheLanguageAndReachTheTemplate)
{
    folder.write("language/TEST.ini",
        "[Translations]\r\n"
        "formerror.Label1.Caption=Waiting\r\n"
        "frmPortErr.lbl3.Caption=right here\r\n");
    // The port and the status window share this status object, so it is declared before them and
    // outlives both.
    CommStatus status(texts);
    CommPort port(status, folder.folder());
    Tformerror statusWindow(status, settings, texts);
    int faqRuns = 0;
    TfrmPortErr driver(port, settings, forms, [&] { ++faqRuns; });

    // Each window has one key in TEST.ini, found by the window's own name in front of the
    // control's name.
    apply("TEST", &statusWindow);
    apply("TEST", &driver);
    EXPECT_EQ(statusWindow.findChild<QLabel*>("Label1")->text(), "Waiting");
    EXPECT_EQ(control<QLabel>(&driver, "lbl3")->text(), "right here");

    translator.DumpFormTexts(&statusWindow);
    translator.DumpFormTexts(&driver);
    EXPECT_EQ(templateText("formerror.Label1.Caption"), "Waiting");
    for (const char* key : { "formerror.lbl1.Caption", "formerror.lbl4.Caption" })
        EXPECT_NE(templateText(key), "<missing>") << key;
    EXPECT_EQ(templateText("frmPortErr.lbl3.Caption"), "right here");
    // These two labels have no key in TEST.ini, so the template receives their built-in texts.
    EXPECT_EQ(templateText("frmPortErr.lbl1.Caption"), "ici");
    EXPECT_EQ(templateText("frmPortErr.lbl4.Caption"), "qui");
}

} // namespace
