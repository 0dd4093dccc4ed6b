// The language over the program's own windows, built as the program builds them from the
// shipped settings (ENGLISH, no cross paired) and language files: the translation template's
// hot key from the start, a change of language through the real dialog reaching every text at
// once, and the language file read once per language put into force.
#include "app/ProcessObjects.h"
#include "app/widgets/ProgramWindows.h"
#include "core/IniFile.h"
#include "core/LanguageFiles.h"
#include "core/ProgramLists.h"
#include "core/widgets/TfrmAnimationFlash.h"
#include "kit/DesktopOpener.h"
#include "kit/TURLLabel.h"
#include "support/Controls.h"
#include "support/FakeDesktopOpener.h"
#include "support/FileOpenings.h"
#include "support/TempProgramFolder.h"
#include "ui/widgets/EditorControls.h"
#include "ui/widgets/ItemEditorArea.h"
#include "ui/widgets/ProgramListsArea.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

// Readable texts in failure messages (found by argument lookup in QString's namespace).
static void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

class LanguageChange : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder.copyShipped("tiaoping.ini"); // ENGLISH, nothing paired yet
        folder.copyShipped("language");
    }
    void start()
    {
        objects = std::make_unique<ProcessObjects>(folder.folder());
        Ttpform::Services services;
        services.informationBox = [](QWidget*, const QString&, const QString&) {};
        services.errorBox = [this](QWidget*, const QString&, const QString& text) { errors << text; };
        services.fontFolder = fonts.path();
        if (!desktopOpener)
            services.openDocument = [](const QString&) {};
        windows = std::make_unique<ProgramWindows>(*objects, services);
        windows->createAll();
        main()->show();
        for (QWidget* w : QApplication::topLevelWidgets()) // the first showing opens the pairing dialog
            if (w != main())
                w->hide();
    }
    // Chooses a language in the language dialog, opened from the menu.
    void choose(const char* language)
    {
        ::control<QAction>(main(), "Language1")->trigger();
        QWidget* dialog = windows->forms().find(QStringLiteral("languageForm"));
        ASSERT_TRUE(dialog && dialog->isVisible());
        dialog->findChild<QComboBox*>(QStringLiteral("languagecombobox"))->setEditText(QLatin1String(language));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
        ASSERT_FALSE(dialog->isVisible());
    }

    Ttpform* main() const { return windows->mainWindow(); }
    template <typename T = QWidget> T* control(const char* name) const
    {
        return main()->findChild<T*>(QLatin1String(name));
    }
    QString translation(const char* language, const QString& key) const
    {
        return IniFile(folder.file(QStringLiteral("language/%1.ini").arg(QLatin1String(language))))
            .readString(translationsSection(), key, QStringLiteral("<missing>"));
    }
    QString message(const char* language, const char* key) const
    {
        return IniFile(folder.file(QStringLiteral("language/%1.ini").arg(QLatin1String(language))))
            .readString(QStringLiteral("Message"), QLatin1String(key), QStringLiteral("<missing>"));
    }
    // The box of a file or an address the desktop could not open, once it shows (null after 5 s).
    static QMessageBox* openFailedBox()
    {
        QMessageBox* box = nullptr;
        FakeDesktopOpener::waitFor([&box] {
            for (QWidget* w : QApplication::allWidgets())
                if (w->objectName() == QLatin1String(OpenFailedBoxName) && w->isVisible())
                    box = qobject_cast<QMessageBox*>(w);
            return box != nullptr;
        });
        return box;
    }
    static QStringList itemsOf(const QListWidget* list)
    {
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->item(i)->text();
        return items;
    }

    TempProgramFolder folder;
    QTemporaryDir fonts;
    bool desktopOpener = false; // the FAQ goes to the desktop's opener, not to a test's hook
    std::unique_ptr<ProcessObjects> objects;
    std::unique_ptr<ProgramWindows> windows;
    QStringList errors;
};

} // namespace

