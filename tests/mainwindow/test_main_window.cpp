// The main window headless: creation and first showing against a temporary program folder,
// copy-data commands, the start command and closing.
#include "app/ProcessObjects.h"
#include "app/widgets/ProgramWindows.h"
#include "core/IniFile.h"
#include "core/ItemKind.h"
#include "core/MessageTexts.h"
#include "core/ProcessState.h"
#include "core/ProgramData.h"
#include "core/editor/ItemEditor.h"
#include "history/HistoryBrowser.h"
#include "history/SendHistory.h"
#include "history/widgets/TfrmHistory.h"
#include "kit/FormRegistry.h"
#include "link/widgets/TRER.h"
#include "preview/CrossPreviewEngine.h"
#include "preview/PreviewRun.h"
#include "preview/widgets/CrossPreview.h"
#include "schedule/Schedule.h"
#include "schedule/widgets/TfrmNewBright.h"
#include "schedule/widgets/TtimeForm.h"
#include "support/Controls.h"
#include "support/TempProgramFolder.h"
#include "translation/widgets/Translator.h"
#include "ui/widgets/EditorControls.h"
#include "ui/widgets/HomeScreenArea.h"
#include "ui/widgets/ItemEditorArea.h"
#include "ui/widgets/ProgramListsArea.h"
#include "ui/widgets/Ttpform.h"

#include <QComboBox>
#include <QDateTime>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include <memory>

namespace {

// The whole text of the box is compared, so the space at the end belongs to it.
const char* const BoxText = "Registration information has been corrupted, please try again! ";

// Sets up the whole program over a temporary folder. A test first writes the settings and language
// files it needs and changes the hooks in services, then calls createAndShow and works through
// window, ctl and form, which have nothing to work on before that call.
class MainWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The two hooks collect the texts instead of opening boxes, which would wait for an answer
        // nobody gives.
        services.informationBox = [this](QWidget*, const QString&, const QString& text) { boxes << text; };
        services.errorBox = [this](QWidget*, const QString&, const QString& text) { errors << text; };
        // An empty temporary folder stands in for the font folder.
        services.fontFolder = fonts.path();
    }

    // The windows as the start-up code makes them; the main window is shown once.
    void createAndShow()
    {
        windows = std::make_unique<ProgramWindows>(objects, services);
        windows->createAll();
        window = windows->mainWindow();
        // Connected before show, or the signal of the first showing would be missed.
        QObject::connect(window, &Ttpform::firstShowDone, [this] { ++firstShows; });
        window->show();
    }
    void closeWindows()
    {
        window = nullptr;
        windows.reset();
    }

    // A control of the main window by its component name.
    template <typename T> T* ctl(const char* name) const
    {
        T* w = window->findChild<T*>(QLatin1String(name));
        // Names the absent control in the exception instead of letting the test crash on null.
        if (!w)
            throw std::runtime_error(std::string("no control ") + name);
        return w;
    }
    // A window by its form name, made when asked for.
    QWidget* form(const char* name) const { return windows->forms().find(QLatin1String(name)); }
    bool pairingShown() const
    {
        // Uses existing, which does not make the window. With find, asking the question would
        // create the dialog it asks about.
        const QWidget* pairing = windows->forms().existing(QStringLiteral("RER"));
        return pairing && pairing->isVisible();
    }

    IniFile settings() const { return IniFile(folder.file(QStringLiteral("tiaoping.ini"))); }

    TempProgramFolder folder;
    QTemporaryDir fonts;
    Ttpform::Services services;
    QStringList boxes, errors;
    int firstShows = 0;
    // Built with the fixture, before a test body writes its files, so it starts from an empty
    // program folder. It is declared before windows and so outlives the windows that use it.
    ProcessObjects objects { folder.folder() };
    std::unique_ptr<ProgramWindows> windows;
    // Belongs to windows and is null until createAndShow has run.
    Ttpform* window = nullptr;
};

} // namespace

