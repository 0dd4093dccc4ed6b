#include "app/SingleInstance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLockFile>
#include <QLoggingCategory>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcInstance, "quorvantel.instance", QtInfoMsg)

namespace {
constexpr int kHeaderSize = 8;
constexpr int kReplySize = 4;
constexpr int kListenCheckMs = 1000; // how soon accepting is tried again after a failed accept
constexpr int kListenBacklog = 50; // connections the kernel queues while every place is taken
constexpr int kConnectPauseMs = 10; // between tries while the server's queue is full

QString userTag()
{
    return QString::number(static_cast<qulonglong>(::getuid()));
}

// The address of a socket path; false when the path cannot be one (too long for sun_path, or
// with a zero byte that would cut it short).
bool socketAddress(const QString& path, sockaddr_un& address)
{
    const QByteArray encoded = QFile::encodeName(path);
    address = sockaddr_un {};
    address.sun_family = AF_UNIX;
    if (encoded.isEmpty() || encoded.contains('\0') || size_t(encoded.size()) >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, encoded.constData(), size_t(encoded.size()));
    return true;
}

// Waits until the socket can take more bytes (or has failed, which the next write reports).
// Signals do not shorten the wait; a negative time waits for ever.
bool waitWritable(int fd, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        const int left = timeoutMs < 0 ? -1 : int(std::max<qint64>(0, timeoutMs - clock.elapsed()));
        pollfd entry { fd, POLLOUT, 0 };
        const int ready = ::poll(&entry, 1, left);
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

// Closes a descriptor on every way out of a function.
struct FdCloser {
    int fd;
    ~FdCloser()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// Failures of accept that end when file handles or memory are freed; the connection stays queued.
bool isResourceShortage(int error)
{
    return error == EMFILE || error == ENFILE || error == ENOBUFS || error == ENOMEM;
}
} // namespace

// One client being served: its socket, what it has sent so far and its time limit.
class InstanceConnection : public QObject
{
public:
    InstanceConnection(int descriptor, QObject* parent)
        : QObject(parent)
        , fd(descriptor)
        , notifier(new QSocketNotifier(descriptor, QSocketNotifier::Read, this))
        , limit(new QTimer(this))
    {
        limit->setSingleShot(true);
    }
    int fd;
    QSocketNotifier* notifier;
    QTimer* limit;
    QByteArray received;
};

QByteArray encodeInstanceMessage(const InstanceMessage& message)
{
    QByteArray out(kHeaderSize, '\0');
    qToLittleEndian<quint32>(message.number, out.data());
    qToLittleEndian<quint32>(message.param, out.data() + 4);
    out += message.data;
    return out;
}

std::optional<InstanceMessage> decodeInstanceMessage(const QByteArray& bytes)
{
    if (bytes.size() < kHeaderSize)
        return std::nullopt;
    InstanceMessage m;
    m.number = qFromLittleEndian<quint32>(bytes.constData());
    m.param = qFromLittleEndian<quint32>(bytes.constData() + 4);
    m.data = bytes.mid(kHeaderSize);
    return m;
}

QString copyDataText(const QByteArray& data)
{
    QString text;
    const auto* p = reinterpret_cast<const uchar*>(data.constData());
    for (qsizetype i = 0; i + 1 < data.size(); i += 2) {
        const char16_t c = qFromLittleEndian<quint16>(p + i);
        if (c == 0)
            break;
        text.append(QChar(c));
    }
    return text;
}

QByteArray copyDataPayload(const QString& text)
{
    QByteArray out;
    out.reserve((text.size() + 1) * 2);
    for (QChar c : text) {
        char le[2];
        qToLittleEndian<quint16>(c.unicode(), le);
        out.append(le, 2);
    }
    out.append(2, '\0');
    return out;
}

QString privateFolder(const QStringList& candidates)
{
    for (const QString& candidate : candidates) {
        if (candidate.isEmpty())
            continue;
        const QByteArray path = QFile::encodeName(candidate);
        ::mkdir(path.constData(), 0700); // an existing folder is checked like a new one
        struct stat st {
        };
        // lstat: a link planted by someone else must not lead the socket elsewhere.
        if (::lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
            continue;
        if (st.st_uid != ::getuid() || (st.st_mode & 077) != 0) {
            qCWarning(lcInstance) << "not a private folder; skipped:" << candidate;
            continue;
        }
        return candidate;
    }
    return QString();
}

namespace {
// Never the shared temporary folder itself: another user could hold the socket name there.
QString runtimeFolder()
{
    return privateFolder({ QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation),
        QDir::tempPath() + QStringLiteral("/quorvantel-") + userTag(),
        QDir::homePath() + QStringLiteral("/.cache/quorvantel-runtime") });
}
} // namespace

QString handOverRefusedText()
{
    return QStringLiteral("Quorvantel is already running but did not take this start's request to come forward.");
}

QString instanceServerName()
{
    return QStringLiteral("{ABCF49888-AF80-4FDE-8757-51D5AEB9889F}");
}

QString instanceSocketPath(const QString& serverName)
{
    // The folder is private to the user, so no other account can reach or block the socket.
    const QString folder = runtimeFolder();
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + serverName;
}

QString instanceLockPath(const QString& serverName)
{
    const QString folder = runtimeFolder();
    return folder.isEmpty()
        ? QString()
        : folder + QLatin1Char('/') + serverName + QLatin1Char('.') + userTag() + QStringLiteral(".lock");
}

namespace {
// Connects to the instance serving the socket and writes one message; the connected socket, or
// -1 when no instance listens, the path cannot name a local socket or the message could not be
// written completely. Each wait (for a place in the server's queue, for room to write) lasts at
// most timeoutMs.
int connectAndWrite(const QString& socketPath, quint32 number, quint32 param, const QByteArray& data, int timeoutMs)
{
    sockaddr_un address;
    if (socketPath.isEmpty())
        return -1;
    if (!socketAddress(socketPath, address)) {
        qCWarning(lcInstance) << "not a usable local socket path:" << socketPath;
        return -1;
    }
    FdCloser socket { ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0) };
    if (socket.fd < 0)
        return -1;

    // A server whose queue is full answers EAGAIN at once: try again until the time is up.
    QElapsedTimer clock;
    clock.start();
    while (::connect(socket.fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN || (timeoutMs >= 0 && clock.elapsed() >= timeoutMs))
            return -1;
        const int pause
            = timeoutMs < 0 ? kConnectPauseMs : int(std::min<qint64>(kConnectPauseMs, timeoutMs - clock.elapsed()));
        ::poll(nullptr, 0, pause);
    }

    const QByteArray frame = encodeInstanceMessage({ number, param, data });
    qsizetype written = 0;
    while (written < frame.size()) {
        // MSG_NOSIGNAL: a server that dropped us must give an error, not end this process.
        const ssize_t n = ::send(socket.fd, frame.constData() + written, size_t(frame.size() - written), MSG_NOSIGNAL);
        if (n > 0) {
            written += n;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!waitWritable(socket.fd, timeoutMs))
                return -1;
        } else {
            return -1;
        }
    }
    return std::exchange(socket.fd, -1);
}

// Reads the running instance's one-word reply; std::nullopt when it closed without one or did not
// reply within the time. Signals do not shorten the wait.
std::optional<quint32> readReply(int fd, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    char reply[kReplySize];
    qsizetype got = 0;
    while (got < kReplySize) {
        const ssize_t n = ::recv(fd, reply + got, size_t(kReplySize - got), 0);
        if (n > 0) {
            got += n;
            continue;
        }
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
            return std::nullopt; // closed (or dropped) without a reply
        const int left = int(std::max<qint64>(0, timeoutMs - clock.elapsed()));
        pollfd entry { fd, POLLIN, 0 };
        const int ready = ::poll(&entry, 1, left);
        if (ready == 0 || (ready < 0 && errno != EINTR))
            return std::nullopt;
    }
    return qFromLittleEndian<quint32>(reply);
}
} // namespace

