#pragma once
#include "core/SafeFile.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class ProfileReadings;

// A write to a profile file that the system refused: "Unable to write to <full name>", with the
// reason when one is known.
using IniWriteError = FileWriteError;

// One value of a write of several keys at once.
struct IniValue {
    QString section;
    QString key;
    QString value;
};

// A profile ("ini") file read and written by the rules of the classic profile functions:
// section and key names compared without regard to ASCII case, the first "=" splits a line,
// the first match wins, no escapes. Every other line, comment and line ending is kept as it
// was; a write replaces only the value (a new key goes after the section's last key, a new
// section at the end) and reaches the disk at once, atomically.
//
// An object reads the file once, when it is made, and keeps it as its bytes with an index of the
// section and key lines (a few bytes per named line, nothing for blank lines, comments or
// values), so that memory stays within a small multiple of the file and reading is linear in
// its bytes. Each write first looks whether the file on the disk changed since this object last
// read or wrote it, and then takes it as it is, so that keys written meanwhile by other objects
// or processes are kept (the last writer of a key wins, nobody's other keys are lost); the
// object's own writes keep its index valid. A write of several keys is one write of the file,
// and a write that changes no byte leaves the file alone.
//
// Made with the process's ProfileReadings, an object takes the last reading of a file whose
// stamp on the disk (inode, size, times) is unchanged instead of reading and indexing it again,
// and leaves its own reading there after a read or a write; the objects share the bytes and
// the index until one of them writes. Made without, it reads the file itself and remembers
// nothing (one-off files: upgrade packages, templates, tests).
class IniFile
{
public:
    enum class Encoding { Utf8, Windows1252 };
    // What ProfileReadings keeps of one reading (bytes, stamp, index); opaque outside.
    struct Reading;

    // Holds the writes to a file made through `readings` from now until end(): they go into the
    // kept reading, which every object made through the readings sees, and reach the file in one
    // write when the hold ends (a list opened from a table writes its brightness and its opening
    // hours: one write of the file, not two). Holds of a file nest; the last one to end writes:
    // the held writes are made again on the file as it is then, so that keys another program
    // wrote meanwhile, and the hold did not touch, keep their new values. Without readings, or
    // on a file that does not exist yet, writes go to the file at once as always.
    class WriteHold
    {
    public:
        WriteHold(ProfileReadings* readings, const QString& fileName);
        WriteHold(WriteHold&& other) noexcept;
        WriteHold(const WriteHold&) = delete;
        WriteHold& operator=(const WriteHold&) = delete;
        WriteHold& operator=(WriteHold&&) = delete;
        // Ends the hold when end() did not; a refusal of the write is then not reported.
        ~WriteHold();
        // Ends the hold; throws IniWriteError when the file refuses the write, which leaves the
        // file as it was before the hold (and the objects made later read it so). The reports
        // put off while the file was held (ProfileReadings::report) follow the write, or its
        // refusal, before end() returns or throws.
        void end();

    private:
        ProfileReadings* m_readings;
        QString m_fileName;
    };

    // One write made while the file was held, kept to be made again on the file as it is when
    // the hold ends.
    struct HeldWrite {
        enum class Kind { Values, DeleteKey, EraseSection };
        Kind kind = Kind::Values;
        QList<IniValue> values; // Values
        QString section; // DeleteKey, EraseSection
        QString key; // DeleteKey
    };

    // Reads the file at once (or takes its unchanged reading from readings); a missing or
    // unreadable file reads as empty. readings, when given, must outlive the object.
    explicit IniFile(const QString& fileName, ProfileReadings* readings = nullptr);

    QString fileName() const { return m_fileName; }
    Encoding encoding() const { return m_encoding; }

    // At most 2047 characters; a missing key gives def, an empty value the empty text.
    QString readString(const QString& section, const QString& key, const QString& def) const;
    // Decimal, or hexadecimal after "0x"; missing, empty or not a number gives def.
    int readInteger(const QString& section, const QString& key, int def) const;
    // Read as an integer: 0 false, any other number true.
    bool readBool(const QString& section, const QString& key, bool def) const;

    // Each write reaches the file before it returns, through writeFileWhole(); throws
    // IniWriteError when refused (a read-only file, a folder that refuses the temporary file).
    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, int value);
    void writeBool(const QString& section, const QString& key, bool value);
    // Several values in one write of the file: all of them reach it, or none.
    void writeValues(const QList<IniValue>& values);
    void deleteKey(const QString& section, const QString& key);
    void eraseSection(const QString& section);

    bool sectionExists(const QString& section) const;
    bool valueExists(const QString& section, const QString& key) const;
    QStringList sections() const;
    // The key names of a section in file order (duplicates included).
    QStringList sectionKeys(const QString& section) const;
    // The key lines of a section in file order as "key=value" (names and values trimmed).
    QStringList sectionLines(const QString& section) const;
    // Every value of a section in one pass, by key name folded to lower case, each as
    // readString() gives it (the first line of a repeated key wins).
    QHash<QString, QString> sectionValues(const QString& section) const;

    // True when the file may be written: it is absent in a writable folder, or present
    // without its read-only mark (the owner's write permission).
    static bool isWritable(const QString& fileName);

