#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>

#include <QList>

#include <memory>
#include <optional>

class QLockFile;
class QSocketNotifier;
class QTimer;
class InstanceConnection;

// Messages that one process of the program (or another program) sends to the running one.
// One message per connection: a 32-bit little-endian message number, a 32-bit little-endian
// parameter, then the data until the client ends its writing (a shutdown of its sending side,
// or the close of the connection). Once the running instance has handled the message it replies
// with one 32-bit little-endian word (kInstanceReplyHandled or kInstanceReplyIgnored) and closes;
// a client that closed the whole connection simply gets no reply.
constexpr quint32 kSysCommandMessage = 0x0112; // system command; parameter kRestoreCommand
constexpr quint32 kRestoreCommand = 0xF120; // restore the main window and bring it forward
constexpr quint32 kCopyDataMessage = 0x004A; // data: UTF-16LE text for the main window
constexpr int kMaxInstanceMessageData = 1 << 20; // larger messages are dropped unread
constexpr int kMaxInstanceClients = 4; // connections served at once; later ones wait their turn
constexpr int kInstanceClientTimeLimitMs = 5000; // a client that has not closed by then is dropped
constexpr quint32 kInstanceReplyHandled = 1; // the message was acted on (or waits for the windows)
constexpr quint32 kInstanceReplyIgnored = 0; // not a message the program knows
// How long a later start waits for the running instance's reply: a live instance answers within
// milliseconds, or within its start-up when it is still starting.
constexpr int kInstanceReplyTimeLimitMs = 5000;

struct InstanceMessage {
    quint32 number = 0;
    quint32 param = 0;
    QByteArray data;
};

QByteArray encodeInstanceMessage(const InstanceMessage& message);
// std::nullopt when the bytes are shorter than the two 32-bit fields.
std::optional<InstanceMessage> decodeInstanceMessage(const QByteArray& bytes);

// The text of a copy-data message: UTF-16LE up to the first zero character or the end of the
// data (a trailing odd byte is ignored).
QString copyDataText(const QByteArray& data);
// The data of a copy-data message for a text: UTF-16LE with its terminating zero character.
QByteArray copyDataPayload(const QString& text);

// The name under which every instance of the program meets.
QString instanceServerName();
// The first of the folders that is, or can be made, a folder of the user alone: a real folder
// (not a link) owned by this user with no access for group or others. Empty when none is.
QString privateFolder(const QStringList& candidates);
// The socket and lock file of a server name, in the user's private runtime folder, or when that
// is not available in a folder of the user alone beside the temporary files or in the home
// folder's cache; empty when no such folder can be had.
QString instanceSocketPath(const QString& serverName = instanceServerName());
QString instanceLockPath(const QString& serverName = instanceServerName());

// Sends one message to the instance serving the socket. False when no instance listens, the
// path cannot name a local socket, or the message could not be written completely; each wait
// (for a place in the server's queue, for room to write) lasts at most timeoutMs.
bool sendToRunningInstance(
    const QString& socketPath, quint32 number, quint32 param, const QByteArray& data, int timeoutMs = 2000);
// The same to the program's own name.
bool sendToRunningInstance(quint32 number, quint32 param, const QByteArray& data);

// What came back from the running instance for a message sent with askRunningInstance.
enum class InstanceAnswer {
    Handled, // it replied that it acted on the message
    Ignored, // it replied that it does not know the message
    None, // no instance took the message, or none replied within the time
};
// Sends one message like sendToRunningInstance, then ends its writing and waits at most
// replyTimeoutMs for the running instance's reply, which it gives once it has handled the
// message. An instance that hangs (stopped, or busy without dispatching its messages) gives none.
InstanceAnswer askRunningInstance(const QString& socketPath, quint32 number, quint32 param, const QByteArray& data,
    int timeoutMs = 2000, int replyTimeoutMs = kInstanceReplyTimeLimitMs);

// What a later start says, on its error output and in a box, when the running instance did not
// answer its request to come forward.
QString handOverRefusedText();

// Decides whether this process is the program's first instance and, while it is, receives the
// messages of later instances and other programs. The lock file decides (a dead holder's lock is
// taken over); a local stream socket, readable by this user alone, carries the messages.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    enum class Claim {
        First, // this process holds the lock and serves the socket
        OtherRuns, // another live process holds the lock
        Unavailable, // the lock file cannot be made: run as first, without serving
    };

    explicit SingleInstance(QObject* parent = nullptr); // the program's own name
    SingleInstance(const QString& socketPath, const QString& lockPath, QObject* parent = nullptr);
    ~SingleInstance() override;

    Claim claim();
    bool isServing() const;
    QString socketPath() const { return m_socketPath; }
    // Retries claim() on a timer until this process becomes the first (an instance that went on
    // beside another one takes over once that one has ended).
    void claimWhenFree(int intervalMs = 1000);
    // Stops serving and unlocks; a later start then becomes the first instance.
    void release();
    // How long a client may take to send its message and close (kInstanceClientTimeLimitMs).
    void setClientTimeLimit(int ms) { m_clientTimeLimitMs = ms; }

signals:
    void restoreRequested();
    void copyDataReceived(const QString& text);
    void becameFirst();

private:
    bool listen();
    void stopListening();
    void acceptConnections();
    void acceptFailed(int error);
    void listenAgain();
    void updateAccepting();
    void readFrom(InstanceConnection* connection);
    void closeConnection(InstanceConnection* connection);
    // Takes the connection out of service and hands back its socket, still open.
    int detachConnection(InstanceConnection* connection);
    // True when the message was one the program acts on.
    bool dispatch(const InstanceMessage& message);

    QString m_socketPath;
    QString m_lockPath;
    std::unique_ptr<QLockFile> m_lock;
    int m_listenFd = -1;
    QSocketNotifier* m_acceptNotifier = nullptr;
    bool m_acceptPaused = false; // after a failed accept, until the watch timer tries again
    QTimer* m_retry = nullptr;
    QTimer* m_watch = nullptr; // accepts (or listens) again a while after a failed accept
    int m_clientTimeLimitMs = kInstanceClientTimeLimitMs;
    QList<InstanceConnection*> m_connections; // being served, at most kMaxInstanceClients
};
