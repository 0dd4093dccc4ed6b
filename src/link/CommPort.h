#pragma once
#include "link/Transport.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

#include "link/SerialPortMap.h"

class CommStatus;
class QTimer;

// The serial port of the radio transmitter and the exchange of command frames with the
// crosses: open the port, write a frame byte by byte, wait for the one-byte answer while the
// event loop keeps running, close the port. One port at a time, on the user-interface thread.
class CommPort : public QObject
{
    Q_OBJECT
public:
    // Why an exchange did not happen or failed.
    enum class Failure {
        None,
        NoPortName, // the port number names no port
        OpenFailed, // the device could not be opened (missing, busy)
        SettingsRefused, // the line settings were refused
        WriteFailed, // the port opened but the line refused a byte
        NoAnswer, // no answer byte within the wait
        WrongAnswer, // the first answer byte was not the expected one
        QueueOverflow, // more bytes queued than an answer holds: purged, port closed
        LineLost, // the device went away during the wait
    };
    // True when the failure leaves the port closed or unusable: a sender stops instead of
    // trying again. A missing or wrong answer may be tried again on the open port.
    static bool endsExchange(Failure why)
    {
        return why != Failure::None && why != Failure::NoAnswer && why != Failure::WrongAnswer;
    }
    static bool isOpenFailure(Failure why)
    {
        return why == Failure::NoPortName || why == Failure::OpenFailed || why == Failure::SettingsRefused;
    }

    static constexpr int ExchangePauseMs = 200; // before every exchange
    static constexpr int F0PauseMs = 5; // before every F0 byte
    static constexpr int AnswerTimeoutMs = 5000; // WaitForAckByte
    static constexpr int MaxAnswerBytes = 11; // more queued bytes fail at once
    static constexpr int PollOverflowBytes = 62; // Timer1 purges above this
    // After an answer wait ran out, the cross's answer may still come: for a fifth of the wait
    // (1 s of the 5 s) the next exchange keeps discarding what comes in before its frame goes out.
    static constexpr int LateAnswerShare = 5;
    static constexpr int Timer1IntervalMs = 50;

    // The serial-port map names the device each port name opens.
    CommPort(CommStatus& status, SerialPortMapSource ports, QObject* parent = nullptr);
    ~CommPort() override;

    // --- the port the exchanges use ---
    // CommPortNumber: 1..9 name "com1".."com9"; other values name no port. The start-up reads it
    // from [system] commport; port discovery and the Port dialog change it.
    int portNumber() const { return m_portNumber; }
    void setPortNumber(int number) { m_portNumber = number; }
    // ManualPort, the Port dialog's check box: while it is ticked port discovery is skipped and
    // a detected port name is never used.
    bool manualPort() const { return m_manualPort; }
    void setManualPort(bool ticked) { m_manualPort = ticked; }

    QString DetectedPortName; // set by port discovery, e.g. "COM12"
    quint8 AckReceived = 0; // the last answer byte read matched the expected one
    int EchoSucceeded = 0; // set by SendFrameAwaitEcho, reset by its callers

    // The port name the next open uses: "com1".."com9" from CommPortNumber, or the detected
    // name when it is longer than four characters and the port is not set by hand.
    QString portName(int portNumber) const;

    // Opens the port and sets the line; on failure the status window is hidden, the
    // transmitter-driver window asked for (portOpenFailed) and nothing stays open.
    Failure OpenCommPort(int portNumber);
    bool isOpen() const; // CommPortHandle is valid
    // Drains what was written, then closes; closing twice is harmless.
    void closePort();
    void purgeReceive();
    // The common write loop: one write per byte, a 5 ms pause before every F0 unless disabled
    // (the bytes before it are drained first). Stops and returns false when the line refuses
    // a byte or fails to drain. With discardStaleInput, what arrived before the last byte goes
    // out is dropped (the bytes before it are drained first): a cross answers a frame only once
    // it has all of it, so anything earlier is a late answer to an earlier frame.
    bool writeBytes(const QByteArray& bytes, bool pauseBeforeF0 = true, bool discardStaleInput = false);
    // Waits for the first answer byte; true when it equals the expected byte (or when the
    // Timer1 poll took a matching answer meanwhile). lastWaitFailure() tells why it failed:
    // no answer, a wrong byte, a flooded queue or a device that went away.
    bool WaitForAckByte(quint8 expected);
    Failure lastWaitFailure() const { return m_lastWait; }
    // Waits until at least n bytes are queued and reads exactly n; false on time-out.
    // (For the option reads that expect several raw bytes.)
    bool readAnswer(int n, int timeoutMs, QByteArray* answer);

