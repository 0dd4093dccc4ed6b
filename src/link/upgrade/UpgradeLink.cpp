/*
 * Carries out single request-and-answer exchanges with a cross over the shared port. The Send and
 * Query methods build a frame and hand it to one of the transceive or write methods, which open a
 * CommExchange, write, and judge the answer. Upgrade frames share awaitReply, while the option
 * read-back has a wait loop of its own. Nothing is resent here: a false result leaves the decision
 * to the caller. Besides the port, the only state is the timing, the locale and the two hooks.
 */
#include "link/upgrade/UpgradeLink.h"

#include "link/CommPort.h"
#include "link/upgrade/PackageFiles.h"

#include <QElapsedTimer>

namespace {

// Versions are read from 20 bytes (the four version bytes end at b18), statuses from 19.
constexpr int VersionReadBytes = 20;

} // namespace

UpgradeLink::UpgradeLink(CommPort& port)
    : m_port(port)
{
}

// The time limit covers the whole wait, not each read. With 5000 ms, a stray reply dropped after
// 1200 ms leaves 3800 ms for the next read, so steady noise cannot prolong the wait. *reply is
// written only on success.
bool UpgradeLink::awaitReply(CommPort& port, int n, int waitMs, bool failOnOther, QByteArray* reply)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        const qint64 left = waitMs - clock.elapsed();
        if (left <= 0)
            return false;
        QByteArray got;
        if (!port.readAnswer(n, int(left), &got))
            return false;
        if (IsUpgradeReply(got)) {
            *reply = got;
            return true;
        }
        // Giving up at once lets a caller that resends its frame do so without waiting out the
        // rest of the time.
        if (failOnOther)
            return false;
    }
}

bool UpgradeLink::QueryCrossVersion(const QString& serial, double* value)
{
    // Discovery comes before the exchange opens the port. The hook is tested because calling an
    // empty std::function throws.
    if (!m_port.manualPort() && discoverPort)
        discoverPort();
    const QByteArray frame = BuildUpgradeFrame(UpgradeFrame::FromPc, serial, UpgradeFrame::VersionQuery);
    return TransceiveVersionQuery(frame, UpgradeFrame::VersionQuery, value);
}

bool UpgradeLink::TransceiveVersionQuery(const QByteArray& frame, quint8 command, double* value)
{
    CommExchange exchange(m_port);
    if (!exchange.isOpen() || exchange.write(frame, false) != CommPort::Failure::None)
        return false;
    const bool isVersion = command == UpgradeFrame::VersionQuery;
    QByteArray reply;
    // The number of bytes to read depends on the command, since a version reply is one byte longer
    // than a status reply. Asking for the longer one after a status command would leave the read a
    // byte short.
    const bool got = awaitReply(
        m_port, isVersion ? VersionReadBytes : UpgradeFrame::StatusReplySize, m_timing.versionWaitMs, false, &reply);
    // The port is closed before the reply is examined, so it is not held while the result is
    // worked out.
    exchange.close();
    if (!got)
        return false;
    if (isVersion) {
        const VersionValue v = ReadVersionReply(reply, m_locale);
        // *value is left untouched when no version could be formed, so callers should set it
        // beforehand.
        if (v.ok() && value)
            *value = v.value;
        return v.ok();
    }
    return ReadStatusReply(reply) == ReplyStatus::Accepted;
}

bool UpgradeLink::TransceiveUpgradeFrame(const QByteArray& frame, quint8 command)
{
    // The command does not change the handling: whatever was sent here is answered by a status
    // reply.
    Q_UNUSED(command);
    CommExchange exchange(m_port);
    if (!exchange.isOpen() || exchange.write(frame, false) != CommPort::Failure::None)
        return false;
    QByteArray reply;
    const bool got = awaitReply(m_port, UpgradeFrame::StatusReplySize, m_timing.frameWaitMs, true, &reply);
    exchange.close();
    // Two things are needed for success: a reply in time, and a status in it that says accepted. A
    // refusal and a silence look the same to the caller.
    return got && ReadStatusReply(reply) == ReplyStatus::Accepted;
}