TEST_F(MainWindowTest, FirstStartInAnEmptyProgramFolder)
{
    createAndShow();

    // Compares the whole list, so a second box would fail here as well as a wrong text.
    EXPECT_EQ(boxes, QStringList { QString::fromLatin1(BoxText) });
    EXPECT_EQ(objects.state.SystemCheck, 0);
    EXPECT_FALSE(pairingShown()); // the box, not the pairing dialog, answers state 3
    EXPECT_TRUE(errors.isEmpty());

    EXPECT_EQ(window->windowTitle(), QStringLiteral("Quorvantel")); // no language file yet
    // Without a language file the built-in effect names stand, numbered from one: index 17 is
    // Arrivée18.
    EXPECT_EQ(ctl<QComboBox>("ComboBox1")->count(), 18);
    EXPECT_EQ(ctl<QComboBox>("ComboBox1")->itemText(17), QStringLiteral("Arrivée18"));
    EXPECT_EQ(ctl<RadioGroup>("rg1")->items(), (QStringList { QStringLiteral("YES"), QStringLiteral("NO") }));

    EXPECT_EQ(::control<CrossPreview>(window, "Image11")->image().size(), QSize(192, 192)); // the cleared cross

    // The first showing runs once.
    window->hide();
    window->show();
    // Hiding and showing again must neither send the signal nor open the box a second time.
    EXPECT_EQ(firstShows, 1);
    EXPECT_EQ(boxes.size(), 1);
}

TEST_F(MainWindowTest, FreshInstallationShowsTheShippedLanguageAndOpensThePairingDialog)
{
    // The files have to be in place before the windows are made and shown, since the captions
    // checked below come from them.
    folder.copyShipped(QStringLiteral("tiaoping.ini"));
    folder.copyShipped(QStringLiteral("language"));
    // Empties the messages held so far, so the SendingOk check can pass only if starting the
    // windows loads them again.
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
    // The combo box and the editor model hold the names separately, so both are checked for the
    // same entry.
    EXPECT_EQ(window->itemEditor().view().effectNames.value(17), QStringLiteral("Sweep 2"));
    EXPECT_EQ(ctl<QLabel>("lbl4")->text(), QStringLiteral("Quorvantel"));
    EXPECT_FALSE(objects.texts.text(QStringLiteral("SendingOk")).isEmpty());
    // Pairing state 0: no registry check and no box, the pairing dialog instead.
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_TRUE(pairingShown());
}

