#pragma once
#include <QByteArray>
#include <QList>
#include <QLocale>
#include <QString>

// The upgrade framing: 7E, the escaped inner part (direction, serial number, command, body
// length, body, CRC-16/XMODEM), 7E. Pure functions that build frames and command bodies and
// read the replies of a cross at their fixed positions.

namespace UpgradeFrame {
constexpr quint8 Delimiter = 0x7E;
constexpr quint8 EscapeMark = 0x7D;
constexpr quint8 FromPc = 0x01;
constexpr quint8 FromCross = 0x02;

constexpr quint8 StartFirmware = 0xE1;
constexpr quint8 FirmwareBlock = 0xE2;
constexpr quint8 EndFirmware = 0xE3;
constexpr quint8 VersionQuery = 0xE4;
constexpr quint8 AnimationBlock = 0xE7;

constexpr int FirmwareBlockSize = 1020;
constexpr int AnimationBlockSize = 980;
// A block names its place in the file by a 4-byte offset (and an animation block the file's
// size in 4 bytes): no larger file can be addressed.
constexpr qint64 MaxFileBytes = 0xFFFFFFFFLL;

constexpr int HeaderSize = 14; // direction, 10 serial bytes, command, 2 length bytes
constexpr int StatusReplySize = 19;
constexpr int VersionReplySize = 22;
constexpr int FirstBodyByte = 15; // b15 of a reply counted from its leading 7E
} // namespace UpgradeFrame

// The CRC polynomial of the upgrade frames (CRC-16/XMODEM).
inline constexpr quint16 CrcPolynomial = 0x1021;

// One CRC step: the byte goes into the high byte of the register, then eight shifts, each
// XORing the polynomial in when a 1 leaves bit 15.
quint16 UpdateCrc16(quint8 byte, quint16 reg, quint16 polynomial);
// The CRC of the bytes, starting from 0.
quint16 ComputeFrameCrc(const QByteArray& bytes, quint16 polynomial = CrcPolynomial);
// The same over a text of byte characters (the low byte of each character counts).
quint16 ComputeFrameCrc(const QString& text, quint16 polynomial = CrcPolynomial);

// Replaces 7D, 7E, 55, FF, F0, A5 and A6 by 7D followed by E1 to E7.
QByteArray EscapeFrameBytes(const QByteArray& bytes);
// The same on a text of byte characters; gives the same bytes as EscapeFrameBytes on the
// characters' low bytes (one character per byte, Latin-1 range).
QString EscapeFrameText(const QString& text);

// Undoes the escaping. False (and *out untouched) when a 7D is last or not followed by E1..E7.
bool UnescapeFrameBytes(const QByteArray& escaped, QByteArray* out);

// Direction, the serial number's characters as bytes, command, body length high byte first,
// body, CRC high byte first; escaped and put between the two delimiters.
QByteArray BuildUpgradeFrame(
    quint8 direction, const QString& serialNumber, quint8 command, const QByteArray& body = {});

// A frame taken apart again (its delimiters removed, unescaped, length and CRC checked).
struct DecodedUpgradeFrame {
    quint8 direction = 0;
    QByteArray serial; // 10 bytes
    quint8 command = 0;
    QByteArray body;
    bool crcOk = false;
};
// False when the bytes are no complete frame: delimiters missing, bad escape, too short, or a
// length field that does not match the bytes present.
bool DecodeUpgradeFrame(const QByteArray& wire, DecodedUpgradeFrame* out);

// --- command bodies ---

// Number of blocks a file of the given size is cut into (the last may be short).
int UpgradeBlockCount(qint64 fileSize, int blockSize);
// Data bytes of block `index`: a full block, except the last, which carries size modulo the
// block size, or a full block when that is 0. 0 for an index outside the file.
int UpgradeBlockLength(qint64 fileSize, int blockSize, int index);
// The blocks of a file in order.
QList<QByteArray> SplitIntoBlocks(const QByteArray& file, int blockSize);
// E2 body: the offset index × 1020 in 4 bytes high first, then the data.
QByteArray FirmwareBlockBody(int index, const QByteArray& data);
// E7 body: the 18-byte header (animation number, 13 12 06 8D, StaticFrame, MirrorID, total
// size, offset index × 980) then the data.
QByteArray AnimationBlockBody(
    int animationNumber, int staticFrame, int mirrorId, qint64 totalSize, int index, const QByteArray& data);

// --- replies, read as received at fixed positions (b0 = 7E) ---

// The first byte is 7E.
bool IsUpgradeReply(const QByteArray& reply);
// What a probe accepts: first byte 7E, second 02, last 7E (serial number and CRC ignored).
bool IsProbeAnswer(const QByteArray& reply);

enum class ReplyStatus {
    NotAReply, // first byte not 7E (or nothing read)
    TooShort, // the body byte(s) lie beyond what was read
    Accepted, // status byte 00
    Refused, // any other status byte
};
// The status byte b15 of a reply to E1, E2, E3 or E7.
ReplyStatus ReadStatusReply(const QByteArray& reply);

// The decimal separator by the rule of the version values: "," when 1.1 formatted with the
// locale contains a comma, "." otherwise.
QChar LocaleDecimalSeparator(const QLocale& locale = QLocale());

struct VersionValue {
    enum Status {
        Ok,
        NotAReply, // first byte not 7E
        TooShort, // fewer than 19 bytes
        NoVersion, // first version byte FF: the query failed
        NotANumber, // the bytes do not form a number (not BCD)
    };
    Status status = NotAReply;
    double value = 0;
    QString text; // the text the value was read from, e.g. "190826.3"
    bool ok() const { return status == Ok; }
};
// The version value of four version bytes: b0, b1, b2 as two upper-case hex digits each, the
// locale's decimal separator, b3 in decimal, read back as a number with the same locale.
// 19 08 26 03 gives 190826.3. A first byte FF is NoVersion.
VersionValue VersionFromBytes(const QByteArray& fourBytes, const QLocale& locale = QLocale());
// The version value of an E4 reply (version bytes b15 to b18).
VersionValue ReadVersionReply(const QByteArray& reply, const QLocale& locale = QLocale());
