// Starts the program again and again until its main window has been shown for the first time
// and reports that time without the splash. Goal: under 300 ms.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

QProcessEnvironment programEnvironment(const QTemporaryDir& folder, const QTemporaryDir& runtime)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    env.insert(QStringLiteral("QV_PROGRAM_FOLDER"), folder.path());
    env.insert(QStringLiteral("QV_SPLASH_MS"), QStringLiteral("0"));
    env.insert(QStringLiteral("QV_BENCH_EXIT_AFTER_SHOW"), QStringLiteral("1"));
    return env;
}

// A program folder like the shipped one (settings and language files), with a paired cross so
// that the first showing runs its full path without a blocking box.
bool prepareFolder(const QTemporaryDir& folder)
{
    const QDir shipped = QFileInfo(QStringLiteral(QV_EXECUTABLE)).dir();
    QFile::copy(shipped.filePath(QStringLiteral("tiaoping.ini")), folder.filePath(QStringLiteral("tiaoping.ini")));
    QDir().mkpath(folder.filePath(QStringLiteral("language")));
    const QDir languages(shipped.filePath(QStringLiteral("language")));
    for (const QString& name : languages.entryList(QDir::Files))
        QFile::copy(languages.filePath(name), folder.filePath(QStringLiteral("language/") + name));
    QDir().mkpath(folder.filePath(QStringLiteral("Regedit")));
    QFile cross(folder.filePath(QStringLiteral("Regedit/88888-8888.ini")));
    return cross.open(QIODevice::WriteOnly);
}

void BM_StartToFirstShow(benchmark::State& state)
{
    QTemporaryDir folder;
    QTemporaryDir runtime;
    if (!folder.isValid() || !runtime.isValid() || !prepareFolder(folder)) {
        state.SkipWithError("cannot prepare a program folder");
        return;
    }
    const QProcessEnvironment env = programEnvironment(folder, runtime);
    const QRegularExpression report(QStringLiteral("first-show-ms=(-?\\d+) splash-ms=(\\d+)"));
    double insideTotal = 0;

    for (auto _ : state) {
        QProcess program;
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::SeparateChannels);
        QElapsedTimer clock;
        clock.start();
        program.start(QStringLiteral(QV_EXECUTABLE), {});
        QByteArray out;
        QRegularExpressionMatch match;
        while (!(match = report.match(QString::fromLatin1(out))).hasMatch()) {
            if (!program.waitForReadyRead(10000)) {
                state.SkipWithError("the program did not report its first showing");
                program.kill();
                program.waitForFinished();
                return;
            }
            out += program.readAllStandardOutput();
        }
        const double outside = clock.nsecsElapsed() / 1e9 - match.captured(2).toDouble() / 1e3;
        state.SetIterationTime(outside);
        insideTotal += match.captured(1).toDouble();
        program.waitForFinished(10000);
    }
    // The program's own figure, counted from the kernel's start time of the process (10 ms steps).
    state.counters["inside_ms"] = benchmark::Counter(insideTotal / double(state.iterations()));
}
BENCHMARK(BM_StartToFirstShow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

} // namespace
