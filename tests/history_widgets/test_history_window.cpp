/*
 * Drives the history window with simulated clicks and keys over a database in a temporary folder,
 * with recorders standing where a restore or a send would act. Records go straight into the
 * database, the browser reads them as rows, and the window hands the chosen one to the restore,
 * which calls the target and the send commands. The recorders turn those calls into text, so a
 * test compares their content and order in one list. A window already open is told of a new record
 * through the browser.
 */
#include "core/SendCommands.h"
#include "history/HistoryBrowser.h"
#include "history/HistoryRestore.h"
#include "history/widgets/TfrmHistory.h"

#include "support/TempProgramFolder.h"

#include <QApplication>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The serials and the forced flag are kept apart from the call texts, so comparing calls says
// nothing about them and the tests check them on their own.
struct RecordingTarget : RestoreTarget {
    QStringList calls;
    void storeBrightness(bool special, int level, int mode) override
    {
        // arg prints a bool as 0 or 1, so a normal list with level 2 and mode 1 reads "bright 0 2
        // 1".
        calls << QStringLiteral("bright %1 %2 %3").arg(special).arg(level).arg(mode);
    }
    void decodeWeeklySchedule(const QString&) override { calls << QStringLiteral("weekly"); }
    void decodeSpecialPeriods(const QString&) override { calls << QStringLiteral("special"); }
    void openProgramCopy(ProgramList list, const QString&) override
    {
        calls << QStringLiteral("open %1").arg(static_cast<int>(list));
    }
    void clearList(ProgramList list) override { calls << QStringLiteral("clear %1").arg(static_cast<int>(list)); }
    void restoredCrosses(const QStringList& serials) override { crosses = serials; }
    void forceTargetChooser() override { forced = true; }
    QStringList crosses;
    bool forced = false;
};

struct RecordingCommands : SendCommands {
    QStringList sent;
    void sendList(ProgramList list) override { sent << QStringLiteral("list %1").arg(static_cast<int>(list)); }
    void sendClock() override { sent << QStringLiteral("clock"); }
    void chooseBrightnessToSend() override { sent << QStringLiteral("brightness"); }
    void chooseOpeningHoursToSend() override { sent << QStringLiteral("hours"); }
    void sendBrightness() override { }
    void sendOpeningHours() override { }
};

// Members are built in this order and destroyed in reverse: the browser needs the database, the
// restore needs the browser and both recorders, and the window, which uses browser and restore,
// comes last so that it goes first.
struct HistoryWindow : ::testing::Test {
    TempProgramFolder folder;
    HistoryDatabase db { folder.path() };
    HistoryBrowser browser { db };
    RecordingTarget target;
    RecordingCommands commands;
    HistoryRestore restore { browser, target, commands };
    TfrmHistory window { browser, restore,
        TfrmHistory::Hooks { [](const QString& name) {
                                // Every other name gives the same word, which is enough to see
                                // that a header text comes through this hook.
                                return name == QLatin1String("HISTORYTIME") ? QStringLiteral("Date et heure")
                                                                            : QStringLiteral("Nom");
                            },
            nullptr } };

    // Each record gets the same time, so the newest-first order the tests expect has to come from
    // the order of insertion. The id ties the rows below to their list and lets a test recognise
    // the record later.
    qint64 record(int kind, const QString& name)
    {
        const qint64 id = db.InsertList(kind, QStringLiteral("2026-12-17 10:00:00"), name);
        // Levels 2 and 3 differ, so a restored "bright 0 2 1" shows that this row was used and not
        // the next one.
        db.InsertBright(id, QStringLiteral("2"), QStringLiteral("1"));
        db.InsertBright2(id, QStringLiteral("3"), QStringLiteral("1"));
        db.InsertSn(id, QStringLiteral("EY001-0001"), true, false);
        return id;
    }
    // findChild gives null when no child has this object name, so the name must match the one the
    // window sets.
    QTableView* grid() const { return window.findChild<QTableView*>(QStringLiteral("dbgrd1")); }
    QPushButton* button(const char* name) const { return window.findChild<QPushButton*>(QLatin1String(name)); }
};

} // namespace