TEST_F(MainWindowTest, PairingStateZeroOpensThePairingDialogOnTop)
{
    // The settings file exists here and gives state 0 itself, unlike the empty folder of the first
    // test, where the box comes up instead.
    folder.write(QStringLiteral("tiaoping.ini"), "[system]\r\ncheck=0\r\nfont=1\r\n");
    createAndShow();
    EXPECT_TRUE(boxes.isEmpty());
    ASSERT_TRUE(pairingShown());
    // On top but not modal: the dialog stays above the main window without blocking it.
    EXPECT_TRUE(form("RER")->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(form("RER")->isModal());
}

TEST_F(MainWindowTest, LanguageSetsTheYesNoCaptionsAndTheCommitButtonFont)
{
    // The value is split at the slash and the space before it is kept, so the first caption is "SI
    // " with the space.
    folder.write(QStringLiteral("language/ITALIANO.ini"), "[Message]\r\nYES_NO=SI /NO\r\n");
    folder.write(QStringLiteral("tiaoping.ini"), "[system]\r\ncheck=1\r\n[Language]\r\nLanguage=ITALIANO\r\n");
    folder.write(QStringLiteral("Regedit/ZN123-4567.ini"), "");
    createAndShow();
    EXPECT_EQ(window->language(), QStringLiteral("ITALIANO"));
    const QStringList yesNo { QStringLiteral("SI "), QStringLiteral("NO") };
    // The three groups take their captions from the same pair, so one left with the built-in YES
    // and NO would show here.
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
    ProgramListsArea* lists = ::control<ProgramListsArea>(window, "Area_C");
    QLabel* pnl14 = control<QLabel>(lists, "pnl14");
    ASSERT_NE(pnl14, nullptr);
    // Its parent must be the list area, because the positions compared below are relative to the
    // parent.
    EXPECT_EQ(pnl14->parentWidget(), lists);
    EXPECT_EQ(pnl14->text(), QStringLiteral("On-duty program"));
    EXPECT_EQ(pnl14->font().pointSize(), 6);
    EXPECT_TRUE(pnl14->isVisible());
    // Between the normal list's run and send buttons and the on-duty list, overlapping neither.
    EXPECT_GE(pnl14->geometry().top(), control<QLabel>(lists, "Bringh")->geometry().bottom());
    EXPECT_LE(pnl14->geometry().bottom(), control<QListWidget>(lists, "ListView3")->geometry().top());
    // At least one line of its font must fit, or the caption would be cut although nothing
    // overlaps it.
    EXPECT_GE(pnl14->height(), QFontMetrics(pnl14->font()).height());

    // No two controls of the list area cover each other.
    QList<QWidget*> shown;
    // Direct children only: a geometry is relative to the parent, so deeper controls could not be
    // compared with these.
    for (QWidget* w : lists->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (!w->isHidden())
            shown << w;
    // Starting j after i takes each pair once and never a control with itself: three controls give
    // 0/1, 0/2 and 1/2.
    for (int i = 0; i < shown.size(); ++i)
        for (int j = i + 1; j < shown.size(); ++j)
            EXPECT_FALSE(shown[i]->geometry().intersects(shown[j]->geometry()))
                << shown[i]->objectName().toStdString() << " / " << shown[j]->objectName().toStdString();
}

TEST_F(MainWindowTest, CopyDataCommandsAndTheStartCommandReachTheHistoryWindow)
{
    // The start command is given when the process objects are made, so this test builds its own
    // set instead of using the fixture's.
    ProcessObjects started(folder.folder(), QStringLiteral("HistoryShow"));
    ProgramWindows startedWindows(started, services);
    startedWindows.createAll();
    Ttpform* main = startedWindows.mainWindow();
    main->show();
    // Makes the window ahead of the messages, so its visibility can be checked before and after
    // them.
    QWidget* history = startedWindows.forms().find(QStringLiteral("frmHistory"));
    // A text that is no command for the history window must leave it hidden.
    main->MyMessage(QStringLiteral("CurrenShowA"));
    EXPECT_FALSE(history->isVisible());
    // The command is found inside a longer text; the dashes around it do not matter.
    main->MyMessage(QStringLiteral("--HistoryShow--"));
    EXPECT_TRUE(history->isVisible());

    // Hidden again, so that its next appearance can only come from the start timer.
    history->hide();
    auto* startTimer = main->findChild<QTimer*>(QStringLiteral("tmrStartCmd"));
    ASSERT_NE(startTimer, nullptr);
    EXPECT_TRUE(startTimer->isActive());
    EXPECT_EQ(startTimer->interval(), 4500);
    // Shortens the wait of 4500 ms: the running timer now fires as soon as the event loop turns.
    startTimer->setInterval(0);
    QEventLoop loop;
    // Ends the loop after 200 ms whether or not the start timer fired, so a failure shows as a
    // failed check and not as a hang.
    QTimer::singleShot(200, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_TRUE(history->isVisible());
    // The start command runs once; a timer still active would keep bringing the window back.
    EXPECT_FALSE(startTimer->isActive());
}

// A history that cannot be read is told in a box above the history window, not behind it over
// the main window.
TEST_F(MainWindowTest, TheHistoryWindowsErrorShowsAboveIt)
{
    // 4096 equal bytes are no database, so reading the history has to fail.
    folder.write(QStringLiteral("history.mdb"), QByteArray(4096, 'x'));
    QList<QWidget*> owners;
    // Replaces the fixture's hook before the windows are made and keeps the owner of the box
    // instead of its text.
    services.errorBox = [&owners](QWidget* owner, const QString&, const QString&) { owners << owner; };
    createAndShow();
    window->History1Click();
    QWidget* history = form("frmHistory");
    ASSERT_TRUE(history->isVisible());
    // Without an error the loop below would have nothing to check and the test would pass for no
    // reason.
    ASSERT_FALSE(owners.isEmpty());
    for (QWidget* owner : owners)
        EXPECT_EQ(owner, history);
}

TEST_F(MainWindowTest, LogoShowsWithTheTitlePageOnly)
{
    createAndShow();
    auto* pgc1 = ctl<QTabWidget>("pgc1");
    EXPECT_EQ(pgc1->currentIndex(), 0);
    // Goes to the page with the logo first and then to one without, so the logo is seen both shown
    // and taken away.
    pgc1->setCurrentWidget(ctl<QWidget>("ts3"));
    EXPECT_FALSE(ctl<QLabel>("pnlLogo")->isHidden());
    pgc1->setCurrentWidget(ctl<QWidget>("ts2"));
    EXPECT_TRUE(ctl<QLabel>("pnlLogo")->isHidden());
}

TEST_F(MainWindowTest, ClosingRemovesTheProgramFolderBitmaps)
{
    createAndShow();
    folder.write(QStringLiteral("Texte.1.bmp"), "x");
    // The test did not write 1.bmp; the running program made it. Its presence is asserted first,
    // or its absence after closing would mean nothing.
    ASSERT_TRUE(QFileInfo::exists(folder.file(QStringLiteral("1.bmp"))));
    window->close();
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("1.bmp"))));
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("Texte.1.bmp"))));
    // The clearing stops at the bitmaps: the settings file in the same folder stays.
    EXPECT_TRUE(QFileInfo::exists(folder.file(QStringLiteral("tiaoping.ini"))));
}

