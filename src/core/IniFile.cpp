#include "core/IniFile.h"

#include "core/ProfileReadings.h"
#include "core/SafeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QHashFunctions>
#include <QMap>
#include <QStringDecoder>

#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <utility>

namespace {
constexpr int MaxReadLength = 2047;

// Unicode code points of Windows-1252 bytes 0x80..0x9F; 0 marks the five unassigned bytes,
// which are read as the C1 control of the same value.
constexpr char16_t Cp1252High[32] = { 0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161,
    0x203A, 0x0153, 0, 0x017E, 0 };

QString trimmedValue(QString value)
{
    value = value.trimmed();
    if (value.size() >= 2) {
        const QChar q = value.front();
        if ((q == QLatin1Char('"') || q == QLatin1Char('\'')) && value.back() == q)
            value = value.mid(1, value.size() - 2);
    }
    return value;
}

bool isSectionLine(const QString& text, QString* name = nullptr)
{
    const QString t = text.trimmed();
    if (!t.startsWith(QLatin1Char('[')))
        return false;
    const int close = t.indexOf(QLatin1Char(']'));
    if (close < 0)
        return false;
    if (name)
        *name = t.mid(1, close - 1).trimmed();
    return true;
}

bool splitKeyLine(const QString& text, QString* key, QString* value)
{
    const int eq = text.indexOf(QLatin1Char('='));
    if (eq < 0)
        return false;
    const QString k = text.left(eq).trimmed();
    if (k.isEmpty() || k.startsWith(QLatin1Char(';')))
        return false;
    if (key)
        *key = k;
    if (value)
        *value = text.mid(eq + 1);
    return true;
}

// A line break inside a value would start a new key or section on the next read.
QString withoutLineBreaks(const QString& text)
{
    QString out = text;
    out.replace(QLatin1String("\r\n"), QLatin1String(" "));
    out.replace(QLatin1Char('\r'), QLatin1Char(' '));
    out.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return out;
}

// The blanks QString::trimmed() removes, among the ASCII characters.
bool isAsciiBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

const QByteArray Utf8Mark("\xEF\xBB\xBF");
} // namespace

QString decodeWindows1252(QByteArrayView bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x80 && b <= 0x9F && Cp1252High[b - 0x80] != 0)
            text.append(QChar(Cp1252High[b - 0x80]));
        else
            text.append(QChar(char16_t(b)));
    }
    return text;
}

bool encodeWindows1252(const QString& text, QByteArray* out)
{
    out->clear();
    out->reserve(text.size());
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out->append(static_cast<char>(u));
            continue;
        }
        int found = -1;
        for (int i = 0; i < 32; ++i) {
            if (Cp1252High[i] == u || (Cp1252High[i] == 0 && u == 0x80 + i)) {
                found = 0x80 + i;
                break;
            }
        }
        if (found < 0)
            return false;
        out->append(static_cast<char>(found));
    }
    return true;
}

IniFile::IniFile(const QString& fileName, ProfileReadings* readings)
    : m_fileName(fileName)
    , m_readings(readings)
    , m_seed(QHashSeed::globalSeed())
{
    load();
}

bool IniFile::Stamp::operator==(const Stamp& o) const
{
    return exists == o.exists && device == o.device && inode == o.inode && size == o.size
        && modifiedSec == o.modifiedSec && modifiedNsec == o.modifiedNsec && changedSec == o.changedSec
        && changedNsec == o.changedNsec && heldWrites == o.heldWrites;
}

IniFile::Stamp IniFile::stampOnDisk() const
{
    Stamp stamp;
    struct stat st {
    };
    if (m_fileName.isEmpty() || ::stat(QFile::encodeName(m_fileName).constData(), &st) != 0)
        return stamp;
    stamp.exists = true;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.size = st.st_size;
    stamp.modifiedSec = st.st_mtim.tv_sec;
    stamp.modifiedNsec = st.st_mtim.tv_nsec;
    stamp.changedSec = st.st_ctim.tv_sec;
    stamp.changedNsec = st.st_ctim.tv_nsec;
    stamp.heldWrites = m_readings ? m_readings->heldWrites(m_fileName) : 0;
    return stamp;
}