TEST_F(HistoryWindow, ShowsTheRecordsNewestFirstWithTranslatedTitles)
{
    EXPECT_EQ(window.windowTitle(), QStringLiteral("History")); // the built-in caption
    record(0, QStringLiteral("clock"));
    record(4, QStringLiteral("normal"));
    window.show();
    ASSERT_EQ(grid()->model()->rowCount(), 2);
    EXPECT_EQ(grid()->model()->index(0, 1).data().toString(), QStringLiteral("normal"));
    EXPECT_EQ(grid()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Date et heure"));
}

TEST_F(HistoryWindow, RestoreAndSendForcesTheChooserAndRepeatsTheSendOfItsKind)
{
    record(4, QStringLiteral("normal"));
    record(1, QStringLiteral("brightness"));
    window.show();
    grid()->selectRow(1); // the normal-list record
    QTest::mouseClick(button("btn1"), Qt::LeftButton);
    EXPECT_TRUE(target.forced);
    // Kind 4 comes back as list 0. No "clear" precedes it: unlike restoreNewest in the next test,
    // this path does not empty the special list first.
    EXPECT_EQ(target.calls, (QStringList { "bright 0 2 1", "weekly", "open 0" }));
    EXPECT_EQ(commands.sent, QStringList { QStringLiteral("list 0") });
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(target.crosses, QStringList { QStringLiteral("EY001-0001") });
}

TEST_F(HistoryWindow, TheCopyDataRestoresRestoreWithoutSendingAndClose)
{
    record(4, QStringLiteral("old normal"));
    record(4, QStringLiteral("new normal"));
    window.show();
    window.restoreNewest(ProgramList::Normal); // "CurrenShow0": the special list is cleared first
    EXPECT_EQ(target.calls, (QStringList { "clear 1", "bright 0 2 1", "weekly", "open 0" }));
    EXPECT_TRUE(commands.sent.isEmpty());
    EXPECT_FALSE(target.forced);
    EXPECT_FALSE(window.isVisible());

    // The recorder keeps adding, so it is emptied before the second restore; the window is shown
    // again because the first restore closed it.
    target.calls.clear();
    window.show();
    window.restoreNewestLists(); // "ProgramShow" with only normal records: that one alone
    EXPECT_EQ(target.calls, (QStringList { "bright 0 2 1", "weekly", "open 0" }));
}

TEST_F(HistoryWindow, DeleteAllEmptiesTheList)
{
    record(4, QStringLiteral("normal"));
    window.show();
    QTest::mouseClick(button("btnBitBtn3"), Qt::LeftButton);
    // Model and database are both checked, since a view emptied on its own would leave the records
    // stored.
    EXPECT_EQ(grid()->model()->rowCount(), 0);
    EXPECT_TRUE(db.listAll().isEmpty());
    QTest::mouseClick(button("btn1"), Qt::LeftButton); // nothing left to restore
    EXPECT_TRUE(commands.sent.isEmpty());
}

// The keyboard starts on the record list: Enter or Space right after opening empties nothing.
TEST_F(HistoryWindow, TheRecordListHasTheFirstFocusAndAStrayKeyDeletesNothing)
{
    record(4, QStringLiteral("normal"));
    window.show();
    window.activateWindow();
    // focusWidget() is null while no window of the application is active, so the focus is read
    // after activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(QApplication::focusWidget(), grid());
    // The focus is asked for afresh before each key, so if one key moved it, the next would go to
    // the newly focused widget.
    for (const Qt::Key key : { Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space })
        QTest::keyClick(QApplication::focusWidget(), key);
    EXPECT_EQ(db.listAll().size(), 1);
    EXPECT_TRUE(commands.sent.isEmpty());
}

// A send logged while the window is open shows in its list at once.
TEST_F(HistoryWindow, ARecordAddedWhileTheWindowIsOpenShowsAtOnce)
{
    record(4, QStringLiteral("normal"));
    window.show();
    ASSERT_EQ(grid()->model()->rowCount(), 1);
    record(0, QStringLiteral("clock"));
    // record() writes to the database without telling the browser; this call is what brings the
    // new row into the open window.
    browser.recordAdded();
    ASSERT_EQ(grid()->model()->rowCount(), 2);
    EXPECT_EQ(grid()->model()->index(0, 1).data().toString(), QStringLiteral("clock"));
}

TEST_F(HistoryWindow, ALongHistoryOpensWithAPageAndScrollingReadsTheRest)
{
    const qint64 oldest = record(4, QStringLiteral("the only normal list"));
    for (int i = 0; i < 60; ++i)
        record(0, QStringLiteral("clock %1").arg(i));
    // Pages of 5 against 61 records: the 60 clocks are newer, so the normal list sits at row 60,
    // far past the first page.
    HistoryBrowser paged(db, nullptr, 5);
    HistoryRestore pagedRestore(paged, target, commands);
    TfrmHistory pagedWindow(paged, pagedRestore, {});
    auto* pagedGrid = pagedWindow.findChild<QTableView*>(QStringLiteral("dbgrd1"));
    pagedWindow.show();
    QCoreApplication::processEvents();
    const int opened = paged.rowCount();
    // A range, since opening may read more than one page; the upper bound proves that some records
    // were left for later.
    EXPECT_GE(opened, 5);
    EXPECT_LT(opened, 61) << "not every record read to open the window";
    EXPECT_TRUE(pagedGrid->currentIndex().isValid()) << "the newest record selected";

    // From 5 rows to 61 in steps of 5 takes 12 passes. The limit of 100 ends the loop if the count
    // stops growing, and the assert below then fails.
    for (int i = 0; i < 100 && paged.rowCount() < 61; ++i) {
        pagedGrid->scrollToBottom();
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(paged.rowCount(), 61);
    EXPECT_EQ(paged.record(60)->Bianhao, oldest);

    // The copy-data restore finds the newest normal list wherever it is in the list.
    pagedWindow.restoreNewest(ProgramList::Normal);
    EXPECT_EQ(target.calls, (QStringList { "clear 1", "bright 0 2 1", "weekly", "open 0" }));
}
