#include "link/SerialTransport.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <utility>

namespace {
QString systemError(const char* what, int error = errno)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(error)));
}

constexpr int WriteStallLimitMs = 1000; // a byte the driver does not take within this fails
// A drain that should be over within this time is waited for on the spot, as the pause that
// follows it is: a few bytes at 9600 baud, or bytes that should have left the line already.
constexpr qint64 ShortDrainNs = 5000000;
constexpr qint64 ByteTimeNs = qint64(10) * 1000000000 / 9600; // ten bits a byte at 9600 baud

qint64 monotonicNs()
{
    timespec ts {};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// 0 once the output has left the line, else the error.
int drainLine(int fd)
{
    while (::tcdrain(fd) != 0)
        if (errno != EINTR)
            return errno;
    return 0;
}

// A drain longer than a few milliseconds is waited for in slices: a timer of the waiting thread's
// own sends it a signal whose handler does nothing, which ends the system's drain with EINTR, so
// that the events run between the slices. A drain that is over at once (a line that has sent its
// bytes already) costs one call and no other thread.
constexpr qint64 DrainSliceNs = 5000000;

void ignoreSlice(int)
{
}

// The signal that ends a slice; -1 when it cannot be had.
int sliceSignal()
{
    static const int signal = [] {
        const int candidate = SIGRTMIN + 5;
        struct sigaction action {
        };
        action.sa_handler = ignoreSlice;
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0; // no restart: the drain returns EINTR
        return ::sigaction(candidate, &action, nullptr) == 0 ? candidate : -1;
    }();
    return signal;
}

// A one-shot timer that signals the thread that made it.
class SliceTimer
{
public:
    SliceTimer()
    {
        const int signal = sliceSignal();
        if (signal < 0)
            return;
        sigevent event {};
        event.sigev_notify = SIGEV_THREAD_ID;
        event.sigev_signo = signal;
        event._sigev_un._tid = ::gettid(); // sigev_notify_thread_id, which this C library does not name
        m_valid = ::timer_create(CLOCK_MONOTONIC, &event, &m_timer) == 0;
    }
    ~SliceTimer()
    {
        if (m_valid)
            ::timer_delete(m_timer);
    }
    SliceTimer(const SliceTimer&) = delete;
    SliceTimer& operator=(const SliceTimer&) = delete;

    bool isValid() const { return m_valid; }
    void arm(qint64 ns)
    {
        const itimerspec in { {}, { time_t(ns / 1000000000), long(ns % 1000000000) } };
        ::timer_settime(m_timer, 0, &in, nullptr);
    }
    void disarm()
    {
        const itimerspec off {};
        ::timer_settime(m_timer, 0, &off, nullptr);
    }

private:
    timer_t m_timer {};
    bool m_valid = false;
};

// A drain on a worker thread, which tells the event loop through an event file when it is
// over. The worker holds copies of the line and of this record, so that a drain given up on
// (a line held back by its handshake) touches nothing the transport goes on using.
struct DrainJob {
    int line = -1;
    int finished = -1;
    std::atomic<int> result { -1 }; // -1 while the drain runs, then drainLine's result
    std::atomic<qint64> endedAtNs { 0 }; // when the drain ended (monotonic)

    DrainJob() = default;
    DrainJob(const DrainJob&) = delete;
    DrainJob& operator=(const DrainJob&) = delete;
    ~DrainJob()
    {
        if (line >= 0)
            ::close(line);
        if (finished >= 0)
            ::close(finished);
    }
};
} // namespace

SerialTransport::SerialTransport(QObject* parent)
    : Transport(parent)
{
}

SerialTransport::~SerialTransport()
{
    close();
}

