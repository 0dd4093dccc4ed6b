#include "history/HistoryBrowser.h"
#include "history/widgets/TfrmHistory.h"

#include "support/TempProgramFolder.h"

#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

struct RecordingTarget : RestoreTarget {
    QStringList calls;
    void storeBrightness(bool special, int level, int mode) override
    {
        calls << QStringLiteral("bright %1 %2 %3").arg(special).arg(level).arg(mode);
    }
    void decodeWeeklySchedule(const QString&) override { calls << QStringLiteral("weekly"); }
    void decodeSpecialPeriods(const QString&) override { calls << QStringLiteral("special"); }
    void openProgramCopy(int list, const QString&) override { calls << QStringLiteral("open %1").arg(list); }
    void clearList(int list) override { calls << QStringLiteral("clear %1").arg(list); }
};

struct HistoryWindow : ::testing::Test {
    TempProgramFolder folder;
    HistoryDatabase db { folder.path() };
    HistoryBrowser browser { db };
    RecordingTarget target;
    bool forced = false;
    QList<int> sent;
    TfrmHistory window { browser, target,
        TfrmHistory::Hooks { [](const QString& name) {
                                return name == QLatin1String("HISTORYTIME") ? QStringLiteral("Date et heure")
                                                                            : QStringLiteral("Nom");
                            },
            [this] { forced = true; }, [this](int style) { sent << style; }, nullptr } };

    qint64 record(int kind, const QString& name)
    {
        const qint64 id = db.InsertList(kind, QStringLiteral("2026-12-17 10:00:00"), name);
        db.InsertBright(id, QStringLiteral("2"), QStringLiteral("1"));
        db.InsertBright2(id, QStringLiteral("3"), QStringLiteral("1"));
        db.InsertSn(id, QStringLiteral("EY001-0001"), true, false);
        return id;
    }
};

} // namespace

TEST_F(HistoryWindow, ShowsTheRecordsNewestFirstWithTranslatedTitles)
{
    record(0, QStringLiteral("clock"));
    record(4, QStringLiteral("normal"));
    window.show();
    ASSERT_EQ(window.dbgrd1->model()->rowCount(), 2);
    EXPECT_EQ(window.dbgrd1->model()->index(0, 1).data().toString(), QStringLiteral("normal"));
    EXPECT_EQ(window.dbgrd1->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Date et heure"));
    EXPECT_FALSE(window.SysopenHistory.openFlog);
}

TEST_F(HistoryWindow, RestoreAndSendForcesTheChooserAndPressesTheSendOfItsKind)
{
    record(4, QStringLiteral("normal"));
    record(1, QStringLiteral("brightness"));
    window.show();
    window.dbgrd1->selectRow(0); // the brightness record
    window.btn1->click();
    EXPECT_TRUE(forced);
    EXPECT_EQ(target.calls, QStringList { QStringLiteral("bright 0 2 1") });
    EXPECT_EQ(sent, QList<int> { 1 });
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.SysopenHistory.serialNumbers(), QStringList { QStringLiteral("EY001-0001") });
}

TEST_F(HistoryWindow, ARecordWithoutBrightnessSendsNothingAndTheWindowStays)
{
    db.InsertList(1, QStringLiteral("t"), QStringLiteral("broken"));
    window.show();
    window.btn1->click();
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_TRUE(window.isVisible());
}

TEST_F(HistoryWindow, HiddenButtonsRestoreTheNewestProgramsWithoutSending)
{
    record(4, QStringLiteral("old normal"));
    record(4, QStringLiteral("new normal"));
    window.show();
    window.Button2->click(); // "CurrenShow0": the newest normal record, special list cleared
    EXPECT_EQ(target.calls,
        (QStringList { QStringLiteral("clear 1"), QStringLiteral("bright 0 2 1"), QStringLiteral("weekly"),
            QStringLiteral("open 0") }));
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_FALSE(forced);

    target.calls.clear();
    window.show();
    window.Button1->click(); // "ProgramShow" with only normal records: that one alone
    EXPECT_EQ(target.calls,
        (QStringList { QStringLiteral("bright 0 2 1"), QStringLiteral("weekly"), QStringLiteral("open 0") }));
}

TEST_F(HistoryWindow, DeleteAllEmptiesTheList)
{
    record(4, QStringLiteral("normal"));
    window.show();
    window.btnBitBtn3->click();
    EXPECT_EQ(window.dbgrd1->model()->rowCount(), 0);
    EXPECT_TRUE(db.listAll().isEmpty());
    window.btn1->click(); // nothing left to restore
    EXPECT_TRUE(sent.isEmpty());
}
