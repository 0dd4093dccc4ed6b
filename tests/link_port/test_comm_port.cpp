#include "core/MessageTexts.h"
#include "core/ProcessState.h"
#include "link/CommPort.h"
#include "link/CommStatus.h"
#include "link/SerialPortMap.h"
#include "link/SerialTransport.h"
#include "support/FakeTransmitter.h"
#include "support/TempProgramFolder.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>

namespace {

const QByteArray kSerial("ZN123-4567");

QByteArray hex(const char* h)
{
    return QByteArray::fromHex(h);
}

// The real serial line with every written byte stamped on the program's side, so the pauses
// between bytes can be checked without relying on when the fake's thread wakes up.
class RecordingTransport : public Transport
{
public:
    RecordingTransport()
    {
        connect(&inner, &Transport::readyRead, this, &Transport::readyRead);
        connect(&inner, &Transport::lineLost, this, &Transport::lineLost);
    }
    OpenError open(const QString& path) override { return inner.open(path); }
    void close() override { inner.close(); }
    bool isOpen() const override { return inner.isOpen(); }
    bool writeByte(quint8 b) override
    {
        if (beforeWrite)
            beforeWrite(writes.size());
        writes.append({ b, std::chrono::steady_clock::now() });
        return inner.writeByte(b);
    }
    bool drainOutput(DrainThen then) override { return inner.drainOutput(then); }
    qint64 queuedBytes() override { return inner.queuedBytes(); }
    QByteArray read(qint64 n) override { return inner.read(n); }
    void purgeReceive() override
    {
        if (writes.size() >= 2 && writes[writes.size() - 2].first == 0xFF && writes.last().first == 0x28)
            ++purgesAfterWriting;
        inner.purgeReceive();
    }
    QString errorText() const override { return inner.errorText(); }

    SerialTransport inner;
    QList<std::pair<quint8, std::chrono::steady_clock::time_point>> writes;
    int purgesAfterWriting = 0; // purges once the frame went out: only a flooded answer queue
    std::function<void(qsizetype written)> beforeWrite; // runs before each byte goes out
};

// A line whose settings are always refused.
class RefusingTransport : public Transport
{
public:
    OpenError open(const QString&) override { return OpenError::SettingsRefused; }
    void close() override { }
    bool isOpen() const override { return false; }
    bool writeByte(quint8) override
    {
        ++written;
        return false;
    }
    bool drainOutput(DrainThen) override { return false; }
    qint64 queuedBytes() override { return 0; }
    QByteArray read(qint64) override { return {}; }
    void purgeReceive() override { }
    QString errorText() const override { return QStringLiteral("refused"); }
    int written = 0;
};

// A line that opens but refuses every byte after the first few.
class BreakingTransport : public RefusingTransport
{
public:
    OpenError open(const QString&) override
    {
        open_ = true;
        return OpenError::None;
    }
    void close() override { open_ = false; }
    bool isOpen() const override { return open_; }
    bool writeByte(quint8) override { return ++written <= 3; }
    bool open_ = false;
};

class CommPortTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fake.isValid());
        texts.setText(QStringLiteral("SendingOk"), QStringLiteral("Envoi OK"));
        texts.setText(QStringLiteral("AnswerError"), QStringLiteral("Pas de réponse"));
        auto recording = std::make_unique<RecordingTransport>();
        line = recording.get();
        port.setTransport(std::move(recording));
        // The fake's pseudo-terminal stands where discovery would have put COM12.
        port.DetectedPortName = fake.devicePath();
        port.setManualPort(false);
        port.setPortNumber(3);
    }

    FakeTransmitter fake { { kSerial } };
    TempProgramFolder folder;
    QTemporaryDir sys; // an empty /sys: only the map file names ports
    MessageTexts texts;
    CommStatus status { texts };
    CommPort port { status, SerialPortMapSource(folder.folder(), sys.path()) };
    RecordingTransport* line = nullptr;
};

