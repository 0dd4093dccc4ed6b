// The single-instance protocol in one process: framing, copy-data decoding, the first/later
// decision, delivery of messages, recovery from a crashed holder and the takeover.
#include "app/SingleInstance.h"
#include "support/Sanitizers.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <thread>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs this thread's event loop until the condition holds, and returns false on a timeout. The
// instances under test live in this thread, so they accept and read only while events are
// processed here. The condition is tested before the clock, so one that already holds succeeds at
// once. With a condition that is always false this simply keeps the loop going for the given time.
bool waitFor(const std::function<bool()>& condition, int timeoutMs = 3000)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Writes the low byte first whatever the host's byte order: 0x20AC becomes AC 20.
QByteArray utf16le(std::initializer_list<char16_t> chars)
{
    QByteArray out;
    for (char16_t c : chars) {
        out.append(char(c & 0xFF));
        out.append(char(c >> 8));
    }
    return out;
}

// A client that does by hand what sendToRunningInstance does in one go: connect, write a part,
// idle, close; it also sees whether the server has dropped it.
class RawClient
{
public:
    RawClient() = default;
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;
    ~RawClient() { close(); }

    bool connectTo(const QString& path)
    {
        m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un addr {};
        addr.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        // The address was zeroed, so the copied name ends with a zero as long as the path is
        // shorter than sun_path; callers must pass such a path.
        memcpy(addr.sun_path, name.constData(), size_t(name.size()));
        return m_fd >= 0 && ::connect(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0;
    }
    // Blocking: only for what fits into the socket's buffer, or from a thread of its own.
    bool write(const QByteArray& bytes)
    {
        for (qsizetype done = 0; done < bytes.size();) {
            // The socket may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a
            // write to a closed connection into an error; otherwise SIGPIPE would end the test
            // process.
            const ssize_t n = ::send(m_fd, bytes.constData() + done, size_t(bytes.size() - done), MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            done += n;
        }
        return true;
    }
    // Writes what the socket takes now; false once the server has dropped the connection.
    bool writeSome(QByteArray& pending)
    {
        // MSG_DONTWAIT lets the caller take turns with the server in one thread. What was sent is
        // removed from pending, and a full buffer (EAGAIN) still counts as connected.
        const ssize_t n = ::send(m_fd, pending.constData(), size_t(pending.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0)
            pending.remove(0, n);
        return n >= 0 || errno == EAGAIN || errno == EINTR;
    }
    // True once the server has closed its end.
    bool droppedByServer()
    {
        char byte;
        // A result of 0 is an orderly close and an error other than EAGAIN a broken connection;
        // EAGAIN means open with nothing to read. A byte that did arrive is consumed, so this
        // suits clients that expect no reply.
        const ssize_t n = ::recv(m_fd, &byte, 1, MSG_DONTWAIT);
        return n == 0 || (n < 0 && errno != EAGAIN);
    }
    void close()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        // Forgetting the descriptor lets close() be called again, as the destructor does, without
        // closing a number that may have been reused.
        m_fd = -1;
    }

private:
    int m_fd = -1;
};

// What an instance received.
struct Received {
    // The handlers hold this object's address, so it must stay where it is, and no signal may come
    // after it is gone. Make it before the events of interest are processed, since earlier signals
    // are not counted.
    explicit Received(SingleInstance& instance)
    {
        QObject::connect(&instance, &SingleInstance::restoreRequested, [this] { ++restores; });
        QObject::connect(&instance, &SingleInstance::copyDataReceived, [this](const QString& t) { texts << t; });
        QObject::connect(&instance, &SingleInstance::becameFirst, [this] { ++tookOver; });
    }
    int restores = 0;
    int tookOver = 0;
    QStringList texts;
};

// Each test has its own temporary folder for the socket and the lock, so tests do not meet each
// other's instances or a running program's.
class SingleInstanceTest : public ::testing::Test
{
protected:
    QString socket() const { return m_dir.filePath(QStringLiteral("server")); }
    QString lock() const { return m_dir.filePath(QStringLiteral("server.lock")); }
    QTemporaryDir m_dir;
};

} // namespace

TEST(InstanceMessage, FrameIsLittleEndianHeaderThenData)
{
    // The header is two 32-bit numbers: 0x0112 is written 12 01 00 00 and 0xF120 is written 20 f1
    // 00 00. The data follows with no length field, so it is whatever comes after the first 8
    // bytes.
    const QByteArray frame = encodeInstanceMessage({ kSysCommandMessage, kRestoreCommand, QByteArray("xy") });
    EXPECT_EQ(frame,
        QByteArray::fromHex("12010000"
                            "20f10000"
                            "7879"));

    const auto back = decodeInstanceMessage(frame);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->number, kSysCommandMessage);
    EXPECT_EQ(back->param, kRestoreCommand);
    EXPECT_EQ(back->data, QByteArray("xy"));