Transport::OpenError SerialTransport::open(const QString& devicePath)
{
    close();
    m_errorText.clear();
    if (devicePath.isEmpty()) {
        m_errorText = QStringLiteral("no device");
        return OpenError::OpenFailed;
    }
    const int fd = ::open(devicePath.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        m_errorText = systemError("open");
        return OpenError::OpenFailed;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        m_errorText = QStringLiteral("the line is in use");
        ::close(fd);
        return OpenError::OpenFailed;
    }
    termios t {};
    if (::tcgetattr(fd, &t) != 0) {
        m_errorText = systemError("line settings");
        ::close(fd);
        return OpenError::SettingsRefused;
    }
    m_saved = t;
    // Raw bytes at 9600 baud, 8 data bits, no parity, 1 stop bit, no XON/XOFF. A hardware
    // handshake the driver set stays as it was. One byte satisfies a read; reads never block.
    const tcflag_t handshake = t.c_cflag & CRTSCTS;
    ::cfmakeraw(&t);
    t.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CRTSCTS);
    t.c_cflag |= CS8 | CLOCAL | CREAD | handshake;
    t.c_iflag &= ~(IXON | IXOFF | IXANY);
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    if (::cfsetispeed(&t, B9600) != 0 || ::cfsetospeed(&t, B9600) != 0 || ::tcsetattr(fd, TCSANOW, &t) != 0) {
        m_errorText = systemError("line settings");
        ::close(fd);
        return OpenError::SettingsRefused;
    }
    ::ioctl(fd, TIOCEXCL);
    m_fd = fd;
    m_handshake = handshake != 0;
    m_unsent = 0;
    m_received.clear();
    m_notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SerialTransport::onReadable);
    return OpenError::None;
}

void SerialTransport::close()
{
    if (m_fd < 0)
        return;
    delete m_notifier;
    m_notifier = nullptr;
    // Give the line back as it was found.
    ::tcsetattr(m_fd, TCSANOW, &m_saved);
    ::ioctl(m_fd, TIOCNXCL);
    ::close(m_fd); // also releases the lock
    m_fd = -1;
    m_received.clear();
}

void SerialTransport::lose(const QString& why)
{
    m_errorText = why;
    close();
    emit lineLost();
}

bool SerialTransport::writeByte(quint8 byte)
{
    const char c = char(byte);
    for (int waited = 0; m_fd >= 0;) {
        const ssize_t n = ::write(m_fd, &c, 1);
        if (n == 1) {
            // The bytes since the last drain leave one after another from the first one on.
            m_lastWriteNs = monotonicNs();
            if (m_unsent++ == 0)
                m_firstUnsentNs = m_lastWriteNs;
            return true;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN && waited < WriteStallLimitMs) {
            pollfd p { m_fd, POLLOUT, 0 };
            ::poll(&p, 1, 10);
            waited += 10;
            continue;
        }
        lose(systemError("write"));
    }
    return false;
}

bool SerialTransport::writeBytes(const QByteArray& bytes)
{
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    for (int waited = 0; left > 0 && m_fd >= 0;) {
        const ssize_t n = ::write(m_fd, p, size_t(left));
        if (n > 0) {
            m_lastWriteNs = monotonicNs();
            if (m_unsent == 0)
                m_firstUnsentNs = m_lastWriteNs;
            m_unsent += n;
            p += n;
            left -= n;
            waited = 0; // the driver takes bytes: the stall limit counts afresh
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN && waited < WriteStallLimitMs) {
            pollfd out { m_fd, POLLOUT, 0 };
            ::poll(&out, 1, 10);
            waited += 10;
            continue;
        }
        lose(systemError("write"));
    }
    return left == 0;
}

bool SerialTransport::drainOutput(DrainThen then)
{
    if (m_fd < 0)
        return false;
    const qint64 bytes = m_unsent;
    if (bytes == 0) {
        m_drainedAtNs = monotonicNs(); // nothing written since: the line is quiet now
        return true;
    }
    m_unsent = 0;
    // Without a handshake the line sends at its pace; with one the device may hold the bytes
    // back for good, and only a drain on a worker can be given up on. The system's close of a
    // terminal waits for its output in any case: a drain before it blocks no longer.
    const qint64 sentBy = qMax(m_firstUnsentNs + bytes * ByteTimeNs, m_lastWriteNs + ByteTimeNs);
    const bool shortDrain = !m_handshake && (then == DrainThen::Close || sentBy - monotonicNs() <= ShortDrainNs);
    int error = 0;
    if (shortDrain) {
        error = drainLine(m_fd);
        m_drainedAtNs = monotonicNs();
    } else {
        error = drainWithEvents(bytes);
    }
    if (m_fd < 0)
        return false; // the line went away while the events ran
    if (error != 0) {
        lose(error == ETIMEDOUT ? QStringLiteral("the line does not send") : systemError("drain", error));
        return false;
    }
    return true;
}

