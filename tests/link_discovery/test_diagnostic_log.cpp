#include "core/Clock.h"
#include "link/discovery/DiagnosticLog.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <thread>
#include <vector>

TEST(DiagnosticLog, LinesFromManyThreadsLandInDatedFilesPerType)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + "/log";
    const FixedClock clock(QDateTime(QDate(2026, 3, 9), QTime(10, 5, 7, 42)));
    DiagnosticLog log(folder, clock);

    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&log, t] {
            for (int i = 0; i < 50; ++i)
                log.log(QString("job %1 line %2").arg(t).arg(i), t % 2 ? "2" : "1_");
        });
    for (std::thread& t : threads)
        t.join();
    log.log("../../escape\nsecond line", "../x");
    log.flush();

    for (const char* type : { "1_", "2" }) {
        QFile f(folder + "/20260309_" + type + ".log");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << type;
        const QList<QByteArray> lines = f.readAll().split('\n');
        EXPECT_EQ(lines.size(), 101); // 100 lines and the empty rest after the last newline
        EXPECT_TRUE(lines.first().startsWith("2026-03-09 10:05:07.042 [MSG] job "));
    }
    // A type text never leads the file out of the log folder.
    EXPECT_EQ(log.fileFor("../x", QDate(2026, 3, 9)), folder + "/20260309____x.log");
    EXPECT_TRUE(QFile::exists(folder + "/20260309____x.log"));

    // Lines queued just before the log is destroyed still reach the disk.
    {
        DiagnosticLog last(folder, clock);
        last.log("at exit", "3");
    }
    QFile f(folder + "/" + clock.today().toString("yyyyMMdd") + "_3.log");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("at exit"));
}
