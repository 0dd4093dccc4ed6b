/*
 * Builds, escapes and takes apart upgrade frames, cuts files into blocks and reads replies.
 * Building gathers the plain fields, appends the CRC over them and escapes last, so decoding runs
 * the other way: delimiters, escapes, length, CRC. The reply readers do not go through the
 * decoder; they index the received bytes directly. No function keeps state between calls.
 */
#include "link/UpgradeFrame.h"

#include "link/WireBytes.h"

using namespace UpgradeFrame;

namespace {

// The bytes that open or steer a command frame, and the delimiters, in escape-code order:
// plainBytes[i] goes out as 7D, E1 + i.
constexpr quint8 plainBytes[] = { 0x7D, 0x7E, 0x55, 0xFF, 0xF0, 0xA5, 0xA6 };
constexpr int plainCount = int(sizeof plainBytes);

// The position found here is the escape code minus E1, so reordering plainBytes changes the wire
// format in both directions. -1 means the byte goes out as it is.
int escapeIndex(quint8 b)
{
    for (int i = 0; i < plainCount; ++i)
        if (plainBytes[i] == b)
            return i;
    return -1;
}

void appendBigEndian(QByteArray& out, quint64 value, int bytes)
{
    // Starts at the highest byte wanted: for 2 bytes the shifts are 8 and 0, so 0x07F8 goes out as
    // 07 F8. Bits above the requested width are dropped.
    for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8)
        out.append(char((value >> shift) & 0xFF));
}

} // namespace

quint16 UpdateCrc16(quint8 byte, quint16 reg, quint16 polynomial)
{
    reg ^= quint16(byte) << 8;
    // With register 0, byte 01 and polynomial 1021, the register starts at 0100, reaches 8000
    // after seven shifts, and the eighth pushes the 1 out and leaves 1021.
    for (int i = 0; i < 8; ++i)
        reg = (reg & 0x8000) ? quint16((reg << 1) ^ polynomial) : quint16(reg << 1);
    return reg;
}

quint16 ComputeFrameCrc(const QByteArray& bytes, quint16 polynomial)
{
    quint16 reg = 0;
    for (char c : bytes)
        reg = UpdateCrc16(quint8(c), reg, polynomial);
    return reg;
}

quint16 ComputeFrameCrc(const QString& text, quint16 polynomial)
{
    return ComputeFrameCrc(lowBytes(text), polynomial);
}

QByteArray EscapeFrameBytes(const QByteArray& bytes)
{
    QByteArray out;
    // Only an estimate that suits data with few escapes; if every byte is escaped the result is
    // twice the input and the array grows by itself.
    out.reserve(bytes.size() + bytes.size() / 8 + 2);
    for (char c : bytes) {
        const int i = escapeIndex(quint8(c));
        if (i < 0) {
            out.append(c);
        } else {
            out.append(char(EscapeMark));
            out.append(char(0xE1 + i));
        }
    }
    return out;
}

QString EscapeFrameText(const QString& text)
{
    // Latin-1 maps each byte to the character of the same code, so lowBytes on the result gives
    // the escaped bytes back unchanged.
    return QString::fromLatin1(EscapeFrameBytes(lowBytes(text)));
}

bool UnescapeFrameBytes(const QByteArray& escaped, QByteArray* out)
{
    // Collected in a local array so that a failure halfway leaves the caller's output as it was.
    QByteArray plain;
    plain.reserve(escaped.size());
    for (int i = 0; i < escaped.size(); ++i) {
        const quint8 b = quint8(escaped[i]);
        if (b != EscapeMark) {
            plain.append(char(b));
            continue;
        }
        // Must come before the index moves on, since a mark in last place has no code byte to
        // read.
        if (i + 1 >= escaped.size())
            return false;
        const quint8 code = quint8(escaped[++i]);
        // The valid codes are E1 to E7, one per table entry; the check keeps the table index in
        // range. 7D E2, for example, gives entry 1, which is 7E.
        if (code < 0xE1 || code >= 0xE1 + plainCount)
            return false;
        plain.append(char(plainBytes[code - 0xE1]));
    }
    *out = plain;
    return true;
}

