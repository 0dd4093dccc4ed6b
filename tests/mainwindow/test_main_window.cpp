// The main window headless: creation and first showing against a temporary program folder,
// copy-data commands, the start command and closing.
#include "app/ProcessObjects.h"
#include "core/IniFile.h"
#include "core/ItemKind.h"
#include "core/MessageTexts.h"
#include "core/ProcessState.h"
#include "core/ProgramData.h"
#include "core/editor/ItemEditorModel.h"
#include "history/HistoryBrowser.h"
#include "history/widgets/TfrmHistory.h"
#include "kit/FormRegistry.h"
#include "link/widgets/TRER.h"
#include "preview/widgets/CrossPreview.h"
#include "schedule/Schedule.h"
#include "schedule/SendDatabase.h"
#include "schedule/widgets/TfrmNewBright.h"
#include "schedule/widgets/TtimeForm.h"
#include "support/TempProgramFolder.h"
#include "translation/widgets/Translator.h"
#include "ui/widgets/EditorControls.h"
#include "ui/widgets/HomeScreenArea.h"
#include "ui/widgets/ItemEditorArea.h"
#include "ui/widgets/ProgramListsArea.h"
#include "ui/widgets/Ttpform.h"

#include <QComboBox>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <stdexcept>

#include <memory>

namespace {

const char* const BoxText = "Registration information has been corrupted, please try again! ";

class MainWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        services.informationBox = [this](QWidget*, const QString&, const QString& text) { boxes << text; };
        services.errorBox = [this](QWidget*, const QString&, const QString& text) { errors << text; };
        services.fontFolder = fonts.path();
        pairing = std::make_unique<TRER>();
        history = std::make_unique<TfrmHistory>(historyBrowser, noRestore, TfrmHistory::Hooks {});
        forms.add(pairing.get());
        forms.add(history.get());
    }

    // What the start-up code hands the main window: this test's own process objects.
    Ttpform::Parts parts()
    {
        ProcessObjects& o = objects;
        return { o.lists, o.state, o.settings, o.texts, o.catalogue, o.preview, o.port, o.registry, forms, translator,
            o.language, startCommand, services };
    }

    // Creates the window and shows it once.
    void createAndShow()
    {
        window = std::make_unique<Ttpform>(parts());
        QObject::connect(window.get(), &Ttpform::firstShowDone, [this] { ++firstShows; });
        window->show();
    }

    // A control of the main window by its component name.
    template <typename T> T* ctl(const char* name) const
    {
        T* w = window->findChild<T*>(QLatin1String(name));
        if (!w)
            throw std::runtime_error(std::string("no control ") + name);
        return w;
    }

    IniFile settings() const { return IniFile(folder.file(QStringLiteral("tiaoping.ini"))); }

    TempProgramFolder folder;
    ProcessObjects objects { folder.folder() };
    FormRegistry forms;
    Translator translator { objects.language, objects.folder, forms };
    Ttpform::Services services;
    QString startCommand;
    QTemporaryDir fonts;
    QStringList boxes, errors;
    int firstShows = 0;
    std::unique_ptr<TRER> pairing;
    // The history window the copy-data commands show, over a database of its own.
    struct NoRestore : RestoreTarget {
        void storeBrightness(bool, int, int) override { }
        void decodeWeeklySchedule(const QString&) override { }
        void decodeSpecialPeriods(const QString&) override { }
        void openProgramCopy(int, const QString&) override { }
        void clearList(int) override { }
    } noRestore;
    QTemporaryDir historyFolder;
    HistoryDatabase historyDatabase { historyFolder.path() };
    HistoryBrowser historyBrowser { historyDatabase };
    std::unique_ptr<TfrmHistory> history;
    std::unique_ptr<Ttpform> window;
};

} // namespace

