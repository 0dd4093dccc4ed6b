#include "core/IniFile.h"

#include "core/SafeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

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
} // namespace

QString decodeWindows1252(const QByteArray& bytes)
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

IniFile::IniFile(const QString& fileName)
    : m_fileName(fileName)
{
    load();
}

void IniFile::load()
{
    m_lines.clear();
    dropIndex();
    m_encoding = Encoding::Utf8;
    m_bom = false;
    if (m_fileName.isEmpty()) // no file named (no language file, for one): nothing to read
        return;
    QFile file(m_fileName);
    // A file that is there but cannot be read must not be replaced by the few keys written.
    m_unreadable = !file.open(QIODevice::ReadOnly) && file.exists();
    if (!file.isOpen())
        return;
    QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        m_bom = true;
        bytes.remove(0, 3);
    } else {
        // Stateless: an incomplete sequence at the very end is an error, not a pending state.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
        const QString decoded = utf8.decode(bytes);
        if (utf8.hasError())
            m_encoding = Encoding::Windows1252;
    }
    // Line breaks are ASCII bytes in both encodings, so the bytes split before they decode.
    const int n = bytes.size();
    int start = 0;
    while (start < n) {
        int i = start;
        while (i < n && bytes[i] != '\r' && bytes[i] != '\n')
            ++i;
        const QByteArray content = bytes.mid(start, i - start);
        Line line;
        line.text = m_encoding == Encoding::Utf8 ? QString::fromUtf8(content) : decodeWindows1252(content);
        if (i < n) {
            if (bytes[i] == '\r' && i + 1 < n && bytes[i + 1] == '\n') {
                line.ending = QStringLiteral("\r\n");
                i += 2;
            } else {
                line.ending = QChar(QLatin1Char(bytes[i]));
                i += 1;
            }
        }
        line.raw = bytes.mid(start, i - start);
        m_lines.append(line);
        start = i;
    }
}

bool IniFile::isSectionLine(const QString& text, QString* name)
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

bool IniFile::splitKeyLine(const QString& text, QString* key, QString* value)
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

void IniFile::buildIndex() const
{
    m_index = LookupIndex();
    m_index.built = true;
    QHash<QString, int>* keys = nullptr;
    QString name;
    for (int i = 0; i < m_lines.size(); ++i) {
        if (isSectionLine(m_lines[i].text, &name)) {
            const QString folded = name.toCaseFolded();
            if (!m_index.sections.contains(folded)) // the first header of a name wins
                m_index.sections.insert(folded, i);
            keys = &m_index.keys[i];
        } else if (keys && splitKeyLine(m_lines[i].text, &name, nullptr)) {
            const QString folded = name.toCaseFolded();
            if (!keys->contains(folded)) // the first line of a key wins
                keys->insert(folded, i);
        }
    }
}

int IniFile::findSection(const QString& section) const
{
    if (!m_index.built)
        buildIndex();
    return m_index.sections.value(section.trimmed().toCaseFolded(), -1);
}

int IniFile::sectionEnd(int header) const
{
    int i = header + 1;
    while (i < m_lines.size() && !isSectionLine(m_lines[i].text))
        ++i;
    return i;
}

int IniFile::findKey(int header, const QString& key) const
{
    if (header < 0)
        return -1;
    if (!m_index.built)
        buildIndex();
    const auto keys = m_index.keys.constFind(header);
    return keys == m_index.keys.constEnd() ? -1 : keys->value(key.trimmed().toCaseFolded(), -1);
}

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const
{
    const int line = findKey(findSection(section), key);
    if (line < 0)
        return def;
    QString value;
    splitKeyLine(m_lines[line].text, nullptr, &value);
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
    for (const Line& l : m_lines)
        if (!l.ending.isEmpty())
            return l.ending;
    return QStringLiteral("\r\n");
}

namespace {
// A line break inside a value would start a new key or section on the next read.
QString withoutLineBreaks(const QString& text)
{
    QString out = text;
    out.replace(QLatin1String("\r\n"), QLatin1String(" "));
    out.replace(QLatin1Char('\r'), QLatin1Char(' '));
    out.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return out;
}
} // namespace