    // Seven bytes are one short of a header, so there is no message to decode.
    EXPECT_FALSE(decodeInstanceMessage(QByteArray::fromHex("12010000"
                                                           "20f100")));
}

TEST(InstanceMessage, CopyDataTextStopsAtFirstZeroCharacter)
{
    struct Case {
        const char* what;
        QByteArray data;
        QString text;
    };
    // The row with 0x0100 has the bytes 00 01 first: a search for a single zero byte would stop
    // there and give an empty text, so the terminator has to be looked for in whole characters.
    const Case cases[] = {
        { "terminated", utf16le({ u'H', u'i', 0 }), QStringLiteral("Hi") },
        { "no terminator", utf16le({ u'H', u'i' }), QStringLiteral("Hi") },
        { "text after the zero", utf16le({ u'A', 0, u'B' }), QStringLiteral("A") },
        { "zero byte inside a character is not a terminator", utf16le({ 0x0100, u'x' }),
            QString(QChar(0x0100)) + u'x' },
        { "non-Latin text", utf16le({ 0x00E9, 0x20AC, 0 }), QStringLiteral("é€") },
        { "odd trailing byte ignored", utf16le({ u'O', u'K' }) + QByteArray("\x41", 1), QStringLiteral("OK") },
        { "empty", QByteArray(), QString() },
    };
    for (const Case& c : cases)
        EXPECT_EQ(copyDataText(c.data), c.text) << c.what;

    EXPECT_EQ(copyDataText(copyDataPayload(QStringLiteral("CurrenShow1"))), QStringLiteral("CurrenShow1"));
}

TEST_F(SingleInstanceTest, FirstServesAndLaterOneIsTurnedAway)
{
    SingleInstance first(socket(), lock());
    ASSERT_EQ(first.claim(), SingleInstance::Claim::First);
    EXPECT_TRUE(first.isServing());

    // The second object is in the same process, so the claim must be exclusive between objects and
    // not only between processes.
    SingleInstance later(socket(), lock());
    EXPECT_EQ(later.claim(), SingleInstance::Claim::OtherRuns);
    EXPECT_FALSE(later.isServing());
}

TEST_F(SingleInstanceTest, DeliversRestoreAndCopyDataAndIgnoresTheRest)
{
    SingleInstance first(socket(), lock());
    ASSERT_EQ(first.claim(), SingleInstance::Claim::First);
    Received got(first);

    // Other system commands, unknown messages and a frame cut short change nothing.
    EXPECT_TRUE(sendToRunningInstance(socket(), kSysCommandMessage, 0xF060, {}));
    // True only says that the bytes were handed over. The system queues the connection and buffers
    // this small message, so the call returns although the server, in this same thread, has yet to
    // read it.
    EXPECT_TRUE(sendToRunningInstance(socket(), 0x1234, 0, QByteArray("junk")));
    {
        RawClient raw;
        ASSERT_TRUE(raw.connectTo(socket()));
        // Three bytes of the 8-byte header are sent, and the end of the block closes the
        // connection, so the server sees the message end early.
        ASSERT_TRUE(raw.write(QByteArray::fromHex("4a0000")));
    }
    EXPECT_TRUE(sendToRunningInstance(socket(), kSysCommandMessage, kRestoreCommand, {}));
    EXPECT_TRUE(sendToRunningInstance(socket(), kCopyDataMessage, 0,
        utf16le({ u'H', u'i', u's', u't', u'o', u'r', u'y', u'S', u'h', u'o', u'w', 0, u'X' })));

    ASSERT_TRUE(waitFor([&] { return got.restores == 1 && got.texts.size() == 1; }));
    EXPECT_EQ(got.texts, QStringList { QStringLiteral("HistoryShow") });
    // Events are processed once more after the expected ones have arrived, so that a second
    // delivery or a wrongly accepted message would show up in the counts.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    EXPECT_EQ(got.restores, 1);
    EXPECT_EQ(got.texts.size(), 1);
}

