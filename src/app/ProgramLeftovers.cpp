#include "app/ProgramLeftovers.h"

#include "core/SafeFile.h"
#include "link/upgrade/UpgradePackage.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

LeftoversCleared clearProgramLeftovers(const QString& programFolder)
{
    LeftoversCleared cleared;
    QStringList notes;
    QStringList temporaries;
    QStringList staging;
    QDirIterator it(programFolder, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        const QString name = info.fileName();
        if (info.isSymLink())
            continue;
        if (info.isDir()) {
            if (isUnpackStagingName(name) && info.dir().dirName() == QLatin1String("UpGrade"))
                staging << path;
        } else if (isGroupNoteName(name)) {
            notes << path;
        } else if (isSafeWriterTemporaryName(name)) {
            temporaries << path;
        }
    }
    // Groups first: their temporaries are what finishes them. A group that cannot be finished
    // keeps the temporaries of its folder for a later try.
    QStringList keptFolders;
    for (const QString& note : notes) {
        const QString last = groupFileOfNote(note);
        QString reason;
        if (finishCutGroup(last, &reason)) {
            cleared.finished << last;
        } else {
            cleared.refused << reason;
            keptFolders << QFileInfo(note).absolutePath();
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