TEST_F(CommPortTest, FrameGoesOutByteExactAndTheExpectedAnswerDecides)
{
    struct Case {
        const char* name;
        QByteArray args; // after the command byte
        quint8 command;
        std::optional<QByteArray> answer; // what the cross sends back
        bool viaAck;
        CommPort::Failure result;
    };
    const Case cases[] = {
        { "DA awaits AA", hex("24303234303631353631323334"), 0xDA, hex("AA"), false, CommPort::Failure::None },
        { "DA refuses its echo", hex("0102"), 0xDA, hex("02"), false, CommPort::Failure::WrongAnswer },
        { "A3 awaits the echo 02", hex("0202"), 0xA3, hex("02"), false, CommPort::Failure::None },
        { "A3 refuses AA", hex("0202"), 0xA3, hex("AA"), false, CommPort::Failure::WrongAnswer },
        { "AB awaits the echo 03", hex("0303"), 0xAB, hex("03"), false, CommPort::Failure::None },
        { "A4 broadcast awaits AA", {}, 0xA4, hex("AA"), false, CommPort::Failure::None },
        { "E0 via ack awaits AA", hex("0101"), 0xE0, hex("AA"), true, CommPort::Failure::None },
        { "A3 via ack still awaits AA", hex("0202"), 0xA3, hex("02"), true, CommPort::Failure::WrongAnswer },
        { "eleven bytes: the first decides", hex("0101"), 0xE0, hex("AA00000000000000000000"), true,
            CommPort::Failure::None },
        { "twelve bytes fail at once", hex("0101"), 0xE0, hex("AA0000000000000000000000"), true,
            CommPort::Failure::QueueOverflow },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake.clearReceived();
        const std::optional<QByteArray> answer = c.answer;
        fake.setResponder([answer](const FakeTransmitter::Frame&, const std::optional<QByteArray>&) { return answer; });
        port.EchoSucceeded = 0;
        line->writes.clear();
        line->purgesAfterWriting = 0;
        const QByteArray serial = c.command == 0xA4 ? QByteArray("FFFFFFFFFF") : kSerial;
        const QByteArray payload = CommPort::payload(serial, c.command, c.args);

        QElapsedTimer clock;
        clock.start();
        const CommPort::Failure result
            = c.viaAck ? port.SendFrameAwaitAck(1, payload) : port.SendFrameAwaitEcho(2, payload);
        const qint64 took = clock.elapsed();

        EXPECT_EQ(result, c.result);
        EXPECT_LT(took, 1500) << "a decided answer must not wait for the time-out";
        EXPECT_FALSE(port.isOpen());
        EXPECT_FALSE(port.timer1Enabled());
        ASSERT_TRUE(fake.waitForFrames(1, 1000));
        EXPECT_EQ(fake.receivedBytes(), hex("55FF55") + payload + hex("FF28"));
        EXPECT_EQ(status.progress(), 100);
        EXPECT_EQ(line->purgesAfterWriting, c.result == CommPort::Failure::QueueOverflow ? 1 : 0);
        if (c.result == CommPort::Failure::None) {
            EXPECT_EQ(status.text(), QStringLiteral("Envoi OK"));
            EXPECT_EQ(status.colour(), QColor(0, 128, 0));
            EXPECT_EQ(port.EchoSucceeded, c.viaAck ? 0 : 1);
        } else {
            EXPECT_EQ(status.text(), QStringLiteral("Pas de réponse"));
            EXPECT_EQ(status.colour(), QColor(255, 0, 0));
            EXPECT_TRUE(status.helpPanelVisible());
            EXPECT_EQ(port.EchoSucceeded, 0);
        }
    }
}

TEST_F(CommPortTest, PurgesDropWhatWasQueuedBeforeTheFrame)
{
    // A stale byte left in the line by an earlier exchange must not be taken for the answer.
    fake.sendNow(hex("00"));
    EXPECT_EQ(port.SendFrameAwaitAck(1, CommPort::payload(kSerial, 0xE0, hex("0000"))), CommPort::Failure::None);
}