TEST_F(MainWindowTest, FirstStartInAnEmptyProgramFolder)
{
    createAndShow();

    EXPECT_EQ(objects.state.CommPortNumber, 1);
    EXPECT_EQ(boxes, QStringList { QString::fromLatin1(BoxText) });
    EXPECT_EQ(objects.state.SystemCheck, 0);
    EXPECT_EQ(objects.state.RegisteredCrossCount, 0);
    EXPECT_FALSE(pairing->isVisible()); // the box, not the pairing dialog, answers state 3
    EXPECT_TRUE(errors.isEmpty());

    const IniFile ini = settings();
    EXPECT_EQ(ini.readString(QStringLiteral("system"), QStringLiteral("font"), QString()), QStringLiteral("1"));
    EXPECT_EQ(ini.readString(QStringLiteral("system"), QStringLiteral("Aministrator"), QString()), QStringLiteral("1"));
    EXPECT_FALSE(QFileInfo::exists(fonts.filePath(QStringLiteral("aa.ttf")))); // nothing to install

    EXPECT_EQ(objects.data.ActiveProgram, -1);
    EXPECT_EQ(objects.data.TargetModelClass, -1);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Quorvantel")); // no language file yet
    EXPECT_EQ(ctl<QComboBox>("ComboBox1")->count(), 18);
    EXPECT_EQ(ctl<QComboBox>("ComboBox1")->itemText(17), QStringLiteral("Arrivée18"));
    EXPECT_EQ(ctl<RadioGroup>("rg1")->items(), (QStringList { QStringLiteral("YES"), QStringLiteral("NO") }));

    EXPECT_EQ(window->Area_A->Image11->image().size(), QSize(192, 192)); // the cleared cross

    const QImage dot(folder.file(QStringLiteral("1.bmp")));
    ASSERT_EQ(dot.size(), QSize(1, 1));
    EXPECT_EQ(dot.pixelColor(0, 0), QColor(Qt::black));

    // The first showing runs once.
    window->hide();
    window->show();
    EXPECT_EQ(firstShows, 1);
    EXPECT_EQ(boxes.size(), 1);
}

TEST_F(MainWindowTest, FreshInstallationShowsTheShippedLanguageAndOpensThePairingDialog)
{
    folder.copyShipped(QStringLiteral("tiaoping.ini"));
    folder.copyShipped(QStringLiteral("language"));
    objects.texts.clear();
    createAndShow();

    // The title is read before the translation, which appends the window's own caption.
    EXPECT_EQ(objects.state.ApplicationTitle, QStringLiteral("Quorvantel"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Quorvantel - Cross programs"));
    EXPECT_EQ(ctl<QLabel>("Label1")->text(), QStringLiteral("Scrolling")); // set, then translated
    EXPECT_EQ(ctl<QComboBox>("ComboBox1")->count(), 18);
    // The effect names of the settings follow the language too, in the editor model.
    EXPECT_EQ(ctl<QComboBox>("ComboBox1")->itemText(0), QStringLiteral("Static"));
    EXPECT_EQ(ctl<QComboBox>("ComboBox1")->itemText(17), QStringLiteral("Sweep 2"));
    EXPECT_EQ(window->editor->view().effectNames.value(17), QStringLiteral("Sweep 2"));
    EXPECT_EQ(ctl<QLabel>("lbl4")->text(), QStringLiteral("Quorvantel"));
    EXPECT_FALSE(objects.texts.text(QStringLiteral("SendingOk")).isEmpty());
    // Pairing state 0: no registry check and no box, the pairing dialog instead.
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_TRUE(pairing->isVisible());
}

TEST_F(MainWindowTest, PairingStateZeroOpensThePairingDialogOnTop)
{
    folder.write(QStringLiteral("tiaoping.ini"), "[system]\r\ncheck=0\r\nfont=1\r\n");
    createAndShow();
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_TRUE(pairing->isVisible());
    EXPECT_TRUE(pairing->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(pairing->isModal());
}

TEST_F(MainWindowTest, RegistryWithPlaceholderAndARealCross)
{
    folder.write(QStringLiteral("tiaoping.ini"), "[system]\r\ncheck=1\r\n");
    folder.write(QStringLiteral("Regedit/88888-8888.ini"), "");
    createAndShow();
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(objects.state.PlaceholderOnly, 1);
    EXPECT_EQ(objects.state.RegisteredCrossCount, 1);
    EXPECT_EQ(objects.state.SystemCheck, 1);
    EXPECT_TRUE(QFileInfo::exists(folder.file(QStringLiteral("Regedit/88888-8888.ini"))));

    window.reset();
    folder.write(QStringLiteral("Regedit/ZN123-4567.ini"), "");
    createAndShow();
    EXPECT_EQ(objects.state.PlaceholderOnly, 0);
    EXPECT_EQ(objects.state.RegisteredCrossCount, 1);
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("Regedit/88888-8888.ini"))));
    EXPECT_FALSE(pairing->isVisible());
}