TEST_F(SingleInstanceTest, OversizedMessageIsDroppedAndServerGoesOn)
{
    SingleInstance first(socket(), lock());
    ASSERT_EQ(first.claim(), SingleInstance::Claim::First);
    Received got(first);

    RawClient big;
    ASSERT_TRUE(big.connectTo(socket()));
    // The data alone is 64 bytes over the limit, so the header plays no part in passing it.
    QByteArray pending = encodeInstanceMessage({ kCopyDataMessage, 0, QByteArray(kMaxInstanceMessageData + 64, 'a') });
    // The server reads while we write; it drops the connection once the limit is passed.
    ASSERT_TRUE(waitFor([&] { return !big.writeSome(pending) || pending.isEmpty(); }));
    big.close();

    EXPECT_TRUE(sendToRunningInstance(socket(), kCopyDataMessage, 0, copyDataPayload(QStringLiteral("ok"))));
    ASSERT_TRUE(waitFor([&] { return !got.texts.isEmpty(); }));
    // Only the later text may appear; a shortened piece of the oversized message would be a second
    // entry.
    EXPECT_EQ(got.texts, QStringList { QStringLiteral("ok") });
}

TEST_F(SingleInstanceTest, LeftoverSocketFileOfACrashedInstanceDoesNotBlock)
{
    // A bound socket file with nobody listening, as a killed process leaves it.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un addr {};
    addr.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(socket());
    ASSERT_LT(size_t(path.size()), sizeof(addr.sun_path));
    memcpy(addr.sun_path, path.constData(), path.size());
    // Binding creates the socket file, and closing the descriptor does not remove it. Connections
    // to it are then refused, and another bind to the same path fails until the file is gone.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
    ::close(fd);
    ASSERT_TRUE(QFile::exists(socket()));
    EXPECT_FALSE(sendToRunningInstance(socket(), kSysCommandMessage, kRestoreCommand, {}, 200));

    SingleInstance next(socket(), lock());
    // Being first here means that the claim went by the lock and replaced the stale file.
    ASSERT_EQ(next.claim(), SingleInstance::Claim::First);
    EXPECT_TRUE(next.isServing());
    Received got(next);
    EXPECT_TRUE(sendToRunningInstance(socket(), kSysCommandMessage, kRestoreCommand, {}));
    EXPECT_TRUE(waitFor([&] { return got.restores == 1; }));
}

TEST_F(SingleInstanceTest, LaterInstanceTakesOverWhenTheFirstEnds)
{
    // Held by pointer so that the first instance can be ended in the middle of the test while the
    // later one lives on.
    auto first = std::make_unique<SingleInstance>(socket(), lock());
    ASSERT_EQ(first->claim(), SingleInstance::Claim::First);

    SingleInstance later(socket(), lock());
    ASSERT_EQ(later.claim(), SingleInstance::Claim::OtherRuns);
    // The listener is connected before the waiting starts, so the takeover signal cannot be
    // missed.
    Received got(later);
    later.claimWhenFree(20);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    EXPECT_EQ(got.tookOver, 0);

    // Ending the first instance must remove its socket file as well as free the lock; the file is
    // checked before any event is processed, so the later instance cannot have made a new one yet.
    first.reset();
    EXPECT_FALSE(QFile::exists(socket()));
    ASSERT_TRUE(waitFor([&] { return got.tookOver == 1; }));
    EXPECT_TRUE(later.isServing());
    EXPECT_TRUE(sendToRunningInstance(socket(), kSysCommandMessage, kRestoreCommand, {}));
    EXPECT_TRUE(waitFor([&] { return got.restores == 1; }));
}