TEST_F(CommPortTest, ALateAnswerToAnEarlierFrameAcknowledgesNoLaterOne)
{
    // The cross answers the clock frame only after the program gave up on it, while the
    // brightness frame is going out, and never answers the brightness frame itself.
    port.setAnswerTimeoutMs(300);
    fake.setBehaviour(FakeTransmitter::Behaviour::Silent);
    const QByteArray clock = CommPort::payload(kSerial, 0xDA, hex("24303234303631353631323334"));
    const QByteArray brightness = CommPort::payload(kSerial, 0xDC, hex("32"));
    ASSERT_EQ(port.SendFrameAwaitEcho(1, clock), CommPort::Failure::NoAnswer);
    const qsizetype firstFrame = line->writes.size();
    line->beforeWrite = [&](qsizetype written) {
        if (written != firstFrame + 3)
            return;
        fake.sendNow(hex("AA")); // the late answer, in the line before the frame is complete
        for (int i = 0; i < 200 && line->inner.queuedBytes() < 1; ++i)
            QThread::msleep(5);
        ASSERT_EQ(line->inner.queuedBytes(), 1);
    };
    EXPECT_EQ(port.SendFrameAwaitAck(1, brightness), CommPort::Failure::NoAnswer);
    EXPECT_EQ(port.EchoSucceeded, 0);
    EXPECT_EQ(status.text(), QStringLiteral("Pas de réponse"));
    // The frames themselves are as they always were.
    ASSERT_TRUE(fake.waitForFrames(2, 1000));
    EXPECT_EQ(fake.receivedBytes(), hex("55FF55") + clock + hex("FF28") + hex("55FF55") + brightness + hex("FF28"));
}

TEST_F(CommPortTest, AnAnswerComingAfterTheTimeOutIsDiscardedBeforeTheNextFrameGoesOut)
{
    // The cross answers the clock frame 250 ms after the program gave up on it. Were the
    // brightness frame sent 200 ms after the time-out as usual, the answer would come just after
    // its last byte and be taken for its answer; the cross never answers that frame itself.
    port.setAnswerTimeoutMs(1500); // the late-answer window: 300 ms
    ASSERT_EQ(port.lateAnswerWindowMs(), 300);
    qint64 nowMs = 0;
    qint64 lateAtMs = -1;
    std::atomic<bool> lateSent { false };
    QList<int> pauses;
    port.setClock([&] { return nowMs; });
    port.setPause([&](int ms) {
        pauses << ms;
        nowMs += ms;
        if (lateAtMs < 0 || nowMs < lateAtMs || lateSent.exchange(true))
            return;
        fake.sendNow(hex("AA"));
        for (int i = 0; i < 200 && line->inner.queuedBytes() < 1; ++i)
            QThread::msleep(5);
    });
    // Silent to the clock and brightness frames; when the program did not wait for the late
    // answer, it comes right after the brightness frame. The next frames get AA and a wrong byte.
    fake.setResponder([&](const FakeTransmitter::Frame& f, const std::optional<QByteArray>&) {
        std::optional<QByteArray> answer;
        if (f.command == 0xDC && !lateSent.exchange(true))
            answer = hex("AA");
        else if (f.command == 0xE0)
            answer = hex("55");
        else if (f.command == 0xE1)
            answer = hex("AA");
        return answer;
    });
    const QByteArray clock = CommPort::payload(kSerial, 0xDA, hex("24303234303631353631323334"));
    const QByteArray brightness = CommPort::payload(kSerial, 0xDC, hex("32"));
    const QByteArray outline = CommPort::payload(kSerial, 0xE0, hex("0101"));
    const QByteArray correction = CommPort::payload(kSerial, 0xE1, hex("0202"));

    ASSERT_EQ(port.SendFrameAwaitEcho(1, clock), CommPort::Failure::NoAnswer);
    lateAtMs = nowMs + 250;
    EXPECT_EQ(port.SendFrameAwaitAck(1, brightness), CommPort::Failure::NoAnswer);
    EXPECT_TRUE(lateSent);
    // Once the window has passed, and after a wrong answer (the cross did answer), the next
    // exchange pauses its 200 ms only.
    nowMs += 300;
    EXPECT_EQ(port.SendFrameAwaitAck(1, outline), CommPort::Failure::WrongAnswer);
    EXPECT_EQ(port.SendFrameAwaitAck(1, correction), CommPort::Failure::None);

    EXPECT_EQ(pauses, (QList<int> { 200, 200, 100, 200, 200 }));
    ASSERT_TRUE(fake.waitForFrames(4, 1000));
    EXPECT_EQ(fake.receivedBytes(),
        hex("55FF55") + clock + hex("FF28") + hex("55FF55") + brightness + hex("FF28") + hex("55FF55") + outline
            + hex("FF28") + hex("55FF55") + correction + hex("FF28"));
}