void IniFile::load()
{
    m_bytes.clear();
    m_encoding = Encoding::Utf8;
    m_bom = false;
    m_unreadable = false;
    m_stamp = Stamp();
    if (m_fileName.isEmpty()) { // no file named (no language file, for one): nothing to read
        buildIndex();
        return;
    }
    m_stamp = stampOnDisk();
    if (takeRemembered())
        return;
    QFile file(m_fileName);
    // A file that is there but cannot be read must not be replaced by the few keys written.
    m_unreadable = !file.open(QIODevice::ReadOnly) && file.exists();
    // Line offsets are 32 bits: a larger file is no settings file and is not taken apart.
    if (file.isOpen() && file.size() >= qint64(NoLine)) {
        m_unreadable = true;
        file.close();
    }
    if (file.isOpen()) {
        m_bytes = file.readAll();
        if (m_bytes.size() >= qsizetype(NoLine)) {
            m_bytes.clear();
            m_unreadable = true;
        }
    }
    if (m_bytes.startsWith(Utf8Mark))
        m_bom = true;
    else if (!QByteArrayView(m_bytes).isValidUtf8()) // an incomplete sequence at the end counts too
        m_encoding = Encoding::Windows1252;
    buildIndex();
    remember();
}

struct IniFile::Reading {
    QByteArray bytes;
    Encoding encoding;
    bool bom;
    Stamp stamp;
    std::shared_ptr<Index> index;
};

bool IniFile::takeRemembered()
{
    if (!m_readings || !m_stamp.exists)
        return false;
    const std::shared_ptr<const Reading> r = m_readings->find(m_fileName);
    // While the file is held its kept reading is ahead of the disk, whatever the disk shows.
    if (!r || !(r->stamp == m_stamp || (held() && r->stamp.exists)))
        return false;
    m_stamp = r->stamp;
    m_bytes = r->bytes;
    m_encoding = r->encoding;
    m_bom = r->bom;
    m_index = r->index;
    return true;
}

void IniFile::remember() const
{
    if (!m_readings || !m_stamp.exists || m_unreadable || m_fileName.isEmpty() || m_collecting)
        return;
    m_readings->keep(m_fileName, m_bytes.size(),
        std::make_shared<const Reading>(Reading { m_bytes, m_encoding, m_bom, m_stamp, m_index }));
}

void IniFile::refreshIfChanged()
{
    if (m_collecting || (!m_unreadable && stampOnDisk() == m_stamp))
        return;
    load();
}

qsizetype IniFile::contentEnd(qsizetype start) const
{
    const char* d = m_bytes.constData();
    const qsizetype n = m_bytes.size();
    qsizetype i = start;
    while (i < n && d[i] != '\r' && d[i] != '\n')
        ++i;
    return i;
}

qsizetype IniFile::nextLine(qsizetype end) const
{
    const qsizetype n = m_bytes.size();
    if (end >= n)
        return n;
    if (m_bytes[end] == '\r' && end + 1 < n && m_bytes[end + 1] == '\n')
        return end + 2;
    return end + 1;
}

QString IniFile::lineText(qsizetype start, qsizetype end) const
{
    const QByteArrayView bytes(m_bytes.constData() + start, end - start);
    return m_encoding == Encoding::Utf8 ? QString::fromUtf8(bytes) : decodeWindows1252(bytes);
}

IniFile::LineKind IniFile::classify(qsizetype start, qsizetype end, QString* folded) const
{
    const char* d = m_bytes.constData();
    for (qsizetype i = start; i < end; ++i) {
        if (static_cast<unsigned char>(d[i]) >= 0x80) {
            // Not ASCII: the line is decoded and read by the rules of the text.
            const QString text = lineText(start, end);
            QString name;
            if (isSectionLine(text, &name)) {
                *folded = name.toCaseFolded();
                return LineKind::Section;
            }
            if (splitKeyLine(text, &name, nullptr)) {
                *folded = name.toCaseFolded();
                return LineKind::Key;
            }
            return LineKind::Other;
        }
    }
    const auto setFolded = [&](qsizetype from, qsizetype to) {
        folded->resize(to - from);
        QChar* out = folded->data();
        for (qsizetype i = from; i < to; ++i) {
            const char c = d[i];
            *out++ = QLatin1Char(c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c);
        }
    };
    qsizetype a = start;
    qsizetype b = end;
    while (a < b && isAsciiBlank(d[a]))
        ++a;
    while (b > a && isAsciiBlank(d[b - 1]))
        --b;
    if (a == b)
        return LineKind::Other;
    if (d[a] == '[') {
        const char* close = static_cast<const char*>(std::memchr(d + a, ']', size_t(b - a)));
        if (close) {
            qsizetype from = a + 1;
            qsizetype to = close - d;
            while (from < to && isAsciiBlank(d[from]))
                ++from;
            while (to > from && isAsciiBlank(d[to - 1]))
                --to;
            setFolded(from, to);
            return LineKind::Section;
        }
    }
    const char* eq = static_cast<const char*>(std::memchr(d + start, '=', size_t(end - start)));
    if (!eq)
        return LineKind::Other;
    qsizetype to = eq - d;
    qsizetype from = start;
    while (from < to && isAsciiBlank(d[from]))
        ++from;
    while (to > from && isAsciiBlank(d[to - 1]))
        --to;
    if (from == to || d[from] == ';')
        return LineKind::Other;
    setFolded(from, to);
    return LineKind::Key;
}