bool sendToRunningInstance(
    const QString& socketPath, quint32 number, quint32 param, const QByteArray& data, int timeoutMs)
{
    // Closing ends the message; the bytes already sit in the server's queue.
    const FdCloser socket { connectAndWrite(socketPath, number, param, data, timeoutMs) };
    return socket.fd >= 0;
}

InstanceAnswer askRunningInstance(
    const QString& socketPath, quint32 number, quint32 param, const QByteArray& data, int timeoutMs, int replyTimeoutMs)
{
    const FdCloser socket { connectAndWrite(socketPath, number, param, data, timeoutMs) };
    // Ending the writing side ends the message; the connection stays open for the reply. The
    // kernel queues a connection to a stopped instance as well: only its reply tells it took it.
    if (socket.fd < 0 || ::shutdown(socket.fd, SHUT_WR) != 0)
        return InstanceAnswer::None;
    const std::optional<quint32> reply = readReply(socket.fd, replyTimeoutMs);
    if (!reply) {
        qCWarning(lcInstance) << "the running instance did not reply within" << replyTimeoutMs << "ms";
        return InstanceAnswer::None;
    }
    return *reply == kInstanceReplyHandled ? InstanceAnswer::Handled : InstanceAnswer::Ignored;
}

bool sendToRunningInstance(quint32 number, quint32 param, const QByteArray& data)
{
    return sendToRunningInstance(instanceSocketPath(), number, param, data);
}