    // Frame exchanges. The payload is everything between preamble and trailer. The mode is
    // kept from the callers' vocabulary and has no effect. The result is also shown in the
    // status window; the return value tells the caller what happened.
    Failure SendFrameAwaitEcho(int mode, const QByteArray& payload);
    Failure SendFrameAwaitAck(int mode, const QByteArray& payload);
    // Unframed writes without answer ("Startdisplay", the service sequence).
    Failure WriteRawSequence(const QByteArray& bytes);
    Failure WriteRawCommandText(const QByteArray& bytes);

    // The 50 ms answer poll (Timer1), the port's own timer.
    void setTimer1Enabled(bool enabled);
    bool timer1Enabled() const;
    void pollAnswer();

    // 55 FF 55, payload, FF 28.
    static QByteArray commandFrame(const QByteArray& payload);
    // The echo of the argument for A3 and AB, AA for everything else.
    static quint8 expectedAnswer(const QByteArray& payload);
    // FF 00, serial number, command, arguments.
    static QByteArray payload(const QByteArray& serial, quint8 command, const QByteArray& args = {});

    // Tests replace the line and shorten the answer wait; production keeps the serial port
    // and AnswerTimeoutMs.
    void setTransport(std::unique_ptr<Transport> transport);
    Transport& transport() { return *m_transport; }
    void setAnswerTimeoutMs(int ms) { m_answerTimeoutMs = ms; }
    // The protocol's pauses (200 ms before an exchange, 5 ms before an F0 byte, the rest of the
    // late-answer window); tests record them. Default and empty: DelayWithMessages.
    void setPause(std::function<void(int ms)> pause);
    // The monotonic milliseconds the late-answer window is counted in; tests move it with their
    // pauses. Default and empty: the system's monotonic clock.
    void setClock(std::function<qint64()> nowMs);
    int answerTimeoutMs() const { return m_answerTimeoutMs; }
    int lateAnswerWindowMs() const { return m_answerTimeoutMs / LateAnswerShare; }
    CommStatus& status() { return m_status; }

    // A port that discovery selected becomes the port of the following exchanges.
    void applyDiscoveredPort(const QString& portName, int number);

signals:
    // The port could not be opened or set up: show the transmitter-driver window.
    void portOpenFailed(CommPort::Failure why);

private:
    friend class CommExchange;
    Failure sendFrame(const QByteArray& payload, bool viaAck);
    Failure writeRaw(const QByteArray& bytes);
    void failExchange(Failure why);
    // Runs the event loop until bytes arrive or the time is up.
    void waitForData(int ms);
    // A protocol pause that follows a drain of the line.
    void pauseAfterDrain(int ms);

    CommStatus& m_status;
    SerialPortMapSource m_ports;
    int m_portNumber = 1;
    bool m_manualPort = false;
    std::unique_ptr<Transport> m_transport;
    std::function<void(int ms)> m_pause;
    bool m_ownPause = true; // m_pause is DelayWithMessages, not a test's
    std::function<qint64()> m_nowMs;
    QTimer* m_timer1 = nullptr;
    int m_answerTimeoutMs = AnswerTimeoutMs;
    Failure m_lastWait = Failure::None; // why the last WaitForAckByte failed
    // Until when (m_nowMs) a late answer to a frame whose answer wait ran out may still come;
    // 0 when none is awaited.
    qint64 m_lateAnswerUntilMs = 0;
};

// One exchange with a cross, the only way the senders talk to the line: it pauses 200 ms,
// opens the port and purges the receive queue when made (after an exchange whose answer wait ran
// out, it first lets the rest of the late-answer window pass with the port open and discards what
// came in, so that the late answer is not taken for this exchange's); the caller writes its bytes and
// awaits the answer (as often as its protocol tries); the port is closed and Timer1 left off
// when it ends. The status window's close gate stays shut for its whole life.
class CommExchange
{
public:
    enum class Purge {
        None, // no purge after the open
        Receive, // purge the receive queue
        AbortAndPurge, // purge, abort pending reads, purge again
    };
    explicit CommExchange(CommPort& port, Purge purge = Purge::Receive);
    ~CommExchange();
    CommExchange(const CommExchange&) = delete;
    CommExchange& operator=(const CommExchange&) = delete;

    // Failure::None when the port opened; otherwise the open failure (the transmitter-driver
    // window has been asked for and nothing may be written).
    CommPort::Failure openResult() const { return m_open; }
    bool isOpen() const;
    // The common write loop; WriteFailed (or LineLost) when the line refused a byte. Input that
    // arrived before the last byte goes out is discarded, so that a late answer to an earlier
    // frame is never taken for the answer to this one.
    CommPort::Failure write(const QByteArray& bytes, bool pauseBeforeF0 = true);
    // Waits for the one-byte answer; with the Timer1 poll running meanwhile when asked.
    CommPort::Failure await(quint8 expected, bool withTimer1Poll = false);
    void purgeReceive();
    void close();
    CommPort& port() { return m_port; }

private:
    CommPort& m_port;
    CommPort::Failure m_open = CommPort::Failure::None;
};