private:
    enum class LineKind { Other, Section, Key };
    // What the disk held when this object last read or wrote the file.
    struct Stamp {
        bool exists = false;
        quint64 device = 0, inode = 0;
        qint64 size = 0, modifiedSec = 0, modifiedNsec = 0, changedSec = 0, changedNsec = 0;
        quint64 heldWrites = 0; // of the readings, while a hold keeps them from the disk
        bool operator==(const Stamp& o) const;
    };
    struct Edit; // a change of the bytes, in the positions of the bytes before it
    static constexpr quint32 NoLine = 0xFFFFFFFFu;

    void load();
    // Through m_readings: the unchanged last reading of the file, and this object's own.
    bool takeRemembered();
    void remember() const;
    Stamp stampOnDisk() const;
    void refreshIfChanged();
    void buildIndex();
    // Plans the values as one batch and applies them; save writes the new bytes (or nothing).
    void writePlanned(const QList<IniValue>& values, const std::function<void(const QByteArray&)>& save);
    void applyEdits(QList<Edit>& edits, const std::function<void(const QByteArray&)>& save);
    // Writes bytes over the file, which held `before` when this object last looked (into the
    // kept reading only, while the file is held: `write` is then kept to be made again).
    void saveBytes(const QByteArray& bytes, const QByteArray& before, const HeldWrite& write);
    bool held() const;
    // The last hold's write: the held writes made on this object's reading (the disk's), then
    // the file written once.
    void writeHeldWrites(const QList<HeldWrite>& writes);

    // Lines: a line starts at an offset of m_bytes; its content ends before the first CR or LF.
    qsizetype contentEnd(qsizetype start) const;
    qsizetype nextLine(qsizetype contentEnd) const;
    QString lineText(qsizetype start, qsizetype end) const;
    // The kind of a line and its name folded for comparison (reused buffer).
    LineKind classify(qsizetype start, qsizetype end, QString* folded) const;
    QString newLineEnding() const;
    QByteArray encode(const QString& text) const;

    // The index: one open-addressing table of line offsets, the first header of each section
    // name and the first key line of each key name under it; and the offsets of every header.
    size_t sectionHash(QStringView folded) const;
    size_t keyHash(quint32 ordinal, QStringView folded) const;
    quint32 headerOrdinal(quint32 offset) const; // the header a line belongs to
    bool lineIs(quint32 offset, LineKind kind, QStringView folded, quint32 ordinal) const;
    qsizetype findSlot(size_t hash, LineKind kind, QStringView folded, quint32 ordinal) const;
    void insertEntry(size_t hash, quint32 offset); // the caller checked that it is absent
    void growTable();
    qsizetype findSectionLine(const QString& section, quint32* ordinal = nullptr) const;
    qsizetype findKeyLine(const QString& section, const QString& key) const;
    qsizetype sectionEndOf(quint32 ordinal) const;
    template <typename Each> void forEachKeyLine(const QString& section, Each each) const;

    QString m_fileName;
    ProfileReadings* m_readings = nullptr; // the process's, or none
    Encoding m_encoding = Encoding::Utf8;
    bool m_bom = false;
    bool m_unreadable = false; // present but not readable: writes are refused
    bool m_collecting = false; // writes change the bytes only (writeHeldWrites)
    QByteArray m_bytes; // the file as on the disk (with its mark)
    Stamp m_stamp;
    struct Index {
        std::vector<quint32> headers; // offset of every section header line, in file order
        std::vector<quint32> lineSlots; // NoLine or a line offset
        std::vector<quint8> tags; // a few bits of each slot's hash, to skip most comparisons
        size_t entries = 0;
    };
    // Shared by the copies of an object and the remembered reading; copied before a change.
    std::shared_ptr<Index> m_index = std::make_shared<Index>();
    void detachIndex();
    size_t m_seed = 0;
};

// Windows-1252 text conversion (bytes 0x80-0x9F differ from Latin-1).
QString decodeWindows1252(QByteArrayView bytes);
// Returns false when a character has no Windows-1252 byte.
bool encodeWindows1252(const QString& text, QByteArray* out);