TEST_F(LanguageChange, CtrlZeroWritesTheTemplateOfEveryWindowFromTheStart)
{
    start();
    ASSERT_EQ(windows->forms().existing(QStringLiteral("languageForm")), nullptr);

    QKeyEvent hotKey(QEvent::KeyPress, Qt::Key_0, Qt::ControlModifier, QStringLiteral("0"));
    QApplication::sendEvent(main(), &hotKey);
    const QString example = folder.file(QStringLiteral("example.ini"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(example); }, 5000));

    const IniFile t(example);
    for (QWidget* w : windows->forms().all()) {
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_TRUE(t.valueExists(translationsSection(), TranslationKeys::formCaption(w->objectName())));
    }
    // The texts no control carries are written with their window, in the language in force.
    for (const char* key : { "tpform.lbl5.Caption", "tpform.lbl9.Caption" })
        EXPECT_EQ(t.readString(translationsSection(), QLatin1String(key), QString()),
            translation("ENGLISH", QLatin1String(key)))
            << key;
    // The language window was made for the template, as every other one; nothing went wrong.
    EXPECT_NE(windows->forms().existing(QStringLiteral("languageForm")), nullptr);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('|')).toStdString();
}

TEST_F(LanguageChange, ALanguageChosenInTheDialogReachesEveryTextAtOnce)
{
    start();
    // What the kind buttons add: the text's effect list, then the animation list.
    ::control<ItemEditorArea>(main(), "Area_B")->addKind(5);
    auto* lst2 = control<QListWidget>("lst2");
    const int effects = lst2->count();
    ASSERT_GT(effects, 0);
    ::control<ItemEditorArea>(main(), "Area_B")->addKind(1);
    auto* lst1 = control<QListWidget>("lst1");
    const QStringList englishNames = itemsOf(lst1);
    ASSERT_FALSE(englishNames.isEmpty());
    ASSERT_EQ(control<QLineEdit>("edt4")->text(), message("ENGLISH", "Typetext"));

    choose("NEDERLANDS");

    // The editor: its typing hint, its animation and effect lists, its YES/NO groups and the
    // OK font.
    EXPECT_EQ(control<QLineEdit>("edt4")->text(), message("NEDERLANDS", "Typetext"));
    EXPECT_EQ(itemsOf(lst1), objects->data.AnimationNames);
    EXPECT_NE(itemsOf(lst1), englishNames);
    ASSERT_EQ(lst2->count(), effects);
    for (int i = 0; i < effects; ++i)
        EXPECT_EQ(lst2->item(i)->text(),
            translation("NEDERLANDS", TranslationKeys::item(QStringLiteral("tpform"), QStringLiteral("ComboBox1"), i)));
    const QStringList yesNo = yesNoCaptions(message("NEDERLANDS", "YES_NO"));
    for (const char* group : { "rg1", "rg2", "cxrdgrp1" })
        EXPECT_EQ(control<RadioGroup>(group)->items(), yesNo) << group;
    EXPECT_EQ(control<QPushButton>("OK")->font().pointSize(), 8);
    EXPECT_EQ(control<QPushButton>("OK")->text(), translation("NEDERLANDS", QStringLiteral("tpform.OK.Caption")));
    // The lists: the preview-run buttons.
    EXPECT_EQ(::control<QPushButton>(::control<ProgramListsArea>(main(), "Area_C"), "button16")->text(),
        message("NEDERLANDS", "StartPreview"));
    EXPECT_EQ(::control<QPushButton>(::control<ProgramListsArea>(main(), "Area_C"), "cxButton6")->text(),
        message("NEDERLANDS", "StartPreview"));
    // A dialog made before the change, and one made after it.
    EXPECT_EQ(windows->forms().find(QStringLiteral("languageForm"))->windowTitle(),
        translation("NEDERLANDS", QStringLiteral("languageForm.Caption")));
    EXPECT_EQ(windows->forms().find(QStringLiteral("frmNewBright"))->windowTitle(),
        translation("NEDERLANDS", QStringLiteral("frmNewBright.Caption")));
    // The texts other parts read: the history's record names, the add form's kind names.
    const WindowTexts& texts = objects->windowTexts;
    EXPECT_EQ(texts.caption(QStringLiteral("frmNewBright")),
        translation("NEDERLANDS", QStringLiteral("frmNewBright.Caption")));
    EXPECT_EQ(texts.caption(QStringLiteral("timeForm")), translation("NEDERLANDS", QStringLiteral("timeForm.Caption")));
    EXPECT_EQ(texts.text(QStringLiteral("tpform"), QStringLiteral("TimeMenu")),
        ::control<QAction>(main(), "TimeMenu")->text());
    EXPECT_EQ(objects->lists.kindName(ItemKind::Time),
        translation("NEDERLANDS", QStringLiteral("filetypeForm.ComboBox1Items.4")));

    // The animation picker, made after the change, in the new language.
    auto* picker = windows->forms().get<TfrmAnimationFlash>(QStringLiteral("frmAnimationFlash"));
    picker->FormShow();
    EXPECT_EQ(::control<QPushButton>(picker, "btnOk")->text(),
        translation("NEDERLANDS", QStringLiteral("tpform.lbl5.Caption")));
    EXPECT_EQ(::control<QGroupBox>(picker, "Pstatic")->title(),
        translation("NEDERLANDS", QStringLiteral("tpform.Pstatic.Caption")));
    EXPECT_EQ(radioItem(::control<QGroupBox>(picker, "Pstatic"), 0)->text(), yesNo.value(0));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('|')).toStdString();

    // A clock send is logged under the menu entry's caption of the language (the placeholder
    // cross stops the send after its record).
    ASSERT_TRUE(objects->registry.registerCross(QStringLiteral("88888-8888"), 1));
    objects->state.SystemCheck = 1;
    objects->state.PlaceholderOnly = 1;
    ::control<QAction>(main(), "TimeMenu")->trigger();
    const auto records = objects->history.listAll();
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0].Name, translation("NEDERLANDS", QStringLiteral("tpform.TimeMenu.Caption")));

    // Italian: the commit button's own size.
    choose("ITALIANO");
    EXPECT_EQ(control<QPushButton>("OK")->font().pointSize(), 7);
    EXPECT_EQ(control<QLineEdit>("edt4")->text(), message("ITALIANO", "Typetext"));
}

