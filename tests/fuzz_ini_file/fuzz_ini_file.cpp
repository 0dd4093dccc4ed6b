// Fuzz target for the settings and language file parser. An input is a file and, after two
// zero bytes, a few writes (one byte for the kind, then section, key and value, each a length
// byte and its bytes). The parser's reads after each write, and the bytes it leaves on the
// disk, must equal those of a plain reading that keeps the file as a list of lines and applies
// every value one by one.
#include "core/IniFile.h"
#include "core/ProfileReadings.h"
#include "fuzz/FuzzDriver.h"

#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>

namespace {

// The plain reading: one entry per line, each name looked up by walking the lines.
class PlainIni
{
public:
    // Settles the encoding for the whole file. A byte order mark means UTF-8 and is set aside for
    // bytes() to put back; without one, a single invalid UTF-8 sequence makes every line
    // Windows-1252.
    explicit PlainIni(QByteArray bytes)
    {
        if (bytes.startsWith("\xEF\xBB\xBF")) {
            m_bom = true;
            bytes.remove(0, 3);
        } else {
            QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
            // The decoder works only when its result is turned into a QString, so this assignment
            // must come before hasError() is asked.
            const QString decoded = utf8.decode(bytes);
            m_cp1252 = utf8.hasError();
        }
        // CR, LF and CR LF each end a line, and the ending is kept with its line. "a\r\nb" gives
        // "a" with "\r\n" and "b" with no ending; "\r\r\n" gives two empty lines. Only the last
        // line read can lack an ending.
        for (qsizetype start = 0; start < bytes.size();) {
            qsizetype i = start;
            while (i < bytes.size() && bytes[i] != '\r' && bytes[i] != '\n')
                ++i;
            Line line { bytes.mid(start, i - start), {} };
            if (i < bytes.size())
                line.ending
                    = bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n' ? "\r\n" : bytes.mid(i, 1);
            start = i + line.ending.size();
            m_lines.append(line);
        }
    }

    // Content and endings joined in order give back the exact input as long as nothing was
    // written.
    QByteArray bytes() const
    {
        QByteArray out = m_bom ? QByteArray("\xEF\xBB\xBF") : QByteArray();
        for (const Line& l : m_lines)
            out += l.content + l.ending;
        return out;
    }

    // Decodes at each call instead of storing text, because set() may switch the encoding of all
    // lines.
    QString text(int i) const
    {
        return m_cp1252 ? decodeWindows1252(m_lines[i].content) : QString::fromUtf8(m_lines[i].content);
    }

    // The name ends at the first closing bracket and whatever follows is ignored: "[ c ] tail" is
    // the section "c". "[open" has no closing bracket and is no header. The name is set only on
    // success.
    static bool header(const QString& text, QString* name)
    {
        const QString t = text.trimmed();
        const int close = t.indexOf(QLatin1Char(']'));
        if (!t.startsWith(QLatin1Char('[')) || close < 0)
            return false;
        *name = t.mid(1, close - 1).trimmed();
        return true;
    }
    // Splits at the first equals sign; the key is trimmed, the value stays raw. "=novalue" and
    // ";x=1" are refused, yet both outputs have been overwritten by then, so callers must go by
    // the result.
    static bool keyLine(const QString& text, QString* key, QString* value)
    {
        const int eq = text.indexOf(QLatin1Char('='));
        if (eq < 0)
            return false;
        *key = text.left(eq).trimmed();
        *value = text.mid(eq + 1);
        return !key->isEmpty() && !key->startsWith(QLatin1Char(';'));
    }

