#pragma once
#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVector>

#include <stdexcept>

// Paradox tables (".db" with its blob file ".mb") as the desktop database engine writes them.
// The reader takes levels 3 to 7 and every field type a table can hold; the writer makes
// level 7 tables of the types the program stores (alpha, long integer, logical, graphic),
// with the text in code page 1252 and the blob file in 4 KB blocks.

namespace paradox {

enum class FieldType : quint8 {
    Alpha = 0x01,
    Date = 0x02,
    Short = 0x03,
    Long = 0x04,
    Currency = 0x05,
    Number = 0x06,
    Logical = 0x09,
    Memo = 0x0C,
    Blob = 0x0D,
    FormattedMemo = 0x0E,
    Ole = 0x0F,
    Graphic = 0x10,
    Time = 0x14,
    Timestamp = 0x15,
    AutoIncrement = 0x16,
    Bcd = 0x17,
    Bytes = 0x18,
};

struct Field {
    QString name;
    FieldType type = FieldType::Alpha;
    int size = 0; // bytes in the record (alpha: characters; graphic: 10 + leader)
};

// One value per field. A blank field is a null QVariant; otherwise:
//   alpha, memo, formatted memo: QString
//   short, long, auto-increment, date (days since 1 Jan 0001), time (ms since midnight): int
//   number, currency, timestamp (ms since 1 Jan 0001): double
//   logical: bool
//   graphic: QByteArray, the picture file (the 8-byte graphic header removed)
//   blob, OLE, bytes, BCD: QByteArray as stored
using Record = QVector<QVariant>;

// A table that cannot be read or written; what() says why in plain words.
class Error : public std::runtime_error
{
public:
    explicit Error(const QString& message);
    QString message() const { return QString::fromUtf8(what()); }
};

struct Table {
    QVector<Field> fields;
    QVector<Record> records;
    int fileVersion = 0x0C; // 0x03..0x0C; 0x0C is level 7
    int codePage = 1252;
    int fieldIndex(const QString& name) const; // -1 when absent; names compared without case
};

// What kind of fault ended a read.
enum class ReadFault {
    None,
    Missing, // a file cannot be opened (missing, no permission)
    Damaged, // not a table, or its structure does not add up
    CutShort, // a file ends before what its table points at
    TooLarge, // beyond the limits of the read (files, one blob, or the blobs together)
};

// The outcome of a read: every record read in full before the first fault, and that fault
// (empty when the whole table was read).
struct ReadResult {
    Table table;
    QString error;
    ReadFault fault = ReadFault::None;
    // The fault lies in the blob file (.mb), not in the table itself.
    bool inBlobFile = false;
    // The file the fault lies in (readTableFile only): the .db or its .mb.
    QString faultFile;
    // The blobs the records point at add up to more than twice the bytes of both files: a
    // table whose records share blobs to swell its size, refused before it costs more.
    bool oversized = false;
    bool complete() const { return error.isEmpty(); }
};

// Bounds of one read, so that what a read costs follows from what its caller can use, not from
// what a file claims. Zero or negative: no bound.
struct ReadLimits {
    qsizetype maxRecords = -1; // records read at most
    qint64 maxTableBytes = 0; // the .db; a larger one is refused unread
    qint64 maxBlobFileBytes = 0; // the .mb; a larger one is refused unread
    qint64 maxBlobBytes = 0; // one blob; a record pointing at a longer one ends the read
};

// Reads the bytes of a .db and its .mb (mb null when the file is missing: a table that needs
// its blobs then ends at the first record that has one). Never throws. At most maxRecords
// records are read (a negative value: all). A blob that several records point at is read once
// and shared between them; the blobs handed out may add up to twice the bytes of both files,
// and past that the read stops with `oversized` set.
ReadResult readTable(const QByteArray& db, const QByteArray* mb, qsizetype maxRecords = -1);
ReadResult readTable(const QByteArray& db, const QByteArray* mb, const ReadLimits& limits);
// Reads "<name>.db" and the ".mb" beside it (same base name, any case of the extension),
// after finishing a save of the pair that a crash cut between its renames. A file beyond its
// limit is refused before it is read; of the .mb only the blobs the records read point at are
// read.
ReadResult readTableFile(const QString& dbFileName, qsizetype maxRecords = -1);
ReadResult readTableFile(const QString& dbFileName, const ReadLimits& limits);

// The bytes of a level 7 table and its blob file. Throws Error for a field type the writer
// does not make, a value of the wrong kind, or a table beyond the format's limits.
struct Files {
    QByteArray db;
    QByteArray mb;
};
Files writeTable(const QVector<Field>& fields, const QVector<Record>& records);
// Writes both files whole through temporary names (any old table of that name is replaced);
// throws Error or FileWriteError. The .mb takes the .db's name with the extension ".mb".
void writeTableFile(const QString& dbFileName, const QVector<Field>& fields, const QVector<Record>& records);

// The name of the blob file that belongs to a .db file name.
QString blobFileName(const QString& dbFileName);

// The 8-byte header the engine puts in front of a picture in a graphic field.
QByteArray withGraphicHeader(const QByteArray& picture);
QByteArray withoutGraphicHeader(const QByteArray& blob);

} // namespace paradox