TEST_F(SingleInstanceTest, UnusableLockFolderRunsAsFirstWithoutServing)
{
    // The lock file cannot be created in a folder that does not exist. The result is a value of
    // its own, so the caller can tell this from another instance running.
    SingleInstance first(socket(), m_dir.filePath(QStringLiteral("missing/folder/server.lock")));
    EXPECT_EQ(first.claim(), SingleInstance::Claim::Unavailable);
    EXPECT_FALSE(first.isServing());
}

TEST_F(SingleInstanceTest, AcceptsAgainAfterRunningOutOfFileHandles)
{
    if (kAddressSanitizer) {
        // The undefined-behaviour sanitizer checks the type of every object a member is called
        // on through a pipe: with no file handle left, it takes every object for one of no type.
        GTEST_SKIP() << "the sanitizers need file handles of their own";
    }
    SingleInstance first(socket(), lock());
    ASSERT_EQ(first.claim(), SingleInstance::Claim::First);
    Received got(first);
    // A client queued before the handles run out.
    {
        // The client is closed at the end of the block, but the system keeps its connection and
        // its bytes queued until the server accepts them.
        RawClient queued;
        ASSERT_TRUE(queued.connectTo(socket()));
        ASSERT_TRUE(queued.write(encodeInstanceMessage({ kSysCommandMessage, kRestoreCommand, {} })));
    }
    // No new descriptor can be made: the accept fails as with every file handle in use.
    rlimit before {};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &before), 0);
    // dup() returns the lowest free descriptor number. The limit is one above the highest number
    // allowed, so if this gives 23, a limit of 23 leaves 0 to 22 and no new one can be made, while
    // those already open go on working.
    const int lowestFree = ::dup(0);
    ASSERT_GE(lowestFree, 0);
    ::close(lowestFree);
    rlimit scarce = before;
    scarce.rlim_cur = rlim_t(lowestFree);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &scarce), 0);
    // Gives the server time to try the accept and fail, with events running throughout.
    waitFor([] { return false; }, 300);
    // Only the soft limit was lowered, so it may be raised again. This comes before the checks, so
    // that the rest of the test has its handles back.
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &before), 0);
    EXPECT_EQ(got.restores, 0);
    EXPECT_TRUE(first.isServing());

    // Once handles are free again the queued client is served, and later ones too.
    ASSERT_TRUE(waitFor([&] { return got.restores == 1; }, 5000));
    EXPECT_TRUE(sendToRunningInstance(socket(), kSysCommandMessage, kRestoreCommand, {}));
    EXPECT_TRUE(waitFor([&] { return got.restores == 2; }));
}

TEST_F(SingleInstanceTest, ServesAFewClientsAtOnceAndTheNextOnesInTurn)
{
    SingleInstance first(socket(), lock());
    ASSERT_EQ(first.claim(), SingleInstance::Claim::First);
    Received got(first);
    std::vector<std::unique_ptr<RawClient>> idle;
    for (int i = 0; i < kMaxInstanceClients; ++i) {
        idle.push_back(std::make_unique<RawClient>());
        ASSERT_TRUE(idle.back()->connectTo(socket()));
    }
    // Lets the server accept the idle clients now, so that they hold every place before the
    // message is sent.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);

    // The message waits in the queue while every place is taken...
    EXPECT_TRUE(sendToRunningInstance(socket(), kSysCommandMessage, kRestoreCommand, {}));
    // Nothing is expected in this time; it gives a server that exceeded its limit the chance to
    // show it.
    waitFor([] { return false; }, 300);
    EXPECT_EQ(got.restores, 0);
    // ...and is served once a place is free.
    idle.front()->close();
    EXPECT_TRUE(waitFor([&] { return got.restores == 1; }));
}

