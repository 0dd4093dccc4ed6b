#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

// What the fake keeps for one cross behind the transmitter.
struct FakeCross {
    QByteArray optionBytes = QByteArray(4, '\0'); // answered to A9, rewritten by A8
    QByteArray version = QByteArray::fromHex("19082603"); // version bytes of the E4 reply
    quint8 upgradeStatus = 0x00; // status byte of replies to E1, E2, E3, E7
    bool answersProbe = true; // answers E4
};

// A stand-in for the USB radio transmitter with crosses behind it, on a pseudo-terminal.
// The program opens devicePath() like a real serial device; a thread on the master side
// records every byte it writes (with a timestamp) and answers command frames and
// upgrade frames as the crosses of the given serial numbers would. Silence, wrong bytes,
// junk and late answers can be switched on to exercise the program's failure paths.
class FakeTransmitter
{
public:
    using Clock = std::chrono::steady_clock;

    struct TimedByte {
        quint8 byte;
        Clock::time_point at; // when the fake read it from the line
    };

    // One unit the program wrote, as the fake cut it from the byte stream.
    struct Frame {
        enum Kind { Command, Item, Upgrade };
        Kind kind = Command;
        QByteArray bytes; // Command/Item: FF 00 .. trailer; Upgrade: 7E .. 7E as written
        QByteArray serial; // 10 ASCII bytes
        quint8 command = 0; // command byte (item frames: offset 39; upgrade: the command)
        QByteArray args; // Command: bytes between command and trailer; Item: the data and
                         // checksum; Upgrade: the unescaped body
        Clock::time_point at;
        Clock::time_point answeredAt {}; // when its answer was written back (epoch: none)
    };

    // What happens to the answer of the next frames.
    enum class Behaviour {
        Answer, // answer as a cross would
        Silent, // never answer
        WrongByte, // answer with the proper answer's bytes each XOR 0xFF
        Junk, // answer with the bytes of setJunk() instead
    };

    using Cross = FakeCross;

    // Crosses answer frames addressed to their serial number; frames to others stay silent.
    explicit FakeTransmitter(const QList<QByteArray>& crossSerials = {});
    ~FakeTransmitter();
    FakeTransmitter(const FakeTransmitter&) = delete;
    FakeTransmitter& operator=(const FakeTransmitter&) = delete;

    // The slave side, e.g. "/dev/pts/7"; empty when no pseudo-terminal could be made.
    QString devicePath() const { return m_slavePath; }
    bool isValid() const { return m_master >= 0; }

    void addCross(const QByteArray& serial) { addCross(serial, Cross()); }
    void addCross(const QByteArray& serial, const Cross& cross);
    Cross cross(const QByteArray& serial) const;

    void setBehaviour(Behaviour behaviour);
    void setJunk(const QByteArray& bytes);
    // Waits this long after the frame's last byte before answering.
    void setAnswerDelayMs(int milliseconds);
    // The next n frames that would be answered get no answer (then normal answers resume).
    void setSilentFrames(int n);
    // Full control: called for every frame with the answer the fake would give
    // (nullopt = silence); what it returns is sent instead.
    using Responder = std::function<std::optional<QByteArray>(const Frame&, const std::optional<QByteArray>&)>;
    void setResponder(Responder responder);

    // Writes bytes to the program at once, unasked.
    void sendNow(const QByteArray& bytes);

    // Everything the program wrote so far.
    QList<TimedByte> received() const;
    QByteArray receivedBytes() const;
    QList<Frame> frames() const;
    void clearReceived();
    // The processor time the fake's own thread has used, so that a benchmark can leave it out
    // of the program's.
    std::chrono::nanoseconds cpuTime() const;
    // How long the fake took, added up over the frames since the last clearReceived(), from
    // reading a frame's last byte to having written its answer: what a benchmark adds to the
    // line's own time, since a cross answers on its own clock too.
    std::chrono::nanoseconds answeringTime() const;
    // Wait until at least n bytes / frames were received; false on time-out.
    bool waitForBytes(int n, int timeoutMs) const;
    bool waitForFrames(int n, int timeoutMs) const;

    // The unescaped 22-byte version reply / 19-byte status reply a cross sends.
    static QByteArray versionReply(const QByteArray& serial, const QByteArray& versionBytes);
    static QByteArray statusReply(const QByteArray& serial, quint8 command, quint8 status);
    static quint16 crc16(const QByteArray& bytes);

private:
    // The answer a cross gives to a frame under normal behaviour (nullopt = no answer);
    // called with m_mutex held.
    std::optional<QByteArray> normalAnswer(const Frame& frame);
    void run();
    void consume(quint8 byte, Clock::time_point at);
    void finishFrame(Frame frame);
    void writeToProgram(const QByteArray& bytes);

    int m_master = -1;
    int m_slaveKeeper = -1; // keeps the slave open so the master never sees a hang-up
    int m_wakePipe[2] = { -1, -1 };
    QString m_slavePath;
    std::thread m_thread;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    bool m_stop = false;
    std::map<QByteArray, Cross> m_crosses;
    Behaviour m_behaviour = Behaviour::Answer;
    QByteArray m_junk;
    int m_answerDelayMs = 0;
    int m_silentFrames = 0;
    Responder m_responder;
    QList<TimedByte> m_received;
    QList<Frame> m_frames;
    std::chrono::nanoseconds m_answering { 0 };

    // Parser state (thread only).
    enum class ParseState { Idle, SawFF, Body, Upgrade };
    ParseState m_state = ParseState::Idle;
    QByteArray m_unit;
    Clock::time_point m_unitStart;
};