bool UpgradeLink::WriteCommandFrame(const QByteArray& frame)
{
    CommExchange exchange(m_port);
    return exchange.isOpen() && exchange.write(frame, false) == CommPort::Failure::None;
}

// Succeeds only on an exact match, so `expected` must hold four bytes; any other length can never
// equal what is read. As in awaitReply, the reads share one time limit.
bool UpgradeLink::WriteCommandFrameAwaitReply(const QByteArray& frame, const QByteArray& expected)
{
    CommExchange exchange(m_port);
    if (!exchange.isOpen() || exchange.write(frame, false) != CommPort::Failure::None)
        return false;
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        const qint64 left = m_timing.frameWaitMs - clock.elapsed();
        if (left <= 0)
            return false;
        QByteArray got;
        if (!m_port.readAnswer(4, int(left), &got))
            return false;
        if (got == expected)
            return true;
    }
}

bool UpgradeLink::SendUpgradeCommand(const QString& serial, quint8 command)
{
    const QByteArray frame = BuildUpgradeFrame(UpgradeFrame::FromPc, serial, command);
    // The hook runs before the exchange, so it also sees frames whose writing then fails, and sees
    // a resent frame once for each try.
    if (beforeFrame)
        beforeFrame(command, frame);
    return TransceiveUpgradeFrame(frame, command);
}

bool UpgradeLink::SendFirmwareBlock(const QString& serial, const UpgradeBlocks& blocks, int index)
{
    // Checked before the list is indexed, as an index outside the list is not allowed there.
    // Nothing is sent and the hook is not called in that case.
    if (index < 0 || index >= blocks.blocks.size())
        return false;
    const QByteArray frame = BuildUpgradeFrame(
        UpgradeFrame::FromPc, serial, UpgradeFrame::FirmwareBlock, FirmwareBlockBody(index, blocks.blocks[index]));
    if (beforeFrame)
        beforeFrame(UpgradeFrame::FirmwareBlock, frame);
    return TransceiveUpgradeFrame(frame, UpgradeFrame::FirmwareBlock);
}

bool UpgradeLink::SendAnimationBlock(
    const QString& serial, const UpgradeBlocks& blocks, int index, int animationNumber, int staticFrame, int mirrorId)
{
    if (index < 0 || index >= blocks.blocks.size())
        return false;
    // The size of the whole file goes into the body of each block, beside the block's index, so
    // `blocks` must be the complete result of one load and not a part of it.
    const QByteArray body
        = AnimationBlockBody(animationNumber, staticFrame, mirrorId, blocks.fileSize, index, blocks.blocks[index]);
    const QByteArray frame = BuildUpgradeFrame(UpgradeFrame::FromPc, serial, UpgradeFrame::AnimationBlock, body);
    if (beforeFrame)
        beforeFrame(UpgradeFrame::AnimationBlock, frame);
    return TransceiveUpgradeFrame(frame, UpgradeFrame::AnimationBlock);
}

QByteArray UpgradeLink::ConfigWriteFrame(const QString& serial, const QByteArray& optionBytes)
{
    // The sum wraps at 256: option bytes 01 02 FF 10 add up to 274, and 274 - 256 = 18, so 12
    // (hex) follows them.
    quint8 sum = 0;
    for (char c : optionBytes)
        sum = quint8(sum + quint8(c));
    return CommPort::commandFrame(CommPort::payload(serial.toLatin1(), 0xA8, optionBytes + QByteArray(1, char(sum))));
}

QByteArray UpgradeLink::ConfigReadFrame(const QString& serial)
{
    return CommPort::commandFrame(CommPort::payload(serial.toLatin1(), 0xA9));
}

bool UpgradeLink::SendConfigWrite(const QString& serial, const QByteArray& optionBytes)
{
    // True means only that the frame was written. Whether the cross took the options is learned
    // from QueryConfig.
    return WriteCommandFrame(ConfigWriteFrame(serial, optionBytes));
}

bool UpgradeLink::QueryConfig(const QString& serial, const QByteArray& optionBytes)
{
    // The bytes are compared without the sum that ConfigWriteFrame adds, so pass the same
    // optionBytes as for the write.
    return WriteCommandFrameAwaitReply(ConfigReadFrame(serial), optionBytes);
}
