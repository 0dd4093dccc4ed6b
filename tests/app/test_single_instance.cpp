// The single-instance protocol in one process: framing, copy-data decoding, the first/later
// decision, delivery of messages, recovery from a crashed holder and the takeover.
#include "app/SingleInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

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

QByteArray utf16le(std::initializer_list<char16_t> chars)
{
    QByteArray out;
    for (char16_t c : chars) {
        out.append(char(c & 0xFF));
        out.append(char(c >> 8));
    }
    return out;
}

// What an instance received.
struct Received {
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
    EXPECT_TRUE(sendToRunningInstance(socket(), 0x1234, 0, QByteArray("junk")));
    {
        QLocalSocket raw;
        raw.connectToServer(socket());
        ASSERT_TRUE(raw.waitForConnected(1000));
        raw.write(QByteArray::fromHex("4a0000"));
        raw.waitForBytesWritten(1000);
        raw.disconnectFromServer();
    }
    EXPECT_TRUE(sendToRunningInstance(socket(), kSysCommandMessage, kRestoreCommand, {}));
    EXPECT_TRUE(sendToRunningInstance(socket(), kCopyDataMessage, 0,
        utf16le({ u'H', u'i', u's', u't', u'o', u'r', u'y', u'S', u'h', u'o', u'w', 0, u'X' })));

    ASSERT_TRUE(waitFor([&] { return got.restores == 1 && got.texts.size() == 1; }));
    EXPECT_EQ(got.texts, QStringList { QStringLiteral("HistoryShow") });
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    EXPECT_EQ(got.restores, 1);
    EXPECT_EQ(got.texts.size(), 1);
}

TEST_F(SingleInstanceTest, OversizedMessageIsDroppedAndServerGoesOn)
{
    SingleInstance first(socket(), lock());
    ASSERT_EQ(first.claim(), SingleInstance::Claim::First);
    Received got(first);

    QLocalSocket big;
    big.connectToServer(socket());
    ASSERT_TRUE(big.waitForConnected(1000));
    big.write(encodeInstanceMessage({ kCopyDataMessage, 0, QByteArray(kMaxInstanceMessageData + 64, 'a') }));
    // The server reads while we write; it drops the connection once the limit is passed.
    ASSERT_TRUE(waitFor([&] {
        big.waitForBytesWritten(10);
        return big.state() == QLocalSocket::UnconnectedState || big.bytesToWrite() == 0;
    }));
    big.disconnectFromServer();

    EXPECT_TRUE(sendToRunningInstance(socket(), kCopyDataMessage, 0, copyDataPayload(QStringLiteral("ok"))));
    ASSERT_TRUE(waitFor([&] { return !got.texts.isEmpty(); }));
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
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
    ::close(fd);
    ASSERT_TRUE(QFile::exists(socket()));
    EXPECT_FALSE(sendToRunningInstance(socket(), kSysCommandMessage, kRestoreCommand, {}, 200));

    SingleInstance next(socket(), lock());
    ASSERT_EQ(next.claim(), SingleInstance::Claim::First);
    EXPECT_TRUE(next.isServing());
    Received got(next);
    EXPECT_TRUE(sendToRunningInstance(socket(), kSysCommandMessage, kRestoreCommand, {}));
    EXPECT_TRUE(waitFor([&] { return got.restores == 1; }));
}

TEST_F(SingleInstanceTest, LaterInstanceTakesOverWhenTheFirstEnds)
{
    auto first = std::make_unique<SingleInstance>(socket(), lock());
    ASSERT_EQ(first->claim(), SingleInstance::Claim::First);

    SingleInstance later(socket(), lock());
    ASSERT_EQ(later.claim(), SingleInstance::Claim::OtherRuns);
    Received got(later);
    later.claimWhenFree(20);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    EXPECT_EQ(got.tookOver, 0);

    first.reset();
    EXPECT_FALSE(QFile::exists(socket()));
    ASSERT_TRUE(waitFor([&] { return got.tookOver == 1; }));
    EXPECT_TRUE(later.isServing());
    EXPECT_TRUE(sendToRunningInstance(socket(), kSysCommandMessage, kRestoreCommand, {}));
    EXPECT_TRUE(waitFor([&] { return got.restores == 1; }));
}

TEST_F(SingleInstanceTest, UnusableLockFolderRunsAsFirstWithoutServing)
{
    SingleInstance first(socket(), m_dir.filePath(QStringLiteral("missing/folder/server.lock")));
    EXPECT_EQ(first.claim(), SingleInstance::Claim::Unavailable);
    EXPECT_FALSE(first.isServing());
}

TEST_F(SingleInstanceTest, ListensAgainWhenTheServerClosedItself)
{
    SingleInstance first(socket(), lock());
    ASSERT_EQ(first.claim(), SingleInstance::Claim::First);
    Received got(first);
    // What the local server does by itself when an accept fails (no file handles left).
    auto* server = first.findChild<QLocalServer*>();
    ASSERT_NE(server, nullptr);
    server->close();
    EXPECT_FALSE(sendToRunningInstance(socket(), kSysCommandMessage, kRestoreCommand, {}, 100));

    ASSERT_TRUE(waitFor([&] { return first.isServing(); }, 5000));
    EXPECT_TRUE(sendToRunningInstance(socket(), kSysCommandMessage, kRestoreCommand, {}));
    EXPECT_TRUE(waitFor([&] { return got.restores == 1; }));
}

TEST_F(SingleInstanceTest, ServesAFewClientsAtOnceAndTheNextOnesInTurn)
{
    SingleInstance first(socket(), lock());
    ASSERT_EQ(first.claim(), SingleInstance::Claim::First);
    Received got(first);
    std::vector<std::unique_ptr<QLocalSocket>> idle;
    for (int i = 0; i < kMaxInstanceClients; ++i) {
        idle.push_back(std::make_unique<QLocalSocket>());
        idle.back()->connectToServer(socket());
        ASSERT_TRUE(idle.back()->waitForConnected(1000));
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);

    // The message waits in the queue while every place is taken...
    EXPECT_TRUE(sendToRunningInstance(socket(), kSysCommandMessage, kRestoreCommand, {}));
    waitFor([] { return false; }, 300);
    EXPECT_EQ(got.restores, 0);
    // ...and is served once a place is free.
    idle.front()->abort();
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
    for (const QString& candidate : refused)
        EXPECT_EQ(privateFolder({ candidate }), QString()) << candidate.toStdString();

    const QString fresh = dir.filePath(QStringLiteral("fresh"));
    EXPECT_EQ(privateFolder(refused + QStringList { fresh }), fresh);
    struct stat st {
    };
    ASSERT_EQ(::stat(QFile::encodeName(fresh).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    SingleInstance nowhere { QString(), QString() };
    EXPECT_EQ(nowhere.claim(), SingleInstance::Claim::Unavailable);
}