TEST_F(CommPortTest, TwoF0BytesAddAtLeastTenMilliseconds)
{
    const QByteArray payload = CommPort::payload(kSerial, 0xE1, hex("F0F0"));
    ASSERT_EQ(port.SendFrameAwaitAck(1, payload), CommPort::Failure::None);
    ASSERT_EQ(line->writes.size(), payload.size() + 5);

    using namespace std::chrono;
    microseconds beforeF0 { 0 };
    microseconds others { 0 };
    int otherCount = 0;
    for (int i = 1; i < line->writes.size(); ++i) {
        const auto gap = duration_cast<microseconds>(line->writes[i].second - line->writes[i - 1].second);
        if (line->writes[i].first == 0xF0) {
            EXPECT_GE(gap, milliseconds(5));
            beforeF0 += gap;
        } else {
            others += gap;
            ++otherCount;
        }
    }
    EXPECT_GE(beforeF0, milliseconds(10));
    // Only F0 bytes are paced: pausing before every byte would take 5 ms each. Half of that
    // on average leaves room for a busy machine's scheduling delays.
    EXPECT_LT(others, milliseconds(5) * otherCount / 2) << "only F0 bytes are paced";
    EXPECT_EQ(fake.receivedBytes(), hex("55FF55") + payload + hex("FF28"));
}

TEST_F(CommPortTest, NoAnswerFailsAfterFiveSecondsWithTheHelpPanel)
{
    ASSERT_EQ(port.answerTimeoutMs(), 5000);
    fake.setBehaviour(FakeTransmitter::Behaviour::Silent);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(
        port.SendFrameAwaitAck(1, CommPort::payload(kSerial, 0xDC, QByteArray("2"))), CommPort::Failure::NoAnswer);
    EXPECT_GE(clock.elapsed(), 5000 + CommPort::ExchangePauseMs);
    EXPECT_LT(clock.elapsed(), 7000);
    EXPECT_FALSE(port.isOpen());
    EXPECT_FALSE(port.timer1Enabled());
    EXPECT_TRUE(status.helpPanelVisible());
    EXPECT_EQ(status.colour(), QColor(255, 0, 0));
}

TEST_F(CommPortTest, AnswerTakenByTheTimerPollStillSucceeds)
{
    port.setAnswerTimeoutMs(400);
    fake.setAnswerDelayMs(30);
    // The poll runs inside the wait's event dispatch and reaches the byte first.
    int polls = 0;
    QObject::connect(&port.transport(), &Transport::readyRead, [&] {
        if (port.timer1Enabled()) {
            ++polls;
            port.pollAnswer();
        }
    });
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(port.SendFrameAwaitAck(1, CommPort::payload(kSerial, 0xDC, QByteArray("1"))), CommPort::Failure::None);
    EXPECT_GE(polls, 1);
    EXPECT_EQ(port.AckReceived, 1);
    // The wait saw an empty queue and decided only when its time was up.
    EXPECT_GE(clock.elapsed(), 400 + CommPort::ExchangePauseMs);
    EXPECT_FALSE(port.timer1Enabled());
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(status.colour(), QColor(0, 128, 0));
}