int SerialTransport::drainWithEvents(qint64 bytes)
{
    // Twice the bytes' time on the line, and the stall a single write is allowed.
    const int limitMs = WriteStallLimitMs + int(bytes * ByteTimeNs * 2 / 1000000);
    SliceTimer slice;
    if (!slice.isValid() || !QAbstractEventDispatcher::instance(QThread::currentThread()))
        return drainOnWorker(limitMs);
    const qint64 giveUpAt = monotonicNs() + qint64(limitMs) * 1000000;
    for (;;) {
        slice.arm(DrainSliceNs);
        const int result = ::tcdrain(m_fd) == 0 ? 0 : errno;
        slice.disarm();
        if (result == 0) {
            m_drainedAtNs = monotonicNs();
            return 0;
        }
        if (result != EINTR)
            return result;
        if (monotonicNs() >= giveUpAt) {
            // The line does not send what it holds: drop it, which ends the drain with most drivers.
            ::tcflush(m_fd, TCOFLUSH);
            return ETIMEDOUT;
        }
        QCoreApplication::processEvents(); // what waits runs between the slices
        if (m_fd < 0)
            return EIO; // the line went away while the events ran
    }
}

int SerialTransport::drainOnWorker(int limitMs)
{
    auto job = std::make_shared<DrainJob>();
    job->line = ::fcntl(m_fd, F_DUPFD_CLOEXEC, 0);
    job->finished = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    const auto drainHere = [this] {
        const int error = drainLine(m_fd);
        m_drainedAtNs = monotonicNs();
        return error;
    };
    if (job->line < 0 || job->finished < 0 || !QAbstractEventDispatcher::instance(QThread::currentThread()))
        return drainHere();
    try {
        std::thread([job] {
            const int result = drainLine(job->line);
            job->endedAtNs = monotonicNs();
            // The copy goes before the drain is reported over: the transport's close then frees
            // the line and its lock, for an open that may follow at once.
            ::close(std::exchange(job->line, -1));
            job->result = result;
            const quint64 one = 1;
            [[maybe_unused]] const ssize_t told = ::write(job->finished, &one, sizeof one);
        }).detach();
    } catch (const std::system_error&) {
        return drainHere();
    }
    QEventLoop loop;
    QSocketNotifier finished(job->finished, QSocketNotifier::Read);
    QObject::connect(&finished, &QSocketNotifier::activated, &loop, &QEventLoop::quit);
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    limit.start(limitMs);
    if (loop.exec() < 0) { // no loop may run any more: wait without one
        pollfd p { job->finished, POLLIN, 0 };
        ::poll(&p, 1, limitMs);
    }
    const int result = job->result.load();
    if (result >= 0) {
        m_drainedAtNs = job->endedAtNs.load();
        return result;
    }
    // The line does not send what it holds: drop it, which ends the drain with most drivers.
    if (m_fd >= 0)
        ::tcflush(m_fd, TCOFLUSH);
    return ETIMEDOUT;
}

bool SerialTransport::drain()
{
    char buffer[4096];
    while (m_fd >= 0) {
        const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
        if (n > 0) {
            m_received.append(buffer, int(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN)
            return true;
        // End of file or an error: the device went away.
        lose(n == 0 ? QStringLiteral("the device was removed") : systemError("read"));
        return false;
    }
    return false;
}

void SerialTransport::onReadable()
{
    const qsizetype before = m_received.size();
    if (drain() && m_received.size() > before)
        emit readyRead();
}

qint64 SerialTransport::queuedBytes()
{
    // Take in what the driver holds even when the event loop has not run since it arrived.
    if (m_fd < 0 || !drain())
        return 0;
    return m_received.size();
}

QByteArray SerialTransport::read(qint64 maxBytes)
{
    if (m_fd < 0)
        return {};
    drain();
    QByteArray out = m_received.left(maxBytes);
    m_received.remove(0, out.size());
    return out;
}

void SerialTransport::purgeReceive()
{
    if (m_fd < 0)
        return;
    ::tcflush(m_fd, TCIFLUSH);
    m_received.clear();
}
