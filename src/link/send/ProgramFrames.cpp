/*
 * Builds the bytes of program frames and, with each item frame, the answer that will acknowledge
 * it. planItemFrames takes the visible rows of a list and turns text rows into bitmap pieces and
 * other rows into a single command byte; itemFrame then lays out both kinds alike. byteSum ties
 * the parts together, since the sum written behind an item's data is also the expected answer.
 * Nothing here touches a port, but planning reads bitmaps and changes the item table.
 */
#include "link/send/ProgramFrames.h"
#include "core/Languages.h"

#include "core/AnimationCatalogue.h"
#include "core/BmpFile.h"
#include "core/DisplayModels.h"
#include "core/ProgramLists.h"
#include "link/WireBytes.h"
#include "link/registry/SerialNumbers.h"

#include <QFile>

namespace {

QByteArray twoDigits(int value)
{
    return QByteArray::number(value % 100).rightJustified(2, '0');
}

constexpr int MaxPiecesOfOneRun = 8;

} // namespace

quint8 byteSum(const QByteArray& bytes)
{
    // The sum wraps at 256: FF and 02 give 01.
    quint8 sum = 0;
    for (char c : bytes)
        sum = quint8(sum + quint8(c));
    return sum;
}

int LanguageAnimationOffset(const QString& language)
{
    const LanguageDescriptor* shipped = shippedLanguage(language);
    return shipped ? shipped->animationOffset : OtherLanguageAnimationOffset;
}

// For offsets 1 to 3 the special numbers get adjoining blocks of three: 6 maps to 81-83, 11 to
// 84-86, 17 to 87-89, and so on up to 29 at 123-125. Numbers 127 to 142 are shifted by the offset
// itself, and the remaining ones pass unchanged.
quint8 MapAnimationCode(int a, int o)
{
    if (o == 0)
        return quint8(a);
    if (a == 6)
        return quint8(80 + o);
    if (a == 11)
        return quint8(83 + o);
    if (a >= 17 && a <= 29)
        return quint8(86 + 3 * (a - 17) + o);
    if (a >= 127 && a <= 142)
        return quint8(a + o);
    return quint8(a);
}

quint8 animationByte(int contentCode, const QVector<quint8>& animationNumbers, bool targetHasVR, int languageOffset)
{
    if (targetHasVR)
        return quint8(contentCode);
    // Content codes count from 1, the table from 0: code 1 reads entry 0, and code 0 falls out
    // through the range check.
    const int index = contentCode - 1;
    if (index < 0 || index >= animationNumbers.size())
        return 0;
    return MapAnimationCode(animationNumbers[index], languageOffset);
}

int PicturePieceSize(const QString& familyCodedSerial)
{
    return familyCodedSerial.startsWith(QLatin1String("QX")) ? 216 : 96;
}

QByteArray BitmapToLedBytes(const QImage& bitmap)
{
    // The pixel loop reads each scan line as 32-bit QRgb values, so the image must have that
    // format first.
    const QImage image = bitmap.convertToFormat(QImage::Format_RGB32);
    const int width = image.width();
    const int height = image.height();
    // A piece is three times as wide as it is high: 48 x 16 dots make 96 bytes, 72 x 24 make 216.
    // A 96 x 16 bitmap thus has 2 pieces and 12 strips, which is 192 bytes after the count. The
    // height test avoids a division by zero.
    const int count = height > 0 ? width / (3 * height) : 0;
    const int strips = width / 8;
    QByteArray out;
    out.reserve(1 + strips * height);
    out.append(char(count & 0xFF));
    for (int s = 0; s < strips; ++s) {
        for (int y = 0; y < height; ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y)) + qsizetype(s) * 8;
            quint8 b = 0;
            for (int bit = 0; bit < 8; ++bit) {
                if (qRed(line[bit]) >= 160)
                    b |= quint8(0x80 >> bit);
            }
            out.append(char(b));
        }
    }
    return out;
}

QImage readTextBitmap(const QString& fileName, QString* error)
{
    return readBmpFile(fileName, error);
}

std::optional<QByteArray> BitmapToLedBytes(const QString& fileName, QString* error)
{
    const QImage image = readTextBitmap(fileName, error);
    if (image.isNull())
        return std::nullopt;
    return BitmapToLedBytes(image);
}

QString textBitmapFileFor(const QString& dirtext, const QString& serialNumber)
{
    const QString family = SerialFamilyCode(NormalizeTestSerial(serialNumber));
    QString model;
    // An MK2 or MK3 serial borrows a ZN bitmap here, while CrossModelCode still reports its own MK
    // code.
    if (family.contains(QLatin1String("MK2")))
        model = QStringLiteral("ZN0");
    else if (family.contains(QLatin1String("MK3")))
        model = QStringLiteral("ZN1");
    else
        model = family.left(3);
    return modelTextBitmapName(dirtext, model);
}

