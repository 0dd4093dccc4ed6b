#pragma once
#include "core/SafeFile.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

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
// An object reads the file once, when it is made; each write first takes the file as it is on
// the disk at that moment, so that keys written meanwhile by other objects or processes are
// kept (the last writer of a key wins, nobody's other keys are lost).
//
// Encoding: a file that is valid UTF-8 (with or without a byte-order mark) is read as UTF-8,
// anything else as Windows-1252 (the ANSI code page of older installations). A file is
// written back in the encoding it was read in; a new file is UTF-8. A Windows-1252 file that
// gains a character that code page cannot hold is rewritten whole as UTF-8. Lines a write does
// not touch go back byte for byte, so bytes that do not decode (a UTF-8 mark over a file with
// invalid bytes) are kept. A written value never holds a line break: each becomes a blank.
class IniFile
{
public:
    enum class Encoding { Utf8, Windows1252 };

    // Reads the file at once; a missing or unreadable file reads as empty.
    explicit IniFile(const QString& fileName);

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
    struct Line {
        QString text; // without its ending
        QString ending; // "\r\n", "\n", "\r" or empty for a last line without one
        QByteArray raw; // the line's bytes as read (ending included); null once it changed
    };
    int findSection(const QString& section) const; // index of the header line
    int sectionEnd(int header) const; // index after the section
    int findKey(int header, const QString& key) const; // index of the key line
    static bool isSectionLine(const QString& text, QString* name = nullptr);
    static bool splitKeyLine(const QString& text, QString* key, QString* value);
    QString newLineEnding() const;
    void buildIndex() const;
    void dropIndex() { m_index = LookupIndex(); } // after every change of m_lines
    void setValue(const QString& section, const QString& key, const QString& value); // in memory
    void load();
    void save();

    QString m_fileName;
    Encoding m_encoding = Encoding::Utf8;
    bool m_bom = false;
    bool m_unreadable = false; // present but not readable: writes are refused
    QList<Line> m_lines;
    // Where each section and key is, by folded name: built at the first lookup, so that
    // reading many keys (a language file applied to a window) does not rescan the file each time.
    struct LookupIndex {
        bool built = false;
        QHash<QString, int> sections; // name -> first header line
        QHash<int, QHash<QString, int>> keys; // header line -> key name -> first key line
    };
    mutable LookupIndex m_index;
};

// Windows-1252 text conversion (bytes 0x80-0x9F differ from Latin-1).
QString decodeWindows1252(const QByteArray& bytes);
// Returns false when a character has no Windows-1252 byte.
bool encodeWindows1252(const QString& text, QByteArray* out);
