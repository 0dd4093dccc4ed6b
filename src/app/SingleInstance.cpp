#include "app/SingleInstance.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QTimer>
#include <QtEndian>

#include <sys/stat.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcInstance, "quorvantel.instance", QtInfoMsg)

namespace {
constexpr int kHeaderSize = 8;
constexpr int kConnectionTimeoutMs = 5000; // a client that never closes is dropped
constexpr int kListenCheckMs = 1000; // how soon a closed server listens again

QString userTag()
{
    return QString::number(static_cast<qulonglong>(::getuid()));
}
} // namespace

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
    const QString user = QString::number(static_cast<qulonglong>(::getuid()));
    return privateFolder({ QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation),
        QDir::tempPath() + QStringLiteral("/quorvantel-") + user,
        QDir::homePath() + QStringLiteral("/.cache/quorvantel-runtime") });
}
} // namespace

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

bool sendToRunningInstance(
    const QString& socketPath, quint32 number, quint32 param, const QByteArray& data, int timeoutMs)
{
    if (socketPath.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(socketPath, QIODevice::WriteOnly);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    const QByteArray frame = encodeInstanceMessage({ number, param, data });
    if (socket.write(frame) != frame.size())
        return false;
    while (socket.bytesToWrite() > 0)
        if (!socket.waitForBytesWritten(timeoutMs))
            return false;
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(timeoutMs);
    return true;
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
    if (m_server)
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

    // A crashed first instance may have left its socket file behind.
    QLocalServer::removeServer(m_socketPath);
    auto* server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    // Connections beyond those served wait in the kernel's queue, not in memory here.
    server->setMaxPendingConnections(kMaxInstanceClients);
    if (!server->listen(m_socketPath)) {
        qCWarning(lcInstance) << "cannot serve" << m_socketPath << server->errorString();
        delete server;
        return Claim::First; // still the first instance; later ones find the lock and end
    }
    m_server = server;
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
    // A failed accept (no file handles left) makes the server close itself without a signal.
    if (!m_watch) {
        m_watch = new QTimer(this);
        connect(m_watch, &QTimer::timeout, this, &SingleInstance::listenAgainIfClosed);
    }
    m_watch->start(kListenCheckMs);
    if (m_retry)
        m_retry->stop();
    qCDebug(lcInstance) << "serving" << m_socketPath;
    return Claim::First;
}

bool SingleInstance::isServing() const
{
    return m_server && m_server->isListening();
}

void SingleInstance::claimWhenFree(int intervalMs)
{
    if (m_server)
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

void SingleInstance::listenAgainIfClosed()
{
    if (!m_server || m_server->isListening())
        return;
    qCWarning(lcInstance) << "the server stopped:" << m_server->errorString() << "- listening again";
    QLocalServer::removeServer(m_socketPath);
    if (!m_server->listen(m_socketPath))
        qCWarning(lcInstance) << "cannot serve yet" << m_server->errorString();
}

void SingleInstance::release()
{
    if (m_retry)
        m_retry->stop();
    if (m_watch)
        m_watch->stop();
    if (m_server) {
        m_server->close(); // removes the socket file
        delete m_server;
        m_server = nullptr;
    }
    if (m_lock && m_lock->isLocked())
        m_lock->unlock();
}

void SingleInstance::acceptConnections()
{
    while (m_server && m_clients < kMaxInstanceClients && m_server->hasPendingConnections()) {
        QLocalSocket* socket = m_server->nextPendingConnection();
        ++m_clients;
        // The served count drops when the socket goes, however it ends; then the next waits.
        connect(socket, &QObject::destroyed, this, [this] {
            --m_clients;
            QTimer::singleShot(0, this, &SingleInstance::acceptConnections);
        });
        auto buffer = std::make_shared<QByteArray>();
        auto dropped = std::make_shared<bool>(false);
        auto drop = [socket, dropped] {
            *dropped = true;
            socket->abort();
            socket->deleteLater();
        };
        connect(socket, &QLocalSocket::readyRead, this, [socket, buffer, dropped, drop] {
            if (*dropped)
                return;
            *buffer += socket->readAll();
            if (buffer->size() > kHeaderSize + kMaxInstanceMessageData) {
                qCWarning(lcInstance) << "instance message too large; dropped";
                drop();
            }
        });
        auto finish = [this, socket, buffer, dropped] {
            socket->deleteLater();
            if (*dropped)
                return;
            *dropped = true; // one message per connection
            *buffer += socket->readAll();
            if (buffer->size() > kHeaderSize + kMaxInstanceMessageData)
                return;
            if (const auto message = decodeInstanceMessage(*buffer))
                dispatch(*message);
        };
        connect(socket, &QLocalSocket::disconnected, this, finish);
        QTimer::singleShot(kConnectionTimeoutMs, socket, drop);
        if (socket->state() != QLocalSocket::ConnectedState)
            finish(); // closed before we saw it: its data is already buffered
    }
}

void SingleInstance::dispatch(const InstanceMessage& message)
{
    if (message.number == kSysCommandMessage && message.param == kRestoreCommand) {
        qCDebug(lcInstance) << "restore requested";
        emit restoreRequested();
    } else if (message.number == kCopyDataMessage) {
        const QString text = copyDataText(message.data);
        qCDebug(lcInstance) << "copy-data" << text;
        emit copyDataReceived(text);
    } else {
        qCDebug(lcInstance) << "ignored message" << Qt::hex << message.number << message.param;
    }
}
