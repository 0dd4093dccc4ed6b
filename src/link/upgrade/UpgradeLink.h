#pragma once
#include "link/UpgradeFrame.h"

#include <QByteArray>
#include <QLocale>
#include <QString>

#include <functional>

class CommPort;
struct UpgradeBlocks;

// The exchanges of the upgrade with one cross: the version query and the firmware and animation
// frames over the upgrade framing, and the option write and read-back over the command framing.
// Each exchange (CommExchange) pauses, opens the port, purges what is waiting, writes its frame byte by byte
// (no pause before F0: an escaped frame holds none, and the option frames go out as they are),
// waits for the answer while the event loop runs, and closes the port.
class UpgradeLink
{
public:
    static constexpr int VersionWaitMs = 5000; // the version query
    static constexpr int FrameWaitMs = 8000; // the other upgrade frames and the option read-back

    explicit UpgradeLink(CommPort& port);

    // The waits of the protocol; tests shorten them.
    struct Timing {
        int versionWaitMs = VersionWaitMs;
        int frameWaitMs = FrameWaitMs;
    };
    void setTiming(const Timing& timing) { m_timing = timing; }
    const Timing& timing() const { return m_timing; }
    void setLocale(const QLocale& locale) { m_locale = locale; }

    // Runs before a version query unless the port is set by hand (port discovery).
    std::function<void()> discoverPort;
    // Called with every upgrade frame just before it goes out (the data monitor).
    std::function<void(quint8 command, const QByteArray& frame)> beforeFrame;

    // Port discovery unless ManualPort, then the E4 query. True with *value set when the cross
    // answered with a version.
    bool QueryCrossVersion(const QString& serial, double* value);

    // Waits for a 20-byte (E4) or 19-byte reply starting with 7E (other bytes are dropped and
    // the wait goes on). E4: true when a version value could be formed; others: status 00.
    bool TransceiveVersionQuery(const QByteArray& frame, quint8 command, double* value = nullptr);
    // The same with the longer wait; a reply that does not start with 7E fails at once.
    bool TransceiveUpgradeFrame(const QByteArray& frame, quint8 command);
    // Writes a command frame and closes the port; no answer is awaited.
    bool WriteCommandFrame(const QByteArray& frame);
    // Reads 4 bytes whenever they are waiting until they equal `expected`, or the time is up.
    bool WriteCommandFrameAwaitReply(const QByteArray& frame, const QByteArray& expected);

    bool SendUpgradeCommand(const QString& serial, quint8 command); // E1 or E3
    bool SendFirmwareBlock(const QString& serial, const UpgradeBlocks& blocks, int index);
    bool SendAnimationBlock(const QString& serial, const UpgradeBlocks& blocks, int index, int animationNumber,
        int staticFrame, int mirrorId);
    // A8 with the four option bytes and their sum; A9 and its four bytes compared with them.
    bool SendConfigWrite(const QString& serial, const QByteArray& optionBytes);
    bool QueryConfig(const QString& serial, const QByteArray& optionBytes);

    // The frames themselves (for the tests and the monitor).
    static QByteArray ConfigWriteFrame(const QString& serial, const QByteArray& optionBytes);
    static QByteArray ConfigReadFrame(const QString& serial);

private:
    // Reads replies of n bytes until one starts with 7E; other replies are dropped unless
    // failOnOther.
    static bool awaitReply(CommPort& port, int n, int waitMs, bool failOnOther, QByteArray* reply);

    CommPort& m_port;
    Timing m_timing;
    QLocale m_locale;
};