SingleInstance::SingleInstance(QObject* parent)
    : SingleInstance(instanceSocketPath(), instanceLockPath(), parent)
{
}

SingleInstance::SingleInstance(const QString& socketPath, const QString& lockPath, QObject* parent)
    : QObject(parent)
    , m_socketPath(socketPath)
    , m_lockPath(lockPath)
{
}

SingleInstance::~SingleInstance()
{
    release();
}

SingleInstance::Claim SingleInstance::claim()
{
    if (m_listenFd >= 0)
        return Claim::First;
    if (m_lockPath.isEmpty() || m_socketPath.isEmpty()) {
        qCWarning(lcInstance) << "no private folder for the instance lock";
        return Claim::Unavailable;
    }
    if (!m_lock) {
        m_lock = std::make_unique<QLockFile>(m_lockPath);
        // Held for the life of the process: only a dead holder makes a lock stale, never its age.
        m_lock->setStaleLockTime(0);
    }
    if (!m_lock->isLocked() && !m_lock->tryLock(0)) {
        if (m_lock->error() == QLockFile::LockFailedError)
            return Claim::OtherRuns;
        qCWarning(lcInstance) << "cannot create the instance lock" << m_lockPath;
        return Claim::Unavailable;
    }

    if (!listen())
        return Claim::First; // still the first instance; later ones find the lock and end
    if (m_retry)
        m_retry->stop();
    qCDebug(lcInstance) << "serving" << m_socketPath;
    return Claim::First;
}

bool SingleInstance::listen()
{
    sockaddr_un address;
    if (!socketAddress(m_socketPath, address)) {
        qCWarning(lcInstance) << "cannot serve" << m_socketPath << "- the path is too long for a local socket (at most"
                              << sizeof(address.sun_path) - 1 << "bytes)";
        return false;
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        qCWarning(lcInstance) << "cannot serve" << m_socketPath << std::strerror(errno);
        return false;
    }
    // Only the lock holder gets here, so a socket file is what a crashed instance left behind.
    ::unlink(address.sun_path);
    // The folder is the user's alone; the socket file is too, and each peer is checked.
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0
        || ::chmod(address.sun_path, S_IRUSR | S_IWUSR) != 0 || ::listen(fd, kListenBacklog) != 0) {
        qCWarning(lcInstance) << "cannot serve" << m_socketPath << std::strerror(errno);
        ::close(fd);
        return false;
    }
    m_listenFd = fd;
    m_acceptPaused = false;
    m_acceptNotifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_acceptNotifier, &QSocketNotifier::activated, this, &SingleInstance::acceptConnections);
    updateAccepting();
    return true;
}

void SingleInstance::stopListening()
{
    if (m_listenFd < 0)
        return;
    // Possibly called from its own notification: the notifier goes once that has returned.
    m_acceptNotifier->setEnabled(false);
    m_acceptNotifier->deleteLater();
    m_acceptNotifier = nullptr;
    ::close(m_listenFd);
    m_listenFd = -1;
    QFile::remove(m_socketPath);
}

bool SingleInstance::isServing() const
{
    return m_listenFd >= 0;
}

void SingleInstance::claimWhenFree(int intervalMs)
{
    if (m_listenFd >= 0)
        return;
    if (!m_retry) {
        m_retry = new QTimer(this);
        connect(m_retry, &QTimer::timeout, this, [this] {
            if (claim() == Claim::First && isServing()) {
                m_retry->stop();
                qCDebug(lcInstance) << "took over as first instance";
                emit becameFirst();
            }
        });
    }
    m_retry->start(intervalMs);
}

void SingleInstance::release()
{
    if (m_retry)
        m_retry->stop();
    if (m_watch)
        m_watch->stop();
    const QList<InstanceConnection*> connections = m_connections;
    for (InstanceConnection* connection : connections)
        closeConnection(connection);
    stopListening(); // removes the socket file
    if (m_lock && m_lock->isLocked())
        m_lock->unlock();
}

void SingleInstance::updateAccepting()
{
    if (m_acceptNotifier)
        m_acceptNotifier->setEnabled(!m_acceptPaused && m_connections.size() < kMaxInstanceClients);
}