    // The first matching header wins, letter case aside: with "[a]" and a later "[A]" both names
    // lead to the first one. Gives -1 if there is none.
    int section(const QString& name) const
    {
        QString n;
        for (int i = 0; i < m_lines.size(); ++i)
            if (header(text(i), &n) && n.toCaseFolded() == name.trimmed().toCaseFolded())
                return i;
        return -1;
    }
    // Index just past the section that starts at h: the next header, of whatever name, or the
    // number of lines.
    int end(int h) const
    {
        QString n;
        int i = h + 1;
        while (i < m_lines.size() && !header(text(i), &n))
            ++i;
        return i;
    }
    // Takes the -1 of section() and passes it on, so that the two calls can be nested.
    int key(int h, const QString& name) const
    {
        if (h < 0)
            return -1;
        QString k, v;
        for (int i = h + 1, e = end(h); i < e; ++i)
            if (keyLine(text(i), &k, &v) && k.toCaseFolded() == name.trimmed().toCaseFolded())
                return i;
        return -1;
    }

    // Trims first, then takes off one pair of equal quotes, and so keeps blanks inside them: " ' v
    // ' " reads as " v ". A single quote character alone is left as it is. The result is cut to
    // 2047 characters. The marker for a missing key is the default that compare() hands to the
    // real parser.
    QString read(const QString& s, const QString& k) const
    {
        const int line = key(section(s), k);
        if (line < 0)
            return QStringLiteral("<missing>");
        QString name, value;
        keyLine(text(line), &name, &value);
        value = value.trimmed();
        if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\''))
            && value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        return value.left(2047);
    }
    // Repeated section names are listed as often as they occur.
    QStringList sections() const
    {
        QStringList out;
        QString n;
        for (int i = 0; i < m_lines.size(); ++i)
            if (header(text(i), &n))
                out << n;
        return out;
    }
    // Lists the keys of the first section of that name only, in file order and with repeats.
    QStringList keys(const QString& s) const
    {
        QStringList out;
        const int h = section(s);
        QString k, v;
        if (h >= 0)
            for (int i = h + 1, e = end(h); i < e; ++i)
                if (keyLine(text(i), &k, &v))
                    out << k;
        return out;
    }

    // The result of the Windows-1252 encoder is not looked at here, because set() has already
    // moved the file to UTF-8 if a text does not fit.
    QByteArray encode(const QString& t) const
    {
        QByteArray out;
        if (!m_cp1252)
            return t.toUtf8();
        encodeWindows1252(t, &out);
        return out;
    }
    // New lines take the first ending found in the file, and CR LF when it has none.
    QByteArray eol() const
    {
        for (const Line& l : m_lines)
            if (!l.ending.isEmpty())
                return l.ending;
        return "\r\n";
    }
    // The pair must go first so that it becomes one blank: "a\r\nb" turns into "a b", where
    // replacing the single characters first would leave two.
    static QString oneLine(QString t)
    {
        t.replace(QLatin1String("\r\n"), QLatin1String(" "));
        t.replace(QLatin1Char('\r'), QLatin1Char(' '));
        t.replace(QLatin1Char('\n'), QLatin1Char(' '));
        return t;
    }

    // A value as the classic profile writer puts it: the value of the first key line, else a
    // line after the section's last key line, else a new section at the end.
    void set(const QString& s, const QString& rawKey, const QString& rawValue)
    {
        const QString value = oneLine(rawValue), k = oneLine(rawKey);
        QByteArray scratch;
        // One character that Windows-1252 lacks turns the whole file into UTF-8, since a file has
        // a single encoding. The section name counts only if its header has yet to be written. All
        // lines are converted before the flag changes, and the lookups below rely on both. No byte
        // order mark is added.
        if (m_cp1252
            && (!encodeWindows1252(value, &scratch) || !encodeWindows1252(k, &scratch)
                || (section(s) < 0 && !encodeWindows1252(oneLine(s), &scratch)))) {
            for (Line& l : m_lines)
                l.content = decodeWindows1252(l.content).toUtf8();
            m_cp1252 = false;
        }
        const QByteArray ending = eol();
        const int h = section(s);
        const int line = key(h, k);
        if (line >= 0) {
            const QByteArray& c = m_lines[line].content;
            // Everything up to and including the equals sign stays as written: setting x on " k =
            // ' v ' " gives " k =x". The line keeps its ending.
            m_lines[line].content = c.left(c.indexOf('=') + 1) + encode(value);
        } else if (h >= 0) {
            // Starts right below the header and moves past each key line, so comments and blank
            // lines after the last key stay behind the new one. In a section without keys the new
            // line follows the header.
            int at = h + 1;
            QString kk, vv;
            for (int i = h + 1, e = end(h); i < e; ++i)
                if (keyLine(text(i), &kk, &vv))
                    at = i + 1;
            // The line before may be the last of a file that ends without a line break; the new
            // line would otherwise run on from it.
            if (m_lines[at - 1].ending.isEmpty())
                m_lines[at - 1].ending = ending;
            m_lines.insert(at, { encode(k + QLatin1Char('=') + value), ending });
        } else {
            if (!m_lines.isEmpty() && m_lines.last().ending.isEmpty())
                m_lines.last().ending = ending;
            m_lines.append({ encode(QLatin1Char('[') + oneLine(s) + QLatin1Char(']')), ending });
            m_lines.append({ encode(k + QLatin1Char('=') + value), ending });
        }
    }
    // Drops the first matching line together with its ending. A later line with the same key then
    // becomes the one that is read.
    void remove(const QString& s, const QString& k)
    {
        const int line = key(section(s), k);
        if (line >= 0)
            m_lines.removeAt(line);
    }
    // Takes the header and everything up to the next header, comments included. A second section
    // of the same name stays and is the one found from then on.
    void erase(const QString& s)
    {
        const int h = section(s);
        if (h >= 0)
            m_lines.erase(m_lines.begin() + h, m_lines.begin() + end(h));
    }

