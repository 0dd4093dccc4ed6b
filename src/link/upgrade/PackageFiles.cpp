/*
 * Finds and reads the files of an unpacked package for one cross, and builds the paths of its
 * optional parts. FindFirmwareFile joins the pieces: FirmwareFileFor picks the name, a short read
 * of the file's start gives the version, and LoadBinaryBlocks cuts the content for sending.
 * Nothing is kept between calls, so an answer reflects the disk at that moment. A file that is not
 * found or not readable shows as an empty result or 0.
 */
#include "link/upgrade/PackageFiles.h"

#include "core/IniFile.h"
#include "link/UpgradeFrame.h"
#include "link/registry/SerialNumbers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

UpgradeBlocks LoadBinaryBlocks(const QString& fileName, int blockSize, qint64 maxBytes)
{
    UpgradeBlocks out;
    // Both endings are tested because "12.TXTBIN" does not contain ".BIN". Only the file's own
    // name counts, not the folders above it.
    const QString upper = QFileInfo(fileName).fileName().toUpper();
    if (blockSize <= 0 || !(upper.contains(QLatin1String(".BIN")) || upper.contains(QLatin1String(".TXTBIN"))))
        return out;
    QFile file(fileName);
    // The size is checked before reading, so a file above the limit never fills memory.
    if (!file.open(QIODevice::ReadOnly) || file.size() > maxBytes)
        return out;
    const QByteArray bytes = file.readAll();
    // readAll returns what it got before an error; without this test a truncated file would be
    // sent as a whole one.
    if (file.error() != QFileDevice::NoError)
        return out;
    // With 1020-byte blocks a file of 2500 bytes gives blocks of 1020, 1020 and 460 bytes.
    out.blocks = SplitIntoBlocks(bytes, blockSize);
    out.fileSize = bytes.size();
    out.fileName = fileName;
    return out;
}

QString FirmwareFileFor(const QString& threeSerialChars, const QString& packageFolder)
{
    const QString code = SerialFamilyCode(threeSerialChars);
    // Every name contains the empty string, so without this test an unknown family would get the
    // first file of the folder.
    if (code.isEmpty())
        return QString();
    const QDir bin(packageFolder + QStringLiteral("/bin"));
    const QStringList names
        = bin.entryList({ QStringLiteral("*.bin") }, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& name : names) {
        if (name.contains(code))
            return bin.filePath(name);
    }
    return QString();
}

double FindFirmwareFile(const QString& threeSerialChars, const QString& packageFolder, UpgradeBlocks* blocks,
    const QLocale& locale, qint64 maxBytes)
{
    // Cleared first, so that no early return leaves the caller with the blocks of another cross.
    if (blocks)
        *blocks = UpgradeBlocks();
    const QString file = FirmwareFileFor(threeSerialChars, packageFolder);
    if (file.isEmpty())
        return 0;
    // The version is read from the file's first bytes, so a file too large to send shows it too.
    QFile header(file);
    const QByteArray first = header.open(QIODevice::ReadOnly) ? header.read(8) : QByteArray();
    if (first.size() < 8)
        return 0;
    const VersionValue v = VersionFromBytes(first.mid(4, 4), locale);
    // The blocks are loaded even when the version bytes give no value, so a return of 0 does not
    // prove that *blocks is empty.
    if (blocks)
        *blocks = LoadBinaryBlocks(file, UpgradeFrame::FirmwareBlockSize, maxBytes);
    return v.ok() ? v.value : 0;
}

int CountSubfolders(const QString& folder)
{
    return Subfolders(folder).size();
}

QStringList Subfolders(const QString& folder)
{
    // A missing folder gives an empty list. The order is that of text, so "10" comes before "2".
    return QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

QString PackageConfigFile(const QString& packageFolder)
{
    return packageFolder + QStringLiteral("/Config.ini");
}

bool PackageHasConfig(const QString& packageFolder)
{
    return QFileInfo(PackageConfigFile(packageFolder)).isFile();
}

bool PackageWantsSecondStage(const QString& packageFolder)
{
    const IniFile change(packageFolder + QStringLiteral("/Change.ini"));
    return change.readBool(QStringLiteral("System"), QStringLiteral("WillUpdate"), false);
}

QString AnimationDataFile(const QString& packageFolder, const QString& folderName, const QString& modelCode)
{
    // Only the path is built: folder "12" and model "AB" give "/AnimData/12/AB/12.txtbin" below
    // the package. The caller must check that the file exists.
    return packageFolder + QStringLiteral("/AnimData/") + folderName + QLatin1Char('/') + modelCode + QLatin1Char('/')
        + folderName + QStringLiteral(".txtbin");
}

QString AnimationConfigFile(const QString& packageFolder, const QString& folderName, const QString& modelCode)
{
    return packageFolder + QStringLiteral("/AnimData/") + folderName + QLatin1Char('/') + modelCode
        + QStringLiteral("/Config.ini");
}
