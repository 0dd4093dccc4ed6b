// Every entry of the main window's menu bar, triggered once headless over the program's own
// windows: each opens its window or does its action; the test closes the modal ones.
#include "app/ProcessObjects.h"
#include "app/widgets/ProgramWindows.h"
#include "core/IniFile.h"
#include "core/LanguageFiles.h"
#include "support/Controls.h"
#include "support/TempProgramFolder.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Closes every modal window that comes up while it lives, noting its form name or its text.
class ModalCloser
{
public:
    ModalCloser()
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                seen << box->text();
                box->reject();
            } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
                seen << dialog->objectName();
                dialog->reject();
            }
        });
        m_timer.start();
    }
    QStringList seen;

private:
    QTimer m_timer;
};

class MainMenu : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder.copyShipped("tiaoping.ini"); // ENGLISH, nothing paired yet
        folder.copyShipped("language");
        objects = std::make_unique<ProcessObjects>(folder.folder());
        Ttpform::Services services;
        services.informationBox = [this](QWidget*, const QString&, const QString& text) { boxes << text; };
        services.errorBox = [this](QWidget*, const QString&, const QString& text) { boxes << text; };
        services.fontFolder = fonts.path();
        services.openDocument = [this](const QString& file) { documents << file; };
        windows = std::make_unique<ProgramWindows>(*objects, services);
        windows->createAll();
        main()->show();
        hideAllDialogs(); // the first showing opens the pairing dialog
    }

    Ttpform* main() const { return windows->mainWindow(); }
    QWidget* form(const char* name) const { return windows->forms().find(QLatin1String(name)); }
    void hideAllDialogs()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != main())
                w->hide();
    }
    // Triggers the entry and tells which window it showed (without a modal wait).
    QStringList shownBy(QAction* entry)
    {
        hideAllDialogs();
        entry->trigger();
        QStringList shown;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != main() && w->isVisible())
                shown << w->objectName();
        return shown;
    }

    TempProgramFolder folder;
    QTemporaryDir fonts;
    std::unique_ptr<ProcessObjects> objects;
    std::unique_ptr<ProgramWindows> windows;
    QStringList boxes, documents;
};

} // namespace

TEST_F(MainMenu, EveryEntryOpensItsWindowOrDoesItsAction)
{
    Ttpform* w = main();
    const struct {
        QAction* entry;
        const char* window;
    } dialogs[] = { { ::control<QAction>(w, "RegAdd1"), "RER" }, { ::control<QAction>(w, "RegDel"), "frmdel" },
        { ::control<QAction>(w, "ReglerHeure1"), "setform" }, { ::control<QAction>(w, "History1"), "frmHistory" },
        { ::control<QAction>(w, "Tovrane1"), "Tovrane" }, { ::control<QAction>(w, "Language1"), "languageForm" } };
    for (const auto& row : dialogs) {
        SCOPED_TRACE(row.window);
        EXPECT_EQ(shownBy(row.entry), QStringList { QLatin1String(row.window) });
    }

    // Two entries carry a picture: the Port dialog and Exit.
    for (QAction* entry :
        { ::control<QAction>(w, "RegAdd1"), ::control<QAction>(w, "RegDel"), ::control<QAction>(w, "BrightMenu"),
            ::control<QAction>(w, "HourMenu"), ::control<QAction>(w, "TimeMenu"), ::control<QAction>(w, "ReglerHeure1"),
            ::control<QAction>(w, "History1"), ::control<QAction>(w, "menu_FAQ"), ::control<QAction>(w, "UPGRADE1"),
            ::control<QAction>(w, "Tovrane1"), ::control<QAction>(w, "N9"), ::control<QAction>(w, "Language1") })
        EXPECT_EQ(entry->icon().isNull(),
            entry != ::control<QAction>(w, "ReglerHeure1") && entry != ::control<QAction>(w, "N9"))
            << entry->objectName().toStdString();
    EXPECT_NE(::control<QAction>(w, "ReglerHeure1")->icon().pixmap(16).toImage(),
        ::control<QAction>(w, "N9")->icon().pixmap(16).toImage());

    // The two send entries with a dialog choose what the next send transmits.
    EXPECT_EQ(shownBy(::control<QAction>(w, "BrightMenu")), QStringList { QStringLiteral("frmNewBright") });
    EXPECT_EQ(objects->nextSend.kind(), SendKind::Brightness);
    hideAllDialogs();
    EXPECT_EQ(shownBy(::control<QAction>(w, "HourMenu")), QStringList { QStringLiteral("timeForm") });
    EXPECT_EQ(objects->nextSend.kind(), SendKind::OpeningHours);
    hideAllDialogs();

    {
        ModalCloser closer;
        // No cross paired: the clock send refuses with the message of the language.
        ::control<QAction>(w, "TimeMenu")->trigger();
        EXPECT_TRUE(closer.seen.contains(objects->texts.text(QStringLiteral("Registerfirst"))))
            << closer.seen.join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(objects->texts.text(QStringLiteral("Registerfirst")).isEmpty());
        // The upgrade window is modal.
        ::control<QAction>(w, "UPGRADE1")->trigger();
        EXPECT_TRUE(closer.seen.contains(QStringLiteral("frmUpgrade")));
    }

    ::control<QAction>(w, "menu_FAQ")->trigger();
    EXPECT_EQ(documents, QStringList { folder.file(QStringLiteral("FAQ/FAQ_en.pdf")) });

    // The language dialog offers the shipped languages, French first.
    auto* languages = form("languageForm")->findChild<QComboBox*>(QStringLiteral("languagecombobox"));
    ASSERT_NE(languages, nullptr);
    EXPECT_EQ(languages->count(), 4);

    // Exit closes the main window, which ends the program.
    hideAllDialogs();
    ASSERT_TRUE(w->isVisible());
    ::control<QAction>(w, "N9")->trigger();
    EXPECT_FALSE(w->isVisible());
}