quint8 speedByte(const ProgramItem& item)
{
    // Speed 3 with fontbold 0x10 and the static flag set gives 03 + 40 + 80 = C3.
    quint8 b = quint8(item.inspeed & 0x0F);
    if ((item.fontbold >> 4) != 0)
        b |= 0x40;
    if (item.Check_BB)
        b |= 0x80;
    return b;
}

quint8 pictureModeByte(quint8 inmode)
{
    if (inmode == 3)
        return 0xFF;
    if (inmode == 4)
        return 0xFE;
    return inmode;
}

QByteArray itemFrame(const ItemFrameFields& f)
{
    QByteArray out;
    // The fixed part is 41 bytes before the data and 3 behind it.
    out.reserve(44 + f.data.size());
    out.append('\xFF').append('\x00');
    // Padding with zeros and cutting to the exact width keeps every later field at its fixed
    // offset, whatever length the caller passes; the same holds for the 15 window bytes below.
    out.append(f.serial.leftJustified(10, '\0', true));
    out.append(char(f.sequence));
    out.append(f.tanswer.leftJustified(15, '\0', true));
    out.append(char(f.ctimeflag));
    out.append(QByteArray(4, '\0'));
    out.append(char(f.standby));
    out.append(char(f.entry));
    out.append(char(f.exit));
    out.append(char(f.speed));
    out.append(char(f.pause));
    out.append(char(f.showlab));
    out.append(char(f.command));
    out.append(char(f.piece));
    out.append(f.data);
    // The sum covers the data alone, not the serial or the other header fields.
    out.append(char(byteSum(f.data)));
    out.append('\xFF').append('\x27');
    return out;
}

QList<PlannedRow> planItemFrames(ProgramLists& lists, ProgramList list, const ItemPlanOptions& options)
{
    QList<PlannedRow> plan;
    ProgramData& data = lists.data();
    ProgramItems* items = data.items(list);
    if (!items)
        return plan;
    const QVector<ListRow>& visible = lists.rows(list).visible;
    const QString serial = QString::fromLatin1(options.serial);
    // The model code has test codes already replaced, so a QY serial gets the 216-byte pieces of
    // QX.
    const int pieceSize = PicturePieceSize(CrossModelCode(serial));
    const int pieceHeight = pieceSize == 216 ? 24 : 16;
    const auto load = options.loadBitmap ? options.loadBitmap : [](const QString& file, QString* error) {
        return readTextBitmap(file, error);
    };

    // The counter is raised before use, so the first row sent gets 1 or 100.
    int sequence = list == ProgramList::Special ? 99 : 0;
    for (int r = 0; r < visible.size() && r < ProgramItemCount; ++r) {
        ProgramItem& item = (*items)[r];
        PlannedRow row;
        row.row = r;
        const bool isText = item.name == ContentCode::Text || item.name == ContentCode::Text5x7;
        // Such a row gets no entry in the plan at all, so it is not reported as skipped, unlike a
        // row whose bitmap fails below.
        if (isText && options.style == 1 && item.Font5x7 == 1)
            continue; // two-line dot texts are left out for such a target

        ItemFrameFields f;
        f.serial = options.serial;
        f.tanswer = lowBytes(data.TheDateAndTime.rows[r].Tanswer);
        f.ctimeflag = data.TheDateAndTime.Ctimeflag;
        f.standby = visible[r].checked ? 0 : 1;
        f.speed = speedByte(item);
        f.pause = item.stoptime;
        f.showlab = item.showlab;

        if (isText) {
            row.bitmapFile = textBitmapFileFor(item.dirtext, serial);
            QString error;
            const QImage bitmap = load(row.bitmapFile, &error);
            if (bitmap.isNull()) {
                // A row skipped here or for its height leaves before the counter is raised, so it
                // uses up no sequence number.
                row.skipped = error.isEmpty() ? QStringLiteral("no picture") : error;
                plan.append(row);
                continue;
            }
            if (bitmap.height() != pieceHeight) {
                // A picture of the other height would be cut into pieces that run past its end.
                row.skipped = QStringLiteral("the picture is %1 dots high, the cross shows %2")
                                  .arg(bitmap.height())
                                  .arg(pieceHeight);
                plan.append(row);
                continue;
            }
            const QByteArray picture = BitmapToLedBytes(bitmap);
            const int count = quint8(picture.at(0));
            // This writes to the caller's item table, so planning alone already changes the stored
            // exit effect. The table keeps the plain inmode; the FE and FF forms go into the frame
            // only.
            item.outmode = item.inmode;
            f.entry = f.exit = pictureModeByte(item.inmode);
            ++sequence;
            for (int k = 0; k < count; ++k) {
                // With 10 pieces and sequence 5, pieces 0 to 7 go out as 5 with PictureHead,
                // pieces 8 and 9 as 6 with PictureTail, and the next row gets 7.
                if (count > MaxPiecesOfOneRun && k == MaxPiecesOfOneRun)
                    ++sequence; // the tail of a long picture is a run of its own
                f.sequence = quint8(sequence);
                f.command = count <= MaxPiecesOfOneRun
                    ? ItemCommand::Picture
                    : (k < MaxPiecesOfOneRun ? ItemCommand::PictureHead : ItemCommand::PictureTail);
                // The piece count sits in the high four bits and the index in the low four while
                // both fit: piece 3 of 10 gives A3. From 16 pieces on the count loses its upper
                // bits.
                f.piece = quint8((count * 16 + k) & 0xFF);
                // The 1 steps over the count byte in front of the picture. The height check above
                // makes the pieces fit: at the right height, count times pieceSize never exceeds
                // the bytes behind that count.
                f.data = picture.mid(1 + k * pieceSize, pieceSize);
                row.frames.append({ itemFrame(f), byteSum(f.data) });
            }
            plan.append(row);
            continue;
        }

        quint8 command = 0;
        switch (item.name) {
        case ContentCode::Date:
            command = ItemCommand::Date;
            break;
        case ContentCode::Time:
            command = ItemCommand::Time;
            break;
        case ContentCode::Temperature:
            command = ItemCommand::Temperature;
            break;
        default:
            command = animationByte(item.name, data.AnimationNumbers, data.TargetHasVR != 0, options.languageOffset);
            break;
        }
        ++sequence;
        f.sequence = quint8(sequence);
        // Unlike pictures, these rows keep separate entry and exit effects, and neither passes
        // through pictureModeByte.
        f.entry = item.inmode;
        f.exit = item.outmode;
        f.command = command;
        f.piece = 1;
        // The data repeats the command byte, so its sum, and with it the expected answer, is the
        // command itself.
        f.data = QByteArray(1, char(command));
        row.frames.append({ itemFrame(f), command });
        plan.append(row);
    }
    return plan;
}

