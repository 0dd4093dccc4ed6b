#pragma once
#include "link/Transport.h"

#include <termios.h>

class QSocketNotifier;

// The transmitter's serial port on the system's terminal interface. The line is held
// exclusively while open (an advisory lock on the device, which also keeps out a second
// program running as root, and the terminal's exclusive mode). A device that vanishes is
// closed on the first read or write error.
//
// The port is opened for every exchange, so opening must be cheap: no lock file is written
// (a lock file synced to disk costs about a millisecond per open on a disk-backed /run/lock).
class SerialTransport : public Transport
{
    Q_OBJECT
public:
    explicit SerialTransport(QObject* parent = nullptr);
    ~SerialTransport() override;

    OpenError open(const QString& devicePath) override;
    void close() override;
    bool isOpen() const override { return m_fd >= 0; }
    bool writeByte(quint8 byte) override;
    // The bytes in as few writes as the driver takes them: a frame costs the program a few
    // system calls instead of one per byte, and the line sends them back to back either way.
    bool writeBytes(const QByteArray& bytes) override;
    // A drain that should be over within a few milliseconds, or one before the close (which
    // waits for the output anyway), is waited for on the spot; a longer one runs the events
    // every few milliseconds meanwhile, up to twice the bytes' time on the line (then the line
    // counts as failed).
    bool drainOutput(DrainThen then) override;
    qint64 drainedAtNs() const override { return m_drainedAtNs; }
    qint64 queuedBytes() override;
    QByteArray read(qint64 maxBytes) override;
    void purgeReceive() override;
    QString errorText() const override { return m_errorText; }

private:
    // Takes in what the driver holds; false when the line failed (and was closed).
    bool drain();
    void onReadable();
    void lose(const QString& why);
    // Drains in slices with the events run between them: 0, the drain's error, or ETIMEDOUT
    // once twice the bytes' time has passed; on success m_drainedAtNs is when the drain ended.
    int drainWithEvents(qint64 bytes);
    // The same on a worker while the event loop runs, where a slice cannot be timed.
    int drainOnWorker(int limitMs);

    int m_fd = -1;
    QSocketNotifier* m_notifier = nullptr;
    QByteArray m_received;
    termios m_saved {};
    bool m_handshake = false; // the driver's hardware handshake is on
    qint64 m_unsent = 0; // bytes written since the last drain
    qint64 m_firstUnsentNs = 0; // when the first and the last of them were written (monotonic)
    qint64 m_lastWriteNs = 0;
    qint64 m_drainedAtNs = 0; // when the last drain ended (monotonic)
    QString m_errorText;
};