TEST_F(SingleInstanceTest, ClientsThatNeverFinishAreDroppedAtTheTimeLimit)
{
    SingleInstance first(socket(), lock());
    // Set before the claim, and short, so that the waits below, 3000 ms each, easily outlast it.
    first.setClientTimeLimit(300);
    ASSERT_EQ(first.claim(), SingleInstance::Claim::First);
    Received got(first);
    // Every place taken: silent clients and one that stops inside its header.
    std::vector<std::unique_ptr<RawClient>> stuck;
    for (int i = 0; i < kMaxInstanceClients; ++i) {
        stuck.push_back(std::make_unique<RawClient>());
        ASSERT_TRUE(stuck.back()->connectTo(socket()));
    }
    // These are 4 of the 8 header bytes, so the server has begun a message that never becomes
    // complete.
    ASSERT_TRUE(stuck.back()->write(QByteArray::fromHex("4a000000")));
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(sendToRunningInstance(socket(), kSysCommandMessage, kRestoreCommand, {}));

    ASSERT_TRUE(waitFor([&] { return got.restores == 1; }));
    // Each place frees at its own time limit: the message may be served once the first is free.
    EXPECT_TRUE(waitFor([&] {
        return std::all_of(stuck.begin(), stuck.end(), [](const auto& client) { return client->droppedByServer(); });
    }));
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    // Dropping the clients must deliver nothing from them: the one restore is the queued sender's,
    // and the half header gives no text.
    EXPECT_EQ(got.restores, 1);
    EXPECT_TRUE(got.texts.isEmpty());
}