size_t IniFile::sectionHash(QStringView folded) const
{
    return qHash(folded, m_seed);
}

size_t IniFile::keyHash(quint32 ordinal, QStringView folded) const
{
    return qHash(folded, m_seed ^ (size_t(ordinal + 1) * size_t(0x9E3779B97F4A7C15ULL)));
}

namespace {
quint8 tagOf(size_t hash)
{
    return static_cast<quint8>(hash >> (sizeof(size_t) * 8 - 8));
}
} // namespace

quint32 IniFile::headerOrdinal(quint32 offset) const
{
    const auto after = std::upper_bound(m_index->headers.begin(), m_index->headers.end(), offset);
    return after == m_index->headers.begin() ? NoLine : quint32(after - m_index->headers.begin() - 1);
}

bool IniFile::lineIs(quint32 offset, LineKind kind, QStringView folded, quint32 ordinal) const
{
    QString name;
    if (classify(offset, contentEnd(offset), &name) != kind || QStringView(name) != folded)
        return false;
    return kind != LineKind::Key || headerOrdinal(offset) == ordinal;
}

qsizetype IniFile::findSlot(size_t hash, LineKind kind, QStringView folded, quint32 ordinal) const
{
    if (m_index->lineSlots.empty())
        return -1;
    const size_t mask = m_index->lineSlots.size() - 1;
    const quint8 tag = tagOf(hash);
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        if (m_index->lineSlots[i] == NoLine)
            return -1;
        if (m_index->tags[i] == tag && lineIs(m_index->lineSlots[i], kind, folded, ordinal))
            return qsizetype(i);
    }
}

void IniFile::detachIndex()
{
    if (m_index.use_count() > 1)
        m_index = std::make_shared<Index>(*m_index);
}

void IniFile::insertEntry(size_t hash, quint32 offset)
{
    detachIndex();
    if ((m_index->entries + 1) * 5 > m_index->lineSlots.size() * 4)
        growTable();
    const size_t mask = m_index->lineSlots.size() - 1;
    size_t i = hash & mask;
    while (m_index->lineSlots[i] != NoLine)
        i = (i + 1) & mask;
    m_index->lineSlots[i] = offset;
    m_index->tags[i] = tagOf(hash);
    ++m_index->entries;
}

void IniFile::growTable()
{
    detachIndex();
    const std::vector<quint32> old = std::move(m_index->lineSlots);
    const size_t capacity = std::max<size_t>(64, old.size() * 2);
    m_index->lineSlots.assign(capacity, NoLine);
    m_index->tags.assign(capacity, 0);
    m_index->entries = 0;
    QString folded;
    for (const quint32 offset : old) {
        if (offset == NoLine)
            continue;
        const LineKind kind = classify(offset, contentEnd(offset), &folded);
        insertEntry(kind == LineKind::Section ? sectionHash(folded) : keyHash(headerOrdinal(offset), folded), offset);
    }
}

void IniFile::buildIndex()
{
    m_index = std::make_shared<Index>();
    // A first pass counts the lines that may be named, so that the index is made once in its
    // size: growing it on the way would hold the old and the new table at once.
    size_t headers = 0;
    size_t named = 0;
    const char* d = m_bytes.constData();
    for (qsizetype pos = m_bom ? Utf8Mark.size() : 0, n = m_bytes.size(); pos < n;) {
        const qsizetype end = contentEnd(pos);
        qsizetype first = pos;
        while (first < end && isAsciiBlank(d[first]))
            ++first;
        if (first < end && d[first] == '[') {
            ++headers;
            ++named;
        } else if (first < end && std::memchr(d + first, '=', size_t(end - first))) {
            ++named;
        }
        pos = nextLine(end);
    }
    m_index->headers.reserve(headers);
    size_t capacity = 64;
    while (named * 5 > capacity * 4)
        capacity *= 2;
    m_index->lineSlots.assign(capacity, NoLine);
    m_index->tags.assign(capacity, 0);
    QString folded;
    bool indexKeys = false; // keys of the first header of a name only: later ones are never read
    quint32 ordinal = 0;
    const qsizetype n = m_bytes.size();
    for (qsizetype pos = m_bom ? Utf8Mark.size() : 0; pos < n;) {
        const qsizetype end = contentEnd(pos);
        const LineKind kind = classify(pos, end, &folded);
        if (kind == LineKind::Section) {
            ordinal = quint32(m_index->headers.size());
            m_index->headers.push_back(quint32(pos));
            const size_t hash = sectionHash(folded);
            indexKeys = findSlot(hash, kind, folded, 0) < 0;
            if (indexKeys)
                insertEntry(hash, quint32(pos));
        } else if (kind == LineKind::Key && indexKeys) {
            const size_t hash = keyHash(ordinal, folded);
            if (findSlot(hash, kind, folded, ordinal) < 0)
                insertEntry(hash, quint32(pos));
        }
        pos = nextLine(end);
    }
}