private:
    // Holds raw bytes rather than text, so that lines nobody writes to come out byte for byte.
    struct Line {
        QByteArray content;
        QByteArray ending;
    };
    QList<Line> m_lines;
    bool m_bom = false;
    // Never set together with m_bom, and only set() clears it; a file does not go back to
    // Windows-1252.
    bool m_cp1252 = false;
};

// Reads one text and moves the position past it. At the end of the input it returns an empty text
// and stays put; a text cut off by the end moves the position beyond the size, which the callers'
// comparisons allow for.
QString takeText(const QByteArray& in, qsizetype* at)
{
    if (*at >= in.size())
        return QString();
    // The length is 0 to 11: a byte of 0x86 is 134, which leaves 2, and its top bit selects
    // Latin-1.
    const int n = quint8(in[*at]) % 12;
    const QByteArray bytes = in.mid(*at + 1, n);
    *at += 1 + n;
    // The length byte's top bit reads the bytes as Latin-1 (characters Windows-1252 may miss).
    return quint8(in[*at - 1 - n]) & 0x80 ? QString::fromLatin1(bytes) : QString::fromUtf8(bytes);
}

// The probes are the names used by the writes so far, present or not, so both readings must also
// agree on what is missing. Each probe is tried as a section and as a key.
void compare(const IniFile& ini, const PlainIni& plain, const QStringList& probes)
{
    fuzzCheck(ini.sections() == plain.sections(), "the sections differ");
    QStringList names = plain.sections() + probes;
    for (const QString& s : std::as_const(names)) {
        fuzzCheck(ini.sectionKeys(s) == plain.keys(s), "the keys of a section differ");
        fuzzCheck(ini.sectionExists(s) == (plain.section(s) >= 0), "a section exists in one reading only");
        for (const QString& k : plain.keys(s) + probes)
            fuzzCheck(ini.readString(s, k, QStringLiteral("<missing>")) == plain.read(s, k), "a value differs");
    }
}