TEST_F(MainWindowTest, FaqOpensTheDocumentOfTheCurrentLanguageOnly)
{
    QStringList opened;
    services.openDocument = [&opened](const QString& file) { opened << file; };
    createAndShow();
    // A fresh installation has no [Language]: nothing opens.
    QFile::remove(folder.file(QStringLiteral("tiaoping.ini")));
    // The language is held in memory, so removing the file is not enough; it has to be read again
    // to become empty.
    objects.settings.reloadLanguage();
    window->menu_FAQClick();
    EXPECT_TRUE(opened.isEmpty());

    const struct {
        const char* language;
        const char* document;
    } cases[] = { { "FRANCAIS", "FAQ/FAQ_fr.pdf" }, { "ENGLISH", "FAQ/FAQ_en.pdf" },
        { "NEDERLANDS", "FAQ/FAQ_hol.pdf" }, { "ITALIANO", "FAQ/FAQ_it.pdf" }, { "english", nullptr } };
    for (const auto& c : cases) {
        opened.clear();
        objects.settings.setLanguage(QLatin1String(c.language));
        // The driver window's links run the same command: a click on the link it shows.
        auto* driver = windows->forms().get<QWidget>(QStringLiteral("frmPortErr"));
        // Shown after the language was set, because the link it makes visible depends on it.
        driver->show();
        // Goes through the four link labels and clicks the visible ones. The expected list has a
        // single file, so one visible link per language is part of the check.
        for (QLabel* link : driver->findChildren<QLabel*>(QRegularExpression(QStringLiteral("^lbl[1-4]$"))))
            if (link->isVisible())
                QTest::mouseClick(link, Qt::LeftButton);
        driver->hide();
        if (c.document)
            EXPECT_EQ(opened, QStringList { folder.file(QLatin1String(c.document)) }) << c.language;
        else
            EXPECT_TRUE(opened.isEmpty()) << c.language;
    }
}