TEST_F(MainWindowTest, RefusedSettingsWriteShowsTheErrorAndKeepsWhatWasRead)
{
    folder.write(QStringLiteral("tiaoping.ini"), "[system]\r\ncommport=0x5\r\ncheck=1\r\nstyle=1\r\nfont=1\r\n");
    const QString name = folder.file(QStringLiteral("tiaoping.ini"));
    QFile::setPermissions(name, QFileDevice::ReadOwner);

    window = std::make_unique<Ttpform>(parts());
    EXPECT_EQ(errors, QStringList { QStringLiteral("Unable to write to ") + name });
    EXPECT_EQ(objects.state.CommPortNumber, 5);
    EXPECT_EQ(objects.state.SystemCheck, 1);
    EXPECT_EQ(objects.state.SystemStyle, 1);
    QFile::setPermissions(name, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(MainWindowTest, ProgramFontIsCopiedOnceAndRegistered)
{
    const QString sample = QStringLiteral("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf");
    if (!QFileInfo::exists(sample))
        GTEST_SKIP() << "no sample font on this machine";
    ASSERT_TRUE(QFile::copy(sample, folder.file(QStringLiteral("aa.ttf"))));

    window = std::make_unique<Ttpform>(parts());
    const QString installed = fonts.filePath(QStringLiteral("aa.ttf"));
    EXPECT_EQ(QFileInfo(installed).size(), QFileInfo(sample).size());
    EXPECT_TRUE(QFontDatabase::families().contains(QStringLiteral("Liberation Sans")));

    // A font already in the folder is never overwritten, even when "font" is 0 again.
    QFile::remove(installed);
    QFile mark(installed);
    ASSERT_TRUE(mark.open(QIODevice::WriteOnly));
    mark.write("mine");
    mark.close();
    IniFile ini = settings();
    ini.writeInteger(QStringLiteral("system"), QStringLiteral("font"), 0);
    window = std::make_unique<Ttpform>(parts());
    EXPECT_EQ(QFileInfo(installed).size(), 4);
}

TEST_F(MainWindowTest, LanguageSetsTheYesNoCaptionsAndTheCommitButtonFont)
{
    folder.write(QStringLiteral("language/ITALIANO.ini"), "[Message]\r\nYES_NO=SI /NO\r\n");
    folder.write(QStringLiteral("tiaoping.ini"), "[system]\r\ncheck=1\r\n[Language]\r\nLanguage=ITALIANO\r\n");
    folder.write(QStringLiteral("Regedit/ZN123-4567.ini"), "");
    createAndShow();
    EXPECT_EQ(window->language(), QStringLiteral("ITALIANO"));
    const QStringList yesNo { QStringLiteral("SI "), QStringLiteral("NO") };
    EXPECT_EQ(ctl<RadioGroup>("rg1")->items(), yesNo);
    EXPECT_EQ(ctl<RadioGroup>("rg2")->items(), yesNo);
    EXPECT_EQ(ctl<RadioGroup>("cxrdgrp1")->items(), yesNo);
    EXPECT_EQ(ctl<QPushButton>("OK")->font().pointSize(), 7);
}

TEST_F(MainWindowTest, OnDutyListCaptionStandsBetweenTheLists)
{
    folder.write(QStringLiteral("language/ENGLISH.ini"), "[Translations]\r\ntpform.pnl14.Caption=On-duty program\r\n");
    folder.write(QStringLiteral("tiaoping.ini"), "[system]\r\ncheck=1\r\n[Language]\r\nLanguage=ENGLISH\r\n");
    folder.write(QStringLiteral("Regedit/ZN123-4567.ini"), "");
    createAndShow();
    ProgramListsArea* lists = window->Area_C;
    QLabel* pnl14 = lists->pnl14;
    ASSERT_NE(pnl14, nullptr);
    EXPECT_EQ(pnl14->parentWidget(), lists);
    EXPECT_EQ(pnl14->text(), QStringLiteral("On-duty program"));
    EXPECT_EQ(pnl14->font().pointSize(), 6);
    EXPECT_TRUE(pnl14->isVisible());
    // Between the normal list's run and send buttons and the on-duty list, overlapping neither.
    EXPECT_GE(pnl14->geometry().top(), lists->Bringh->geometry().bottom());
    EXPECT_LE(pnl14->geometry().bottom(), lists->ListView3->geometry().top());
    EXPECT_GE(pnl14->height(), QFontMetrics(pnl14->font()).height());

    // No two controls of the list area cover each other.
    QList<QWidget*> shown;
    for (QWidget* w : lists->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (!w->isHidden())
            shown << w;
    for (int i = 0; i < shown.size(); ++i)
        for (int j = i + 1; j < shown.size(); ++j)
            EXPECT_FALSE(shown[i]->geometry().intersects(shown[j]->geometry()))
                << shown[i]->objectName().toStdString() << " / " << shown[j]->objectName().toStdString();
}

TEST_F(MainWindowTest, CopyDataCommandsAndTheStartCommandReachTheHistoryWindow)
{
    startCommand = QStringLiteral("HistoryShow");
    createAndShow();
    window->MyMessage(QStringLiteral("CurrenShowA"));
    EXPECT_FALSE(history->isVisible());
    window->MyMessage(QStringLiteral("--HistoryShow--"));
    EXPECT_TRUE(history->isVisible());

    history->hide();
    EXPECT_TRUE(window->tmrStartCmd->isActive());
    EXPECT_EQ(window->tmrStartCmd->interval(), 4500);
    window->tmrStartCmd->setInterval(0);
    QEventLoop loop;
    QTimer::singleShot(200, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_TRUE(history->isVisible());
    EXPECT_FALSE(window->tmrStartCmd->isActive());
}

TEST_F(MainWindowTest, LogoShowsWithTheTitlePageOnly)
{
    createAndShow();
    auto* pgc1 = ctl<QTabWidget>("pgc1");
    EXPECT_EQ(pgc1->currentIndex(), 0);
    pgc1->setCurrentWidget(ctl<QWidget>("ts3"));
    EXPECT_FALSE(ctl<QLabel>("pnlLogo")->isHidden());
    pgc1->setCurrentWidget(ctl<QWidget>("ts2"));
    EXPECT_TRUE(ctl<QLabel>("pnlLogo")->isHidden());
}

TEST_F(MainWindowTest, ClosingRemovesTheProgramFolderBitmaps)
{
    createAndShow();
    folder.write(QStringLiteral("Texte.1.bmp"), "x");
    ASSERT_TRUE(QFileInfo::exists(folder.file(QStringLiteral("1.bmp"))));
    window->close();
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("1.bmp"))));
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("Texte.1.bmp"))));
    EXPECT_TRUE(QFileInfo::exists(folder.file(QStringLiteral("tiaoping.ini"))));
}