TEST_F(LanguageChange, TheLanguageFileIsReadOnceAtTheStartAndOncePerChange)
{
    FileOpenings openings(folder.file(QStringLiteral("language")));
    ASSERT_TRUE(openings.watching());
    start(); // the pairing dialog, made at the first showing, takes the language read for the others
    EXPECT_EQ(openings.take(), (QHash<QString, int> { { QStringLiteral("ENGLISH.ini"), 1 } }));

    choose("NEDERLANDS");
    EXPECT_EQ(openings.take(), (QHash<QString, int> { { QStringLiteral("NEDERLANDS.ini"), 1 } }));
    // Windows made later take the language in force as it was read.
    windows->forms().find(QStringLiteral("frmHistory"));
    windows->forms().get<TfrmAnimationFlash>(QStringLiteral("frmAnimationFlash"))->FormShow();
    EXPECT_TRUE(openings.take().isEmpty());
}

// The window texts are copies of texts the windows carry, before any language file as after.
TEST_F(LanguageChange, WindowTextsAreTheWindowsOwnBuiltInTexts)
{
    folder.write("tiaoping.ini", "[system]\r\ncheck=1\r\n"); // no language, no file: the built-in texts
    start();
    const WindowTexts& texts = objects->windowTexts;
    const QString tpform = QStringLiteral("tpform");
    EXPECT_EQ(texts.text(tpform, QStringLiteral("TimeMenu")), ::control<QAction>(main(), "TimeMenu")->text());
    for (const char* panel : { "Pstatic", "pnl8", "pnl9" })
        EXPECT_EQ(texts.text(tpform, QLatin1String(panel)), control<QLabel>(panel)->text()) << panel;
    for (const char* group : { "rg1", "rg2", "cxrdgrp1" })
        EXPECT_EQ(texts.items(tpform, QLatin1String(group)), control<RadioGroup>(group)->items()) << group;
    for (const char* form : { "timeForm", "frmNewBright" })
        EXPECT_EQ(texts.caption(QLatin1String(form)), windows->forms().find(QLatin1String(form))->windowTitle())
            << form;
    auto* kinds
        = windows->forms().find(QStringLiteral("filetypeForm"))->findChild<QComboBox*>(QStringLiteral("ComboBox1"));
    QStringList kindNames;
    for (int i = 0; i < kinds->count(); ++i)
        kindNames << kinds->itemText(i);
    EXPECT_EQ(texts.items(QStringLiteral("filetypeForm"), QStringLiteral("ComboBox1")), kindNames);
}

