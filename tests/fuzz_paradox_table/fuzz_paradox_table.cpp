// Fuzz target for the Paradox table reader. An input is a table and its blob file in one: a
// little-endian u32 length of the .db part, the .db bytes, then the .mb bytes (an input too
// short for the length is a .db without blob file). LLVMFuzzerTestOneInput has the libFuzzer
// signature; the shared driver (tests/fuzz) runs it.
#include "core/paradox/ParadoxTable.h"
#include "fuzz/FuzzDriver.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

using namespace paradox;

namespace {

void check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

QByteArray pack(const QByteArray& db, const QByteArray& mb)
{
    QByteArray out(4, '\0');
    const quint32 n = quint32(db.size());
    for (int i = 0; i < 4; ++i)
        out[i] = char((n >> (8 * i)) & 0xFF);
    return out + db + mb;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray in(reinterpret_cast<const char*>(data), qsizetype(size));
    QByteArray db = in;
    QByteArray mb;
    bool haveMb = false;
    if (in.size() >= 4) {
        quint32 n = 0;
        for (int i = 3; i >= 0; --i)
            n = (n << 8) | quint8(in[i]);
        if (qsizetype(n) <= in.size() - 4) {
            db = in.mid(4, qsizetype(n));
            mb = in.mid(4 + qsizetype(n));
            haveMb = true;
        }
    }
    const ReadResult r = readTable(db, haveMb ? &mb : nullptr);
    for (const Record& rec : r.table.records)
        check(rec.size() == r.table.fields.size(), "a record without one value per field");
    if (r.complete() && !r.table.fields.isEmpty()) {
        // What was read and can be written reads back the same.
        bool writable = true;
        for (const Field& f : r.table.fields)
            writable = writable
                && (f.type == FieldType::Alpha || f.type == FieldType::Long || f.type == FieldType::Logical
                    || f.type == FieldType::Graphic)
                && !f.name.isEmpty() && f.name.size() <= 25 && (f.type != FieldType::Graphic || f.size <= 250);
        if (writable) {
            try {
                const Files again = writeTable(r.table.fields, r.table.records);
                const ReadResult back = readTable(again.db, &again.mb);
                check(back.complete(), "a written table does not read back");
                check(back.table.records.size() == r.table.records.size(), "records lost in a round trip");
            } catch (const Error&) {
                // beyond the writer's limits (a record longer than its largest block): refused, fine
            }
        }
    }
    return 0;
}

namespace {

QByteArray tinyBitmap()
{
    // A 1 x 1 monochrome BMP.
    return QByteArray::fromHex("424d420000000000000036000000280000000100000001000000010001000000000004000000"
                               "0000000000000000000000000000000000ffffff0080000000");
}

} // namespace

std::vector<QByteArray> fuzzSeeds(const QStringList& folders)
{
    std::vector<QByteArray> corpus;
    for (const QString& folder : folders) {
        // The small real tables of the folder (the large ones would slow every run).
        const QDir dir(folder);
        for (const QString& name : dir.entryList({ QStringLiteral("*.db"), QStringLiteral("*.DB") }, QDir::Files)) {
            QFile dbFile(dir.filePath(name));
            QFile mbFile(dir.filePath(blobFileName(name)));
            if (dbFile.size() > 65536 || mbFile.size() > 65536 || !dbFile.open(QIODevice::ReadOnly))
                continue;
            const QByteArray dbBytes = dbFile.readAll();
            corpus.push_back(pack(dbBytes, mbFile.open(QIODevice::ReadOnly) ? mbFile.readAll() : QByteArray()));
        }
    }
    // Tables of the program's own kind: every field type it writes, small and large blobs.
    const QVector<Field> fields { { QStringLiteral("index"), FieldType::Alpha, 2 },
        { QStringLiteral("text"), FieldType::Alpha, 20 }, { QStringLiteral("inmode"), FieldType::Long, 4 },
        { QStringLiteral("isyesorno"), FieldType::Logical, 1 }, { QStringLiteral("Picture1"), FieldType::Graphic, 10 },
        { QStringLiteral("Picture2"), FieldType::Graphic, 30 } };
    QVector<Record> records;
    for (int i = 0; i < 12; ++i)
        records.append({ QString::number(i), QStringLiteral("row %1").arg(i), i - 3, i % 2 == 1, tinyBitmap(),
            i == 3 ? tinyBitmap().repeated(60) : QVariant() });
    const Files own = writeTable(fields, records);
    corpus.push_back(pack(own.db, own.mb));
    corpus.push_back(own.db);
    const Files one = writeTable(fields, { records.first() });
    corpus.push_back(pack(one.db, one.mb));
    return corpus;
}
