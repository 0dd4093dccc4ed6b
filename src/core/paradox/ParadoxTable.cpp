/*
 * Reads and writes Paradox tables: a table file holds the header and chained record blocks, and a
 * companion blob file holds values too large for a record. Reading goes from readTableFile through
 * readTable, which parses the header, follows the block chain and decodes each record field by
 * field, fetching outside blobs through one BlobReader per call. Writing goes through buildTable,
 * which lays out the header and blocks in memory while a BlobFileBuilder collects the pictures.
 * Inside, problems are thrown as Error; readTable turns those into a result that carries the
 * message, while the writing functions let them reach the caller. The writer supports fewer field
 * types than the reader, and header offsets and blob layout must stay the same on both sides.
 */
#include "core/paradox/ParadoxTable.h"

#include "core/IniFile.h"
#include "core/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <map>
#include <set>
#include <tuple>

namespace paradox {

namespace {

    constexpr int MbBlock = 4096;
    constexpr int SmallBlobLimit = 2048; // larger blobs get a block of their own
    // The directory of a shared block takes 12 + 5 * 64 = 332 bytes, and the next multiple of 16
    // is 336, or 0x150. Data has to start on such a multiple because the entries store positions
    // in units of 16 bytes.
    constexpr int SmallBlobDataStart = 0x150;
    constexpr int SmallBlobEntries = 64;
    // What a table without a password may carry at 0x25: readHeader accepts this value or zero
    // there, and buildTable writes this one.
    constexpr quint32 NoPassword = 0xFF00FF00u;

    // ---- little helpers over raw bytes -------------------------------------------------------

    quint8 u8(const QByteArray& b, qsizetype at)
    {
        // Plain char may be signed, so without the cast a byte such as 0xFF would turn into -1 and
        // spoil the shifts and comparisons built on it. No bounds are checked here; callers test
        // the size first.
        return static_cast<quint8>(b[at]);
    }
    quint16 le16(const QByteArray& b, qsizetype at)
    {
        // Low byte first: the bytes 34 12 give 0x1234.
        return quint16(u8(b, at) | (u8(b, at + 1) << 8));
    }
    quint32 le32(const QByteArray& b, qsizetype at)
    {
        // The high half is widened before the shift, since shifting it as an int could run into
        // the sign bit.
        return quint32(le16(b, at)) | (quint32(le16(b, at + 2)) << 16);
    }

    void putLe16(QByteArray& b, qsizetype at, quint16 v)
    {
        b[at] = char(v & 0xFF);
        b[at + 1] = char(v >> 8);
    }
    void putLe32(QByteArray& b, qsizetype at, quint32 v)
    {
        putLe16(b, at, quint16(v & 0xFFFF));
        putLe16(b, at + 2, quint16(v >> 16));
    }

    bool allZero(const char* p, int n)
    {
        for (int i = 0; i < n; ++i)
            if (p[i] != 0)
                return false;
        return true;
    }

    // Text of a fixed-size field: up to the first zero byte.
    QString decodeText(const char* p, int n)
    {
        // A value that fills its whole field has no zero byte after it, so the length then falls
        // back to n.
        const void* zero = std::memchr(p, 0, size_t(n));
        const int len = zero ? int(static_cast<const char*>(zero) - p) : n;
        return decodeWindows1252(QByteArray(p, len));
    }

    QByteArray encodeText(const QString& text)
    {
        QByteArray out;
        if (encodeWindows1252(text, &out))
            return out;
        // Characters code page 1252 lacks become "?", one by one.
        out.clear();
        // The loop goes over UTF-16 units, so a character outside the basic plane is handled as
        // two separate halves.
        for (const QChar ch : text) {
            QByteArray one;
            out += encodeWindows1252(QString(ch), &one) ? one : QByteArray("?");
        }
        return out;
    }

    // Gives the one size a type may have in the header, or 0 when the size varies from field to
    // field. Blob types also give 0; readHeader checks their minimum of 10 bytes on its own.
    int expectedSize(FieldType t)
    {
        switch (t) {
        case FieldType::Short:
            return 2;
        case FieldType::Long:
        case FieldType::Date:
        case FieldType::Time:
        case FieldType::AutoIncrement:
            return 4;
        case FieldType::Number:
        case FieldType::Currency:
        case FieldType::Timestamp:
            return 8;
        case FieldType::Logical:
            return 1;
        case FieldType::Bcd:
            return 17;
        default:
            return 0; // variable
        }
    }

    bool isBlobType(FieldType t)
    {
        return t == FieldType::Memo || t == FieldType::Blob || t == FieldType::FormattedMemo || t == FieldType::Ole
            || t == FieldType::Graphic;
    }