// The box that names a file or an address the desktop could not open speaks the language in
// force: the FAQ entry (its document is missing here) before and after a change, and the about
// box's mail link, which the (fake) opener has no program for.
TEST_F(LanguageChange, TheBoxOfWhatCannotBeOpenedSpeaksTheLanguageInForce)
{
    FakeDesktopOpener opener;
    ASSERT_TRUE(opener.install(3));
    desktopOpener = true;
    start();
    const auto said = [this](const char* language, const QString& target) -> QString {
        return message(language, "OpenFailed").arg(target) + QStringLiteral("\n\n") + message(language, "OpenByHand");
    };

    ::control<QAction>(main(), "menu_FAQ")->trigger();
    QMessageBox* box = openFailedBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), said("ENGLISH", folder.file(QStringLiteral("FAQ/FAQ_en.pdf"))));
    delete box;

    choose("FRANCAIS");
    ::control<QAction>(main(), "menu_FAQ")->trigger();
    box = openFailedBox();
    ASSERT_NE(box, nullptr);
    const QString french = said("FRANCAIS", folder.file(QStringLiteral("FAQ/FAQ_fr.pdf")));
    EXPECT_EQ(box->text(), french);
    EXPECT_TRUE(french.contains(QStringLiteral("ouvrez-le vous-même"))) << french.toStdString();
    delete box;

    ::control<QAction>(main(), "Tovrane1")->trigger();
    QWidget* about = windows->forms().find(QStringLiteral("Tovrane"));
    ASSERT_TRUE(about && about->isVisible());
    auto* mail = ::control<TURLLabel>(about, "URLLabel2"); // the French panel's mail link
    ASSERT_TRUE(mail->isVisible());
    QTest::mouseClick(mail, Qt::LeftButton);
    box = openFailedBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->parentWidget(), about);
    EXPECT_EQ(box->text(), said("FRANCAIS", mail->Url));
    EXPECT_EQ(opener.opened(), mail->Url + QLatin1Char('\n'));
    delete box;
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('|')).toStdString();
}

// A language whose file lacks the box's texts shows it in the built-in English.
TEST_F(LanguageChange, TheBoxOfWhatCannotBeOpenedIsInEnglishWhenTheLanguageLacksItsTexts)
{
    FakeDesktopOpener opener;
    ASSERT_TRUE(opener.install(3));
    folder.write(QStringLiteral("language/DEUTSCH.ini"),
        "[Message]\r\nSendingOk=Kommunikation OK\r\nOpenFailed=%1 kann nicht geöffnet werden\r\n");
    IniFile(folder.file(QStringLiteral("tiaoping.ini"))).writeString("Language", "Language", "DEUTSCH");
    start();
    ASSERT_EQ(objects->texts.text(QStringLiteral("SendingOk")), QStringLiteral("Kommunikation OK"));

    ::control<QAction>(main(), "Tovrane1")->trigger();
    QWidget* about = windows->forms().find(QStringLiteral("Tovrane"));
    ASSERT_TRUE(about && about->isVisible());
    auto* mail = ::control<TURLLabel>(about, "URLLabel6");
    QTest::mouseClick(mail, Qt::LeftButton);
    QMessageBox* box = openFailedBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), openFailedText(mail->Url));
    delete box;
}
