#include "link/CommPort.h"

#include "link/CommStatus.h"
#include "link/DelayWithMessages.h"
#include "link/SerialPortMap.h"
#include "link/SerialTransport.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <chrono>

namespace {
qint64 monotonicMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
} // namespace

CommPort::CommPort(CommStatus& status, SerialPortMapSource ports, QObject* parent)
    : QObject(parent)
    , m_status(status)
    , m_ports(std::move(ports))
    , m_transport(std::make_unique<SerialTransport>())
    , m_pause(DelayWithMessages)
    , m_nowMs(monotonicMs)
    , m_timer1(new QTimer(this))
{
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(Timer1IntervalMs);
    connect(m_timer1, &QTimer::timeout, this, &CommPort::pollAnswer);
}

CommPort::~CommPort() = default;

void CommPort::setTransport(std::unique_ptr<Transport> transport)
{
    closePort();
    m_transport = std::move(transport);
}

QString CommPort::portName(int portNumber) const
{
    QString name;
    if (portNumber >= 1 && portNumber <= 9)
        name = QStringLiteral("com%1").arg(portNumber);
    // A detected port above COM9 (or any long name) opens by the detected name itself.
    if (!m_manualPort && DetectedPortName.size() > 4)
        name = DetectedPortName;
    return name;
}

CommPort::Failure CommPort::OpenCommPort(int portNumber)
{
    closePort(); // one port handle at a time
    const QString name = portName(portNumber);
    Failure result = Failure::None;
    if (name.isEmpty()) {
        result = Failure::NoPortName;
    } else {
        switch (m_transport->open(m_ports.devicePathFor(name))) {
        case Transport::OpenError::None:
            return Failure::None;
        case Transport::OpenError::OpenFailed:
            result = Failure::OpenFailed;
            break;
        case Transport::OpenError::SettingsRefused:
            result = Failure::SettingsRefused;
            break;
        }
    }
    closePort();
    m_status.forceHide();
    emit portOpenFailed(result);
    return result;
}

bool CommPort::isOpen() const
{
    return m_transport->isOpen();
}

void CommPort::closePort()
{
    // What was written leaves the line before the pause of the next exchange starts.
    if (m_transport->isOpen())
        m_transport->drainOutput(Transport::DrainThen::Close);
    m_transport->close();
}

void CommPort::setPause(std::function<void(int ms)> pause)
{
    m_ownPause = !pause;
    m_pause = pause ? std::move(pause) : DelayWithMessages;
}

void CommPort::pauseAfterDrain(int ms)
{
    // The pause on the line began when its last byte left: the wake-up from the drain and the
    // events it ran are part of the pause, not added to it.
    const qint64 drainedAt = m_transport->drainedAtNs();
    if (m_ownPause && drainedAt > 0)
        DelayWithMessagesUntil(drainedAt + qint64(ms) * 1000000);
    else
        m_pause(ms);
}

void CommPort::setClock(std::function<qint64()> nowMs)
{
    m_nowMs = nowMs ? std::move(nowMs) : monotonicMs;
}

void CommPort::purgeReceive()
{
    m_transport->purgeReceive();
}

bool CommPort::writeBytes(const QByteArray& bytes, bool pauseBeforeF0, bool discardStaleInput)
{
    // The bytes go out in runs, each ending where a pause or the purge before the last byte
    // comes: a run is one write, the line sends its bytes back to back as it would one by one.
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const quint8 b = quint8(bytes[i]);
        const bool pause = pauseBeforeF0 && b == 0xF0;
        const bool discard = discardStaleInput && i == bytes.size() - 1;
        if (!pause && !discard)
            continue;
        if (i > runStart && !m_transport->writeBytes(bytes.mid(runStart, i - runStart)))
            return false;
        runStart = i;
        // The pause is kept on the line, not only between the writes: the bytes before the F0
        // have left it when the pause starts. Before the last byte they have left it too, so
        // that what is queued then cannot be the answer to this frame.
        if (!m_transport->drainOutput(Transport::DrainThen::Pause))
            return false;
        if (pause)
            pauseAfterDrain(F0PauseMs);
        if (discard)
            m_transport->purgeReceive();
    }
    return runStart >= bytes.size() || m_transport->writeBytes(bytes.mid(runStart));
}