qsizetype IniFile::findSectionLine(const QString& section, quint32* ordinal) const
{
    const QString folded = section.trimmed().toCaseFolded();
    const qsizetype slot = findSlot(sectionHash(folded), LineKind::Section, folded, 0);
    if (slot < 0)
        return -1;
    const quint32 offset = m_index->lineSlots[size_t(slot)];
    if (ordinal)
        *ordinal = headerOrdinal(offset);
    return offset;
}

qsizetype IniFile::findKeyLine(const QString& section, const QString& key) const
{
    quint32 ordinal = 0;
    if (findSectionLine(section, &ordinal) < 0)
        return -1;
    const QString folded = key.trimmed().toCaseFolded();
    const qsizetype slot = findSlot(keyHash(ordinal, folded), LineKind::Key, folded, ordinal);
    return slot < 0 ? -1 : qsizetype(m_index->lineSlots[size_t(slot)]);
}

qsizetype IniFile::sectionEndOf(quint32 ordinal) const
{
    return ordinal + 1 < m_index->headers.size() ? qsizetype(m_index->headers[ordinal + 1]) : m_bytes.size();
}

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const
{
    const qsizetype line = findKeyLine(section, key);
    if (line < 0)
        return def;
    QString value;
    splitKeyLine(lineText(line, contentEnd(line)), nullptr, &value);
    return trimmedValue(value).left(MaxReadLength);
}

int IniFile::readInteger(const QString& section, const QString& key, int def) const
{
    const QString text = readString(section, key, QString()).trimmed();
    if (text.isEmpty())
        return def;
    bool ok = false;
    qlonglong v = 0;
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        v = text.mid(2).toLongLong(&ok, 16);
    else
        v = text.toLongLong(&ok, 10);
    // Hexadecimal texts up to 8 digits wrap into the signed range, as the profile readers do.
    if (ok && text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) && v >= 0 && v <= 0xFFFFFFFFLL)
        return static_cast<int>(static_cast<quint32>(v));
    if (!ok || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return def;
    return static_cast<int>(v);
}

bool IniFile::readBool(const QString& section, const QString& key, bool def) const
{
    return readInteger(section, key, def ? 1 : 0) != 0;
}

QString IniFile::newLineEnding() const
{
    const qsizetype end = contentEnd(0);
    if (end >= m_bytes.size())
        return QStringLiteral("\r\n");
    if (m_bytes[end] == '\r')
        return end + 1 < m_bytes.size() && m_bytes[end + 1] == '\n' ? QStringLiteral("\r\n") : QStringLiteral("\r");
    return QStringLiteral("\n");
}

QByteArray IniFile::encode(const QString& text) const
{
    if (m_encoding == Encoding::Utf8)
        return text.toUtf8();
    QByteArray out;
    encodeWindows1252(text, &out);
    return out;
}

struct IniFile::Edit {
    qsizetype pos = 0; // in the bytes before the write
    qsizetype removed = 0;
    QByteArray inserted;
    // Lines this edit adds, by their offset inside `inserted`, for the index.
    struct NewLine {
        qsizetype at;
        LineKind kind; // what the line is meant to be
        quint32 ordinal; // of a key's section; NoLine for a key of a section added by the same edit
    };
    QList<NewLine> lines;
    qsizetype replacedLine = -1; // the key line whose value this edit replaces
    QString keyFolded; // and its name
};

void IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    writeValues({ IniValue { section, key, value } });
}

namespace {
// The name a later lookup finds for a line the write adds: the parsed name of a header or of a
// key line, folded; nothing when the line is neither (such a line is never found again).
std::optional<QString> foundAs(const QString& line, bool header)
{
    QString name;
    if (isSectionLine(line, &name))
        return header ? std::optional<QString>(name.toCaseFolded()) : std::nullopt;
    if (!header && splitKeyLine(line, &name, nullptr))
        return name.toCaseFolded();
    return std::nullopt;
}

struct NewKey {
    QString key;
    QString value;
    int id;
};
// New keys of one section. As when each is written on its own, a line goes after the last line
// that reads as a key (an added line that does not, such as "=x", stays below the later ones);
// a key written again as it can be found takes the last value.
struct NewKeys {
    QList<NewKey> keys;
    QHash<QString, int> where; // folded name -> id
    int lastKey = -1; // index of the last added line that reads as a key
    void add(const QString& key, const QString& lookup, const QString& value)
    {
        const auto it = where.constFind(lookup);
        if (it != where.constEnd()) {
            for (NewKey& k : keys)
                if (k.id == *it)
                    k.value = value;
            return;
        }
        const int id = int(where.size() + keys.size());
        const int at = lastKey + 1;
        keys.insert(at, { key, value, id });
        const std::optional<QString> found = foundAs(key + QLatin1Char('=') + value, false);
        if (found) {
            lastKey = at;
            if (!where.contains(*found))
                where.insert(*found, id);
        }
    }
};
struct NewSection {
    QString name;
    NewKeys keys;
};
} // namespace