    // Guards the cast to FieldType in readHeader: a code that is not listed stops the read there,
    // before its size or value is interpreted.
    bool knownType(quint8 code)
    {
        switch (code) {
        case 0x01:
        case 0x02:
        case 0x03:
        case 0x04:
        case 0x05:
        case 0x06:
        case 0x09:
        case 0x0C:
        case 0x0D:
        case 0x0E:
        case 0x0F:
        case 0x10:
        case 0x14:
        case 0x15:
        case 0x16:
        case 0x17:
        case 0x18:
            return true;
        default:
            return false;
        }
    }

    // ---- reading ---------------------------------------------------------------------------

    struct Layout {
        int recordSize = 0;
        int headerSize = 0;
        int blockSize = 0;
        // The count the header claims. readTable treats it as a target and allocates nothing from
        // it, so an exaggerated count ends in an error once the blocks run out.
        quint32 recordCount = 0;
        // Block numbers start at 1; 0 means there is no block.
        int firstBlock = 0;
    };

    // Checks the fixed header, then reads the field types and sizes, then the names. Each step
    // proves that the bytes the next one needs exist, so the order of the checks matters. Throws
    // Error on failure and may leave the table half filled, which is why readTable clears the
    // fields.
    Layout readHeader(const QByteArray& db, Table& table)
    {
        // Covers every fixed offset read below up to 0x57; the longer header of later versions is
        // checked separately where it is used.
        if (db.size() < 0x58)
            throw Error(QStringLiteral("The file is too short to be a Paradox table."));
        Layout l;
        l.recordSize = le16(db, 0x00);
        l.headerSize = le16(db, 0x02);
        const int fileType = u8(db, 0x04);
        const int blockKb = u8(db, 0x05);
        l.recordCount = le32(db, 0x06);
        l.firstBlock = le16(db, 0x0E);
        const int fieldCount = le16(db, 0x21);
        const int version = u8(db, 0x39);
        if (fileType != 0 && fileType != 2)
            throw Error(QStringLiteral("The file is not a Paradox data table."));
        if (version < 0x03 || version > 0x0C)
            throw Error(QStringLiteral("The table's format level (%1) is unknown.").arg(version));
        if (blockKb < 1 || blockKb > 32 || l.headerSize < 0x58 || fieldCount < 1 || fieldCount > 255
            || l.recordSize < 1)
            throw Error(QStringLiteral("The table's header is damaged."));
        if (l.headerSize > db.size())
            throw Error(QStringLiteral("The table is cut short inside its header."));
        l.blockSize = blockKb * 1024;
        table.fileVersion = version;

        // From version 5 on the fixed part runs to 0x78 instead of 0x58, which moves the field
        // list and adds the second encryption value and the code page.
        const bool dataHeader = version >= 0x05;
        const quint32 encryption1 = le32(db, 0x25);
        const quint32 encryption2 = dataHeader && db.size() >= 0x78 ? le32(db, 0x5C) : 0;
        if ((encryption1 != 0 && encryption1 != NoPassword) || encryption2 != 0)
            throw Error(QStringLiteral("The table is protected by a password."));
        // The number is only recorded in the table; the text decoding here uses Windows-1252
        // whatever it says. Older headers have no such entry and get 1252.
        table.codePage = dataHeader && l.headerSize >= 0x78 ? le16(db, 0x6A) : 1252;

        qsizetype at = dataHeader ? 0x78 : 0x58;
        if (at + 2 * qsizetype(fieldCount) > l.headerSize)
            throw Error(QStringLiteral("The table's header is damaged."));
        int sum = 0;
        table.fields.resize(fieldCount);
        for (int i = 0; i < fieldCount; ++i) {
            const quint8 code = u8(db, at + 2 * qsizetype(i));
            const int size = u8(db, at + 2 * qsizetype(i) + 1);
            if (!knownType(code))
                throw Error(QStringLiteral("The table has a field of unknown type %1.").arg(code));
            const auto type = static_cast<FieldType>(code);
            const int fixed = expectedSize(type);
            // Blob fields need at least 10 bytes because the last 10 hold the pointer; readValue
            // subtracts them without checking again.
            if (size < 1 || (fixed && size != fixed) || (isBlobType(type) && size < 10))
                throw Error(QStringLiteral("The table's header is damaged."));
            table.fields[i].type = type;
            table.fields[i].size = size;
            sum += size;
        }
        // readTable steps through a record by the field sizes but checks bounds by the record
        // size, so the two must agree or the last fields could be read past the end.
        if (sum != l.recordSize)
            throw Error(QStringLiteral("The table's record size does not match its fields."));
        // Skips the type list, 4 bytes plus 4 per field, and the table name, which is 261 bytes
        // wide from version 0x0C on and 79 before. With 3 fields at version 0x0C that is 6 + 4 +
        // 12 + 261 = 283 bytes.
        at += 2 * fieldCount + 4 + 4 * fieldCount + (version >= 0x0C ? 261 : 79);
        for (int i = 0; i < fieldCount; ++i) {
            if (at >= l.headerSize)
                throw Error(QStringLiteral("The table's field names are damaged."));
            // The search runs over the whole file, so a zero byte found beyond the header counts
            // as a missing end.
            const qsizetype end = db.indexOf('\0', at);
            if (end < 0 || end >= l.headerSize)
                throw Error(QStringLiteral("The table's field names are damaged."));
            table.fields[i].name = decodeWindows1252(db.mid(at, end - at));
            at = end + 1;
        }
        return l;
    }

