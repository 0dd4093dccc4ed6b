// Fuzz target for reading upgrade packages: the listing of the archive with its refusals and
// every file read from it. LLVMFuzzerTestOneInput has the libFuzzer signature; the main below
// replays a corpus and then feeds random and mutated archives for a bounded time. Now and then
// an accepted archive is also unpacked, and everything it wrote must lie inside its folder.
#include "link/upgrade/UpgradePackage.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

namespace {

void check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

bool g_unpack = false;

void unpackAndCheck(const QByteArray& archive)
{
    QTemporaryDir dir;
    check(dir.isValid(), "no temporary folder");
    const QString file = dir.filePath(QStringLiteral("p.cross"));
    QFile f(file);
    check(f.open(QIODevice::WriteOnly) && f.write(archive) == archive.size(), "cannot write the archive");
    f.close();
    const QString target = dir.filePath(QStringLiteral("UpGrade/p"));
    const PackageResult r = ExtractPackage(file, target);
    const QString root = QFileInfo(dir.path()).canonicalFilePath() + QLatin1Char('/');
    QDirIterator it(dir.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        check(!info.isSymLink(), "a link was unpacked");
        check(info.canonicalFilePath().startsWith(root), "a file outside the folder");
        if (!r.ok())
            check(info.fileName() == QLatin1String("p.cross") || info.fileName() == QLatin1String("UpGrade"),
                "a refused package left files");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray in(reinterpret_cast<const char*>(data), qsizetype(size));
    const PackageResult listed = ReadPackageBytes(in, false);
    const PackageResult read = ReadPackageBytes(in, true);
    if (read.ok())
        check(listed.ok(), "an archive whose data reads has no listing");
    if (listed.ok()) {
        qint64 total = 0;
        for (const PackageEntry& e : listed.entries) {
            const QString safe = SafePackagePath(e.name);
            check(!safe.isEmpty(), "an unsafe name was listed");
            check(!safe.startsWith(QLatin1Char('/')) && !safe.split(QLatin1Char('/')).contains(QStringLiteral("..")),
                "a listed name leaves the folder");
            check(e.size >= 0 && e.size <= UpgradePackageLimits::MaxFileBytes, "a file beyond the limit");
            total += e.size;
        }
        check(total <= UpgradePackageLimits::MaxTotalBytes, "a package beyond the limit");
    }
    if (g_unpack && listed.ok())
        unpackAndCheck(in);
    return 0;
}

namespace {

QByteArray mutate(QByteArray bytes, std::mt19937& rng, const std::vector<QByteArray>& pool)
{
    std::uniform_int_distribution<int> op(0, 5);
    const int steps = 1 + int(rng() % 4);
    for (int s = 0; s < steps; ++s) {
        const int pos = bytes.isEmpty() ? 0 : int(rng() % bytes.size());
        switch (op(rng)) {
        case 0:
            if (!bytes.isEmpty())
                bytes[pos] = char(rng());
            break;
        case 1:
            bytes.insert(pos, char(rng()));
            break;
        case 2:
            if (!bytes.isEmpty())
                bytes.remove(pos, 1 + int(rng() % 8));
            break;
        case 3: // a name part turned into ".." or "/"
            if (bytes.size() > pos + 2) {
                bytes[pos] = '.';
                bytes[pos + 1] = '.';
                bytes[pos + 2] = '/';
            }
            break;
        case 4:
            bytes.truncate(int(rng() % (bytes.size() + 1)));
            break;
        default:
            if (!pool.empty())
                bytes += pool[rng() % pool.size()].left(int(rng() % 256));
            break;
        }
    }
    return bytes;
}

} // namespace

int main(int argc, char** argv)
{
    double seconds = 3;
    unsigned long maxRuns = 1000000;
    std::vector<QByteArray> corpus;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc) {
            seconds = std::atof(argv[++i]);
        } else if (!std::strcmp(argv[i], "--runs") && i + 1 < argc) {
            maxRuns = std::strtoul(argv[++i], nullptr, 10);
        } else {
            const QDir dir(QString::fromLocal8Bit(argv[i]));
            for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
                QFile f(dir.filePath(name));
                if (f.open(QIODevice::ReadOnly))
                    corpus.push_back(f.readAll());
            }
        }
    }
    corpus.push_back(QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0')); // an empty archive

    g_unpack = true;
    for (const QByteArray& input : corpus)
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.constData()), size_t(input.size()));

    std::mt19937 rng(20261217);
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    unsigned long runs = 0;
    while (runs < maxRuns && std::chrono::steady_clock::now() < end) {
        for (int batch = 0; batch < 64; ++batch, ++runs) {
            QByteArray input;
            if (rng() % 8 == 0) {
                input.resize(int(rng() % 256));
                for (char& c : input)
                    c = char(rng());
            } else {
                input = mutate(corpus[rng() % corpus.size()], rng, corpus);
            }
            g_unpack = rng() % 32 == 0;
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.constData()), size_t(input.size()));
        }
    }
    std::printf("fuzz_upgrade_package: %zu corpus inputs, %lu generated inputs, no fault\n", corpus.size(), runs);
    return 0;
}