namespace {
// A batch whose lines read back as what they were written as: no name or value that could make
// a written line a header, and names that a later lookup finds as written. Such a batch is
// planned as a whole; any other is applied value by value, as the classic writer does.
bool plainBatch(const QList<IniValue>& values)
{
    const auto breaksLines = [](const QString& t) {
        return t.contains(QLatin1Char('[')) || t.contains(QLatin1Char(']')) || t.contains(QLatin1Char('\r'))
            || t.contains(QLatin1Char('\n'));
    };
    for (const IniValue& v : values) {
        const QString key = v.key.trimmed();
        if (key.isEmpty() || key.startsWith(QLatin1Char(';')) || key.contains(QLatin1Char('=')) || breaksLines(v.key)
            || breaksLines(v.section) || v.value.contains(QLatin1Char(']')) || v.value.contains(QLatin1Char('\r'))
            || v.value.contains(QLatin1Char('\n')))
            return false;
    }
    return true;
}
} // namespace

void IniFile::writeValues(const QList<IniValue>& values)
{
    refreshIfChanged(); // keep what others wrote since this object read the file
    const HeldWrite write { HeldWrite::Kind::Values, values, {}, {} };
    if (plainBatch(values)) {
        writePlanned(values, [this, &write](const QByteArray& bytes) { saveBytes(bytes, m_bytes, write); });
        remember();
        return;
    }
    const QByteArray bytesBefore = m_bytes;
    const Encoding encodingBefore = m_encoding;
    for (const IniValue& v : values)
        writePlanned({ v }, [](const QByteArray&) {}); // in memory
    if (m_bytes == bytesBefore && m_encoding == encodingBefore)
        return;
    try {
        saveBytes(m_bytes, bytesBefore, write);
    } catch (...) {
        m_bytes = bytesBefore;
        m_encoding = encodingBefore;
        buildIndex();
        throw;
    }
    remember();
}

