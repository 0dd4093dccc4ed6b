/*
 * Checks a ZIP archive held in memory and, when asked, unpacks it into a folder that is swapped in
 * as a whole. ExtractPackage reads the file, openAndRead turns the bytes into an archive handle,
 * and readArchive makes one pass over the directory and a second over the contents. Entries and
 * their data travel as two lists with matching indexes, and writing starts only after both passes
 * succeed. Every step reports through PackageResult, and the first fault ends the work. The same
 * path cleaning serves both checking and writing, so the path written is the path that was
 * checked.
 */
#include "link/upgrade/UpgradePackage.h"

#include "core/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QUuid>

#include "link/upgrade/ZipFunctions.h"
#include "link/upgrade/ZipLibrary.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <vector>

namespace {

// Discards instead of closing, so libzip never tries to write changes back. The function table is
// borrowed and must outlive the handle.
struct ZipCloser {
    const ZipFunctions* zip;
    void operator()(zip_t* z) const { zip->discard(z); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipCloser>;

// A member must be closed before its archive is discarded; this holds because readArchive keeps
// the member handle local while openAndRead owns the archive.
struct ZipFileCloser {
    const ZipFunctions* zip;
    void operator()(zip_file_t* f) const { zip->fclose(f); }
};
using ZipFileHandle = std::unique_ptr<zip_file_t, ZipFileCloser>;

// A name that stays one folder inside its parent: not empty, not "." or "..", no separator.
bool isPlainFolderName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

// Builds a fresh result, so a refused package carries no entries, even those listed before the
// fault.
PackageResult failure(PackageResult::Status status, const QString& entry = {}, const QString& detail = {})
{
    PackageResult r;
    r.status = status;
    r.entry = entry;
    r.detail = detail;
    return r;
}

QString zipErrorText(const ZipFunctions& z, zip_error_t* error)
{
    return QString::fromLocal8Bit(z.error_strerror(error));
}

// The CRC-32 of ZIP archives (polynomial 0xEDB88320).
quint32 crc32Of(const QByteArray& bytes)
{
    // Built once, on the first call. Slot n holds byte value n after eight shift steps, which lets
    // the loop below handle a whole byte with one lookup.
    static const auto table = [] {
        std::array<quint32, 256> t {};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    // The register starts with all bits set and is inverted at the end; empty input therefore
    // gives 0.
    quint32 crc = 0xFFFFFFFFu;
    for (const char ch : bytes)
        crc = table[(crc ^ quint8(ch)) & 0xFFu] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

QString hex32(quint32 value)
{
    // Padded to eight digits, so 0x1A2B prints as "00001a2b".
    return QStringLiteral("%1").arg(value, 8, 16, QLatin1Char('0'));
}

// The reason of the last system call that failed, in the system's words.
QString systemReason()
{
    // errno is overwritten by later calls, so this has to run directly after the one that failed.
    return QString::fromLocal8Bit(std::strerror(errno));
}

bool isLink(const ZipFunctions& z, zip_t* zip, zip_uint64_t index)
{
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (z.file_get_external_attributes(zip, index, 0, &system, &attributes) != 0)
        return false;
    if (system != ZIP_OPSYS_UNIX)
        return false;
    // For entries made on Unix the upper 16 bits hold the file mode: 0xA1FF0000 shifted down is
    // 0xA1FF, octal 120777, which is a symbolic link.
    const mode_t mode = mode_t(attributes >> 16);
    return S_ISLNK(mode);
}

// A part of the path named as the program names its own unfinished writes: unpacked, such a
// file would be taken for one of them (a note followed, a temporary removed) at the next start.
bool holdsReservedName(const QString& path)
{
    // Folders along the path are tested as well as the last part, since unpacking creates those
    // too.
    const QStringList parts = path.split(QLatin1Char('/'));
    return std::any_of(parts.cbegin(), parts.cend(), [](const QString& part) {
        return isSafeWriterTemporaryName(part) || isGroupNoteName(part) || isUnpackStagingName(part);
    });
}

// Lists every entry and checks names, kinds and sizes; with `data` also reads each file.
PackageResult readArchive(const ZipFunctions& z, zip_t* zip, QList<QByteArray>* data)
{
    PackageResult result;
    const zip_int64_t count = z.get_num_entries(zip, 0);
    if (count < 0)
        return failure(PackageResult::Damaged);
    // Tested before the loop, which bounds the lists and sets built below.
    if (count > UpgradePackageLimits::MaxEntries)
        return failure(PackageResult::TooLarge, {}, QStringLiteral("%1 entries").arg(count));
    qint64 total = 0;
    // Slot i belongs to entry i, as in result.entries; it is empty when the archive states no CRC.
    std::vector<std::optional<quint32>> crcs; // as the archive gives them
    // Cleaned paths: "a.txt" and "./a.txt" are one file, and "a" cannot be a file and a folder.
    QSet<QString> files;
    // Holds folders with an entry of their own and those merely implied by a longer path.
    QSet<QString> folders;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        z.stat_init(&st);
        if (z.stat_index(zip, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
            return failure(PackageResult::Damaged, {}, zipErrorText(z, z.get_error(zip)));
        const QString name = QString::fromUtf8(st.name);
        // Taken from the stored name, because SafePackagePath drops the trailing separator that
        // marks a folder.
        const bool folder = name.endsWith(QLatin1Char('/')) || name.endsWith(QLatin1Char('\\'));
        const QString path = SafePackagePath(name);
        if (path.isEmpty())
            return failure(PackageResult::UnsafeEntry, name);
        if (holdsReservedName(path))
            return failure(PackageResult::ReservedName, name);
        // Applies to folder entries too: "a" followed by "a/" is refused. A folder listed twice
        // passes, since only files are looked up here.
        if (files.contains(path))
            return failure(PackageResult::Conflict, name, QStringLiteral("named by an earlier entry"));
        // Covers the order "a/b.txt" then "a", where the first entry has already made "a" a
        // folder.
        if (!folder && folders.contains(path))
            return failure(PackageResult::Conflict, name, QStringLiteral("a folder of that name"));
        // Visits each parent: "a/b/c.txt" yields "a", then "a/b". This covers the opposite order,
        // where "a" came first as a file.
        for (qsizetype cut = path.indexOf(QLatin1Char('/')); cut >= 0; cut = path.indexOf(QLatin1Char('/'), cut + 1)) {
            if (files.contains(path.left(cut)))
                return failure(PackageResult::Conflict, name, QStringLiteral("a file where a folder goes"));
            folders.insert(path.left(cut));
        }
        if (folder)
            folders.insert(path);
        else
            files.insert(path);
        if (isLink(z, zip, zip_uint64_t(i)))
            return failure(PackageResult::UnsafeEntry, name, QStringLiteral("link"));
        // An unstated size counts as 0; if such a member has data after all, the extra read in the
        // second pass refuses it. A stored size too big for qint64 turns negative and is refused
        // below.
        const qint64 size = (st.valid & ZIP_STAT_SIZE) ? qint64(st.size) : 0;
        if (size < 0 || size > UpgradePackageLimits::MaxFileBytes)
            return failure(PackageResult::TooLarge, name);
        // Cannot overflow, because each size is bounded above and the sum is tested after every
        // addition.
        total += size;
        if (total > UpgradePackageLimits::MaxTotalBytes)
            return failure(PackageResult::TooLarge, name);
        result.entries.append({ name, size, folder });
        crcs.push_back((st.valid & ZIP_STAT_CRC) ? std::optional<quint32>(st.crc) : std::nullopt);
    }
    // Without data, only the directory has been checked; damaged contents show up in the second
    // pass.
    if (!data)
        return result;
    for (zip_int64_t i = 0; i < count; ++i) {
        const PackageEntry& e = result.entries[int(i)];
        if (e.isFolder) {
            // An empty placeholder keeps data[i] in step with entries[i], which ExtractPackage
            // relies on.
            data->append(QByteArray());
            continue;
        }
        ZipFileHandle file(z.fopen_index(zip, zip_uint64_t(i), 0), ZipFileCloser { &z });
        if (!file)
            return failure(PackageResult::Damaged, e.name, zipErrorText(z, z.get_error(zip)));
        QByteArray bytes;
        bytes.resize(e.size);
        qint64 got = 0;
        // The reader checks the CRC when it reaches the end: a wrong one says which it expected
        // and which the data has.
        const auto readFault = [&] {
            // The CRC is blamed only when all bytes arrived and their sum differs; for other
            // faults the reader's own text is used.
            const std::optional<quint32> expected = crcs[std::size_t(i)];
            const quint32 found = crc32Of(bytes.left(got));
            if (got == e.size && expected && *expected != found)
                return QStringLiteral("CRC expected %1, found %2").arg(hex32(*expected), hex32(found));
            return zipErrorText(z, z.file_get_error(file.get()));
        };
        // One read may return fewer bytes than asked for, so reading goes on until the stated size
        // is reached or the data ends.
        while (got < e.size) {
            const zip_int64_t n = z.fread(file.get(), bytes.data() + got, zip_uint64_t(e.size - got));
            if (n < 0)
                return failure(PackageResult::Damaged, e.name, readFault());
            if (n == 0)
                break;
            got += n;
        }
        // A member shorter than its directory entry says, or one that goes on past it, is damaged.
        if (got != e.size)
            return failure(
                PackageResult::Damaged, e.name, QStringLiteral("%1 of its %2 bytes are there").arg(got).arg(e.size));
        // Asking for one byte past the stated size takes the reader to the end of the data, where
        // its CRC check happens. The expected answer is 0 bytes.
        char extra = 0;
        const zip_int64_t more = z.fread(file.get(), &extra, 1);
        if (more < 0)
            return failure(PackageResult::Damaged, e.name, readFault());
        if (more > 0)
            return failure(PackageResult::Damaged, e.name, QStringLiteral("longer than its %1 bytes").arg(e.size));
        data->append(bytes);
    }
    return result;
}

PackageResult openAndRead(const ZipLibrary& library, const QByteArray& archive, QList<QByteArray>* data)
{
    const ZipFunctions* functions = library.functions();
    if (!functions)
        return failure(PackageResult::ReaderMissing, {}, library.errorString());
    const ZipFunctions& z = *functions;
    // The archive reader takes zero bytes for an empty archive; an empty file is no package.
    if (archive.isEmpty())
        return failure(PackageResult::Damaged, {}, QStringLiteral("empty file"));
    zip_error_t sourceError;
    z.error_init(&sourceError);
    // The 0 tells libzip not to free the buffer: the source only points into archive, which has to
    // stay unchanged until the handle is gone.
    zip_source_t* source = z.source_buffer_create(archive.constData(), zip_uint64_t(archive.size()), 0, &sourceError);
    z.error_fini(&sourceError);
    if (!source)
        return failure(PackageResult::Damaged);

    zip_error_t error;
    z.error_init(&error);
    // ZIP_CHECKCONS adds stricter consistency checks on the archive. On success the archive owns
    // the source; on failure it still belongs to this function, hence the source_free below.
    ZipHandle zip(z.open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error), ZipCloser { &z });
    if (!zip) {
        // Copied before error_fini, which may release the text.
        const QString why = zipErrorText(z, &error);
        z.error_fini(&error);
        z.source_free(source);
        return failure(PackageResult::Damaged, {}, why);
    }
    z.error_fini(&error);
    return readArchive(z, zip.get(), data);
}

} // namespace

QString PackageResult::message() const
{
    switch (status) {
    case Ok:
        return QString();
    case CannotOpen:
        return QStringLiteral("The upgrade package cannot be read: %1").arg(detail);
    case Damaged:
        return entry.isEmpty() ? QStringLiteral("The upgrade package is damaged (%1).").arg(detail)
                               : QStringLiteral("The upgrade package is damaged: %1 (%2).").arg(entry, detail);
    case UnsafeEntry:
        return QStringLiteral("The upgrade package holds an entry outside its folder: %1").arg(entry);
    case TooLarge:
        return QStringLiteral("The upgrade package is too large.");
    case WriteFailed:
        return detail.isEmpty() ? QStringLiteral("The upgrade package cannot be unpacked: %1").arg(entry)
                                : QStringLiteral("The upgrade package cannot be unpacked: %1 (%2)").arg(entry, detail);
    case ReaderMissing:
        return QStringLiteral("The upgrade package cannot be unpacked: %1.").arg(detail);
    case Conflict:
        return QStringLiteral("The upgrade package names one file twice: %1 (%2).").arg(entry, detail);
    case UnsafeName:
        return QStringLiteral("The upgrade package's name gives no folder name: %1").arg(entry);
    case ReservedName:
        return QStringLiteral("The upgrade package holds a file named like the program's own temporary files: %1")
            .arg(entry);
    }
    // Reached only by a status value outside the enumeration, as every named one returns above.
    return QString();
}

QString SafePackagePath(const QString& entryName)
{
    QString name = entryName;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')))
        return QString();
    if (name.contains(QChar(0)) || name.contains(QLatin1Char(':')))
        return QString(); // a drive ("C:") or an alternate data stream
    QStringList parts;
    for (const QString& part : name.split(QLatin1Char('/'))) {
        if (part.isEmpty() || part == QLatin1String("."))
            continue;
        // Refused even where it would cancel out, as in "a/../b".
        if (part == QLatin1String(".."))
            return QString();
        parts.append(part);
    }
    // "a//./b" becomes "a/b". A name such as "./" leaves no parts, and its empty result counts as
    // unsafe.
    return parts.join(QLatin1Char('/'));
}

PackageResult ReadPackageBytes(const ZipLibrary& zip, const QByteArray& archive, bool readData)
{
    QList<QByteArray> data;
    return openAndRead(zip, archive, readData ? &data : nullptr);
}

PackageResult ReadPackageBytes(const QByteArray& archive, bool readData)
{
    const ZipLibrary zip;
    return ReadPackageBytes(zip, archive, readData);
}

QString PackageFolderFor(const QString& programFolder, const QString& packageFile)
{
    // Only the last extension is cut off: "v1.2.cross" gives "v1.2".
    const QString name = QFileInfo(packageFile).completeBaseName();
    if (!isPlainFolderName(name))
        return QString();
    QString folder = programFolder;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + QStringLiteral("UpGrade/") + name;
}

bool isUnpackStagingName(const QString& folderName)
{
    QString name = folderName;
    // Removed first, so the staging folder and the set-aside earlier folder pass the same test.
    if (name.endsWith(QLatin1String(".old")))
        name.chop(4);
    const qsizetype part = name.lastIndexOf(QLatin1String(".part-"));
    // The 6 is the length of ".part-", and 32 is the number of hex digits in the id. In
    // ".abc.part-" plus 32 digits, part is 4 and the size 42, leaving 32. An index below 2 means
    // no name between the leading dot and the marker, or no marker.
    if (!name.startsWith(QLatin1Char('.')) || part < 2 || name.size() - part - 6 != 32)
        return false;
    for (qsizetype i = part + 6; i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))))
            return false;
    }
    return true;
}

