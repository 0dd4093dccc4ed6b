// The real program started as separate processes: one instance at a time, a later start
// brings the first forward, "Restar" runs beside it, and a killed instance blocks nothing.
#include "app/SingleInstance.h"
#include "history/HistoryDatabase.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstring>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <map>
#include <memory>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// One run of the program with its own diagnostic lines.
class ProgramRun
{
public:
    // The process is launched at once and nothing here waits for it, so a start that fails shows
    // up later as a false result of waitForLine(). `inChild` runs in the forked child before the
    // program is loaded, so it may change only that child's process state, such as signal
    // handling, and must be set before start().
    ProgramRun(const QProcessEnvironment& env, const QStringList& args,
        const std::function<void()>& inChild = std::function<void()>())
    {
        if (inChild)
            m_process.setChildProcessModifier(inChild);
        m_process.setProcessEnvironment(env);
        m_process.setProgram(QStringLiteral(QV_EXECUTABLE));
        m_process.setArguments(args);
        m_process.start();
    }
    // A failed ASSERT leaves the test early, so the destructor ends whatever still runs. SIGKILL
    // also ends a process that is stopped.
    ~ProgramRun()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(2000);
        }
    }

    // Waits until the program has written `text` on its error channel.
    bool waitForLine(const char* text, int timeoutMs = 8000)
    {
        // The whole log is searched, not just new output. A line written before the call matches
        // at once, and a second wait for the same text is met by its first occurrence.
        QElapsedTimer clock;
        clock.start();
        while (!m_log.contains(text)) {
            // Output may still sit unread in the pipe when the process ends or time runs out, so
            // it is collected once more before the answer. A process that has ended cuts the wait
            // short instead of using up the timeout.
            if (clock.elapsed() > timeoutMs || m_process.state() == QProcess::NotRunning)
                return collect(), m_log.contains(text);
            // Short slices let the loop look at the deadline and the process state again even when
            // no output comes.
            m_process.waitForReadyRead(50);
            collect();
        }
        return true;
    }
    bool stillRunningAfter(int ms)
    {
        // This returns early if the process ends, and its waiting also lets QProcess notice the
        // end. The answer comes from the state, so 0 ms simply asks about now.
        m_process.waitForFinished(ms);
        collect();
        return m_process.state() == QProcess::Running;
    }
    // A process that already ended (seen while its output was read) has finished.
    bool finishedWithin(int ms) { return m_process.state() == QProcess::NotRunning || m_process.waitForFinished(ms); }
    int exitCode() const { return m_process.exitCode(); }
    // QProcess gives 0 once the process has ended, so use this only while it runs.
    pid_t pid() const { return pid_t(m_process.processId()); }
    QProcess::ExitStatus exitStatus() const { return m_process.exitStatus(); }
    // SIGKILL cannot be caught, so the program gets no chance to clean up. Waiting for the end
    // afterwards means that the kernel has released what the process held before the test goes on.
    void killHard() { ::kill(pid_t(m_process.processId()), SIGKILL), m_process.waitForFinished(2000); }
    QByteArray log()
    {
        collect();
        return m_log;
    }

private:
    void collect() { m_log += m_process.readAllStandardError(); }

    QProcess m_process;
    QByteArray m_log;
};

// Watches folders and counts, per file name, the opens and the writes (a file written in place,
// or a new file renamed or made under that name) that happen while it watches.
class FileWatch
{
public:
    // Non-blocking, so that collect() can read until the queue is empty without hanging.
    // Close-on-exec keeps the programs started later from inheriting the descriptor.
    FileWatch()
        : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
    }
    ~FileWatch()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // The object owns its descriptor; a copy would close it a second time.
    FileWatch(const FileWatch&) = delete;
    FileWatch& operator=(const FileWatch&) = delete;

    // Events carry only the bare file name, so the prefix tells equal names in different folders
    // apart. inotify does not look into subfolders: each folder needs its own call.
    bool watch(const QString& folder, const QString& prefix)
    {
        // One new file can raise several of these events, for example a creation and then a close
        // after writing, which makes `writes` 2. Compare that count with zero rather than reading
        // it as a number of saves.
        const int wd = inotify_add_watch(
            m_fd, QFile::encodeName(folder).constData(), IN_OPEN | IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE);
        m_prefix[wd] = prefix;
        return wd >= 0;
    }
    // Takes in what happened so far.
    void collect()
    {
        // The records are read in place as inotify_event, hence the alignment. A read returns
        // whole records only, so none is split between two rounds.
        alignas(inotify_event) char buffer[8192];
        for (;;) {
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            // An empty queue gives -1 here, which is the normal way out.
            if (n <= 0)
                return;
            for (ssize_t at = 0; at < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
                // An event on the watched folder itself has no name (len 0) and is counted under
                // the prefix alone.
                const QString name = m_prefix[e->wd] + QString::fromLocal8Bit(e->len ? e->name : "");
                if (e->mask & IN_OPEN)
                    ++opens[name];
                if (e->mask & (IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE))
                    ++writes[name];
                // `len` includes the zero padding after the name. For "1.bmp" it is 16, so with
                // the 16-byte header the next record starts 32 bytes on.
                at += qsizetype(sizeof(inotify_event)) + e->len;
            }
        }
    }

    std::map<QString, int> opens;
    std::map<QString, int> writes;