void IniFile::writePlanned(const QList<IniValue>& values, const std::function<void(const QByteArray&)>& save)
{
    const QByteArray bytesBefore = m_bytes;
    const Encoding encodingBefore = m_encoding;
    for (int attempt = 0;; ++attempt) {
        // What each value does: replace a key's value, add a key to a section, add a section.
        QMap<qsizetype, QString> replaced; // key line -> value
        QMap<quint32, NewKeys> added; // section ordinal -> keys
        QList<NewSection> sectionsAdded;
        QHash<QString, int> sectionAt;
        QStringList written; // every text the write puts into the file
        for (const IniValue& v : values) {
            const QString value = withoutLineBreaks(v.value);
            const QString key = withoutLineBreaks(v.key);
            const QString keyFolded = key.trimmed().toCaseFolded();
            quint32 ordinal = 0;
            if (findSectionLine(v.section, &ordinal) >= 0) {
                const qsizetype slot = findSlot(keyHash(ordinal, keyFolded), LineKind::Key, keyFolded, ordinal);
                if (slot >= 0)
                    replaced[qsizetype(m_index->lineSlots[size_t(slot)])] = value;
                else
                    added[ordinal].add(key, keyFolded, value);
                written << key << value;
                continue;
            }
            const QString sectionFolded = v.section.trimmed().toCaseFolded();
            auto it = sectionAt.constFind(sectionFolded);
            if (it == sectionAt.constEnd()) {
                const QString name = withoutLineBreaks(v.section);
                const std::optional<QString> found = foundAs(QLatin1Char('[') + name + QLatin1Char(']'), true);
                const int index = int(sectionsAdded.size());
                sectionsAdded.append({ name, {} });
                written << name;
                if (found && !sectionAt.contains(*found))
                    sectionAt.insert(*found, index);
                sectionsAdded[index].keys.add(key, keyFolded, value);
            } else {
                sectionsAdded[*it].keys.add(key, keyFolded, value);
            }
            written << key << value;
        }
        // A Windows-1252 file that gains a character it cannot hold turns into UTF-8 whole; the
        // lines keep their meaning, only their bytes change.
        if (m_encoding == Encoding::Windows1252 && attempt == 0) {
            QByteArray scratch;
            const bool fits = std::all_of(
                written.cbegin(), written.cend(), [&](const QString& t) { return encodeWindows1252(t, &scratch); });
            if (!fits) {
                m_bytes = decodeWindows1252(m_bytes).toUtf8();
                m_encoding = Encoding::Utf8;
                buildIndex();
                continue;
            }
        }

        const QString eolText = newLineEnding();
        const QByteArray eol = eolText.toLatin1();
        const qsizetype n = m_bytes.size();
        const qsizetype first = m_bom ? Utf8Mark.size() : 0;
        bool endHasEnding = n == first || m_bytes[n - 1] == '\r' || m_bytes[n - 1] == '\n';
        QList<Edit> edits;
        bool changes = false;
        for (auto r = replaced.cbegin(); r != replaced.cend(); ++r) {
            const qsizetype end = contentEnd(r.key());
            const qsizetype valueAt = m_bytes.indexOf('=', r.key()) + 1;
            Edit e;
            e.replacedLine = r.key();
            classify(r.key(), end, &e.keyFolded);
            e.pos = valueAt;
            e.removed = end - valueAt;
            e.inserted = encode(r.value());
            changes = changes || QByteArrayView(e.inserted) != QByteArrayView(m_bytes.constData() + valueAt, e.removed);
            edits.append(e);
        }
        const auto appendLine = [&](Edit& e, LineKind kind, const QString& text, quint32 ord) {
            e.lines.append({ e.inserted.size(), kind, ord });
            e.inserted += encode(text);
            e.inserted += eol;
        };
        for (auto a = added.cbegin(); a != added.cend(); ++a) {
            // After the section's last key line (or its header), before trailing blank lines.
            const quint32 ordinal = a.key();
            qsizetype last = m_index->headers[ordinal];
            QString scratch;
            for (qsizetype pos = nextLine(contentEnd(last)), end = sectionEndOf(ordinal); pos < end;) {
                const qsizetype lineEnd = contentEnd(pos);
                if (classify(pos, lineEnd, &scratch) == LineKind::Key)
                    last = pos;
                pos = nextLine(lineEnd);
            }
            const qsizetype lastEnd = contentEnd(last);
            Edit e;
            e.pos = nextLine(lastEnd);
            if (e.pos == lastEnd) { // the file's last line, without an ending
                e.inserted = eol;
                endHasEnding = true;
            }
            for (const NewKey& k : a->keys)
                appendLine(e, LineKind::Key, k.key + QLatin1Char('=') + k.value, ordinal);
            edits.append(e);
            changes = true;
        }
        if (!sectionsAdded.isEmpty()) {
            Edit e;
            e.pos = n;
            if (!endHasEnding)
                e.inserted = eol;
            for (const NewSection& s : std::as_const(sectionsAdded)) {
                appendLine(e, LineKind::Section, QLatin1Char('[') + s.name + QLatin1Char(']'), 0);
                for (const NewKey& k : s.keys.keys)
                    appendLine(e, LineKind::Key, k.key + QLatin1Char('=') + k.value, NoLine);
            }
            edits.append(e);
            changes = true;
        }
        if (!changes && m_encoding == encodingBefore)
            return; // not one byte changes: the file stays as it is
        try {
            applyEdits(edits, save);
        } catch (...) {
            if (m_encoding != encodingBefore) {
                m_bytes = bytesBefore;
                m_encoding = encodingBefore;
                buildIndex();
            }
            throw;
        }
        return;
    }
}