    // Where a blob's bytes lie in the blob file; throws when the pointer or the file is unsound.
    qsizetype blobStart(const QByteArray* mb, quint32 offset, quint32 length)
    {
        if (!mb)
            throw Error(QStringLiteral("The table's blob file (.mb) is missing."));
        // The pointer packs two things: the upper 24 bits are the block's address, the low byte
        // the entry within it. An offset of 0x1003F means the block at 0x10000, entry 63, and a
        // low byte of 0xFF means the blob has the block to itself.
        const qsizetype block = qsizetype(offset & 0xFFFFFF00u);
        const int index = int(offset & 0xFF);
        // Block 0 is the blob file's own header, so no blob can start there. The 12 bytes cover
        // the type and length read next.
        if (block + 12 > mb->size() || block == 0)
            throw Error(QStringLiteral("A blob lies outside the blob file."));
        const int type = u8(*mb, block);
        qsizetype start = 0;
        if (index == 0xFF) {
            // The length is kept both in the record's pointer and in the block; a difference means
            // the two files do not belong together or are damaged.
            if (type != 2 || le32(*mb, block + 3) != length)
                throw Error(QStringLiteral("The blob file is damaged."));
            start = block + 9;
        } else {
            if (type != 3 || index >= SmallBlobEntries)
                throw Error(QStringLiteral("The blob file is damaged."));
            const qsizetype entry = block + 12 + 5 * qsizetype(index);
            if (entry + 5 > mb->size())
                throw Error(QStringLiteral("A blob lies outside the blob file."));
            const int chunks = u8(*mb, entry + 1);
            const int lastChunk = u8(*mb, entry + 4);
            // The entry counts 16-byte chunks and the bytes used in the last one, so 3 chunks with
            // 8 in the last must match a length of 2 * 16 + 8 = 40.
            if (chunks < 1 || lastChunk < 1 || lastChunk > 16 || quint32((chunks - 1) * 16 + lastChunk) != length)
                throw Error(QStringLiteral("The blob file is damaged."));
            start = block + 16 * qsizetype(u8(*mb, entry));
        }
        // The last bound check: after it the caller may copy the full length from the returned
        // position.
        if (start + qsizetype(length) > mb->size())
            throw Error(QStringLiteral("A blob lies outside the blob file."));
        return start;
    }

    // A blob's value as its field type gives it: text, a picture without its graphic header,
    // or the bytes as stored. Copies only the bytes handed out.
    QVariant blobValue(FieldType type, const char* data, qsizetype length)
    {
        if (type == FieldType::Memo || type == FieldType::FormattedMemo)
            return decodeWindows1252(QByteArray(data, length));
        // The header is removed only if its marker bytes fit and its stored size equals the
        // remaining bytes. A picture stored without one passes through unchanged.
        if (type == FieldType::Graphic && length >= 8 && data[0] == 1 && data[1] == 0 && data[2] == 0 && data[3] == 1) {
            const QByteArray head(data, 8);
            if (le32(head, 4) == quint32(length - 8))
                return QByteArray(data + 8, length - 8);
        }
        return QByteArray(data, length);
    }

    // A type of its own lets readTable tell this case apart and set the oversized flag.
    class ExceedsBudget : public Error
    {
    public:
        using Error::Error;
    };

    // The blobs of one read: each one read once, its value shared by every record that points
    // at it, and the bytes handed out counted against the budget.
    class BlobReader
    {
    public:
        // Keeps only the pointer to the blob file's bytes, so they must outlive the reader. Null
        // is allowed and becomes an error only when a record points into the file.
        BlobReader(const QByteArray* mb, qint64 budget)
            : m_mb(mb)
            , m_budget(budget)
        {
        }

        QVariant read(FieldType type, quint32 offset, quint32 length)
        {
            // Counted before the lookup, so a repeated value costs its full length each time. With
            // files of 1000 KB together the budget is 2000 KB, and the third record pointing at
            // the same 800 KB blob reaches 2400 KB and stops the read.
            m_handedOut += length;
            if (m_handedOut > m_budget)
                throw ExceedsBudget(
                    QStringLiteral("The table's records point at more blob data than twice the size of its files."));
            // The type belongs to the key because the same bytes give text for a memo and raw
            // bytes for another kind.
            const Key key { offset, length, int(type) };
            const auto known = m_values.find(key);
            if (known != m_values.end())
                return known->second;
            const qsizetype start = blobStart(m_mb, offset, length);
            QVariant value = blobValue(type, m_mb->constData() + start, qsizetype(length));
            m_values.emplace(key, value);
            return value;
        }

