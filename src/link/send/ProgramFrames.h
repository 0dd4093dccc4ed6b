#pragma once
#include "core/ProgramData.h"

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QString>
#include <QVector>

#include <functional>
#include <optional>

class ProgramLists;

// The bytes of the frames that carry a program to one cross, built without a port: the item
// frames of a list (text rows as picture pieces cut from their text bitmaps), the schedule
// frames, the clock, the random-play list and the random-play choice.

namespace ItemCommand {
constexpr quint8 Date = 0xF2;
constexpr quint8 Time = 0xF3;
constexpr quint8 Temperature = 0xF4;
constexpr quint8 Picture = 0xF5; // a picture of at most 8 pieces
constexpr quint8 PictureHead = 0xF6; // pieces 0 to 7 of a longer picture
constexpr quint8 PictureTail = 0xF7; // its pieces from 8 on
constexpr quint8 RandomList = 0xF8;
constexpr quint8 RandomPlay = 0xAC;
constexpr quint8 Clock = 0xDA;
constexpr quint8 WeeklySchedule = 0xDB;
constexpr quint8 SpecialSchedule = 0xDD;
constexpr quint8 SwitchOff = 0xA5;
constexpr quint8 SwitchOn = 0xA6;
} // namespace ItemCommand

// 8-bit sum of the bytes.
quint8 byteSum(const QByteArray& bytes);

// --- animations -------------------------------------------------------------------------

// The language offset of the language-specific animations: that of the language's descriptor,
// 1 for any other language.
int LanguageAnimationOffset(const QString& language);
// The animation byte of an animation number under a language offset (offset 0: the number).
quint8 MapAnimationCode(int animationNumber, int languageOffset);
// The animation byte of an item: the content code itself for a VR target, otherwise the mapped
// number the catalogue holds for it (0 when the catalogue has no entry).
quint8 animationByte(int contentCode, const QVector<quint8>& animationNumbers, bool targetHasVR, int languageOffset);

// --- pictures ---------------------------------------------------------------------------

// Bytes of one picture piece: 216 for a cross whose family code starts with QX, else 96.
int PicturePieceSize(const QString& familyCodedSerial);
// The picture bytes of a text bitmap: the piece count c = width div (3 x height), then for
// every strip of 8 columns and every row of it one byte, bit 7 the leftmost column, a bit set
// where the red component is 160 or more. Columns beyond the last full strip are ignored.
QByteArray BitmapToLedBytes(const QImage& bitmap);
// The same for a bitmap file; nullopt (and the reason) when it cannot be read.
std::optional<QByteArray> BitmapToLedBytes(const QString& fileName, QString* error = nullptr);
// A text bitmap file as a picture; a null picture (and the reason) when it cannot be read.
QImage readTextBitmap(const QString& fileName, QString* error = nullptr);
// The text bitmap an item is sent to a cross as: the item's file name with "_" and the model
// code of the cross (MK2 crosses take the ZN0 bitmap, MK3 the ZN1 bitmap).
QString textBitmapFileFor(const QString& dirtext, const QString& serialNumber);

// --- item frames ------------------------------------------------------------------------

// Bits 0-3 the speed code, bit 6 inverse (high nibble of fontbold), bit 7 the static flag.
quint8 speedByte(const ProgramItem& item);
// The entry effect of a picture: 3 becomes FF, 4 becomes FE.
quint8 pictureModeByte(quint8 inmode);

struct ItemFrameFields {
    QByteArray serial; // 10 ASCII bytes
    quint8 sequence = 0;
    QByteArray tanswer; // the row's 15 window bytes
    quint8 ctimeflag = 1; // the non-stop flag
    quint8 standby = 0; // 0 ticked, 1 unticked
    quint8 entry = 0;
    quint8 exit = 0;
    quint8 speed = 0;
    quint8 pause = 0;
    quint8 showlab = 0;
    quint8 command = 0;
    quint8 piece = 1; // 01, or (c x 16 + k) mod 256 for a picture piece
    QByteArray data; // one byte, or one picture piece
};
// FF 00, serial, sequence, Tanswer, Ctimeflag, 00 00 00 00, standby, entry, exit, speed, pause,
// showlab, command, piece byte, data, the data's sum, FF 27.
QByteArray itemFrame(const ItemFrameFields& fields);

// One frame to send and the answer that acknowledges it (the sum of its data).
struct PlannedFrame {
    QByteArray bytes;
    quint8 expected = 0;
};
// The frames of one row; a text row whose bitmap is missing or unusable has none and says why.
struct PlannedRow {
    int row = 0;
    QList<PlannedFrame> frames;
    QString skipped; // empty unless the row is left out
    QString bitmapFile; // text rows: the bitmap it was cut from
};

struct ItemPlanOptions {
    QByteArray serial; // the cross
    int style = 0; // the target's style byte: 1 leaves out two-line 5x7 texts
    int languageOffset = 0; // LanguageAnimationOffset of the current language
    // Reads a text bitmap; the default reads the file (readTextBitmap).
    std::function<QImage(const QString& file, QString* error)> loadBitmap;
};

// The item frames of list `list` (0 normal, 1 special) for one cross, row by row of the
// visible list: sequence numbers from 1 (normal) or 100 (special), one more inside a picture
// of more than 8 pieces. A text row's exit effect is set to its entry effect in the item table,
// as the cross shows pictures with one effect.
QList<PlannedRow> planItemFrames(ProgramLists& lists, ProgramList list, const ItemPlanOptions& options);

// --- other frames -----------------------------------------------------------------------

// The 13 clock bytes: seconds in BCD, year digits 2-4, month, day, weekday (Monday 1 ..
// Sunday 7), hour, minute, as ASCII digits.
QByteArray clockArguments(const QDateTime& now);
// FF 00, serial, command, text, the text's sum (the schedule frame without its trailer).
QByteArray scheduleFrameBody(const QByteArray& serial, quint8 command, const QByteArray& text);
// The entries of a random-play list ("14,15,16"); empty for an empty value. Throws
// AnimationListError naming the key when an entry is not a decimal number.
QList<int> parseRandomList(const QString& key, const QString& value);
// FF 00, serial, F8, 00, count, the entries, their sum with 00 and count.
QByteArray randomListPayload(const QByteArray& serial, const QList<int>& entries);
// FF 00, serial, AC, f, f.
QByteArray randomPlayPayload(const QByteArray& serial, bool yes);