private:
    int m_fd;
    std::map<int, QString> m_prefix;
};

constexpr char kLoopRunning[] = "message loop running";
constexpr char kBroughtForward[] = "brought forward";

// Each test gets its own program folder and runtime folder, so its instances meet only each other.
// A test's ProgramRun objects are destroyed before these folders are removed.
class StartupProcessTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid() && m_runtime.isValid());
        // A paired placeholder cross: the first showing opens no box and no pairing dialog.
        writeFile(QStringLiteral("tiaoping.ini"), "[system]\r\ncheck=1\r\n");
        writeFile(QStringLiteral("Regedit/88888-8888.ini"), "");
        m_env = QProcessEnvironment::systemEnvironment();
        m_env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        m_env.insert(QStringLiteral("QV_PROGRAM_FOLDER"), m_folder.path());
        m_env.insert(QStringLiteral("QV_SPLASH_MS"), QStringLiteral("0"));
        m_env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("quorvantel.*.debug=true"));
    }

    // Creates missing parent folders and replaces an existing file, so a test can overwrite what
    // SetUp wrote.
    void writeFile(const QString& relative, const QByteArray& content)
    {
        const QString name = m_folder.filePath(relative);
        QDir().mkpath(QFileInfo(name).absolutePath());
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }

    // The environment is passed as it stands now: changes to m_env affect later starts, not
    // processes already running.
    std::unique_ptr<ProgramRun> start(
        const QStringList& args = {}, const std::function<void()>& inChild = std::function<void()>())
    {
        return std::make_unique<ProgramRun>(m_env, args, inChild);
    }
    QString socketPath() const { return m_runtime.path() + QLatin1Char('/') + instanceServerName(); }

    QTemporaryDir m_folder;
    QTemporaryDir m_runtime;
    QProcessEnvironment m_env;
};

} // namespace

TEST_F(StartupProcessTest, SecondStartWithoutArgumentsEndsAndBringsTheFirstForward)
{
    auto first = start();
    // Without this wait the two starts would race for being the first.
    ASSERT_TRUE(first->waitForLine(kLoopRunning)) << first->log().constData();

    auto second = start();
    ASSERT_TRUE(second->finishedWithin(8000));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_FALSE(second->log().contains(kLoopRunning)) << "the second start must create no window";

    EXPECT_TRUE(first->waitForLine(kBroughtForward)) << first->log().constData();
    EXPECT_TRUE(first->stillRunningAfter(0));
}

TEST_F(StartupProcessTest, RestartRunsBesideTheFirstAndServesOnceItHasEnded)
{
    auto first = start();
    ASSERT_TRUE(first->waitForLine(kLoopRunning)) << first->log().constData();

    auto restarted = start({ QStringLiteral("Restar") });
    ASSERT_TRUE(restarted->waitForLine(kLoopRunning)) << restarted->log().constData();
    EXPECT_TRUE(first->waitForLine(kBroughtForward));
    EXPECT_TRUE(restarted->stillRunningAfter(0));

    // Once the first has gone, a plain start finds the restarted one and brings it forward.
    first->killHard();
    // A third start before the take-over might find nobody serving.
    ASSERT_TRUE(restarted->waitForLine("took over"));
    auto third = start();
    ASSERT_TRUE(third->finishedWithin(8000));
    EXPECT_EQ(third->exitCode(), 0);
    EXPECT_TRUE(restarted->waitForLine(kBroughtForward));
}