TEST_F(CommPortTest, TimerPollRearmsUntilAByteArrivesAndPurgesAFloodedQueue)
{
    ASSERT_EQ(port.OpenCommPort(port.portNumber()), CommPort::Failure::None);
    auto waitQueued = [&](qint64 n) {
        QElapsedTimer t;
        t.start();
        while (port.transport().queuedBytes() < n && t.elapsed() < 1000) { }
    };
    port.setTimer1Enabled(true);
    port.pollAnswer();
    EXPECT_TRUE(port.timer1Enabled()) << "nothing queued: poll again";

    fake.sendNow(QByteArray(63, '\x55'));
    waitQueued(63);
    port.pollAnswer();
    EXPECT_TRUE(port.timer1Enabled());
    EXPECT_EQ(port.transport().queuedBytes(), 0);

    fake.sendNow(hex("AA"));
    waitQueued(1);
    port.AckReceived = 0;
    port.pollAnswer();
    EXPECT_FALSE(port.timer1Enabled());
    EXPECT_EQ(port.AckReceived, 1);
    port.closePort();
}

TEST_F(CommPortTest, RawWriterSendsTheBytesAloneAndClosesThePort)
{
    EXPECT_EQ(port.WriteRawCommandText(QByteArray("Startdisplay")), CommPort::Failure::None);
    EXPECT_EQ(port.WriteRawSequence(hex("A55A1A") + QByteArray("864K")), CommPort::Failure::None);
    EXPECT_FALSE(port.isOpen());
    ASSERT_TRUE(fake.waitForBytes(19, 1000));
    EXPECT_EQ(fake.receivedBytes(), QByteArray("Startdisplay") + hex("A55A1A") + QByteArray("864K"));
    EXPECT_TRUE(fake.frames().isEmpty());
}

TEST_F(CommPortTest, PortNameFollowsNumberDetectedNameAndManualChoice)
{
    struct Case {
        int number;
        const char* detected;
        bool manual;
        const char* name;
    };
    const Case cases[] = {
        { 3, "COM3", false, "com3" }, // a short detected name is ignored
        { 9, "", false, "com9" },
        { 12, "COM12", false, "COM12" }, // above COM9 only the detected name opens it
        { 12, "COM12", true, "" },
        { 0, "", true, "" },
        { 10, "COM3", false, "" },
        { 5, "COM12", true, "com5" },
    };
    for (const Case& c : cases) {
        port.DetectedPortName = QString::fromLatin1(c.detected);
        port.setManualPort(c.manual);
        EXPECT_EQ(port.portName(c.number), QString::fromLatin1(c.name))
            << c.number << " " << c.detected << " " << c.manual;
    }
}

TEST_F(CommPortTest, EveryOpenFailureWritesNothingAndLeavesThePortClosed)
{
    QList<CommPort::Failure> failures;
    int hides = 0;
    QObject::connect(&port, &CommPort::portOpenFailed, [&](CommPort::Failure why) { failures.append(why); });
    QObject::connect(&status, &CommStatus::hideRequested, [&] { ++hides; });

    port.setManualPort(true);
    for (int number : { 0, 10 }) {
        port.setPortNumber(number);
        EXPECT_EQ(
            port.SendFrameAwaitEcho(1, CommPort::payload(kSerial, 0xDA, hex("00"))), CommPort::Failure::NoPortName);
    }
    port.setManualPort(false);
    port.DetectedPortName = QStringLiteral("/dev/quorvantel-no-such-port");
    EXPECT_EQ(port.SendFrameAwaitAck(1, CommPort::payload(kSerial, 0xE0, hex("0000"))), CommPort::Failure::OpenFailed);
    EXPECT_EQ(port.WriteRawCommandText(QByteArray("Startdisplay")), CommPort::Failure::OpenFailed);

    // The device is there but busy: a second open of the same line is refused.
    port.DetectedPortName = fake.devicePath();
    SerialTransport holder;
    ASSERT_EQ(holder.open(fake.devicePath()), Transport::OpenError::None);
    EXPECT_EQ(port.SendFrameAwaitAck(1, CommPort::payload(kSerial, 0xE0, hex("0000"))), CommPort::Failure::OpenFailed);
    holder.close();

    auto refusing = std::make_unique<RefusingTransport>();
    RefusingTransport* refused = refusing.get();
    port.setTransport(std::move(refusing));
    EXPECT_EQ(
        port.SendFrameAwaitEcho(1, CommPort::payload(kSerial, 0xDA, hex("00"))), CommPort::Failure::SettingsRefused);
    EXPECT_EQ(refused->written, 0);

    EXPECT_EQ(failures.count(), 6);
    EXPECT_EQ(hides, 6);
    EXPECT_EQ(failures.last(), CommPort::Failure::SettingsRefused);
    EXPECT_FALSE(port.isOpen());
    EXPECT_FALSE(port.timer1Enabled());
    EXPECT_TRUE(fake.receivedBytes().isEmpty());
    EXPECT_FALSE(status.helpPanelVisible()) << "an open failure is the driver window's, not an answer error";
}