TEST_F(MainWindowTest, FaqOpensTheDocumentOfTheCurrentLanguageOnly)
{
    QStringList opened;
    services.openDocument = [&opened](const QString& file) { opened << file; };
    createAndShow();
    // A fresh installation has no [Language]: nothing opens.
    QFile::remove(folder.file(QStringLiteral("tiaoping.ini")));
    objects.settings.reloadLanguage();
    window->menu_FAQ->trigger();
    EXPECT_TRUE(opened.isEmpty());

    const struct {
        const char* language;
        const char* document;
    } cases[] = { { "FRANCAIS", "FAQ/FAQ_fr.pdf" }, { "ENGLISH", "FAQ/FAQ_en.pdf" },
        { "NEDERLANDS", "FAQ/FAQ_hol.pdf" }, { "ITALIANO", "FAQ/FAQ_it.pdf" }, { "english", nullptr } };
    for (const auto& c : cases) {
        opened.clear();
        objects.settings.setLanguage(QLatin1String(c.language));
        // The driver window's links run the same command by name.
        QMetaObject::invokeMethod(window.get(), "menu_FAQClick");
        if (c.document)
            EXPECT_EQ(opened, QStringList { folder.file(QLatin1String(c.document)) }) << c.language;
        else
            EXPECT_TRUE(opened.isEmpty()) << c.language;
    }
}