TEST_F(SingleInstanceTest, MessageArrivingInPiecesOrAmidSignalsIsReadWhole)
{
    SingleInstance first(socket(), lock());
    ASSERT_EQ(first.claim(), SingleInstance::Claim::First);
    Received got(first);

    // A few bytes at a time, the header split too: the server finds nothing to read in between.
    const QByteArray frame
        = encodeInstanceMessage({ kCopyDataMessage, 0, copyDataPayload(QStringLiteral("CurrenShow0")) });
    std::atomic<bool> dribbled { false };
    std::thread dribbler([&] {
        RawClient client;
        if (!client.connectTo(socket()))
            return;
        // Steps of 3 bytes cut the 8-byte header after bytes 3 and 6, and the third piece holds
        // the end of the header with the start of the data.
        for (qsizetype at = 0; at < frame.size(); at += 3) {
            if (!client.write(frame.mid(at, 3)))
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        dribbled = true;
    });
    // The result is kept and asserted after the join: a failed ASSERT returns from the test, and
    // destroying a thread that was not joined ends the program.
    const bool dribbledArrived = waitFor([&] { return got.texts.size() == 1; });
    dribbler.join();
    ASSERT_TRUE(dribbled);
    ASSERT_TRUE(dribbledArrived);
    EXPECT_EQ(got.texts.front(), QStringLiteral("CurrenShow0"));

    // The largest message there may be, written while signals keep interrupting the waits.
    struct sigaction quiet {
    };
    quiet.sa_handler = [](int) {};
    sigemptyset(&quiet.sa_mask);
    quiet.sa_flags = 0; // no restart: an interrupted call returns EINTR
    struct sigaction before {
    };
    // The handler has to be in place before the timer starts, because the default action of
    // SIGALRM ends the process.
    ASSERT_EQ(::sigaction(SIGALRM, &quiet, &before), 0);
    itimerval often {};
    // A signal comes every 500 microseconds, so the calls of the sender and of the server can both
    // be interrupted many times.
    often.it_interval.tv_usec = 500;
    often.it_value.tv_usec = 500;
    ASSERT_EQ(::setitimer(ITIMER_REAL, &often, nullptr), 0);

    QByteArray largest(kMaxInstanceMessageData, 'a');
    largest[largest.size() - 2] = 0; // a terminating zero character closes the text
    largest[largest.size() - 1] = 0;
    std::atomic<bool> sent { false };
    // The sender needs its own thread: a message this large may not fit into the socket's buffer,
    // and it then waits for this thread to read.
    std::thread sender([&] { sent = sendToRunningInstance(socket(), kCopyDataMessage, 0, largest, 10000); });
    const bool largestArrived = waitFor([&] { return got.texts.size() == 2; }, 10000);
    sender.join();
    // The timer is stopped before the old handler returns; a signal in between would otherwise
    // meet the old action.
    itimerval off {};
    ::setitimer(ITIMER_REAL, &off, nullptr);
    ::sigaction(SIGALRM, &before, nullptr);

    EXPECT_TRUE(sent);
    ASSERT_TRUE(largestArrived);
    // Two bytes make one character and the last one is the terminator: 10 bytes would give 4
    // characters.
    EXPECT_EQ(got.texts.back().size(), kMaxInstanceMessageData / 2 - 1);
}

TEST_F(SingleInstanceTest, SocketPathLongerThanALocalSocketTakesIsRefusedClearly)
{
    // sun_path holds 108 bytes with the terminating zero: 107 serve, 108 cannot.
    const QByteArray folder = QFile::encodeName(m_dir.path()) + '/';
    for (const int length : { 107, 108, 300 }) {
        // Pads the file name so that the whole path has exactly the wanted number of bytes: after
        // a folder part of 20 bytes, 87 letters make 107.
        const QString path = QFile::decodeName(folder + QByteArray(length - folder.size(), 'x'));
        const QString lockPath = m_dir.filePath(QStringLiteral("lock%1").arg(length));
        SingleInstance first(path, lockPath);
        // The lock alone decides who is first. A socket path that is too long costs the instance
        // its serving, not its place.
        ASSERT_EQ(first.claim(), SingleInstance::Claim::First) << length;
        EXPECT_EQ(first.isServing(), length <= 107) << length;
        EXPECT_EQ(QFile::exists(path), length <= 107) << length;
        EXPECT_EQ(sendToRunningInstance(path, kSysCommandMessage, kRestoreCommand, {}, 100), length <= 107) << length;
        // The lock still tells a later start that this one runs.
        EXPECT_EQ(SingleInstance(path, lockPath).claim(), SingleInstance::Claim::OtherRuns) << length;
    }
}

TEST_F(SingleInstanceTest, SenderWaitsForAPlaceInAFullQueueUpToItsTimeout)
{
    // A server that does not accept and queues one connection (backlog 0).
    const int server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(server, 0);
    sockaddr_un addr {};
    addr.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(socket());
    memcpy(addr.sun_path, path.constData(), size_t(path.size()));
    ASSERT_EQ(::bind(server, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
    ASSERT_EQ(::listen(server, 0), 0);
    RawClient first;
    // This client fills the queue's only place, so the next sender finds it full.
    ASSERT_TRUE(first.connectTo(socket()));

    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(sendToRunningInstance(socket(), kSysCommandMessage, kRestoreCommand, {}, 200));
    // The lower bound shows that the sender really waited and did not give up at the first
    // refusal; 10 ms are left for the rounding of timers.
    EXPECT_GE(clock.elapsed(), 190);
    EXPECT_LT(clock.elapsed(), 2000);

    // A place that frees up within the time is taken.
    std::thread acceptor([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // Accepting takes the first client out of the queue, which frees the place the waiting
        // sender needs.
        const int fd = ::accept(server, nullptr, nullptr);
        if (fd >= 0)
            ::close(fd);
    });
    EXPECT_TRUE(sendToRunningInstance(socket(), kSysCommandMessage, kRestoreCommand, {}, 2000));
    acceptor.join();
    ::close(server);
}

TEST_F(SingleInstanceTest, AnAskingClientIsRepliedToOnceItsMessageIsHandled)
{
    SingleInstance first(socket(), lock());
    ASSERT_EQ(first.claim(), SingleInstance::Claim::First);
    Received got(first);
    std::atomic<bool> replied { false };
    bool repliedBeforeHandled = false;
    // These handlers run while the message is being handled. Should the asker already have its
    // reply by then, the flag stays set and the check after the loop fails.
    QObject::connect(&first, &SingleInstance::restoreRequested, [&] { repliedBeforeHandled |= replied.load(); });
    QObject::connect(&first, &SingleInstance::copyDataReceived, [&] { repliedBeforeHandled |= replied.load(); });

    struct Case {
        const char* name;
        InstanceMessage message;
        InstanceAnswer answer;
    };
    const Case cases[] = {
        { "restore", { kSysCommandMessage, kRestoreCommand, {} }, InstanceAnswer::Handled },
        { "copy-data", { kCopyDataMessage, 0, copyDataPayload(QStringLiteral("HistoryShow")) },
            InstanceAnswer::Handled },
        { "another system command", { kSysCommandMessage, 0xF060, {} }, InstanceAnswer::Ignored },
        { "unknown", { 0x1234, 0, QByteArray("junk") }, InstanceAnswer::Ignored },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        replied = false;
        std::atomic<InstanceAnswer> answer { InstanceAnswer::None };
        // Asking blocks until the reply comes, and the reply comes from this thread's event loop,
        // so the question has to be put from another thread.
        std::thread asker([&] {
            answer = askRunningInstance(socket(), c.message.number, c.message.param, c.message.data);
            replied = true;
        });
        const bool done = waitFor([&] { return replied.load(); }, 5000);
        asker.join();
        ASSERT_TRUE(done);
        // Ignored messages are answered as well, so the asker can tell an instance that does not
        // know the message from one that gives no reply.
        EXPECT_EQ(answer.load(), c.answer);
    }
    EXPECT_FALSE(repliedBeforeHandled);
    EXPECT_EQ(got.restores, 1);
    EXPECT_EQ(got.texts, QStringList { QStringLiteral("HistoryShow") });
}

TEST_F(SingleInstanceTest, AskingAnInstanceThatGivesNoReplyFailsAtTheReplyTime)
{
    // A holder of the socket that queues connections but never reads them (as a stopped
    // instance does), and one that reads and closes without a word.
    const int server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(server, 0);
    sockaddr_un addr {};
    addr.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(socket());
    memcpy(addr.sun_path, path.constData(), size_t(path.size()));
    ASSERT_EQ(::bind(server, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
    ASSERT_EQ(::listen(server, 4), 0);

    QElapsedTimer clock;
    clock.start();
    // The connection and the message fit into the queue, so the 2000 ms for sending are not used
    // up; it is the last argument, 300 ms for the reply, that ends the call.
    EXPECT_EQ(askRunningInstance(socket(), kSysCommandMessage, kRestoreCommand, {}, 2000, 300), InstanceAnswer::None);
    EXPECT_GE(clock.elapsed(), 290);
    EXPECT_LT(clock.elapsed(), 2000);

    std::thread silent([&] {
        for (int i = 0; i < 2; ++i) { // the one queued above first
            const int fd = ::accept(server, nullptr, nullptr);
            char buffer[64];
            // This loop ends at the end of the data, so it can finish while the asker still waits
            // only if the asker has closed its sending side after the message.
            while (fd >= 0 && ::read(fd, buffer, sizeof buffer) > 0) { }
            if (fd >= 0)
                ::close(fd);
        }
    });
    clock.restart();
    EXPECT_EQ(askRunningInstance(socket(), kSysCommandMessage, kRestoreCommand, {}, 2000, 3000), InstanceAnswer::None);
    // The reply time is 3000 ms here, so ending within 2000 ms shows that the close was noticed
    // and not waited out.
    EXPECT_LT(clock.elapsed(), 2000) << "a closed connection is no reply to wait for";
    silent.join();
    ::close(server);
}

TEST_F(SingleInstanceTest, ConnectionOfAnotherUserIsRefused)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "needs root to connect as another user";
    SingleInstance first(socket(), lock());
    ASSERT_EQ(first.claim(), SingleInstance::Claim::First);
    Received got(first);
    // Open the folder and the socket, so that only the peer check stands in the way.
    ASSERT_EQ(::chmod(QFile::encodeName(m_dir.path()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(socket()).constData(), 0666), 0);

    // The address is made ready before the fork, because building it uses Qt calls, which the
    // child must not make.
    sockaddr_un addr {};
    addr.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(socket());
    memcpy(addr.sun_path, path.constData(), size_t(path.size()));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The group is given up before the user: once the process is no longer root it may not change
    // its group. The exit codes 2 and 3 tell a failed change of user from a failed connect.
    if (child == 0) {
        // Only system calls here: the parent runs threads.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0)
            ::_exit(3);
        // The server may have closed its end already; what counts is that the connect got through.
        const char restore[8] = { 0x12, 0x01, 0, 0, 0x20, char(0xF1), 0, 0 };
        ::send(fd, restore, sizeof(restore), MSG_NOSIGNAL);
        ::_exit(0);
    }
    int status = 0;
    // WNOHANG keeps the wait from blocking, so the server goes on processing events while the
    // child connects.
    ASSERT_TRUE(waitFor([&] { return ::waitpid(child, &status, WNOHANG) == child; }));
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0); // it did connect
    QCoreApplication::processEvents(QEventLoop::AllEvents, 200);
    EXPECT_EQ(got.restores, 0);

    // The same message from the instance's own user is served, so the refusal above was due to the
    // user and not to the message.
    EXPECT_TRUE(sendToRunningInstance(socket(), kSysCommandMessage, kRestoreCommand, {}));
    EXPECT_TRUE(waitFor([&] { return got.restores == 1; }));
}

TEST(InstanceFolder, OnlyAFolderOfTheUserAloneIsTaken)
{
    QTemporaryDir dir;
    const QString open = dir.filePath(QStringLiteral("open"));
    QDir().mkdir(open);
    QFile::setPermissions(open,
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
            | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther);
    // The link's target is a folder with mode 0700, which has nothing wrong in itself, so the link
    // is what gets this candidate refused.
    const QString linked = dir.filePath(QStringLiteral("linked"));
    const QString target = dir.filePath(QStringLiteral("target"));
    ::mkdir(QFile::encodeName(target).constData(), 0700);
    QFile::link(target, linked);
    const QString notAFolder = dir.filePath(QStringLiteral("file"));
    QFile(notAFolder).open(QIODevice::WriteOnly);
    QStringList refused { open, linked, notAFolder };
    if (::getuid() == 0) { // as root, a folder of another user can be made
        const QString foreign = dir.filePath(QStringLiteral("foreign"));
        ::mkdir(QFile::encodeName(foreign).constData(), 0700);
        ASSERT_EQ(::chown(QFile::encodeName(foreign).constData(), 65534, 65534), 0);
        refused << foreign;
    }
    // Each candidate is tried alone, so that one being refused cannot hide another being taken.
    for (const QString& candidate : refused)
        EXPECT_EQ(privateFolder({ candidate }), QString()) << candidate.toStdString();

    const QString fresh = dir.filePath(QStringLiteral("fresh"));
    // Refused candidates are passed over and the next one is tried. The last does not exist yet,
    // so it is created, and the mode read below must be 0700.
    EXPECT_EQ(privateFolder(refused + QStringList { fresh }), fresh);
    struct stat st {
    };
    ASSERT_EQ(::stat(QFile::encodeName(fresh).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    SingleInstance nowhere { QString(), QString() };
    EXPECT_EQ(nowhere.claim(), SingleInstance::Claim::Unavailable);
}