void CommPort::waitForData(int ms)
{
    if (ms <= 0)
        return;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(m_transport.get(), &Transport::readyRead, &loop, &QEventLoop::quit);
    connect(m_transport.get(), &Transport::lineLost, &loop, &QEventLoop::quit);
    timer.start(ms);
    if (loop.exec() < 0) // no loop may run any more: do not spin
        QThread::msleep(1);
}

bool CommPort::WaitForAckByte(quint8 expected)
{
    AckReceived = 0;
    m_lastWait = Failure::NoAnswer;
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        if (!m_transport->isOpen()) {
            m_lastWait = Failure::LineLost; // the device went away: there is nothing to wait for
            break;
        }
        const qint64 queued = m_transport->queuedBytes();
        if (queued > MaxAnswerBytes) {
            m_transport->purgeReceive();
            closePort();
            setTimer1Enabled(false);
            m_lastWait = Failure::QueueOverflow;
            return false;
        }
        if (queued >= 1) {
            const QByteArray answer = m_transport->read(MaxAnswerBytes);
            if (!answer.isEmpty())
                AckReceived = quint8(answer[0]) == expected ? 1 : 0;
            m_lastWait = AckReceived ? Failure::None : Failure::WrongAnswer;
            break;
        }
        const qint64 left = m_answerTimeoutMs - clock.elapsed();
        if (left <= 0)
            break;
        waitForData(int(left));
    }
    setTimer1Enabled(false);
    if (AckReceived == 1)
        m_lastWait = Failure::None; // also when the Timer1 poll took the answer
    else if (m_lastWait == Failure::NoAnswer)
        m_lateAnswerUntilMs = m_nowMs() + lateAnswerWindowMs(); // the cross may answer yet
    return AckReceived == 1;
}

bool CommPort::readAnswer(int n, int timeoutMs, QByteArray* answer)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        if (!m_transport->isOpen())
            return false;
        if (m_transport->queuedBytes() >= n) {
            const QByteArray got = m_transport->read(n);
            if (answer)
                *answer = got;
            return got.size() == n;
        }
        const qint64 left = timeoutMs - clock.elapsed();
        if (left <= 0)
            return false;
        waitForData(int(left));
    }
}

QByteArray CommPort::commandFrame(const QByteArray& payload)
{
    return QByteArray::fromHex("55FF55") + payload + QByteArray::fromHex("FF28");
}

quint8 CommPort::expectedAnswer(const QByteArray& payload)
{
    const int n = payload.size();
    if (n >= 3) {
        const quint8 command = quint8(payload[n - 3]);
        if (command == 0xA3 || command == 0xAB)
            return quint8(payload[n - 1]);
    }
    return 0xAA;
}

QByteArray CommPort::payload(const QByteArray& serial, quint8 command, const QByteArray& args)
{
    return QByteArray::fromHex("FF00") + serial + QByteArray(1, char(command)) + args;
}

void CommPort::failExchange(Failure why)
{
    Q_UNUSED(why);
    setTimer1Enabled(false);
    closePort();
    m_status.showAnswerError();
}

void CommPort::applyDiscoveredPort(const QString& portName, int number)
{
    DetectedPortName = portName;
    if (number > 0)
        m_portNumber = number;
}

CommPort::Failure CommPort::sendFrame(const QByteArray& payload, bool viaAck)
{
    CommExchange exchange(*this, viaAck ? CommExchange::Purge::AbortAndPurge : CommExchange::Purge::Receive);
    if (exchange.openResult() != Failure::None)
        return exchange.openResult();
    if (const Failure f = exchange.write(commandFrame(payload)); f != Failure::None) {
        // The line went away in the middle of the frame: no answer can come.
        failExchange(f);
        return f;
    }
    m_status.setProgress(100);

    const quint8 expected = viaAck ? quint8(0xAA) : expectedAnswer(payload);
    const Failure why = exchange.await(expected, viaAck);
    if (why == Failure::None) {
        exchange.close();
        m_status.showSendingOk();
        if (!viaAck)
            EchoSucceeded = 1;
        return Failure::None;
    }
    failExchange(why);
    return why;
}

