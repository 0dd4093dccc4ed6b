// The ZIP library opened when a package is first read: nothing loaded before, one table for
// every thread, and a library that cannot be used refuses the package with a clear message
// while nothing is written or deleted. This program does not link libzip itself, so that the
// loader's own loading can be seen.
#include "link/upgrade/UpgradePackage.h"
#include "link/upgrade/ZipFunctions.h"
#include "link/upgrade/ZipLibrary.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <dlfcn.h>
#include <thread>
#include <vector>

namespace {

// An archive without entries: only the end-of-central-directory record.
const QByteArray kEmptyArchive = QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0');

bool isLoaded(const QString& file)
{
    void* handle = dlopen(file.toLocal8Bit().constData(), RTLD_NOW | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

bool writeFile(const QString& name, const QByteArray& bytes)
{
    QFile f(name);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Runs first in the file: when the whole program runs in one process, the library is not
// loaded yet (ctest runs every case in a process of its own).
TEST(ZipLibrary, IsOpenedOnlyWhenAPackageIsRead)
{
    const ZipLibrary zip;
    ASSERT_FALSE(isLoaded(zip.fileName())) << "something linked libzip into this test";
    const PackageResult r = ReadPackageBytes(zip, kEmptyArchive, true);
    EXPECT_TRUE(r.ok()) << r.message().toStdString();
    EXPECT_TRUE(r.entries.isEmpty());
    EXPECT_TRUE(isLoaded(zip.fileName()));
    EXPECT_TRUE(zip.errorString().isEmpty());
}

TEST(ZipLibrary, ThreadsThatAskAtOnceShareOneTable)
{
    const ZipLibrary zip;
    constexpr int kThreads = 8;
    std::vector<const ZipFunctions*> seen(kThreads, nullptr);
    std::atomic<int> ready { 0 };
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            ++ready;
            while (ready.load() < kThreads)
                std::this_thread::yield();
            seen[size_t(t)] = zip.functions();
        });
    }
    for (std::thread& t : threads)
        t.join();
    ASSERT_NE(seen[0], nullptr) << zip.errorString().toStdString();
    for (const ZipFunctions* f : seen)
        EXPECT_EQ(f, seen[0]);
    // A second loader finds the same library.
    const ZipLibrary other;
    ASSERT_NE(other.functions(), nullptr);
    EXPECT_EQ(other.functions()->fread, seen[0]->fread);
}

TEST(ZipLibrary, AnUnusableLibraryRefusesThePackageAndKeepsTheEarlierFolder)
{
    const struct {
        const char* file;
        const char* reason;
    } cases[] = {
        { "libzip-not-installed.so.9", "cannot be loaded" }, // not on the machine
        { "libm.so.6", "is not usable" }, // opens, but is not libzip
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString file = QString::fromLatin1(c.file);
        const ZipLibrary zip(file);
        EXPECT_EQ(zip.functions(), nullptr);
        EXPECT_TRUE(zip.errorString().contains(file)) << zip.errorString().toStdString();
        EXPECT_TRUE(zip.errorString().contains(QLatin1String(c.reason))) << zip.errorString().toStdString();
        EXPECT_EQ(ReadPackageBytes(zip, kEmptyArchive, true).status, PackageResult::ReaderMissing);

        QTemporaryDir dir;
        const QString package = dir.filePath(QStringLiteral("V6.3.cross"));
        const QString target = dir.filePath(QStringLiteral("UpGrade/V6.3"));
        ASSERT_TRUE(writeFile(package, kEmptyArchive));
        ASSERT_TRUE(QDir().mkpath(target));
        ASSERT_TRUE(writeFile(target + QStringLiteral("/old.txt"), "old"));

        const PackageResult r = ExtractPackage(zip, package, target);
        EXPECT_EQ(r.status, PackageResult::ReaderMissing);
        EXPECT_EQ(r.message(), QStringLiteral("The upgrade package cannot be unpacked: %1.").arg(zip.errorString()));
        EXPECT_TRUE(QFile::exists(package));
        EXPECT_TRUE(QFile::exists(target + QStringLiteral("/old.txt")));
        // No half-made folder beside the package folder.
        EXPECT_EQ(QDir(dir.filePath(QStringLiteral("UpGrade")))
                      .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList { QStringLiteral("V6.3") });
    }
}

} // namespace