TEST_F(MainWindowTest, ScheduleMenuEntriesOpenTheirDialogsAndTheFirstShowingLoadsTheHours)
{
    folder.write("tiaoping.ini", "[system]\r\ncheck=1\r\n[time]\r\nstarth2.1=07\r\n");
    SendDatabase& send = objects.sendDatabase;
    Schedule& schedule = objects.schedule;
    window = std::make_unique<Ttpform>(parts());
    auto& hours = *new TtimeForm(schedule.hours, objects.texts, window.get()); // owned by the window
    auto& brightness = *new TfrmNewBright(schedule.brightnessDialog, window.get());
    window->setSchedule(
        &schedule, [&hours] { return &hours; }, [&brightness] { return &brightness; });
    window->show();
    // Loaded while hidden: TimeSect holds the weekly text of the settings file.
    EXPECT_EQ(schedule.state.TimeSect.mid(8, 2), QStringLiteral("07"));
    EXPECT_FALSE(hours.isVisible());

    window->HourMenu->trigger();
    EXPECT_TRUE(hours.isVisible());
    EXPECT_EQ(send.SendKind, OpeningHoursOnly);
    hours.close();
    EXPECT_EQ(send.SendKind, FullSend);
    EXPECT_EQ(send.SendCancelled, 1);

    window->BrightMenu->trigger();
    EXPECT_TRUE(brightness.isVisible());
    EXPECT_EQ(send.SendKind, BrightnessOnly);
    brightness.close();
    window.reset();
}

TEST_F(MainWindowTest, PreviewRunButtonHidesTheEditorAndMenusAndShowsThemAgain)
{
    folder.copyShipped(QStringLiteral("tiaoping.ini"));
    folder.copyShipped(QStringLiteral("language"));
    createAndShow();
    ProgramLists& lists = objects.lists;
    objects.data.ActiveProgram = 0;
    for (int i = 0; i < 2; ++i) {
        lists.addKind(ItemKind::Time);
        lists.commitPending();
    }
    auto* run = ctl<QPushButton>("button16");
    ASSERT_TRUE(run->isEnabled());
    const QStringList hidden
        = { "Area_B", "btn11", "btn12", "btn13", "btn14", "listview2", "ListView3", "cxButton6", "button6" };

    QTest::mouseClick(run, Qt::LeftButton);
    for (const QString& name : hidden)
        EXPECT_TRUE(ctl<QWidget>(qPrintable(name))->isHidden()) << name.toStdString();
    EXPECT_FALSE(window->N1->menuAction()->isVisible());
    EXPECT_FALSE(window->Language1->isVisible());
    EXPECT_TRUE(run->isVisible());
    EXPECT_EQ(run->text(), QStringLiteral("STOP PREVIEW"));
    EXPECT_EQ(objects.data.CurrentItem, 0); // row 1, then row 0

    QTest::mouseClick(run, Qt::LeftButton);
    for (const QString& name : hidden)
        EXPECT_FALSE(ctl<QWidget>(qPrintable(name))->isHidden()) << name.toStdString();
    EXPECT_TRUE(window->N1->menuAction()->isVisible());
    EXPECT_TRUE(window->Language1->isVisible());
    EXPECT_EQ(run->text(), QStringLiteral("PREVIEW"));
}