TEST_F(StartupProcessTest, KilledInstanceBlocksNoNewStartAndCopyDataReachesTheWindow)
{
    auto crashed = start();
    ASSERT_TRUE(crashed->waitForLine(kLoopRunning)) << crashed->log().constData();
    crashed->killHard();
    // Without the leftover file the next start would prove nothing about stale sockets.
    ASSERT_TRUE(QFile::exists(socketPath())) << "a killed instance leaves its socket file behind";

    auto next = start();
    ASSERT_TRUE(next->waitForLine(kLoopRunning)) << next->log().constData();
    EXPECT_TRUE(next->stillRunningAfter(200));

    // Two payloads go out in one message. The closing quote in the awaited line shows that the
    // delivered text ends with the first.
    QByteArray data = copyDataPayload(QStringLiteral("HistoryShow"));
    data += copyDataPayload(QStringLiteral("ignored"));
    ASSERT_TRUE(sendToRunningInstance(socketPath(), kCopyDataMessage, 0, data));
    EXPECT_TRUE(next->waitForLine("copy-data delivered \"HistoryShow\"")) << next->log().constData();
}

TEST_F(StartupProcessTest, AFileSizeLimitFailsTheWriteInsteadOfEndingTheProgram)
{
    {
        // The inner scope closes the database before its bytes are read for comparison.
        HistoryDatabase earlier(m_folder.path());
        earlier.InsertList(0, QStringLiteral("t"), QStringLiteral("kept"));
    }
    QFile history(HistoryDatabase::fileNameIn(m_folder.path()));
    ASSERT_TRUE(history.open(QIODevice::ReadOnly));
    const QByteArray before = history.readAll();
    history.close();

    // An ignored signal stays ignored across exec. Resetting it to the default, which ends the
    // process, keeps a setting inherited from the test runner from hiding a failure.
    auto running = start({}, [] { std::signal(SIGXFSZ, SIG_DFL); }); // as a shell leaves it
    ASSERT_TRUE(running->waitForLine(kLoopRunning)) << running->log().constData();
    // From now on no file of the program may grow past 32 bytes ("ulimit -f"), and the history
    // window, which opens the history file, is asked for.
    rlimit limit {};
    // The present limits are read first so that only the soft limit changes.
    ASSERT_EQ(::prlimit(running->pid(), RLIMIT_FSIZE, nullptr, &limit), 0);
    // A 100-byte write to an empty file would store 32 bytes, and the next would raise SIGXFSZ.
    // The limit covers regular files, not pipes, so the log lines still arrive.
    limit.rlim_cur = 32;
    ASSERT_EQ(::prlimit(running->pid(), RLIMIT_FSIZE, &limit, nullptr), 0);
    ASSERT_TRUE(
        sendToRunningInstance(socketPath(), kCopyDataMessage, 0, copyDataPayload(QStringLiteral("HistoryShow"))));
    EXPECT_TRUE(running->waitForLine("copy-data delivered")) << running->log().constData();

    // Delivery is logged, but the window's file access may follow it, so the process is watched a
    // while longer.
    EXPECT_TRUE(running->stillRunningAfter(1500)) << "ended by a signal: " << running->log().constData();
    ASSERT_TRUE(history.open(QIODevice::ReadOnly));
    EXPECT_EQ(history.readAll(), before);
}

TEST_F(StartupProcessTest, TheFirstInstanceClearsWhatAnEarlierRunLeftInTheMiddleOfAWrite)
{
    const QString temporary = QStringLiteral(".tiaoping.ini.3f9a.tmp");
    const QString staging = QStringLiteral("UpGrade/.pack.part-0123456789abcdef0123456789abcdef");
    writeFile(temporary, "half");
    writeFile(staging + QStringLiteral("/bin/fw.bin"), "half");
    auto first = start();
    ASSERT_TRUE(first->waitForLine(kLoopRunning)) << first->log().constData();
    EXPECT_FALSE(QFile::exists(m_folder.filePath(temporary)));
    EXPECT_FALSE(QFileInfo::exists(m_folder.filePath(staging)));
}

TEST_F(StartupProcessTest, ASecondStartWhoseRequestIsNotTakenSaysSo)
{
    // A same-user process holds the instance's lock and lets its socket's queue fill up: the
    // second start's request cannot be handed over.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    // Made after the variable is set, as the paths must match those of the programs started below.
    SingleInstance holder(instanceSocketPath(), instanceLockPath());
    ASSERT_EQ(holder.claim(), SingleInstance::Claim::First);
    std::vector<int> queued;
    for (int i = 0; i < 1000; ++i) {
        // On a non-blocking socket, connect() fails at once when the queue is full instead of
        // waiting for room.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(holder.socketPath());
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        const bool connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
        // Kept open until the end, because a closed descriptor would not keep its place reliably.
        queued.push_back(fd);
        if (!connected)
            break; // the queue is full
    }

    m_env.insert(QStringLiteral("QV_NO_START_BOXES"), QStringLiteral("1"));
    for (const QStringList& args : { QStringList(), QStringList { QStringLiteral("HistoryShow") } }) {
        SCOPED_TRACE(args.join(' ').toStdString());
        // Each pass ends its own process before the next one starts.
        auto second = start(args);
        const QByteArray said = handOverRefusedText().toUtf8();
        ASSERT_TRUE(second->waitForLine(said.constData(), 10000)) << second->log().constData();
        if (args.isEmpty()) {
            ASSERT_TRUE(second->finishedWithin(5000));
            EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(second->exitCode(), 1);
            EXPECT_FALSE(second->log().contains(kLoopRunning)) << "it must create no window";
        } else {
            // With an argument it runs on beside the other one, as it would have.
            EXPECT_TRUE(second->waitForLine(kLoopRunning)) << second->log().constData();
        }
    }
    for (const int fd : queued)
        ::close(fd);
}