    private:
        using Key = std::tuple<quint32, quint32, int>;
        const QByteArray* m_mb;
        qint64 m_budget;
        qint64 m_handedOut = 0;
        std::map<Key, QVariant> m_values;
    };

    // Turns the stored bytes of one field into a value, with an invalid QVariant for a blank.
    // Numbers are stored so that comparing their bytes also orders them: high byte first and the
    // sign bit flipped. That leaves the all-zero pattern free to mean blank, so it is tested
    // before decoding.
    QVariant readValue(const Field& f, const char* p, BlobReader& blobs)
    {
        const int n = f.size;
        switch (f.type) {
        case FieldType::Alpha: {
            QString s = decodeText(p, n);
            return s.isEmpty() ? QVariant() : QVariant(s);
        }
        case FieldType::Short: {
            if (allZero(p, 2))
                return {};
            // Flipping the top bit restores the sign: 80 05 gives 5 and 7F FF gives -1.
            const quint16 raw = quint16((quint8(p[0]) << 8) | quint8(p[1])) ^ 0x8000u;
            return int(qint16(raw));
        }
        case FieldType::Long:
        case FieldType::Date:
        case FieldType::Time:
        case FieldType::AutoIncrement: {
            if (allZero(p, 4))
                return {};
            quint32 raw = 0;
            for (int i = 0; i < 4; ++i)
                raw = (raw << 8) | quint8(p[i]);
            // Dates and times come back as the bare stored number too, without being converted to
            // a calendar or clock type.
            return int(qint32(raw ^ 0x80000000u));
        }
        case FieldType::Number:
        case FieldType::Currency:
        case FieldType::Timestamp: {
            if (allZero(p, 8))
                return {};
            quint8 b[8];
            std::memcpy(b, p, 8);
            // A set top bit marks a positive number, where only that bit was flipped; a negative
            // one has every bit inverted. So BF F0 followed by zeros becomes 3F F0 and reads as
            // 1.0, while 40 0F followed by FF bytes becomes BF F0 and reads as -1.0.
            if (b[0] & 0x80) {
                b[0] &= 0x7F;
            } else {
                for (quint8& x : b)
                    x = quint8(~x);
            }
            quint64 bits = 0;
            for (quint8 x : b)
                bits = (bits << 8) | x;
            double d;
            std::memcpy(&d, &bits, 8);
            return d;
        }
        case FieldType::Logical:
            if (p[0] == 0)
                return {};
            // The top bit only says that a value is present: 0x80 is false, 0x81 is true, and 0
            // was already taken as blank.
            return (quint8(p[0]) & 0x7F) != 0;
        case FieldType::Bcd:
        case FieldType::Bytes:
            return allZero(p, n) ? QVariant() : QVariant(QByteArray(p, n));
        case FieldType::Memo:
        case FieldType::Blob:
        case FieldType::FormattedMemo:
        case FieldType::Ole:
        case FieldType::Graphic: {
            // A blob field is a leader of n - 10 bytes followed by the pointer: 4 bytes of offset,
            // 4 of length and 2 that are not used here.
            const int leader = n - 10;
            QByteArray ptr(p + leader, 10);
            const quint32 offset = le32(ptr, 0);
            const quint32 length = le32(ptr, 4);
            if (length == 0)
                return {};
            // Offset 0 with a length that fits the leader means the value lies in the record
            // itself and needs no blob file. A longer length with offset 0 goes on to the blob
            // reader, which refuses block 0.
            if (offset == 0 && length <= quint32(leader))
                return blobValue(f.type, p, qsizetype(length));
            return blobs.read(f.type, offset, length);
        }
        }
        return {};
    }

} // namespace

Error::Error(const QString& message)
    : std::runtime_error(message.toStdString())
{
}

// Ignores case and gives the first match, or -1 if no field has the name.
int Table::fieldIndex(const QString& name) const
{
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QByteArray withGraphicHeader(const QByteArray& picture)
{
    // The layout is 01 00 00 01 followed by the picture's size as a little-endian number, so 300
    // bytes of picture give 2C 01 00 00 there.
    QByteArray out(8, '\0');
    out[0] = 1;
    out[3] = 1;
    putLe32(out, 4, quint32(picture.size()));
    return out + picture;
}

QByteArray withoutGraphicHeader(const QByteArray& blob)
{
    // Both the marker and the size must match, as in blobValue, so other data comes back as it
    // was.
    if (blob.size() >= 8 && blob[0] == 1 && blob[1] == 0 && blob[2] == 0 && blob[3] == 1
        && le32(blob, 4) == quint32(blob.size() - 8))
        return blob.mid(8);
    return blob;
}

QString blobFileName(const QString& dbFileName)
{
    const QFileInfo info(dbFileName);
    const QString suffix = info.suffix();
    // The comparison with the lower-case form leaves out suffixes without letters, which equal
    // both forms. So T.DB gives T.MB, while T.db and T.Db give T.mb.
    const bool upper = !suffix.isEmpty() && suffix == suffix.toUpper() && suffix != suffix.toLower();
    const QString ext = upper ? QStringLiteral("MB") : QStringLiteral("mb");
    if (suffix.isEmpty())
        return dbFileName + QLatin1Char('.') + ext;
    return dbFileName.left(dbFileName.size() - suffix.size()) + ext;
}

// Decodes at most maxRecords records, or all of them when it is negative; 0 gives just the fields.
// Damage does not throw: the result carries the message together with the records decoded before
// it. After a header error the field list is empty.
ReadResult readTable(const QByteArray& db, const QByteArray* mb, qsizetype maxRecords)
{
    ReadResult r;
    Layout l;
    try {
        l = readHeader(db, r.table);
    } catch (const Error& e) {
        r.table.fields.clear();
        r.error = e.message();
        return r;
    }
    const auto fail = [&r](const QString& message) {
        r.error = message;
        return r;
    };
    const qsizetype wanted = maxRecords < 0 ? qsizetype(l.recordCount) : qMin(qsizetype(l.recordCount), maxRecords);
    // The limit is tied to the size of the input, so small files whose records share one large
    // blob cannot make the result grow without bound.
    BlobReader blobs(mb, 2 * (qint64(db.size()) + (mb ? qint64(mb->size()) : 0)));
    int block = l.firstBlock;
    std::set<int> seen;
    while (r.table.records.size() < wanted) {
        // Remembering the visited blocks stops a chain that loops back on itself, which could
        // otherwise deliver the same records again and again until the claimed count is reached.
        if (block == 0 || !seen.insert(block).second)
            return fail(QStringLiteral("The table ends after %1 of its %2 records.")
                            .arg(r.table.records.size())
                            .arg(l.recordCount));
        const qsizetype start = qsizetype(l.headerSize) + qsizetype(block - 1) * l.blockSize;
        // Only the 6-byte block header must exist here. The last block may be shorter than the
        // block size as long as the records it uses are present, which is checked for each one.
        if (start + 6 > db.size())
            return fail(QStringLiteral("The table is cut short: block %1 is missing.").arg(block));
        const int next = le16(db, start);
        // This is the offset of the last record, not a byte count: with records of 100 bytes, 300
        // means four records and 0 means one. A negative value marks an empty block, which is why
        // it is read as signed.
        const int used = qint16(le16(db, start + 4));
        const int count = used < 0 ? 0 : used / l.recordSize + 1;
        if (used >= 0 && (used % l.recordSize != 0 || 6 + qsizetype(count) * l.recordSize > l.blockSize))
            return fail(QStringLiteral("The table's block %1 is damaged.").arg(block));
        for (int i = 0; i < count && r.table.records.size() < wanted; ++i) {
            const qsizetype at = start + 6 + qsizetype(i) * l.recordSize;
            if (at + l.recordSize > db.size())
                return fail(QStringLiteral("The table is cut short inside block %1.").arg(block));
            Record rec;
            rec.reserve(r.table.fields.size());
            const char* p = db.constData() + at;
            try {
                for (const Field& f : r.table.fields) {
                    rec.append(readValue(f, p, blobs));
                    p += f.size;
                }
            } catch (const ExceedsBudget& e) {
                // ExceedsBudget derives from Error, so its handler has to come first or the flag
                // would never be set.
                r.oversized = true;
                return fail(e.message());
            } catch (const Error& e) {
                return fail(e.message());
            }
            r.table.records.append(rec);
        }
        block = next;
    }
    return r;
}

ReadResult readTableFile(const QString& dbFileName, qsizetype maxRecords)
{
    // A save cut between the renames of its two files is finished first: the pair then reads
    // as the new one, never as a new blob file under an old table.
    QString unfinished;
    // The blob file is named first, in the same order writeTableFile hands the pair over; keep the
    // two lists alike.
    if (finishCutGroup({ blobFileName(dbFileName), dbFileName }, &unfinished) == CutGroup::Refused) {
        ReadResult r;
        r.error = QStringLiteral("The last save of the table %1 was cut short and cannot be finished (%2).")
                      .arg(dbFileName, unfinished);
        return r;
    }
    QFile db(dbFileName);
    if (!db.open(QIODevice::ReadOnly)) {
        ReadResult r;
        r.error = QStringLiteral("The table %1 cannot be opened.").arg(dbFileName);
        return r;
    }
    const QByteArray dbBytes = db.readAll();
    // The blob file may differ from the table in the case of its extension.
    const QFileInfo info(dbFileName);
    QString mbName = blobFileName(dbFileName);
    if (!QFileInfo::exists(mbName)) {
        const QString base = info.completeBaseName();
        for (const QString& ext : { QStringLiteral(".mb"), QStringLiteral(".MB"), QStringLiteral(".Mb") }) {
            const QString candidate = info.dir().filePath(base + ext);
            if (QFileInfo::exists(candidate)) {
                mbName = candidate;
                break;
            }
        }
    }
    QFile mb(mbName);
    // Without a blob file the table is still read: blank blobs and those held in the record need
    // none, and the first pointer into the file gives the error.
    if (!mb.open(QIODevice::ReadOnly))
        return readTable(dbBytes, nullptr, maxRecords);
    const QByteArray mbBytes = mb.readAll();
    return readTable(dbBytes, &mbBytes, maxRecords);
}

// ---- writing ---------------------------------------------------------------------------

namespace {

    // Collects the blobs of a table into a blob file as the engine lays it out.
    class BlobFileBuilder
    {
    public:
        BlobFileBuilder()
            : m_bytes(MbBlock, '\0')
        {
            // The header block: its own type 0 and length, the format's constants.
            static const unsigned char head[] = { 0x00, 0x01, 0x00, 0x01, 0x00, 0x82, 0x73, 0x02, 0x00, 0x29, 0x00,
                0x00, 0x10, 0x00, 0x10, 0x00, 0x10, 0x40, 0x00, 0x00, 0x08, 0x00 };
            std::memcpy(m_bytes.data(), head, sizeof head);
            m_bytes[0x29] = char(0xA1);
            m_bytes[0x2A] = 0x02;
        }

        // Returns the blob pointer's offset field.
        quint32 add(const QByteArray& data)
        {
            // Blobs of up to 2048 bytes share blocks; at that size they take 128 chunks, which
            // still fits the one-byte chunk count.
            if (data.size() > SmallBlobLimit)
                return addLarge(data);
            return addSmall(data);
        }

        QByteArray take() { return std::move(m_bytes); }

    private:
        quint32 addLarge(const QByteArray& data)
        {
            const qsizetype at = m_bytes.size();
            // Counts whole blocks including the 9 bytes in front of the data: 5000 bytes give (9 +
            // 5000 + 4095) / 4096 = 2 blocks.
            const qsizetype blocks = (9 + data.size() + MbBlock - 1) / MbBlock;
            if (blocks > 0xFFFF || at + blocks * MbBlock > qsizetype(0xFFFFFF00u))
                throw Error(QStringLiteral("The blobs are too large for a Paradox table."));
            m_bytes.resize(at + blocks * MbBlock, '\0');
            m_bytes[at] = 2;
            putLe16(m_bytes, at + 1, quint16(blocks));
            putLe32(m_bytes, at + 3, quint32(data.size()));
            putLe16(m_bytes, at + 7, 1);
            std::memcpy(m_bytes.data() + at + 9, data.constData(), size_t(data.size()));
            // The file grows in steps of 4096, so the low byte of the address is zero and can hold
            // the 0xFF that marks a blob with its own block.
            return quint32(at) | 0xFFu;
        }

        quint32 addSmall(const QByteArray& data)
        {
            // A blob of 40 bytes takes 3 chunks with 8 bytes in the last; as the first in its
            // block it gets entry 63 and start 0x150 / 16 = 21. Callers pass at least one byte,
            // since the graphic header is already in front.
            const int chunks = int((data.size() + 15) / 16);
            // A new shared block is started when there is none yet, all 64 entries are used or the
            // data does not fit. Room left in the old block is not used again.
            if (m_small < 0 || m_nextEntry < 0 || m_nextChunk + chunks * 16 > MbBlock) {
                m_small = m_bytes.size();
                if (m_small + MbBlock > qsizetype(0xFFFFFF00u))
                    throw Error(QStringLiteral("The blobs are too large for a Paradox table."));
                m_bytes.resize(m_small + MbBlock, '\0');
                m_bytes[m_small] = 3;
                putLe16(m_bytes, m_small + 1, 1);
                m_nextEntry = SmallBlobEntries - 1;
                m_nextChunk = SmallBlobDataStart;
            }
            // Entries are handed out from 63 down to 0, and the -1 after the last one triggers a
            // new block.
            const int index = m_nextEntry--;
            const qsizetype entry = m_small + 12 + 5 * qsizetype(index);
            // Positions stay below 4096, so divided by 16 they are at most 255 and fit the byte.
            m_bytes[entry] = char(m_nextChunk / 16);
            m_bytes[entry + 1] = char(chunks);
            putLe16(m_bytes, entry + 2, 1);
            m_bytes[entry + 4] = char(data.size() - qsizetype(chunks - 1) * 16);
            std::memcpy(m_bytes.data() + m_small + m_nextChunk, data.constData(), size_t(data.size()));
            m_nextChunk += chunks * 16;
            return quint32(m_small) | quint32(index);
        }

        QByteArray m_bytes;
        // It stays valid when large blobs are appended in between, because it is an offset and not
        // a pointer; later small blobs keep filling the same block.
        qsizetype m_small = -1; // the type 3 block being filled
        int m_nextEntry = -1;
        int m_nextChunk = 0;
    };

    // Admits only the types writeValue can encode. It also keeps sizes within the single byte the
    // header has for them and leaves room for the pointer in a graphic field.
    void checkWritable(const Field& f)
    {
        bool ok = false;
        switch (f.type) {
        case FieldType::Alpha:
            ok = f.size >= 1 && f.size <= 255;
            break;
        case FieldType::Long:
            ok = f.size == 4;
            break;
        case FieldType::Logical:
            ok = f.size == 1;
            break;
        case FieldType::Graphic:
            ok = f.size >= 10 && f.size <= 250;
            break;
        default:
            break;
        }
        if (!ok || f.name.isEmpty() || f.name.size() > 25)
            throw Error(QStringLiteral("The field \"%1\" cannot be written.").arg(f.name));
    }

    // Expects p to point at zeroed bytes of the field's size, since blanks and short texts write
    // nothing over the rest.
    void writeValue(const Field& f, const QVariant& v, char* p, BlobFileBuilder& blobs)
    {
        if (!v.isValid() || v.isNull())
            return; // zeros: blank
        switch (f.type) {
        case FieldType::Alpha: {
            // Text longer than the field is cut without an error. Text that fills it gets no
            // closing zero, which decodeText allows for.
            const QByteArray bytes = encodeText(v.toString()).left(f.size);
            std::memcpy(p, bytes.constData(), size_t(bytes.size()));
            return;
        }
        case FieldType::Long: {
            bool ok = false;
            const int value = v.toInt(&ok);
            if (!ok)
                throw Error(QStringLiteral("The field \"%1\" takes a whole number.").arg(f.name));
            // The reverse of readValue: 5 is stored as 80 00 00 05.
            const quint32 raw = quint32(value) ^ 0x80000000u;
            for (int i = 0; i < 4; ++i)
                p[i] = char((raw >> (24 - 8 * i)) & 0xFF);
            return;
        }
        case FieldType::Logical:
            p[0] = char(v.toBool() ? 0x81 : 0x80);
            return;
        case FieldType::Graphic: {
            const QByteArray picture = v.toByteArray();
            if (picture.isEmpty())
                return;
            const QByteArray blob = withGraphicHeader(picture);
            // Pictures go to the blob file even when they would fit the leader. The offset is
            // never 0 because the first 4096 bytes are the file's header, so readValue cannot
            // mistake them for values held in the record.
            const quint32 offset = blobs.add(blob);
            const int leader = f.size - 10;
            // The leader repeats the start of the blob, graphic header included; readValue follows
            // the pointer instead of using it.
            std::memcpy(p, blob.constData(), size_t(qMin<qsizetype>(leader, blob.size())));
            QByteArray ptr(10, '\0');
            putLe32(ptr, 0, offset);
            putLe32(ptr, 4, quint32(blob.size()));
            putLe16(ptr, 8, 1);
            std::memcpy(p + leader, ptr.constData(), 10);
            return;
        }
        default:
            return;
        }
    }

    // Builds both files completely in memory: checks the fields, chooses the block size, writes
    // the header and then fills the blocks. Any Error thrown on the way leaves nothing on disk.
    Files buildTable(const QVector<Field>& fields, const QVector<Record>& records, const QString& tableName)
    {
        if (fields.isEmpty() || fields.size() > 255)
            throw Error(QStringLiteral("A table needs 1 to 255 fields."));
        int recordSize = 0;
        for (const Field& f : fields) {
            checkWritable(f);
            recordSize += f.size;
        }
        if (recordSize > 0xFFFF - 6)
            throw Error(QStringLiteral("The table's record is too long."));
        int blockKb = 2;
        // Doubles the block until one record fits beside the 6-byte block header: a record of 3000
        // bytes needs 4 KB. The limit of 32 KB keeps perBlock at 1 or more and the last record's
        // offset within a signed 16-bit number.
        while (blockKb * 1024 - 6 < recordSize)
            blockKb *= 2;
        if (blockKb > 32)
            throw Error(QStringLiteral("The table's record is too long."));
        const int blockSize = blockKb * 1024;
        const int perBlock = (blockSize - 6) / recordSize;
        // Rounds up: records of 100 bytes fit 20 to a block of 2 KB, so 45 records take 3 blocks.
        // No records give no blocks, and the first block number is then 0.
        const qsizetype blockCount = (records.size() + perBlock - 1) / perBlock;
        if (blockCount > 0xFFFF)
            throw Error(QStringLiteral("The table has too many records."));

        // The header: fixed part, field types, name pointers, table name, field names, numbers.
        QByteArray tail;
        for (const Field& f : fields) {
            tail.append(char(f.type));
            tail.append(char(f.size));
        }
        tail.append(QByteArray(4 + 4 * fields.size(), '\0'));
        // Cut to 260 bytes and padded to 261, so a zero always ends the name. This width belongs
        // to version 0x0C set below; changing one without the other would make readHeader look for
        // the field names in the wrong place.
        tail.append(encodeText(tableName).left(260).leftJustified(261, '\0'));
        for (const Field& f : fields)
            tail.append(encodeText(f.name)).append('\0');
        // readHeader stops after the field names and does not look at these numbers or the text
        // after them.
        for (int i = 0; i < fields.size(); ++i) {
            QByteArray n(2, '\0');
            putLe16(n, 0, quint16(i + 1));
            tail.append(n);
        }
        tail.append("ascii", 5).append('\0');
        // Rounds the header up to a multiple of 2048 bytes; the records start right behind it.
        const int headerSize = int((0x78 + tail.size() + 0x7FF) / 0x800 * 0x800);

        QByteArray db(headerSize + blockCount * blockSize, '\0');
        putLe16(db, 0x00, quint16(recordSize));
        putLe16(db, 0x02, quint16(headerSize));
        db[0x04] = 2; // not keyed
        db[0x05] = char(blockKb);
        putLe32(db, 0x06, quint32(records.size()));
        putLe16(db, 0x0A, quint16(blockCount));
        putLe16(db, 0x0C, quint16(blockCount));
        putLe16(db, 0x0E, quint16(blockCount ? 1 : 0));
        putLe16(db, 0x10, quint16(blockCount));
        putLe16(db, 0x21, quint16(fields.size()));
        putLe32(db, 0x25, NoPassword);
        db[0x39] = 0x0C;
        putLe16(db, 0x3A, quint16(blockCount));
        db[0x3E] = 0x1F;
        db[0x3F] = 0x0F;
        db[0x56] = 0x20;
        putLe16(db, 0x58, 0x010C);
        putLe16(db, 0x5A, 0x010C);
        putLe16(db, 0x64, quint16(fields.size() + 1));
        putLe16(db, 0x6A, 1252);
        std::memcpy(db.data() + 0x78, tail.constData(), size_t(tail.size()));

        BlobFileBuilder blobs;
        for (qsizetype b = 0; b < blockCount; ++b) {
            const qsizetype start = headerSize + b * blockSize;
            const qsizetype first = b * perBlock;
            const int count = int(qMin<qsizetype>(perBlock, records.size() - first));
            // Links to the next block by its number counted from 1, so index b names b + 2, and
            // the last block gets 0.
            putLe16(db, start, quint16(b + 1 < blockCount ? b + 2 : 0));
            putLe16(db, start + 2, quint16(b));
            // Stores the offset of the last record as readTable expects it: 5 records of 100 bytes
            // give 400. Every block written holds at least one record, so the value is never
            // negative.
            putLe16(db, start + 4, quint16((count - 1) * recordSize));
            // The pointer stays valid through the loop because db is not resized any more; blobs
            // grow in their own buffer.
            char* p = db.data() + start + 6;
            for (int i = 0; i < count; ++i) {
                const Record& rec = records[first + i];
                // Checked before the fields are written, since rec[k] below relies on one value
                // for each field.
                if (rec.size() != fields.size())
                    throw Error(QStringLiteral("Record %1 does not have one value per field.").arg(first + i + 1));
                for (int k = 0; k < fields.size(); ++k) {
                    writeValue(fields[k], rec[k], p, blobs);
                    p += fields[k].size;
                }
            }
        }
        return { db, blobs.take() };
    }

} // namespace

Files writeTable(const QVector<Field>& fields, const QVector<Record>& records)
{
    // Only builds the two files in memory, without a table name in the header; storing them is
    // left to the caller.
    return buildTable(fields, records, QString());
}

void writeTableFile(const QString& dbFileName, const QVector<Field>& fields, const QVector<Record>& records)
{
    // Built before anything is written, so a value or field that cannot be stored leaves the
    // existing files untouched. The header gets the file name with its extension but without the
    // folder.
    const Files files = buildTable(fields, records, QFileInfo(dbFileName).fileName());
    // The blob file goes first so that the new table never points into an old one.
    writeFilesWhole({ qMakePair(blobFileName(dbFileName), files.mb), qMakePair(dbFileName, files.db) });
}

} // namespace paradox