TEST_F(CommPortTest, ADeviceThatVanishesEndsTheWaitAtOnce)
{
    auto fake2 = std::make_unique<FakeTransmitter>(QList<QByteArray> { kSerial });
    port.DetectedPortName = fake2->devicePath();
    fake2->setBehaviour(FakeTransmitter::Behaviour::Silent);
    QTimer::singleShot(CommPort::ExchangePauseMs + 100, [&] { fake2.reset(); });
    port.setAnswerTimeoutMs(3000);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(port.SendFrameAwaitAck(1, CommPort::payload(kSerial, 0xE0, hex("0000"))), CommPort::Failure::LineLost);
    EXPECT_LT(clock.elapsed(), 2000) << "a vanished device ends the wait at once";
    EXPECT_TRUE(CommPort::endsExchange(CommPort::Failure::LineLost));
    EXPECT_FALSE(port.isOpen());
    EXPECT_FALSE(port.timer1Enabled());
}

TEST_F(CommPortTest, AWriteRefusedAfterAGoodOpenIsAWriteFailure)
{
    QList<CommPort::Failure> openFailures;
    QObject::connect(&port, &CommPort::portOpenFailed, [&](CommPort::Failure why) { openFailures.append(why); });
    auto breaking = std::make_unique<BreakingTransport>();
    BreakingTransport* line = breaking.get();
    port.setTransport(std::move(breaking));
    EXPECT_EQ(port.SendFrameAwaitEcho(1, CommPort::payload(kSerial, 0xDA, hex("00"))), CommPort::Failure::WriteFailed);
    EXPECT_EQ(line->written, 4) << "the writer stops at the refused byte";
    EXPECT_TRUE(openFailures.isEmpty()) << "the port did open: no driver window";
    EXPECT_TRUE(status.helpPanelVisible());
    EXPECT_EQ(status.colour(), QColor(255, 0, 0));
    EXPECT_FALSE(port.isOpen());
    line->written = 0;
    EXPECT_EQ(port.WriteRawCommandText(QByteArray("Startdisplay")), CommPort::Failure::WriteFailed);
    EXPECT_TRUE(CommPort::endsExchange(CommPort::Failure::WriteFailed));
    EXPECT_FALSE(CommPort::endsExchange(CommPort::Failure::NoAnswer));
}

TEST_F(CommPortTest, TheCloseGateStaysShutForTheWholeExchange)
{
    // From the first moment of the 200 ms pause to the close of the port, a close of the status
    // window is refused even when the last operation allowed it.
    status.setStatusCloseAllowed(true);
    fake.setAnswerDelayMs(100);
    QList<bool> runningSeen;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] { runningSeen.append(status.exchangeRunning()); });
    probe.start(20);
    {
        CommExchange exchange(port);
        EXPECT_TRUE(status.exchangeRunning());
        ASSERT_EQ(exchange.openResult(), CommPort::Failure::None);
        ASSERT_EQ(exchange.write(CommPort::commandFrame(CommPort::payload(kSerial, 0xDA, hex("00")))),
            CommPort::Failure::None);
        EXPECT_FALSE(status.requestClose());
        EXPECT_EQ(exchange.await(0xAA), CommPort::Failure::None);
        EXPECT_TRUE(port.isOpen()) << "the caller decides when its exchange is over";
    }
    probe.stop();
    EXPECT_FALSE(port.isOpen());
    EXPECT_FALSE(status.exchangeRunning());
    EXPECT_GE(runningSeen.size(), 10);
    EXPECT_EQ(runningSeen.count(false), 0);
    EXPECT_TRUE(status.requestClose());
}

} // namespace

