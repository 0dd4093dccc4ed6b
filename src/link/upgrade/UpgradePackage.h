#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

class ZipLibrary;

// Reading an upgrade package (a ZIP archive with the extension ".cross") and unpacking it into
// its package folder "UpGrade/<package name>" of the program folder.
//
// A package comes from outside, so every entry is checked before anything is written: a name
// that would leave the package folder (an absolute path, a drive, a ".." part), a link, a
// damaged archive, a name the program keeps for its own unfinished writes (a safe writer's
// temporary ".<name>.<id>.tmp", a group note ".<name>.group", an unpacking's staging folder) or
// a package too large for the limits below refuses the whole package, and
// the folder of an earlier unpacking stays as it was. The package is unpacked into a fresh
// folder beside the target and put in place only when every file was written.
//
// The archive reader (libzip) is opened only here, through the ZipLibrary handed in; when it
// cannot be loaded the package is refused with ReaderMissing and nothing is written.

namespace UpgradePackageLimits {
// Uncompressed bytes of the whole package and of one file; a larger package is refused before
// anything is unpacked (a small archive can expand into an unbounded amount of data).
inline constexpr qint64 MaxTotalBytes = 256LL * 1024 * 1024;
inline constexpr qint64 MaxFileBytes = 64LL * 1024 * 1024;
inline constexpr int MaxEntries = 20000;
} // namespace UpgradePackageLimits

struct PackageEntry {
    QString name; // as stored, with '/' separators
    qint64 size = 0; // uncompressed bytes
    bool isFolder = false;
};

struct PackageResult {
    enum Status {
        Ok,
        CannotOpen, // the file cannot be read
        Damaged, // not a ZIP archive, or its data is inconsistent (CRC, truncated)
        UnsafeEntry, // an entry leaves the package folder or is a link
        TooLarge, // beyond UpgradePackageLimits
        WriteFailed, // the package folder could not be written
        ReaderMissing, // the archive reader (libzip) cannot be loaded
        Conflict, // two entries name one file, or a file stands where a folder goes
        UnsafeName, // the package's file name gives no plain folder name (such as "...cross")
        ReservedName, // an entry is named like the program's own temporary files or notes
    };
    Status status = Ok;
    QString entry; // the entry at fault, when there is one
    QString detail; // a reason from the archive reader or the file system
    QList<PackageEntry> entries;
    bool ok() const { return status == Ok; }
    // One line for the user, in English.
    QString message() const;
};

// The entry names that may be unpacked: relative, no ".." part, no drive. '\' counts as a
// separator as well, since packages are made on Windows. Returns the cleaned relative path
// ('/' separators, no empty or "." parts), or an empty text when the name is unsafe.
QString SafePackagePath(const QString& entryName);

// Lists and checks the archive held in memory (the fuzz target's entry); reads every file's
// data when readData is set, so that a damaged member is found. Nothing is written.
PackageResult ReadPackageBytes(const ZipLibrary& zip, const QByteArray& archive, bool readData);
// The same with a loader of its own, for a caller that reads one package now and then.
PackageResult ReadPackageBytes(const QByteArray& archive, bool readData);

// The package folder of a package file: "<program folder>/UpGrade/<file name without extension>";
// empty when that name is not a plain folder name ("...cross" would give "..").
QString PackageFolderFor(const QString& programFolder, const QString& packageFile);

// The folders the unpacking makes beside the package folder while it works
// (".<package folder>.part-<id>" and the same with ".old"): left behind only by an unpacking
// that was cut short, and removed at the next start.
bool isUnpackStagingName(const QString& folderName);

// Unpacks the package file into targetFolder (created; an earlier content is replaced only on
// success). An empty targetFolder, or one whose last part is not a plain name, is refused
// (UnsafeName) before anything is read or written.
PackageResult ExtractPackage(const ZipLibrary& zip, const QString& packageFile, const QString& targetFolder);
// The same with a loader of its own.
PackageResult ExtractPackage(const QString& packageFile, const QString& targetFolder);