void IniFile::applyEdits(QList<Edit>& edits, const std::function<void(const QByteArray&)>& save)
{
    std::stable_sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.pos < b.pos; });
    qsizetype grows = 0;
    for (const Edit& e : std::as_const(edits))
        grows += e.inserted.size() - e.removed;
    QByteArray out;
    out.reserve(m_bytes.size() + std::max<qsizetype>(grows, 0));
    std::vector<qsizetype> positions;
    std::vector<qsizetype> shifts; // the shift of every offset at or after the edit's position
    positions.reserve(size_t(edits.size()));
    shifts.reserve(size_t(edits.size()));
    std::vector<qsizetype> insertedAt; // where each edit's new bytes start in `out`
    qsizetype copied = 0;
    qsizetype shift = 0;
    for (const Edit& e : std::as_const(edits)) {
        out.append(m_bytes.constData() + copied, e.pos - copied);
        insertedAt.push_back(out.size());
        out.append(e.inserted);
        copied = e.pos + e.removed;
        shift += e.inserted.size() - e.removed;
        positions.push_back(e.pos);
        shifts.push_back(shift);
    }
    out.append(m_bytes.constData() + copied, m_bytes.size() - copied);
    if (out.size() >= qsizetype(NoLine))
        throw IniWriteError(m_fileName, QStringLiteral("the file would be too large"));

    save(out); // throws: nothing here has changed yet

    // The index follows the bytes: every line after an edit moves by what the edits before it
    // added or removed; then the new lines join.
    const auto moved = [&](quint32 offset) {
        const auto after = std::upper_bound(positions.begin(), positions.end(), qsizetype(offset));
        return after == positions.begin() ? offset : quint32(offset + shifts[size_t(after - positions.begin() - 1)]);
    };
    m_bytes = out;
    detachIndex();
    for (quint32& offset : m_index->headers)
        offset = moved(offset);
    for (quint32& offset : m_index->lineSlots)
        if (offset != NoLine)
            offset = moved(offset);
    // A written text that reads as another kind of line (a key that looks like a header, a value
    // that makes its line one) moves the sections: the index is then built anew.
    QString folded;
    for (size_t i = 0; i < size_t(edits.size()); ++i) {
        const Edit& e = edits[qsizetype(i)];
        if (e.replacedLine >= 0) {
            const quint32 start = moved(quint32(e.replacedLine));
            if (classify(start, contentEnd(start), &folded) != LineKind::Key || folded != e.keyFolded) {
                buildIndex();
                return;
            }
        }
        for (const Edit::NewLine& line : e.lines) {
            const auto start = qsizetype(insertedAt[i] + line.at);
            if (classify(start, contentEnd(start), &folded) != line.kind) {
                buildIndex();
                return;
            }
        }
    }
    for (size_t i = 0; i < size_t(edits.size()); ++i) {
        quint32 ordinal = 0;
        bool indexKeys = true;
        for (const Edit::NewLine& line : std::as_const(edits[qsizetype(i)].lines)) {
            const auto offset = quint32(insertedAt[i] + line.at);
            classify(offset, contentEnd(offset), &folded);
            if (line.kind == LineKind::Section) {
                ordinal = quint32(m_index->headers.size());
                m_index->headers.push_back(offset);
                const size_t hash = sectionHash(folded);
                indexKeys = findSlot(hash, LineKind::Section, folded, 0) < 0; // the first of its name
                if (indexKeys)
                    insertEntry(hash, offset);
                continue;
            }
            const quint32 keyOrdinal = line.ordinal == NoLine ? ordinal : line.ordinal;
            const size_t hash = keyHash(keyOrdinal, folded);
            if ((line.ordinal != NoLine || indexKeys) && findSlot(hash, LineKind::Key, folded, keyOrdinal) < 0)
                insertEntry(hash, offset);
        }
    }
}

void IniFile::saveBytes(const QByteArray& bytes, const QByteArray& before, const HeldWrite& write)
{
    if (m_unreadable || !isWritable(m_fileName))
        throw IniWriteError(m_fileName);
    if (m_collecting)
        return; // the caller keeps the new bytes; they reach the file together
    // The file held `before` when it was last looked at (just now): it is read back to compare
    // only when it was not there, and not written at all when nothing changed.
    if (m_stamp.exists && bytes == before)
        return;
    if (m_stamp.exists && held()) {
        m_readings->noteHeldWrite(m_fileName, write);
        m_stamp.heldWrites = m_readings->heldWrites(m_fileName);
        return; // the caller keeps the new reading
    }
    QString reason;
    const bool written = m_stamp.exists ? writeChangedFileWhole(m_fileName, bytes, &reason)
                                        : writeFileWhole(m_fileName, bytes, &reason);
    if (!written)
        throw IniWriteError(m_fileName, reason);
    m_stamp = stampOnDisk();
}

bool IniFile::held() const
{
    return m_readings && m_readings->isHeld(m_fileName);
}

void IniFile::writeHeldWrites(const QList<HeldWrite>& writes)
{
    const QByteArray before = m_bytes;
    const Encoding encodingBefore = m_encoding;
    m_collecting = true;
    try {
        for (const HeldWrite& w : writes) {
            switch (w.kind) {
            case HeldWrite::Kind::Values:
                writeValues(w.values);
                break;
            case HeldWrite::Kind::DeleteKey:
                deleteKey(w.section, w.key);
                break;
            case HeldWrite::Kind::EraseSection:
                eraseSection(w.section);
                break;
            }
        }
    } catch (...) {
        m_collecting = false;
        throw;
    }
    m_collecting = false;
    if (m_bytes == before && m_encoding == encodingBefore)
        return;
    if (m_unreadable || !isWritable(m_fileName))
        throw IniWriteError(m_fileName);
    QString reason;
    const bool written = m_stamp.exists ? writeChangedFileWhole(m_fileName, m_bytes, &reason)
                                        : writeFileWhole(m_fileName, m_bytes, &reason);
    if (!written)
        throw IniWriteError(m_fileName, reason);
    m_stamp = stampOnDisk();
    remember();
}

IniFile::WriteHold::WriteHold(ProfileReadings* readings, const QString& fileName)
    : m_readings(readings)
    , m_fileName(fileName)
{
    if (m_readings)
        m_readings->hold(m_fileName);
}

