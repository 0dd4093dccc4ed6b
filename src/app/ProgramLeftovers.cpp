#include "app/ProgramLeftovers.h"

#include "core/SafeFile.h"
#include "core/paradox/ParadoxTable.h"
#include "link/upgrade/UpgradePackage.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {

const QString UpgradeFolder = QStringLiteral("UpGrade");

// The folders that hold saved tables and their history copies: only there are a cut save's
// notes followed at the start.
bool inTableFolder(const QString& relativePath)
{
    for (const char* folder : { "Data1/", "Data2/", "temp/" })
        if (relativePath.startsWith(QLatin1String(folder)))
            return true;
    return false;
}

// Inside an unpacked package ("UpGrade/<package>/..."): the package's own files, never leftovers.
bool inPackageFolder(const QString& relativePath)
{
    return relativePath.startsWith(UpgradeFolder + QLatin1Char('/'))
        && relativePath.indexOf(QLatin1Char('/'), UpgradeFolder.size() + 1) >= 0;
}

} // namespace

LeftoversCleared clearProgramLeftovers(const QString& programFolder)
{
    LeftoversCleared cleared;
    QStringList notes;
    QStringList temporaries;
    QStringList staging;
    QStringList keptFolders; // temporaries there wait for a group to be finished
    const QDir root(programFolder);
    QDirIterator it(programFolder, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        const QString name = info.fileName();
        const QString relative = root.relativeFilePath(path);
        if (info.isSymLink() || inPackageFolder(relative))
            continue;
        if (info.isDir()) {
            if (isUnpackStagingName(name) && relative == UpgradeFolder + QLatin1Char('/') + name)
                staging << path;
        } else if (isGroupNoteName(name)) {
            // A note elsewhere is not the start's to follow; opening its table finishes it.
            if (inTableFolder(relative))
                notes << path;
            else
                keptFolders << info.absolutePath();
        } else if (isSafeWriterTemporaryName(name)) {
            temporaries << path;
        }
    }
    // Groups first: their temporaries are what finishes them. A group that cannot be finished
    // keeps the temporaries of its folder for a later try.
    for (const QString& note : notes) {
        const QString last = groupFileOfNote(note);
        QString reason;
        switch (finishCutGroup({ paradox::blobFileName(last), last }, &reason)) {
        case CutGroup::Finished:
            cleared.finished << last;
            break;
        case CutGroup::Ignored:
            cleared.removed << note;
            break;
        case CutGroup::Refused:
            cleared.refused << reason;
            keptFolders << QFileInfo(note).absolutePath();
            break;
        case CutGroup::None:
            break;
        }
    }
    for (const QString& temporary : temporaries) {
        if (!QFileInfo::exists(temporary) || keptFolders.contains(QFileInfo(temporary).absolutePath()))
            continue; // renamed into place by a group above, or kept for one
        if (QFile::remove(temporary))
            cleared.removed << temporary;
        else
            cleared.refused << temporary;
    }
    for (const QString& folder : staging) {
        if (QDir(folder).removeRecursively())
            cleared.removed << folder;
        else
            cleared.refused << folder;
    }
    return cleared;
}