// A line that only keeps a log: opens, drains and closes by name, written bytes in hex (a run
// of writes as one entry). It answers AA once a frame's trailer FF 28 went out.
class LoggingLine : public Transport
{
public:
    explicit LoggingLine(QStringList& log)
        : m_log(log)
    {
    }
    OpenError open(const QString&) override
    {
        m_open = true;
        m_log << "open";
        return OpenError::None;
    }
    void close() override
    {
        if (m_open)
            m_log << "close";
        m_open = false;
    }
    bool isOpen() const override { return m_open; }
    bool writeByte(quint8 b) override
    {
        m_log << "w " + QString::number(b, 16).toUpper().rightJustified(2, QLatin1Char('0'));
        if (m_last == 0xFF && b == 0x28)
            m_answer = hex("AA");
        m_last = b;
        return true;
    }
    // Each write is an entry of its own: a run between two pauses is one write.
    bool writeBytes(const QByteArray& bytes) override
    {
        m_log << "w " + QString::fromLatin1(bytes.toHex().toUpper());
        for (char c : bytes) {
            if (m_last == 0xFF && quint8(c) == 0x28)
                m_answer = hex("AA");
            m_last = quint8(c);
        }
        return true;
    }
    bool drainOutput(DrainThen) override
    {
        m_log << "drain";
        if (failDrain)
            m_open = false; // a line that fails to drain is lost
        return !failDrain;
    }
    qint64 queuedBytes() override { return m_answer.size(); }
    QByteArray read(qint64 n) override
    {
        const QByteArray out = m_answer.left(n);
        m_answer.remove(0, out.size());
        return out;
    }
    void purgeReceive() override
    {
        m_log << "purge";
        m_answer.clear();
    }
    QString errorText() const override { return {}; }

    bool failDrain = false;

private:
    QStringList& m_log;
    QByteArray m_answer;
    quint8 m_last = 0;
    bool m_open = false;
};