TEST_F(MainWindowTest, ScheduleMenuEntriesOpenTheirDialogsAndTheFirstShowingLoadsTheHours)
{
    folder.write("tiaoping.ini", "[system]\r\ncheck=1\r\n[time]\r\nstarth2.1=07\r\n");
    NextSendKind& next = objects.nextSend;
    Schedule& schedule = objects.schedule;
    // The settings file above must be written first, as the first showing reads the hours from it.
    createAndShow();
    // Loaded while hidden: TimeSect holds the weekly text of the settings file.
    EXPECT_EQ(schedule.state.TimeSect.mid(8, 2), QStringLiteral("07"));
    // The hours were loaded without making the dialog, which appears when its menu entry is used.
    EXPECT_EQ(windows->forms().existing(QStringLiteral("timeForm")), nullptr);

    window->HourMenuClick();
    QWidget* hours = form("timeForm");
    EXPECT_TRUE(hours->isVisible());
    // Opening the dialog decides what the next send will carry; closing it puts that back to the
    // full send.
    EXPECT_EQ(next.kind(), SendKind::OpeningHours);
    hours->close();
    EXPECT_EQ(next.kind(), SendKind::Full);
    // Closing the window without confirming counts as a cancel.
    EXPECT_TRUE(schedule.hours.cancelled());

    window->BrightMenuClick();
    QWidget* brightness = form("frmNewBright");
    EXPECT_TRUE(brightness->isVisible());
    EXPECT_EQ(next.kind(), SendKind::Brightness);
    brightness->close();
}

TEST_F(MainWindowTest, PreviewRunButtonHidesTheEditorAndMenusAndShowsThemAgain)
{
    folder.copyShipped(QStringLiteral("tiaoping.ini"));
    folder.copyShipped(QStringLiteral("language"));
    createAndShow();
    ProgramLists& lists = objects.lists;
    objects.lists.setActiveList(ProgramList::Normal);
    // Two rows are needed: with a single one CurrentItem would be 0 whether or not the run had
    // moved it.
    for (int i = 0; i < 2; ++i) {
        lists.addKind(ItemKind::Time);
        lists.commitPending();
    }
    auto* run = ctl<QPushButton>("button16");
    ASSERT_TRUE(run->isEnabled());
    // The same names are checked after the start and after the stop, so a control that stays
    // hidden would be found. The run button is not among them, since it is the way back.
    const QStringList hidden
        = { "Area_B", "btn11", "btn12", "btn13", "btn14", "listview2", "ListView3", "cxButton6", "button6" };

    QTest::mouseClick(run, Qt::LeftButton);
    // isHidden asks for the control's own state, so a control that is out of sight just because of
    // its parent does not count as hidden.
    for (const QString& name : hidden)
        EXPECT_TRUE(ctl<QWidget>(qPrintable(name))->isHidden()) << name.toStdString();
    // A menu's entry in the menu bar is shown or hidden through its action, so the action is asked
    // and not the menu, which is a popup.
    EXPECT_FALSE(::control<QMenu>(window, "N1menu")->menuAction()->isVisible());
    EXPECT_FALSE(::control<QAction>(window, "Language1")->isVisible());
    EXPECT_TRUE(run->isVisible());
    EXPECT_EQ(run->text(), QStringLiteral("STOP PREVIEW"));
    EXPECT_EQ(objects.data.CurrentItem, 0); // row 1, then row 0

    // The same button stops the run, and its text tells which of the two a click will do.
    QTest::mouseClick(run, Qt::LeftButton);
    for (const QString& name : hidden)
        EXPECT_FALSE(ctl<QWidget>(qPrintable(name))->isHidden()) << name.toStdString();
    EXPECT_TRUE(::control<QMenu>(window, "N1menu")->menuAction()->isVisible());
    EXPECT_TRUE(::control<QAction>(window, "Language1")->isVisible());
    EXPECT_EQ(run->text(), QStringLiteral("PREVIEW"));
}

