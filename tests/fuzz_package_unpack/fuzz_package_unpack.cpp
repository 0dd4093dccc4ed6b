// Fuzz target for unpacking upgrade packages: whatever the archive holds, everything written
// lies inside the package folder, nothing is a link, a refused package leaves nothing behind
// and an accepted one leaves exactly the files it lists, with their listed sizes, none of them
// named like the program's own unfinished writes (which the next start would act on).
#include "core/SafeFile.h"
#include "fuzz/FuzzDriver.h"
#include "link/upgrade/UpgradePackage.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray archive(reinterpret_cast<const char*>(data), qsizetype(size));
    QTemporaryDir dir;
    fuzzCheck(dir.isValid(), "no temporary folder");
    const QString file = dir.filePath(QStringLiteral("p.cross"));
    {
        QFile f(file);
        fuzzCheck(f.open(QIODevice::WriteOnly) && f.write(archive) == archive.size(), "cannot write the archive");
    }
    const QString target = dir.filePath(QStringLiteral("UpGrade/p"));
    const PackageResult r = ExtractPackage(file, target);
    fuzzCheck(r.ok() || !r.message().isEmpty(), "a refusal without a message");
    QHash<QString, qint64> listed;
    for (const PackageEntry& e : r.entries)
        if (!e.isFolder)
            listed.insert(SafePackagePath(e.name), e.size);
    const QString root = QFileInfo(dir.path()).canonicalFilePath() + QLatin1Char('/');
    QSet<QString> found;
    QDirIterator it(dir.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        fuzzCheck(!info.isSymLink(), "a link was unpacked");
        fuzzCheck(info.canonicalFilePath().startsWith(root), "a file outside the folder");
        if (info.fileName() == QLatin1String("p.cross") || info.fileName() == QLatin1String("UpGrade"))
            continue;
        fuzzCheck(r.ok(), "a refused package left files");
        fuzzCheck(!isSafeWriterTemporaryName(info.fileName()) && !isGroupNoteName(info.fileName())
                && !isUnpackStagingName(info.fileName()),
            "a name of the program's own unfinished writes was unpacked");
        const QString inside = QDir(target).relativeFilePath(info.filePath());
        fuzzCheck(!inside.startsWith(QLatin1String("..")), "a file beside the package folder");
        if (info.isFile()) {
            fuzzCheck(listed.contains(inside), "a file the package does not list");
            fuzzCheck(listed.value(inside) == info.size(), "a file of another size than listed");
            found.insert(inside);
        }
    }
    if (r.ok())
        fuzzCheck(found.size() == listed.size(), "a listed file is missing");
    return 0;
}

std::vector<QByteArray> fuzzSeeds(const QStringList&)
{
    return { QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0') }; // an empty archive
}
