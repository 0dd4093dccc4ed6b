// Opening the history window over 100,000 records, until its list has been drawn: the time
// ("ms", goal at most 100) and the process's peak memory while it opens ("peak_mib", goal at
// most 45; "open_mib" is what the opening added to what the process held before).
#include "core/SendCommands.h"
#include "history/HistoryBrowser.h"
#include "history/HistoryRestore.h"
#include "history/widgets/TfrmHistory.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QHeaderView>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <malloc.h>
#include <vector>

namespace {

constexpr int Records = 100000;

// A history of 100,000 sends, each with its brightness and one cross, filled by the database
// itself so that the filling leaves nothing in this process's memory.
struct FilledHistory {
    QTemporaryDir dir;
    bool ok = false;
    FilledHistory()
    {
        {
            HistoryDatabase db(dir.path());
            db.listAll(); // creates the file and its tables
        }
        {
            QSqlDatabase sql = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fill"));
            sql.setDatabaseName(HistoryDatabase::fileNameIn(dir.path()));
            ok = sql.open();
            QSqlQuery q(sql);
            const QString fill[] = {
                QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                               "INSERT INTO List (ID, Datatime, Name) SELECT i % 6, "
                               "strftime('%Y-%m-%d %H:%M:%S', '2020-01-01', '+' || i || ' minutes'), "
                               "'Programme ' || i FROM n")
                    .arg(Records),
                QStringLiteral("INSERT INTO Bright (ID, Bright, Brightauto) SELECT Bianhao, '2', '1' FROM List"),
                QStringLiteral(
                    "INSERT INTO Sn (ID, Sn, SnSelect, Master) SELECT Bianhao, 'EY001-0001', -1, 0 FROM List"),
            };
            for (const QString& statement : fill)
                ok = ok && q.exec(statement);
            sql.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fill"));
        malloc_trim(0);
    }
};

// The window only opens here: nothing is restored or sent.
struct NoTarget : RestoreTarget {
    void storeBrightness(bool, int, int) override { }
    void decodeWeeklySchedule(const QString&) override { }
    void decodeSpecialPeriods(const QString&) override { }
    void openProgramCopy(ProgramList, const QString&) override { }
    void clearList(ProgramList) override { }
    void restoredCrosses(const QStringList&) override { }
    void forceTargetChooser() override { }
};

struct NoCommands : SendCommands {
    void sendList(ProgramList) override { }
    void sendClock() override { }
    void chooseBrightnessToSend() override { }
    void chooseOpeningHoursToSend() override { }
    void sendBrightness() override { }
    void sendOpeningHours() override { }
};

// Notes when the list has been drawn.
class PaintWatch : public QObject
{
public:
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

double statusMib(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

// The peak so far becomes what the process holds now (Linux 4.0 and later).
void resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

void BM_OpenHistoryWindowOf100000Records(benchmark::State& state)
{
    static FilledHistory history;
    if (!history.ok) {
        state.SkipWithError("the history could not be filled");
        return;
    }
    std::vector<double> times;
    double peak = 0;
    double added = 0;
    for (auto _ : state) {
        malloc_trim(0);
        resetPeak();
        const double before = statusMib("VmRSS:");
        QElapsedTimer clock;
        clock.start();
        {
            HistoryDatabase db(history.dir.path());
            HistoryBrowser browser(db);
            NoTarget target;
            NoCommands commands;
            HistoryRestore restore(browser, target, commands);
            TfrmHistory window(browser, restore, {});
            PaintWatch watch;
            window.findChild<QTableView*>(QStringLiteral("dbgrd1"))->viewport()->installEventFilter(&watch);
            window.show();
            while (!watch.painted)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            times.push_back(double(clock.nsecsElapsed()) / 1e6);
            if (browser.rowCount() == 0) {
                state.SkipWithError("the window listed nothing");
                break;
            }
        }
        const double hwm = statusMib("VmHWM:");
        peak = std::max(peak, hwm);
        added = std::max(added, hwm - before);
    }
    if (times.empty())
        return;
    std::sort(times.begin(), times.end());
    state.counters["ms"] = times[times.size() / 2];
    state.counters["ms_worst"] = times.back();
    state.counters["peak_mib"] = peak;
    state.counters["open_mib"] = added;
}

} // namespace

BENCHMARK(BM_OpenHistoryWindowOf100000Records)->Unit(benchmark::kMillisecond)->Iterations(5);