// The serial number must give exactly 10 bytes, because its length is not sent and the decoder
// expects the command at offset 11 and the length at 12. The length field has 16 bits, so a body
// may hold at most 65535 bytes.
QByteArray BuildUpgradeFrame(quint8 direction, const QString& serialNumber, quint8 command, const QByteArray& body)
{
    QByteArray inner;
    inner.reserve(HeaderSize + body.size() + 2);
    inner.append(char(direction));
    inner.append(lowBytes(serialNumber));
    inner.append(char(command));
    appendBigEndian(inner, quint64(body.size()) & 0xFFFF, 2);
    inner.append(body);
    // The CRC covers direction to body in unescaped form and is computed before its own two bytes
    // are appended.
    appendBigEndian(inner, ComputeFrameCrc(inner, CrcPolynomial), 2);

    QByteArray frame;
    frame.append(char(Delimiter));
    // The CRC bytes are escaped too, so 7E cannot occur between the two delimiters.
    frame.append(EscapeFrameBytes(inner));
    frame.append(char(Delimiter));
    return frame;
}

// A wrong CRC does not make this return false: the fields are still filled in and crcOk tells the
// caller. On false, *out is unchanged.
bool DecodeUpgradeFrame(const QByteArray& wire, DecodedUpgradeFrame* out)
{
    // The size test also rejects a lone 7E, which would otherwise count as both opening and
    // closing delimiter.
    if (wire.size() < 2 || quint8(wire.front()) != Delimiter || quint8(wire.back()) != Delimiter)
        return false;
    QByteArray inner;
    if (!UnescapeFrameBytes(wire.mid(1, wire.size() - 2), &inner))
        return false;
    // Guards the fixed offsets read below: 14 header bytes and 2 CRC bytes make 16 the shortest
    // inner part, with an empty body.
    if (inner.size() < HeaderSize + 2)
        return false;
    const int length = (quint8(inner[12]) << 8) | quint8(inner[13]);
    if (inner.size() != HeaderSize + length + 2)
        return false;
    const quint16 sent = quint16((quint8(inner[HeaderSize + length]) << 8) | quint8(inner[HeaderSize + length + 1]));
    DecodedUpgradeFrame f;
    f.direction = quint8(inner[0]);
    f.serial = inner.mid(1, 10);
    f.command = quint8(inner[11]);
    f.body = inner.mid(HeaderSize, length);
    f.crcOk = ComputeFrameCrc(inner.left(HeaderSize + length), CrcPolynomial) == sent;
    *out = f;
    return true;
}

int UpgradeBlockCount(qint64 fileSize, int blockSize)
{
    if (fileSize <= 0 || blockSize <= 0)
        return 0;
    // Rounds up: 1021 bytes in blocks of 1020 give 2040 / 1020 = 2, while 1020 bytes give 1. The
    // sum is 64-bit because fileSize is.
    return int((fileSize + blockSize - 1) / blockSize);
}

int UpgradeBlockLength(qint64 fileSize, int blockSize, int index)
{
    const int count = UpgradeBlockCount(fileSize, blockSize);
    // An empty file or a block size of 0 has a count of 0, so every index ends here and the modulo
    // below never divides by 0.
    if (index < 0 || index >= count)
        return 0;
    if (index < count - 1)
        return blockSize;
    // A file of 2500 bytes in blocks of 1020 has lengths 1020, 1020 and 460.
    const int rest = int(fileSize % blockSize);
    return rest == 0 ? blockSize : rest;
}

QList<QByteArray> SplitIntoBlocks(const QByteArray& file, int blockSize)
{
    QList<QByteArray> blocks;
    const int count = UpgradeBlockCount(file.size(), blockSize);
    blocks.reserve(count);
    for (int i = 0; i < count; ++i)
        blocks.append(file.mid(qsizetype(i) * blockSize, UpgradeBlockLength(file.size(), blockSize, i)));
    return blocks;
}

QByteArray FirmwareBlockBody(int index, const QByteArray& data)
{
    QByteArray body;
    body.reserve(4 + data.size());
    // Multiplied in 64 bits, since the int product would overflow for large indexes, then cut to
    // the 4 bytes sent. Index 2 gives 2040, sent as 00 00 07 F8.
    appendBigEndian(body, quint64(quint32(qint64(index) * FirmwareBlockSize)), 4);
    body.append(data);
    return body;
}