TEST_F(StartupProcessTest, ASecondStartWhileTheFirstIsStoppedSaysSoAndEndsWithAnError)
{
    auto first = start();
    ASSERT_TRUE(first->waitForLine(kLoopRunning)) << first->log().constData();
    // The kernel still queues a connection to a stopped process: only its reply can tell.
    ASSERT_EQ(::kill(first->pid(), SIGSTOP), 0);

    m_env.insert(QStringLiteral("QV_NO_START_BOXES"), QStringLiteral("1"));
    QElapsedTimer clock;
    clock.start();
    auto second = start();
    // The result is kept and asserted only after SIGCONT, so the first instance runs again
    // whatever came out.
    const bool ended = second->finishedWithin(kInstanceReplyTimeLimitMs + 10000);
    ::kill(first->pid(), SIGCONT);
    ASSERT_TRUE(ended);
    // The lower bound shows that the second start waited out its time for a reply rather than
    // failing at the connection.
    EXPECT_GE(clock.elapsed(), kInstanceReplyTimeLimitMs);
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 1);
    EXPECT_TRUE(second->log().contains(handOverRefusedText().toUtf8())) << second->log().constData();
    EXPECT_FALSE(second->log().contains(kLoopRunning)) << "it must create no window";

    // Woken again, the first serves the request that waited (its reply finds nobody) and runs on.
    EXPECT_TRUE(first->waitForLine(kBroughtForward)) << first->log().constData();
    EXPECT_TRUE(first->stillRunningAfter(200));
}

TEST_F(StartupProcessTest, AStartWithNothingChangedWritesNoFileAndReadsTheLanguageFileOnce)
{
    // The shipped settings and language files, the English language, a paired cross.
    const auto shipped = [](const char* name) {
        QFile f(sourceDir() + QStringLiteral("/data/") + QLatin1String(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    QByteArray ini = shipped("tiaoping.ini");
    // An unreadable file gives empty content and fails here; so does a shipped file in which the
    // replacement below would find nothing.
    ASSERT_TRUE(ini.contains("check=0") && ini.contains("Language=ENGLISH")) << "the shipped settings file";
    writeFile(QStringLiteral("tiaoping.ini"), ini.replace("check=0", "check=1"));
    writeFile(QStringLiteral("language/ENGLISH.ini"), shipped("language/ENGLISH.ini"));
    m_env.insert(QStringLiteral("QV_BENCH_EXIT_AFTER_SHOW"), QStringLiteral("1"));

    // The first start writes what is missing (the one-dot picture, the start-up marks).
    auto first = start();
    ASSERT_TRUE(first->finishedWithin(20000)) << first->log().constData();
    ASSERT_TRUE(QFile::exists(m_folder.filePath(QStringLiteral("1.bmp"))));

    // Watching begins after the first run has ended and the test's own files are written, so only
    // the second run is counted.
    FileWatch watch;
    ASSERT_TRUE(watch.watch(m_folder.path(), QString()));
    ASSERT_TRUE(watch.watch(m_folder.filePath(QStringLiteral("language")), QStringLiteral("language/")));
    auto second = start();
    ASSERT_TRUE(second->finishedWithin(20000)) << second->log().constData();
    EXPECT_EQ(second->exitCode(), 0);
    // The kernel queues the events meanwhile, so one collection after the end is enough.
    watch.collect();

    // A name never seen yields 0 from the map.
    EXPECT_EQ(watch.writes[QStringLiteral("tiaoping.ini")], 0);
    EXPECT_EQ(watch.writes[QStringLiteral("1.bmp")], 0);
    // Exactly one: 2 would mean a repeated read, and 0 that the file was not opened or the watch
    // saw nothing.
    EXPECT_EQ(watch.opens[QStringLiteral("language/ENGLISH.ini")], 1);
}