// A changed line is encoded again at the save; untouched lines keep their bytes.
void IniFile::setValue(const QString& section, const QString& rawKey, const QString& rawValue)
{
    const QString value = withoutLineBreaks(rawValue);
    const QString key = withoutLineBreaks(rawKey);
    const QString eol = newLineEnding();
    const int header = findSection(section);
    const int line = findKey(header, key);
    if (line >= 0) {
        const QString text = m_lines[line].text;
        m_lines[line].text = text.left(text.indexOf(QLatin1Char('=')) + 1) + value;
        m_lines[line].raw = QByteArray();
    } else if (header >= 0) {
        // After the section's last key line (or its header), before trailing blank lines.
        int insertAt = header + 1;
        const int end = sectionEnd(header);
        for (int i = header + 1; i < end; ++i)
            if (splitKeyLine(m_lines[i].text, nullptr, nullptr))
                insertAt = i + 1;
        if (m_lines[insertAt - 1].ending.isEmpty()) {
            m_lines[insertAt - 1].ending = eol;
            m_lines[insertAt - 1].raw = QByteArray();
        }
        m_lines.insert(insertAt, Line { key + QLatin1Char('=') + value, eol, QByteArray() });
    } else {
        if (!m_lines.isEmpty() && m_lines.last().ending.isEmpty()) {
            m_lines.last().ending = eol;
            m_lines.last().raw = QByteArray();
        }
        m_lines.append(Line { QLatin1Char('[') + withoutLineBreaks(section) + QLatin1Char(']'), eol, QByteArray() });
        m_lines.append(Line { key + QLatin1Char('=') + value, eol, QByteArray() });
    }
    dropIndex();
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    writeValues({ IniValue { section, key, value } });
}

void IniFile::writeValues(const QList<IniValue>& values)
{
    load(); // keep what others wrote since this object read the file
    const QList<Line> before = m_lines;
    for (const IniValue& v : values)
        setValue(v.section, v.key, v.value);
    try {
        save();
    } catch (...) {
        m_lines = before;
        dropIndex();
        throw;
    }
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
    load(); // keep what others wrote since this object read the file
    const int line = findKey(findSection(section), key);
    if (line < 0)
        return;
    const QList<Line> before = m_lines;
    m_lines.removeAt(line);
    dropIndex();
    try {
        save();
    } catch (...) {
        m_lines = before;
        dropIndex();
        throw;
    }
}

void IniFile::eraseSection(const QString& section)
{
    load(); // keep what others wrote since this object read the file
    const int header = findSection(section);
    if (header < 0)
        return;
    const QList<Line> before = m_lines;
    m_lines.erase(m_lines.begin() + header, m_lines.begin() + sectionEnd(header));
    dropIndex();
    try {
        save();
    } catch (...) {
        m_lines = before;
        dropIndex();
        throw;
    }
}

bool IniFile::sectionExists(const QString& section) const
{
    return findSection(section) >= 0;
}

bool IniFile::valueExists(const QString& section, const QString& key) const
{
    return findKey(findSection(section), key) >= 0;
}

QStringList IniFile::sections() const
{
    QStringList out;
    QString name;
    for (const Line& l : m_lines)
        if (isSectionLine(l.text, &name))
            out.append(name);
    return out;
}

QStringList IniFile::sectionKeys(const QString& section) const
{
    QStringList out;
    const int header = findSection(section);
    if (header < 0)
        return out;
    QString k;
    const int end = sectionEnd(header);
    for (int i = header + 1; i < end; ++i)
        if (splitKeyLine(m_lines[i].text, &k, nullptr))
            out.append(k);
    return out;
}

QHash<QString, QString> IniFile::sectionValues(const QString& section) const
{
    QHash<QString, QString> out;
    const int header = findSection(section);
    if (header < 0)
        return out;
    QString k, v;
    const int end = sectionEnd(header);
    for (int i = header + 1; i < end; ++i)
        if (splitKeyLine(m_lines[i].text, &k, &v)) {
            const QString name = k.trimmed().toLower();
            if (!out.contains(name))
                out.insert(name, trimmedValue(v).left(MaxReadLength));
        }
    return out;
}

QStringList IniFile::sectionLines(const QString& section) const
{
    QStringList out;
    const int header = findSection(section);
    if (header < 0)
        return out;
    QString k, v;
    const int end = sectionEnd(header);
    for (int i = header + 1; i < end; ++i)
        if (splitKeyLine(m_lines[i].text, &k, &v))
            out.append(k + QLatin1Char('=') + trimmedValue(v));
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

void IniFile::save()
{
    if (m_unreadable || !isWritable(m_fileName))
        throw IniWriteError(m_fileName);
    // A Windows-1252 file that gains a character it cannot hold turns into UTF-8 whole; the
    // lines keep their meaning, only their bytes change.
    QByteArray encoded;
    if (m_encoding == Encoding::Windows1252) {
        for (const Line& l : std::as_const(m_lines)) {
            if (l.raw.isNull() && !encodeWindows1252(l.text + l.ending, &encoded)) {
                m_encoding = Encoding::Utf8;
                for (Line& each : m_lines)
                    each.raw = QByteArray();
                break;
            }
        }
    }
    QByteArray bytes;
    if (m_encoding == Encoding::Utf8 && m_bom)
        bytes = QByteArray("\xEF\xBB\xBF");
    for (const Line& l : std::as_const(m_lines)) {
        if (!l.raw.isNull()) {
            bytes += l.raw;
        } else if (m_encoding == Encoding::Windows1252) {
            encodeWindows1252(l.text + l.ending, &encoded);
            bytes += encoded;
        } else {
            bytes += (l.text + l.ending).toUtf8();
        }
    }
    QString reason;
    if (!writeFileWhole(m_fileName, bytes, &reason))
        throw IniWriteError(m_fileName, reason);
}