void SingleInstance::acceptConnections()
{
    while (m_listenFd >= 0 && !m_acceptPaused && m_connections.size() < kMaxInstanceClients) {
        const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                acceptFailed(errno);
            break;
        }
        ucred peer {};
        socklen_t size = sizeof(peer);
        if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.uid != ::getuid()) {
            qCWarning(lcInstance) << "a connection of another user refused";
            ::close(fd);
            continue;
        }
        auto* connection = new InstanceConnection(fd, this);
        m_connections.append(connection);
        connect(connection->notifier, &QSocketNotifier::activated, this, [this, connection] { readFrom(connection); });
        connect(connection->limit, &QTimer::timeout, this, [this, connection] {
            qCWarning(lcInstance) << "an instance client did not finish in time; dropped";
            closeConnection(connection);
        });
        connection->limit->start(m_clientTimeLimitMs);
    }
    updateAccepting();
}

void SingleInstance::acceptFailed(int error)
{
    // The listening socket would report the queued connection again at once: wait a while.
    qCWarning(lcInstance) << "cannot accept an instance client:" << std::strerror(error) << "- trying again in"
                          << kListenCheckMs << "ms";
    m_acceptPaused = true;
    if (!isResourceShortage(error))
        stopListening(); // the socket itself is unusable: listen anew
    updateAccepting();
    if (!m_watch) {
        m_watch = new QTimer(this);
        m_watch->setSingleShot(true);
        connect(m_watch, &QTimer::timeout, this, &SingleInstance::listenAgain);
    }
    m_watch->start(kListenCheckMs);
}

void SingleInstance::listenAgain()
{
    m_acceptPaused = false;
    if (m_listenFd < 0 && m_lock && m_lock->isLocked() && !listen()) {
        m_watch->start(kListenCheckMs);
        return;
    }
    updateAccepting();
}

void SingleInstance::readFrom(InstanceConnection* connection)
{
    char chunk[16384];
    while (connection->fd >= 0) {
        const ssize_t n = ::read(connection->fd, chunk, sizeof(chunk));
        if (n > 0) {
            if (connection->received.size() + n > kHeaderSize + kMaxInstanceMessageData) {
                qCWarning(lcInstance) << "instance message too large; dropped";
                closeConnection(connection);
                return;
            }
            connection->received.append(chunk, n);
        } else if (n == 0) {
            // The client ended its writing: its message is complete. One message per connection.
            // The place is free before the message is handled (a handler may run a dialog), and
            // the reply goes out once it has been.
            const QByteArray bytes = connection->received;
            const int fd = detachConnection(connection);
            const auto message = decodeInstanceMessage(bytes);
            const bool handled = message && dispatch(*message);
            char reply[kReplySize];
            qToLittleEndian<quint32>(handled ? kInstanceReplyHandled : kInstanceReplyIgnored, reply);
            // A client that closed without waiting for the reply makes this fail: nothing is lost.
            [[maybe_unused]] const ssize_t sent = ::send(fd, reply, sizeof reply, MSG_NOSIGNAL | MSG_DONTWAIT);
            ::close(fd);
            return;
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            return; // the rest comes with a later notification
        } else if (errno != EINTR) {
            qCWarning(lcInstance) << "cannot read an instance client:" << std::strerror(errno);
            closeConnection(connection);
            return;
        }
    }
}

void SingleInstance::closeConnection(InstanceConnection* connection)
{
    const int fd = detachConnection(connection);
    if (fd >= 0)
        ::close(fd);
}

int SingleInstance::detachConnection(InstanceConnection* connection)
{
    if (!m_connections.removeOne(connection))
        return -1;
    // Possibly called from its own notification: the objects go once that has returned.
    connection->notifier->setEnabled(false);
    connection->limit->stop();
    const int fd = std::exchange(connection->fd, -1);
    connection->deleteLater();
    updateAccepting(); // the next queued client gets the place
    return fd;
}

bool SingleInstance::dispatch(const InstanceMessage& message)
{
    if (message.number == kSysCommandMessage && message.param == kRestoreCommand) {
        qCDebug(lcInstance) << "restore requested";
        emit restoreRequested();
        return true;
    }
    if (message.number == kCopyDataMessage) {
        const QString text = copyDataText(message.data);
        qCDebug(lcInstance) << "copy-data" << text;
        emit copyDataReceived(text);
        return true;
    }
    qCDebug(lcInstance) << "ignored message" << Qt::hex << message.number << message.param;
    return false;
}