QByteArray clockArguments(const QDateTime& now)
{
    const QDate d = now.date();
    const QTime t = now.time();
    QByteArray out;
    // 47 seconds become the single byte 47 hex; the fields after it are ASCII digits.
    out.append(char(((t.second() / 10) << 4) | (t.second() % 10)));
    // The year 2025 gives "025".
    out.append(QByteArray::number(d.year()).rightJustified(4, '0').mid(1, 3));
    out.append(twoDigits(d.month()));
    out.append(twoDigits(d.day()));
    out.append(char('0' + d.dayOfWeek()));
    out.append(twoDigits(t.hour()));
    out.append(twoDigits(t.minute()));
    return out;
}

QByteArray scheduleFrameBody(const QByteArray& serial, quint8 command, const QByteArray& text)
{
    // fromHex yields both bytes, where a QByteArray built from a plain string literal would end at
    // the zero. The sender appends the trailer on each try.
    return QByteArray::fromHex("FF00") + serial + QByteArray(1, char(command)) + text
        + QByteArray(1, char(byteSum(text)));
}

QList<int> parseRandomList(const QString& key, const QString& value)
{
    QList<int> entries;
    if (value.isEmpty())
        return entries;
    // Blanks around a number are accepted, but an empty entry is not: "14,,15" throws, as does a
    // trailing comma.
    for (const QString& entry : value.split(QLatin1Char(','))) {
        bool ok = false;
        const int n = entry.trimmed().toInt(&ok, 10);
        if (!ok)
            throw AnimationListError(key, entry);
        entries.append(n);
    }
    return entries;
}

QByteArray randomListPayload(const QByteArray& serial, const QList<int>& entries)
{
    QByteArray args;
    // For 14, 15, 16 the arguments are 00 03 0E 0F 10 and the sum is 30 hex. An empty list still
    // gives a frame, with count and sum 0.
    args.append('\0');
    args.append(char(entries.size() & 0xFF));
    for (int n : entries)
        args.append(char(n & 0xFF));
    return QByteArray::fromHex("FF00") + serial + QByteArray(1, char(ItemCommand::RandomList)) + args
        + QByteArray(1, char(byteSum(args)));
}

QByteArray randomPlayPayload(const QByteArray& serial, bool yes)
{
    const char f = yes ? '\x01' : '\x00';
    // The second byte equals the sum of the first, which is why the caller can expect the flag
    // itself as the answer.
    return QByteArray::fromHex("FF00") + serial + QByteArray(1, char(ItemCommand::RandomPlay)) + QByteArray(2, f);
}