IniFile::WriteHold::WriteHold(WriteHold&& other) noexcept
    : m_readings(std::exchange(other.m_readings, nullptr))
    , m_fileName(std::move(other.m_fileName))
{
}

IniFile::WriteHold::~WriteHold()
{
    try {
        end();
    } catch (const IniWriteError&) {
    }
}

void IniFile::WriteHold::end()
{
    ProfileReadings* readings = std::exchange(m_readings, nullptr);
    if (!readings)
        return;
    if (!readings->isLastHold(m_fileName)) {
        readings->release(m_fileName);
        return;
    }
    const QList<HeldWrite> writes = readings->takeHeldWrites(m_fileName);
    const QList<std::function<void()>> reports = readings->takeReports(m_fileName);
    readings->release(m_fileName);
    std::exception_ptr refused;
    if (!writes.isEmpty()) {
        // The kept reading is ahead of the disk, and the disk may have moved on too (another
        // program): the writes are made again on the file as it is now.
        readings->forget(m_fileName);
        try {
            IniFile file(m_fileName, readings);
            file.writeHeldWrites(writes);
        } catch (const IniWriteError&) {
            readings->forget(m_fileName); // the objects made from now on read the disk
            refused = std::current_exception();
        }
    }
    // The write is done or refused: what the action put off saying comes now.
    for (const std::function<void()>& report : reports)
        report();
    if (refused)
        std::rethrow_exception(refused);
}

void IniFile::writeInteger(const QString& section, const QString& key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString& section, const QString& key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::deleteKey(const QString& section, const QString& key)
{
    refreshIfChanged(); // keep what others wrote since this object read the file
    const qsizetype line = findKeyLine(section, key);
    if (line < 0)
        return;
    QByteArray bytes = m_bytes;
    bytes.remove(line, nextLine(contentEnd(line)) - line);
    saveBytes(bytes, m_bytes, HeldWrite { HeldWrite::Kind::DeleteKey, {}, section, key });
    m_bytes = bytes;
    buildIndex(); // a later line of the same key may now be the first
    remember();
}

void IniFile::eraseSection(const QString& section)
{
    refreshIfChanged(); // keep what others wrote since this object read the file
    quint32 ordinal = 0;
    const qsizetype header = findSectionLine(section, &ordinal);
    if (header < 0)
        return;
    QByteArray bytes = m_bytes;
    bytes.remove(header, sectionEndOf(ordinal) - header);
    saveBytes(bytes, m_bytes, HeldWrite { HeldWrite::Kind::EraseSection, {}, section, {} });
    m_bytes = bytes;
    buildIndex(); // a later section of the same name is now the first
    remember();
}

bool IniFile::sectionExists(const QString& section) const
{
    return findSectionLine(section) >= 0;
}

bool IniFile::valueExists(const QString& section, const QString& key) const
{
    return findKeyLine(section, key) >= 0;
}

QStringList IniFile::sections() const
{
    QStringList out;
    QString name;
    for (const quint32 header : m_index->headers)
        if (isSectionLine(lineText(header, contentEnd(header)), &name))
            out.append(name);
    return out;
}

template <typename Each> void IniFile::forEachKeyLine(const QString& section, Each each) const
{
    quint32 ordinal = 0;
    const qsizetype header = findSectionLine(section, &ordinal);
    if (header < 0)
        return;
    QString key, value;
    for (qsizetype pos = nextLine(contentEnd(header)), end = sectionEndOf(ordinal); pos < end;) {
        const qsizetype lineEnd = contentEnd(pos);
        if (splitKeyLine(lineText(pos, lineEnd), &key, &value))
            each(key, value);
        pos = nextLine(lineEnd);
    }
}

QStringList IniFile::sectionKeys(const QString& section) const
{
    QStringList out;
    forEachKeyLine(section, [&](const QString& key, const QString&) { out.append(key); });
    return out;
}

QHash<QString, QString> IniFile::sectionValues(const QString& section) const
{
    QHash<QString, QString> out;
    forEachKeyLine(section, [&](const QString& key, const QString& value) {
        const QString name = key.trimmed().toLower();
        if (!out.contains(name))
            out.insert(name, trimmedValue(value).left(MaxReadLength));
    });
    return out;
}

QStringList IniFile::sectionLines(const QString& section) const
{
    QStringList out;
    forEachKeyLine(section,
        [&](const QString& key, const QString& value) { out.append(key + QLatin1Char('=') + trimmedValue(value)); });
    return out;
}

bool IniFile::isWritable(const QString& fileName)
{
    const QFileInfo info(fileName);
    if (info.exists())
        return info.isFile() && (QFile::permissions(fileName) & QFileDevice::WriteOwner);
    const QFileInfo dir(info.absolutePath());
    return dir.isDir() && dir.isWritable();
}
