// The history with 10,000 records: listing every record (what the window shows when it
// opens) and logging one send to three crosses before its first frame.
#include "history/HistoryDatabase.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

struct FilledHistory {
    QTemporaryDir dir;
    // Declared after dir because members are built in order: the folder must exist before its path
    // is passed here, and on destruction db goes first.
    HistoryDatabase db { dir.path() };
    FilledHistory()
    {
        const QDateTime when(QDate(2026, 1, 1), QTime(8, 0));
        db.beginSend();
        for (int i = 0; i < 10000; ++i) {
            // Kind 3 is never stored: record 9 gives 9 % 6 = 3 and is written as 4, like record
            // 10. Records lie one minute apart.
            const qint64 id = db.InsertList(i % 6 == 3 ? 4 : i % 6, HistoryDatabase::listTime(when.addSecs(i * 60)),
                QStringLiteral("record %1").arg(i));
            db.InsertBright(id, QStringLiteral("2"), QStringLiteral("1"));
            db.InsertSn(id, QStringLiteral("EY001-0001"), true, false);
        }
        db.commitSend();
    }
};

FilledHistory& history()
{
    // Filled once, on the first call, and shared by both benchmarks. They call it before their
    // timing loops, so the filling is not measured.
    static FilledHistory filled;
    return filled;
}

void ListTenThousandRecords(benchmark::State& state)
{
    HistoryDatabase& db = history().db;
    for (auto _ : state)
        benchmark::DoNotOptimize(db.listAll().size());
}
BENCHMARK(ListTenThousandRecords)->Unit(benchmark::kMillisecond);

void LogOneSendToThreeCrosses(benchmark::State& state)
{
    HistoryDatabase& db = history().db;
    const QString schedule(128, QLatin1Char('0'));
    for (auto _ : state) {
        const QDateTime now = QDateTime::currentDateTime();
        db.beginSend();
        // The id returned here ties the rows below to this record, so this insert comes first.
        const qint64 id = db.InsertList(4, HistoryDatabase::listTime(now), QStringLiteral("normal list"));
        db.InsertBright(id, QStringLiteral("2"), QStringLiteral("1"));
        db.InsertNormalTimePeriod(id, schedule);
        db.InsertProgram(id, QStringLiteral("temp/%1.db").arg(id));
        for (const char* sn : { "EY001-0001", "EY001-0002", "EY001-0003" })
            db.InsertSn(id, QLatin1String(sn), true, false);
        db.InserttimeField(id, now);
        db.commitSend();
    }
}
// Registered after the listing because every iteration adds a record to the shared history.
BENCHMARK(LogOneSendToThreeCrosses)->Unit(benchmark::kMillisecond);

} // namespace