QByteArray AnimationBlockBody(
    int animationNumber, int staticFrame, int mirrorId, qint64 totalSize, int index, const QByteArray& data)
{
    QByteArray body;
    // The header is 2 + 4 + 2 + 2 + 4 + 4 = 18 bytes, and the order of the appends is the wire
    // layout.
    body.reserve(18 + data.size());
    appendBigEndian(body, quint16(animationNumber), 2);
    body.append(QByteArray::fromHex("1312068D"));
    appendBigEndian(body, quint16(staticFrame), 2);
    appendBigEndian(body, quint16(mirrorId), 2);
    appendBigEndian(body, quint32(totalSize), 4);
    appendBigEndian(body, quint32(qint64(index) * AnimationBlockSize), 4);
    body.append(data);
    return body;
}

bool IsUpgradeReply(const QByteArray& reply)
{
    return !reply.isEmpty() && quint8(reply[0]) == Delimiter;
}

bool IsProbeAnswer(const QByteArray& reply)
{
    // The size test protects the index 1. Two bytes can never pass, as the second would have to be
    // both 02 and 7E.
    return reply.size() >= 2 && quint8(reply[0]) == Delimiter && quint8(reply[1]) == FromCross
        && quint8(reply.back()) == Delimiter;
}

ReplyStatus ReadStatusReply(const QByteArray& reply)
{
    if (!IsUpgradeReply(reply))
        return ReplyStatus::NotAReply;
    // Byte 15 exists only from 16 bytes on.
    if (reply.size() <= FirstBodyByte)
        return ReplyStatus::TooShort;
    return quint8(reply[FirstBodyByte]) == 0x00 ? ReplyStatus::Accepted : ReplyStatus::Refused;
}

QChar LocaleDecimalSeparator(const QLocale& locale)
{
    // 1.1 has no thousands to group, so a comma in its text can only be the decimal separator.
    return locale.toString(1.1).contains(QLatin1Char(',')) ? QLatin1Char(',') : QLatin1Char('.');
}

VersionValue VersionFromBytes(const QByteArray& fourBytes, const QLocale& locale)
{
    VersionValue v;
    if (fourBytes.size() < 4) {
        v.status = VersionValue::TooShort;
        return v;
    }
    const auto byte = [&](int i) { return quint8(fourBytes[i]); };
    if (byte(0) == 0xFF) {
        v.status = VersionValue::NoVersion;
        return v;
    }
    // Each byte is padded to two digits, so the first part always has six characters and the
    // separator sits at index 6. The last byte is decimal, not hex: 0x10 appears as 16.
    v.text = QStringLiteral("%1%2%3")
                 .arg(byte(0), 2, 16, QLatin1Char('0'))
                 .arg(byte(1), 2, 16, QLatin1Char('0'))
                 .arg(byte(2), 2, 16, QLatin1Char('0'))
                 .toUpper()
        + LocaleDecimalSeparator(locale) + QString::number(byte(3));
    // Non-BCD bytes give hex letters; an "E" among them must not read as an exponent.
    for (int i = 0; i < 6; ++i) {
        // The second test excludes digits of other scripts, which isDigit also accepts.
        if (!v.text.at(i).isDigit() || v.text.at(i).unicode() > '9') {
            v.status = VersionValue::NotANumber;
            return v;
        }
    }
    bool ok = false;
    QLocale strict = locale;
    // Where "." or "," is the locale's group separator, it must make the reading fail rather than
    // be skipped, which would turn 190826.3 into 1908263.
    strict.setNumberOptions(strict.numberOptions() | QLocale::RejectGroupSeparator);
    v.value = strict.toDouble(v.text, &ok);
    if (!ok) {
        // A locale whose separator is neither "," nor "." cannot read the text back; the
        // number it stands for is the same, so read it with the C locale.
        QString plain = v.text;
        plain[6] = QLatin1Char('.');
        v.value = QLocale::c().toDouble(plain, &ok);
    }
    v.status = ok ? VersionValue::Ok : VersionValue::NotANumber;
    if (!ok)
        v.value = 0;
    return v;
}

VersionValue ReadVersionReply(const QByteArray& reply, const QLocale& locale)
{
    VersionValue v;
    if (!IsUpgradeReply(reply))
        return v; // NotAReply
    if (reply.size() < FirstBodyByte + 4) {
        v.status = VersionValue::TooShort;
        return v;
    }
    // The length was checked above, so mid delivers all four bytes.
    return VersionFromBytes(reply.mid(FirstBodyByte, 4), locale);
}