TEST_F(CommPortTest, EveryPauseStartsOnceTheBytesBeforeItHaveLeftTheLine)
{
    // The line is non-blocking: without a drain, the bytes written before a pause would still
    // be on their way when it starts, and the pause would not exist on the wire. Between two
    // pauses (or drains) the bytes are one write.
    QStringList log;
    auto logging = std::make_unique<LoggingLine>(log);
    LoggingLine* line = logging.get();
    port.setTransport(std::move(logging));
    port.setPause([&log](int ms) { log << QStringLiteral("pause %1").arg(ms); });
    const QString serial = QString::fromLatin1(kSerial.toHex().toUpper());

    struct Case {
        const char* name;
        std::function<CommPort::Failure()> act;
        CommPort::Failure result;
        QStringList expected;
    };
    const Case cases[] = {
        { "two F0 bytes in a frame",
            [&] { return port.SendFrameAwaitAck(1, CommPort::payload(kSerial, 0xE1, hex("F0F0"))); },
            CommPort::Failure::None,
            { "pause 200", "open", "purge", "purge", "w 55FF55FF00" + serial + "E1", "drain", "pause 5", "w F0",
                "drain", "pause 5", "w F0FF", "drain", "purge", "w 28", "drain", "close" } },
        { "a raw text, then the next exchange",
            [&] {
                port.WriteRawCommandText(QByteArray("Startdisplay"));
                return port.SendFrameAwaitEcho(1, CommPort::payload(kSerial, 0xDA, hex("24")));
            },
            CommPort::Failure::None,
            { "pause 200", "open", "purge",
                "w " + QString::fromLatin1(QByteArray("Startdisplay").left(11).toHex().toUpper()), "drain", "purge",
                "w 79", "drain", "close", "pause 200", "open", "purge", "w 55FF55FF00" + serial + "DA24FF", "drain",
                "purge", "w 28", "drain", "close" } },
        { "a line that fails to drain gets no F0",
            [&] {
                line->failDrain = true;
                return port.SendFrameAwaitAck(1, CommPort::payload(kSerial, 0xE1, hex("F0F0")));
            },
            CommPort::Failure::WriteFailed,
            { "pause 200", "open", "purge", "purge", "w 55FF55FF00" + serial + "E1", "drain" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        EXPECT_EQ(c.act(), c.result);
        EXPECT_EQ(log.join(" | ").toStdString(), c.expected.join(" | ").toStdString());
        EXPECT_FALSE(port.isOpen());
    }
}

TEST_F(CommPortTest, PortNumberOpensTheDeviceTheMapFileNamesForIt)
{
    // COM4 below COM9 opens as "com4": the program folder's map points it at the fake.
    folder.write(QStringLiteral("serialport.map"), ("COM4=" + fake.devicePath()).toUtf8() + "\n");
    ASSERT_EQ(serialPortMapFileName(folder.folder()), folder.file(QStringLiteral("serialport.map")));
    port.DetectedPortName.clear();
    port.setPortNumber(4);
    EXPECT_EQ(port.SendFrameAwaitAck(1, CommPort::payload(kSerial, 0xDA, hex("24"))), CommPort::Failure::None);
    EXPECT_TRUE(fake.waitForFrames(1, 1000));
    // Without the map line the number names no device: nothing is written, the port stays closed.
    folder.write(QStringLiteral("serialport.map"), QByteArray());
    EXPECT_EQ(port.SendFrameAwaitAck(1, CommPort::payload(kSerial, 0xDA, hex("24"))), CommPort::Failure::OpenFailed);
    EXPECT_FALSE(port.isOpen());
}

TEST(SerialLine, DrainsShortAndLongRunsAndFailsOnceClosed)
{
    // A few bytes are drained on the spot, a longer run on a worker while the events run.
    FakeTransmitter fake;
    ASSERT_TRUE(fake.isValid());
    SerialTransport line;
    ASSERT_EQ(line.open(fake.devicePath()), Transport::OpenError::None);
    using Then = Transport::DrainThen;
    EXPECT_TRUE(line.drainOutput(Then::Pause)) << "nothing written, nothing to wait for";
    for (const int run : { 2, 40 }) {
        for (int i = 0; i < run; ++i)
            ASSERT_TRUE(line.writeByte(quint8(i)));
        EXPECT_TRUE(line.drainOutput(Then::Pause)) << run;
    }
    ASSERT_TRUE(line.writeByte(0x55));
    EXPECT_TRUE(line.drainOutput(Then::Close));
    EXPECT_TRUE(line.isOpen());
    EXPECT_TRUE(fake.waitForBytes(43, 1000));
    line.close();
    EXPECT_FALSE(line.drainOutput(Then::Pause));
}

// A long run is drained on a worker that holds a copy of the line: once the drain is over the
// line is the transport's alone again, so that its close frees it (and its lock) for an open
// that follows at once.
TEST(SerialLine, ALineClosedAfterALongDrainOpensAgainAtOnce)
{
    FakeTransmitter fake;
    ASSERT_TRUE(fake.isValid());
    SerialTransport line;
    for (int round = 0; round < 100; ++round) {
        ASSERT_EQ(line.open(fake.devicePath()), Transport::OpenError::None)
            << "round " << round << ": " << line.errorText().toStdString();
        ASSERT_TRUE(line.writeBytes(QByteArray(40, 'x')));
        ASSERT_TRUE(line.drainOutput(Transport::DrainThen::Pause));
        line.close();
    }
}