// One folder serves all inputs of the process; the file in it is overwritten for each input.
QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray in(reinterpret_cast<const char*>(data), qsizetype(size));
    // The length is given because the two zero bytes would otherwise count as the end of the
    // string.
    const qsizetype split = in.indexOf(QByteArray("\0\0", 2));
    const QByteArray file = split < 0 ? in : in.left(split);
    // The plain reading walks the lines again for each lookup, so large files are left out to keep
    // a run short.
    if (file.size() > 8192)
        return 0;
    const QString name = folder().filePath(QStringLiteral("tiaoping.ini"));
    {
        QFile out(name);
        fuzzCheck(out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(file) == file.size(),
            "cannot write the file");
    }
    // The objects share their readings as the program's do: a fresh object after a write takes
    // the written one.
    ProfileReadings readings;
    IniFile ini(name, &readings);
    PlainIni plain(file);
    QStringList probes;
    compare(ini, plain, probes);

    qsizetype at = split < 0 ? in.size() : split + 2;
    for (int op = 0; op < 8 && at < in.size(); ++op) {
        const quint8 kind = quint8(in[at++]);
        QList<IniValue> values;
        // Only kind 1 writes a batch: byte 0x01 gives one value, 0x05 two and 0x0D four. The other
        // kinds still read all three texts, though deleting ignores the value and erasing uses
        // only the section.
        const int count = kind % 4 == 1 ? 1 + (kind >> 2) % 4 : 1;
        for (int i = 0; i < count; ++i) {
            IniValue v;
            v.section = takeText(in, &at);
            v.key = takeText(in, &at);
            v.value = takeText(in, &at);
            values.append(v);
            probes << v.section << v.key;
        }
        if (qEnvironmentVariableIsSet("QV_FUZZ_TRACE"))
            for (const IniValue& v : std::as_const(values))
                std::fprintf(stderr, "op %d [%s] %s = %s\n", kind % 4, qPrintable(v.section), qPrintable(v.key),
                    qPrintable(v.value));
        if (kind % 4 == 2) {
            ini.deleteKey(values[0].section, values[0].key);
            plain.remove(values[0].section, values[0].key);
        } else if (kind % 4 == 3) {
            ini.eraseSection(values[0].section);
            plain.erase(values[0].section);
        } else {
            // The parser gets the batch in one call while the plain reading sets the values one by
            // one; both must leave the same bytes.
            ini.writeValues(values);
            for (const IniValue& v : std::as_const(values))
                plain.set(v.section, v.key, v.value);
        }
        // The file is read back after each operation, so a difference is pinned to the write that
        // caused it.
        QFile written(name);
        fuzzCheck(written.open(QIODevice::ReadOnly), "the file is gone");
        const QByteArray onDisk = written.readAll();
        if (onDisk != plain.bytes())
            std::fprintf(
                stderr, "disk:  %s\nplain: %s\n", onDisk.toHex(' ').constData(), plain.bytes().toHex(' ').constData());
        fuzzCheck(onDisk == plain.bytes(), "the bytes on the disk differ from the plain writer's");
        compare(ini, plain, probes);
        compare(IniFile(name, &readings), plain, probes);
    }
    return 0;
}

std::vector<QByteArray> fuzzSeeds(const QStringList&)
{
    const QByteArray writes = QByteArray("\0\0", 2)
        + "\x00\x06system\x08commport\x01"
          "5"
          "\x01\x04time\x03new\x02v1"
          "\x04"
          "Mode\x05mode1\x03"
          "abc"
          "\x02\x06system\x08commport\x00"
          "\x03\x04time\x00\x00"
          "\x00\x03"
          "new\x01k\x86\xE9\xE8\x80\x9F\xA0\xFF";
    // The file parts cover a last line without an ending, a byte order mark, bytes that are not
    // valid UTF-8 and so mean Windows-1252, repeated section names with malformed lines, and a
    // file of nothing but line ends.
    return {
        QByteArray("; comment\r\n[system]\r\ncommport = 3\r\nweird line\r\n\r\n[Language]\r\nLanguage=ENGLISH")
            + writes,
        QByteArray("\xEF\xBB\xBF[mode]\nmode1=Arriv\xC3\xA9"
                   "e\n[Mode]\nmode2=x\n")
            + writes,
        QByteArray("[mode]\r\nmode1=Arriv\xE9"
                   "e 1\r\nprice=5 \x80\r\n[time]\rstart=\"08\"\r")
            + writes,
        QByteArray("[a]\nx=1\n[b]\ny=2\n[A]\nz=3\n[ c ] tail\n k = ' v ' \n=novalue\n;x=1\n[open\n") + writes,
        QByteArray("\n\n\r\n\r\r\n") + writes,
    };
}
