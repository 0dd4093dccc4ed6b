#include "link/upgrade/UpgradeLink.h"

#include "link/CommPort.h"
#include "link/DelayWithMessages.h"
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

bool UpgradeLink::begin(const QByteArray& frame)
{
    DelayWithMessages(m_timing.exchangePauseMs);
    if (m_port.OpenCommPort(m_port.CommPortNumber) != CommPort::Failure::None)
        return false;
    m_port.purgeReceive();
    if (!m_port.writeBytes(frame, false)) {
        m_port.closePort();
        return false;
    }
    return true;
}

bool UpgradeLink::awaitReply(int n, int waitMs, bool failOnOther, QByteArray* reply)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        const qint64 left = waitMs - clock.elapsed();
        if (left <= 0)
            return false;
        QByteArray got;
        if (!m_port.readAnswer(n, int(left), &got))
            return false;
        if (IsUpgradeReply(got)) {
            *reply = got;
            return true;
        }
        if (failOnOther)
            return false;
    }
}

bool UpgradeLink::QueryCrossVersion(const QString& serial, double* value)
{
    if (!m_port.ManualPort && discoverPort)
        discoverPort();
    const QByteArray frame = BuildUpgradeFrame(UpgradeFrame::FromPc, serial, UpgradeFrame::VersionQuery);
    return TransceiveVersionQuery(frame, UpgradeFrame::VersionQuery, value);
}

bool UpgradeLink::TransceiveVersionQuery(const QByteArray& frame, quint8 command, double* value)
{
    if (!begin(frame))
        return false;
    const bool isVersion = command == UpgradeFrame::VersionQuery;
    QByteArray reply;
    const bool got = awaitReply(
        isVersion ? VersionReadBytes : UpgradeFrame::StatusReplySize, m_timing.versionWaitMs, false, &reply);
    m_port.closePort();
    if (!got)
        return false;
    if (isVersion) {
        const VersionValue v = ReadVersionReply(reply, m_locale);
        if (v.ok() && value)
            *value = v.value;
        return v.ok();
    }
    return ReadStatusReply(reply) == ReplyStatus::Accepted;
}

bool UpgradeLink::TransceiveUpgradeFrame(const QByteArray& frame, quint8 command)
{
    Q_UNUSED(command);
    if (!begin(frame))
        return false;
    QByteArray reply;
    const bool got = awaitReply(UpgradeFrame::StatusReplySize, m_timing.frameWaitMs, true, &reply);
    m_port.closePort();
    return got && ReadStatusReply(reply) == ReplyStatus::Accepted;
}

bool UpgradeLink::WriteCommandFrame(const QByteArray& frame)
{
    if (!begin(frame))
        return false;
    m_port.closePort();
    return true;
}

bool UpgradeLink::WriteCommandFrameAwaitReply(const QByteArray& frame, const QByteArray& expected)
{
    if (!begin(frame))
        return false;
    QElapsedTimer clock;
    clock.start();
    bool ok = false;
    for (;;) {
        const qint64 left = m_timing.frameWaitMs - clock.elapsed();
        if (left <= 0)
            break;
        QByteArray got;
        if (!m_port.readAnswer(4, int(left), &got))
            break;
        if (got == expected) {
            ok = true;
            break;
        }
    }
    m_port.closePort();
    return ok;
}

bool UpgradeLink::SendUpgradeCommand(const QString& serial, quint8 command)
{
    const QByteArray frame = BuildUpgradeFrame(UpgradeFrame::FromPc, serial, command);
    if (beforeFrame)
        beforeFrame(command, frame);
    return TransceiveUpgradeFrame(frame, command);
}

bool UpgradeLink::SendFirmwareBlock(const QString& serial, const UpgradeBlocks& blocks, int index)
{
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
    const QByteArray body
        = AnimationBlockBody(animationNumber, staticFrame, mirrorId, blocks.fileSize, index, blocks.blocks[index]);
    const QByteArray frame = BuildUpgradeFrame(UpgradeFrame::FromPc, serial, UpgradeFrame::AnimationBlock, body);
    if (beforeFrame)
        beforeFrame(UpgradeFrame::AnimationBlock, frame);
    return TransceiveUpgradeFrame(frame, UpgradeFrame::AnimationBlock);
}

QByteArray UpgradeLink::ConfigWriteFrame(const QString& serial, const QByteArray& optionBytes)
{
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
    return WriteCommandFrame(ConfigWriteFrame(serial, optionBytes));
}

bool UpgradeLink::QueryConfig(const QString& serial, const QByteArray& optionBytes)
{
    return WriteCommandFrameAwaitReply(ConfigReadFrame(serial), optionBytes);
}