PackageResult ExtractPackage(const QString& packageFile, const QString& targetFolder)
{
    const ZipLibrary zip;
    return ExtractPackage(zip, packageFile, targetFolder);
}

PackageResult ExtractPackage(const ZipLibrary& zip, const QString& packageFile, const QString& targetFolder)
{
    // A target ending in '/' has an empty last part and is refused as well.
    if (targetFolder.isEmpty() || !isPlainFolderName(QFileInfo(targetFolder).fileName()))
        return failure(PackageResult::UnsafeName, QFileInfo(packageFile).fileName());
    QFile file(packageFile);
    if (!file.open(QIODevice::ReadOnly))
        return failure(PackageResult::CannotOpen, {}, file.errorString());
    // Limits the packed file before it is read into memory whole; the unpacked sizes are limited
    // separately in readArchive.
    if (file.size() > UpgradePackageLimits::MaxTotalBytes)
        return failure(PackageResult::TooLarge);
    const QByteArray archive = file.readAll();
    file.close();

    QList<QByteArray> data;
    PackageResult result = openAndRead(zip, archive, &data);
    if (!result.ok())
        return result;

    // Unpack beside the target, then swap it in: an earlier package folder is kept when
    // anything fails on the way.
    const QFileInfo target(targetFolder);
    // absolutePath leaves off the last part, so this is the folder holding the target. Staging
    // there lets a rename put the result in place without copying.
    QDir parent(target.absolutePath());
    if (!parent.mkpath(QStringLiteral(".")))
        return failure(PackageResult::WriteFailed, target.absolutePath(), systemReason());
    const QString staging = parent.filePath(
        QStringLiteral(".%1.part-%2").arg(target.fileName(), QUuid::createUuid().toString(QUuid::Id128)));
    QDir stagingDir(staging);
    // The reason arrives as a finished string, so errno has been read before the removal can
    // change it.
    auto abandon = [&](const QString& entry, const QString& why) {
        stagingDir.removeRecursively();
        return failure(PackageResult::WriteFailed, entry, why);
    };
    if (!parent.mkpath(staging))
        return abandon(staging, systemReason());
    for (int i = 0; i < result.entries.size(); ++i) {
        const PackageEntry& e = result.entries[i];
        const QString relative = SafePackagePath(e.name);
        const QString path = staging + QLatin1Char('/') + relative;
        if (e.isFolder) {
            if (!QDir().mkpath(path))
                return abandon(e.name, systemReason());
            continue;
        }
        // An archive need not list its folders, so parents are created for each file.
        if (!QDir().mkpath(QFileInfo(path).absolutePath()))
            return abandon(e.name, systemReason());
        if (QFileInfo(path).isDir())
            return abandon(e.name, QStringLiteral("a folder of that name exists"));
        try {
            writeFileWhole(path, data[i]);
        } catch (const FileWriteError& error) {
            return abandon(e.name, error.reason());
        }
    }
    const QString old = staging + QStringLiteral(".old");
    const bool hadOld = QFileInfo::exists(targetFolder);
    if (hadOld && ::rename(QFile::encodeName(targetFolder).constData(), QFile::encodeName(old).constData()) != 0)
        return abandon(targetFolder, QStringLiteral("the earlier package folder is in use: %1").arg(systemReason()));
    if (::rename(QFile::encodeName(staging).constData(), QFile::encodeName(targetFolder).constData()) != 0) {
        // Saved before the earlier folder is moved back, since that rename may change errno.
        const QString why = systemReason();
        if (hadOld)
            QDir().rename(old, targetFolder);
        return abandon(targetFolder, why);
    }
    // The new folder is already in place, so a failed removal does not change the result; the
    // leftover name still matches isUnpackStagingName.
    if (hadOld)
        QDir(old).removeRecursively();
    return result;
}