TEST_F(MainMenu, ClockEntryWithOnlyThePlaceholderSendsNoDialogAndNoQuestion)
{
    ASSERT_TRUE(objects->registry.registerCross(QStringLiteral("88888-8888"), 1));
    objects->state.SystemCheck = 1;
    objects->state.PlaceholderOnly = 1;
    ModalCloser closer;
    ::control<QAction>(main(), "TimeMenu")->trigger();
    EXPECT_TRUE(closer.seen.isEmpty()) << closer.seen.join(QLatin1Char('|')).toStdString();
    // The clock send of the placeholder is recorded in the history and stops there.
    const auto rows = objects->history.listAll();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].ID, 0);
}

TEST_F(MainMenu, SeldomUsedWindowsAreMadeOnFirstUseInTheLanguageInForce)
{
    // Not made by the start: the start does not pay for them.
    for (const char* name : { "setform", "frmImageViewer", "frmUpgrade", "frmDataMonitorWnd", "frmdel", "languageForm",
             "frmMessage", "frmHistory", "Tovrane", "frmPortErr", "timeForm", "newTime", "frmNonStopMsg",
             "frmNewBright", "frmAskOpen", "formerror", "frmAnimationFlash", "FRegeditShow" }) {
        SCOPED_TRACE(name);
        EXPECT_EQ(windows->forms().existing(QLatin1String(name)), nullptr);
    }
    // Nothing paired: the first showing made the pairing dialog; its help waits for a failure.
    EXPECT_NE(windows->forms().existing(QStringLiteral("RER")), nullptr);
    EXPECT_EQ(windows->forms().existing(QStringLiteral("RegisterFail")), nullptr);

    // A language chosen before a window is made is the window's language when it comes.
    objects->language.change(QStringLiteral("NEDERLANDS"));
    EXPECT_EQ(shownBy(::control<QAction>(main(), "Language1")), QStringList { QStringLiteral("languageForm") });
    const IniFile dutch(folder.file(QStringLiteral("language/NEDERLANDS.ini")));
    EXPECT_EQ(form("languageForm")->windowTitle(),
        dutch.readString(translationsSection(), TranslationKeys::formCaption(QStringLiteral("languageForm")), {}));
    EXPECT_EQ(form("languageForm")->windowTitle(), QStringLiteral("Taal"));

    // Made once: the second use finds the same window, wired as at the first.
    QWidget* portDialog = form("setform");
    EXPECT_EQ(shownBy(::control<QAction>(main(), "ReglerHeure1")), QStringList { QStringLiteral("setform") });
    EXPECT_EQ(form("setform"), portDialog);
    EXPECT_NE(windows->forms().existing(QStringLiteral("frmImageViewer")), nullptr); // the Port dialog's viewer

    // The driver help comes with the first port that cannot be opened, and again with the next.
    hideAllDialogs();
    emit objects->port.portOpenFailed(CommPort::Failure::OpenFailed);
    QWidget* driverHelp = windows->forms().existing(QStringLiteral("frmPortErr"));
    ASSERT_NE(driverHelp, nullptr);
    EXPECT_TRUE(driverHelp->isVisible());
    EXPECT_EQ(driverHelp->windowTitle(), QStringLiteral("Zender"));
    driverHelp->hide();
    emit objects->port.portOpenFailed(CommPort::Failure::OpenFailed);
    EXPECT_TRUE(driverHelp->isVisible());

    // The translation template still lists every window, made for it if need be.
    windows->translation().DumpAllFormTexts();
    EXPECT_NE(windows->forms().existing(QStringLiteral("frmdel")), nullptr);
    const IniFile example(folder.file(QStringLiteral("example.ini")));
    for (const char* name : { "frmdel", "frmMessage", "RER", "setform", "languageForm" }) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(example.valueExists(translationsSection(), TranslationKeys::formCaption(QLatin1String(name))));
    }
}