// A restore replaces the lists under a preview run: whether it comes from another program's
// copy-data message or from the history window's restore button, the run stops first, so the
// hidden controls and menus come back and the run button is not left without a way back.
TEST_F(MainWindowTest, ARestoreStopsThePreviewRunOfTheLists)
{
    folder.copyShipped(QStringLiteral("tiaoping.ini"));
    folder.copyShipped(QStringLiteral("language"));
    createAndShow();
    ProgramLists& lists = objects.lists;
    // Writes one history entry of the given kind with the current time, so the restores below have
    // something to bring back.
    auto record = [this](HistoryKind kind) {
        SendLogEntry e;
        e.kind = kind;
        e.name = QStringLiteral("send");
        e.bright = 2;
        e.brightAuto = 2;
        e.weeklySchedule = objects.schedule.state.TimeSect; // as the first showing loaded it
        e.targets = { QStringLiteral("EY001-0001") };
        e.now = QDateTime::currentDateTime();
        logSend(objects.history, e, [](const QString&) {});
    };
    // One entry for each list and one for the opening hours, so the commands and the button do not
    // meet an empty history.
    record(HistoryKind::SpecialList);
    record(HistoryKind::NormalList);
    record(HistoryKind::OpeningHours);
    auto* run = ctl<QPushButton>("button16");
    // Fetched ahead of the cases because the last one clicks a button inside this window.
    auto* history = windows->forms().get<TfrmHistory>(QStringLiteral("frmHistory"));

    const struct {
        const char* how;
        std::function<void()> restore;
    } cases[] = {
        { "CurrenShow1", [&] { window->MyMessage(QStringLiteral("CurrenShow1")); } },
        { "ProgramShow", [&] { window->MyMessage(QStringLiteral("ProgramShow")); } },
        { "restore button",
            [&] {
                window->showHistoryWindow(true);
                QTest::mouseClick(::control<QPushButton>(history, "btn1"), Qt::LeftButton);
                // Restoring can bring up the hours dialog. It is looked up without being made, and
                // closed if it is there so that it does not stay open.
                if (QWidget* hours = windows->forms().existing(QStringLiteral("timeForm")))
                    hours->close();
            } },
    };
    for (const auto& c : cases) {
        // A restore replaces the lists, so each case sets the active list and the enabling again
        // instead of relying on what the last one left.
        lists.setActiveList(ProgramList::Normal);
        lists.setEnableof(true);
        // Fills up to two rows from whatever is there: one row left by a restore gets one more,
        // two or more are kept.
        while (lists.rows(ProgramList::Normal).visible.size() < 2) {
            lists.addKind(ItemKind::Time);
            lists.commitPending();
        }
        QTest::mouseClick(run, Qt::LeftButton);
        // The run must really be going before the restore, or the checks after it would pass
        // without anything having been stopped.
        ASSERT_TRUE(window->listPreviewRun().running()) << c.how;

        c.restore();
        EXPECT_FALSE(window->listPreviewRun().running()) << c.how;
        // The preview's own mode has to be reset as well as the run object, since they are kept in
        // different places.
        EXPECT_EQ(objects.preview.PreviewRunMode, 0) << c.how;
        EXPECT_FALSE(ctl<QWidget>("Area_B")->isHidden()) << c.how;
        EXPECT_FALSE(ctl<QWidget>("listview2")->isHidden()) << c.how;
        EXPECT_TRUE(::control<QMenu>(window, "N1menu")->menuAction()->isVisible()) << c.how;
        EXPECT_TRUE(::control<QAction>(window, "Language1")->isVisible()) << c.how;
        // The text is back to the starting one, so the next case's click starts a run instead of
        // stopping one.
        EXPECT_EQ(run->text(), QStringLiteral("PREVIEW")) << c.how;
    }
}
