#include "link/SerialTransport.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {
QString systemError(const char* what)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
}

constexpr int WriteStallLimitMs = 1000; // a byte the driver does not take within this fails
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
        if (n == 1)
            return true;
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
