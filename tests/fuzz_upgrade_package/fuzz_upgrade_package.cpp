// Fuzz target for reading upgrade packages: the listing of the archive with its refusals and
// every file read from it. LLVMFuzzerTestOneInput has the libFuzzer signature; the shared driver
// (tests/fuzz) runs it. Unpacking has a target of its own (fuzz_package_unpack).
#include "fuzz/FuzzDriver.h"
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
    return 0;
}

std::vector<QByteArray> fuzzSeeds(const QStringList&)
{
    return { QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0') }; // an empty archive
}