CommPort::Failure CommPort::SendFrameAwaitEcho(int mode, const QByteArray& payload)
{
    Q_UNUSED(mode);
    return sendFrame(payload, false);
}

CommPort::Failure CommPort::SendFrameAwaitAck(int mode, const QByteArray& payload)
{
    Q_UNUSED(mode);
    return sendFrame(payload, true);
}

CommPort::Failure CommPort::writeRaw(const QByteArray& bytes)
{
    CommExchange exchange(*this);
    if (exchange.openResult() != Failure::None)
        return exchange.openResult();
    return exchange.write(bytes);
}

CommPort::Failure CommPort::WriteRawSequence(const QByteArray& bytes)
{
    return writeRaw(bytes);
}

CommPort::Failure CommPort::WriteRawCommandText(const QByteArray& bytes)
{
    return writeRaw(bytes);
}

void CommPort::setTimer1Enabled(bool enabled)
{
    if (enabled)
        m_timer1->start();
    else
        m_timer1->stop();
}

bool CommPort::timer1Enabled() const
{
    return m_timer1->isActive();
}

void CommPort::pollAnswer()
{
    setTimer1Enabled(false);
    if (!m_transport->isOpen())
        return; // the exchange is over; polling a closed port would never end
    const qint64 queued = m_transport->queuedBytes();
    if (queued > PollOverflowBytes) {
        m_transport->purgeReceive();
        setTimer1Enabled(true);
        return;
    }
    if (queued == 0) {
        setTimer1Enabled(true);
        return;
    }
    const QByteArray b = m_transport->read(1);
    AckReceived = (!b.isEmpty() && quint8(b[0]) == 0xAA) ? 1 : 0;
}

CommExchange::CommExchange(CommPort& port, Purge purge)
    : m_port(port)
{
    m_port.m_status.beginExchange();
    if (m_port.isOpen()) // a port still open: the pause starts once its output has left the line
        m_port.m_transport->drainOutput(Transport::DrainThen::Pause);
    m_port.m_pause(CommPort::ExchangePauseMs);
    m_open = m_port.OpenCommPort(m_port.portNumber());
    if (m_open != CommPort::Failure::None)
        return;
    // The answer byte cannot tell a late answer to the frame whose wait ran out from an answer to
    // this one: until the cross's late answer can no longer come, what comes in is discarded.
    if (m_port.m_lateAnswerUntilMs != 0) {
        const qint64 left = m_port.m_lateAnswerUntilMs - m_port.m_nowMs();
        m_port.m_lateAnswerUntilMs = 0;
        if (left > 0) {
            m_port.m_pause(int(left));
            m_port.purgeReceive();
        }
    }
    switch (purge) {
    case Purge::None:
        break;
    case Purge::Receive:
        m_port.purgeReceive();
        break;
    case Purge::AbortAndPurge:
        // Nothing reads in the background here, so aborting pending reads is the second purge.
        m_port.purgeReceive();
        m_port.purgeReceive();
        break;
    }
}

CommExchange::~CommExchange()
{
    close();
    m_port.m_status.endExchange();
}

bool CommExchange::isOpen() const
{
    return m_open == CommPort::Failure::None && m_port.isOpen();
}

CommPort::Failure CommExchange::write(const QByteArray& bytes, bool pauseBeforeF0)
{
    if (m_open != CommPort::Failure::None)
        return m_open;
    if (!m_port.isOpen())
        return CommPort::Failure::LineLost;
    return m_port.writeBytes(bytes, pauseBeforeF0, true) ? CommPort::Failure::None : CommPort::Failure::WriteFailed;
}

CommPort::Failure CommExchange::await(quint8 expected, bool withTimer1Poll)
{
    if (m_open != CommPort::Failure::None)
        return m_open;
    m_port.AckReceived = 0;
    if (withTimer1Poll)
        m_port.setTimer1Enabled(true);
    if (m_port.WaitForAckByte(expected))
        return CommPort::Failure::None;
    return m_port.lastWaitFailure();
}

void CommExchange::purgeReceive()
{
    if (isOpen())
        m_port.purgeReceive();
}

void CommExchange::close()
{
    m_port.setTimer1Enabled(false);
    m_port.closePort();
}
