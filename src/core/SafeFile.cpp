#include "core/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRandomGenerator>

#include <algorithm>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

Q_LOGGING_CATEGORY(lcFiles, "quorvantel.files", QtInfoMsg)

namespace {

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Why a write was refused: the reason in words and the system's error number (0 when none).
struct Refusal {
    QString reason;
    int error = 0;
    void set(const QString& why, int number)
    {
        reason = why;
        error = number;
    }
};

// A file written under a temporary name, waiting for its rename.
struct Pending {
    QString fileName; // as the caller named it, for the messages
    QByteArray target; // the file that receives the content (a link's target)
    QByteArray temporary;
};

// Opens a new file beside the target under a name nobody else uses; the kernel applies the
// user's umask to 0666, as for any other new file.
int createTemporary(const QString& folder, const QString& baseName, QByteArray* path, int* error)
{
    for (int attempt = 0; attempt < 64; ++attempt) {
        const QString name = folder + QLatin1Char('/') + QLatin1Char('.') + baseName + QLatin1Char('.')
            + QString::number(QRandomGenerator::global()->generate(), 36) + QStringLiteral(".tmp");
        *path = QFile::encodeName(name);
        const int fd = ::open(path->constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            *error = errno;
            return fd;
        }
    }
    *error = EEXIST;
    return -1;
}

bool writeAll(int fd, const QByteArray& content, int* error)
{
    const char* p = content.constData();
    qint64 left = content.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            *error = errno;
            return false;
        }
        if (n == 0) { // nothing written and no error: treat it as a full device
            *error = ENOSPC;
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

// Writes the content under a temporary name beside the file; on failure nothing is left behind.
bool writeTemporary(
    const QString& fileName, const QByteArray& content, SyncToDisk sync, Pending* pending, Refusal* refusal)
{
    QString target = fileName;
    const QFileInfo link(fileName);
    if (link.isSymLink())
        target = link.symLinkTarget();
    const QFileInfo info(target);
    const QString folder = info.absolutePath();
    pending->fileName = fileName;
    pending->target = QFile::encodeName(target);

    int error = 0;
    const int fd = createTemporary(folder, info.fileName(), &pending->temporary, &error);
    if (fd < 0) {
        refusal->set(
            QStringLiteral("the folder %1 does not accept a new file (%2)").arg(folder, systemError(error)), error);
        return false;
    }
    struct stat old {
    };
    bool ok = writeAll(fd, content, &error);
    if (ok && ::stat(pending->target.constData(), &old) == 0 && ::fchmod(fd, old.st_mode & 07777) != 0) {
        error = errno;
        ok = false;
    }
    if (ok && sync == SyncToDisk::Yes && ::fdatasync(fd) != 0) {
        error = errno;
        ok = false;
    }
    // close() is where some file systems report a write they deferred.
    if (::close(fd) != 0 && ok) {
        error = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(pending->temporary.constData());
        refusal->set(systemError(error), error);
    }
    return ok;
}

// Puts the temporary file in place; on failure the temporary stays for the caller to handle.
bool renameOver(const Pending& pending, SyncToDisk sync, Refusal* refusal)
{
    // Renaming over an old file makes the file system push the new data to the disk first
    // (ext4's replace-by-rename rule); without a sync wanted, the new file is swapped with the
    // old one in one step and the old content removed, so the name always holds a whole file.
    // Where the swap is not available (no old file, other file systems) the old name goes first.
    if (sync == SyncToDisk::No) {
        if (::renameat2(AT_FDCWD, pending.temporary.constData(), AT_FDCWD, pending.target.constData(), RENAME_EXCHANGE)
            == 0) {
            ::unlink(pending.temporary.constData());
            return true;
        }
        ::unlink(pending.target.constData());
    }
    if (::rename(pending.temporary.constData(), pending.target.constData()) == 0)
        return true;
    const int error = errno;
    refusal->set(systemError(error), error);
    return false;
}

bool writeOne(const QString& fileName, const QByteArray& bytes, SyncToDisk sync, Refusal* refusal)
{
    Pending pending;
    if (!writeTemporary(fileName, bytes, sync, &pending, refusal))
        return false;
    if (renameOver(pending, sync, refusal))
        return true;
    ::unlink(pending.temporary.constData());
    return false;
}

// True when the file already holds exactly these bytes and its folder would accept the write:
// rewriting it would change nothing but its time stamps and cost a sync. A folder that refuses
// new files still refuses the write, as it always did.
bool holdsAlready(const QString& fileName, const QByteArray& content)
{
    const QFileInfo link(fileName);
    const QString target = link.isSymLink() ? link.symLinkTarget() : fileName;
    const QByteArray path = QFile::encodeName(target);
    struct stat st {
    };
    if (::stat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size != content.size())
        return false;
    if (::faccessat(AT_FDCWD, QFile::encodeName(QFileInfo(target).absolutePath()).constData(), W_OK, AT_EACCESS) != 0)
        return false;
    QFile file(target);
    return file.open(QIODevice::ReadOnly) && file.readAll() == content;
}

// The name of the file that receives a temporary file of the safe writer (".<name>.<id>.tmp"
// gives "<name>"), or nothing when the name is not one the writer makes.
QString targetOfTemporary(const QString& name)
{
    if (!isSafeWriterTemporaryName(name))
        return QString();
    const QString inner = name.mid(1, name.size() - 1 - 4); // without the leading '.' and ".tmp"
    return inner.left(inner.lastIndexOf(QLatin1Char('.')));
}

QString groupNoteName(const QString& lastFileName)
{
    const QFileInfo info(lastFileName);
    return info.dir().filePath(QLatin1Char('.') + info.fileName() + QStringLiteral(".group"));
}

} // namespace

FileWriteError::FileWriteError(const QString& fileName, const QString& reason, int systemError)
    : std::runtime_error((reason.isEmpty() ? QStringLiteral("Unable to write to %1").arg(fileName)
                                           : QStringLiteral("Unable to write to %1: %2").arg(fileName, reason))
                             .toStdString())
    , m_fileName(fileName)
    , m_reason(reason)
    , m_systemError(systemError)
{
}

bool writeFileWhole(const QString& fileName, const QByteArray& bytes, QString* reason)
{
    if (holdsAlready(fileName, bytes))
        return true;
    Refusal refusal;
    const bool written = writeOne(fileName, bytes, SyncToDisk::Yes, &refusal);
    if (!written && reason)
        *reason = refusal.reason;
    return written;
}

bool writeChangedFileWhole(const QString& fileName, const QByteArray& bytes, QString* reason)
{
    Refusal refusal;
    const bool written = writeOne(fileName, bytes, SyncToDisk::Yes, &refusal);
    if (!written && reason)
        *reason = refusal.reason;
    return written;
}

void writeFileWhole(const QString& fileName, const QByteArray& bytes)
{
    if (holdsAlready(fileName, bytes))
        return;
    Refusal refusal;
    if (!writeOne(fileName, bytes, SyncToDisk::Yes, &refusal))
        throw FileWriteError(fileName, refusal.reason, refusal.error);
}

void writeFilesWhole(const QVector<QPair<QString, QByteArray>>& files, SyncToDisk sync)
{
    std::vector<Pending> pending;
    Refusal refusal;
    const auto dropTemporaries = [&pending](std::size_t from) {
        for (std::size_t j = from; j < pending.size(); ++j)
            ::unlink(pending[j].temporary.constData());
    };
    for (const auto& f : files) {
        Pending one;
        if (!writeTemporary(f.first, f.second, sync, &one, &refusal)) {
            dropTemporaries(0);
            throw FileWriteError(f.first, refusal.reason, refusal.error);
        }
        pending.push_back(one);
    }
    if (pending.empty())
        return;
    // Several files are put in place one rename after the other. A note beside the last file
    // names the temporaries from before the first rename until after the last, so that a group
    // cut between its renames (a crash) is finished by finishCutGroup instead of leaving a mix
    // of old and new files. Files the program can make again (no sync wanted) keep no note: their
    // swap leaves the old content under the temporary name for a moment.
    QString note;
    if (pending.size() > 1 && sync == SyncToDisk::Yes) {
        QByteArray names;
        for (const Pending& p : pending)
            names += p.temporary.toPercentEncoding("/") + '\n';
        note = groupNoteName(files.last().first);
        if (!writeOne(note, names, sync, &refusal)) {
            dropTemporaries(0);
            throw FileWriteError(files.last().first, refusal.reason, refusal.error);
        }
    }
    for (std::size_t i = 0; i < pending.size(); ++i) {
        if (!renameOver(pending[i], sync, &refusal)) {
            if (i == 0) { // nothing has changed yet
                dropTemporaries(0);
                if (!note.isEmpty())
                    ::unlink(QFile::encodeName(note).constData());
            }
            // Otherwise the note and the temporaries left stay: the next read finishes the group.
            throw FileWriteError(pending[i].fileName, refusal.reason, refusal.error);
        }
    }
    if (!note.isEmpty())
        ::unlink(QFile::encodeName(note).constData());
}

bool isSafeWriterTemporaryName(const QString& fileName)
{
    // ".<name>.<id>.tmp", the id a number in base 36.
    if (!fileName.startsWith(QLatin1Char('.')) || !fileName.endsWith(QLatin1String(".tmp")) || fileName.size() < 8)
        return false;
    const QString inner = fileName.mid(1, fileName.size() - 1 - 4);
    const qsizetype dot = inner.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0 || dot == inner.size() - 1 || inner.size() - dot - 1 > 7)
        return false;
    for (qsizetype i = dot + 1; i < inner.size(); ++i) {
        const QChar c = inner.at(i);
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'))))
            return false;
    }
    return true;
}

bool isGroupNoteName(const QString& fileName)
{
    return fileName.size() > 7 && fileName.startsWith(QLatin1Char('.')) && fileName.endsWith(QLatin1String(".group"));
}

QString groupFileOfNote(const QString& notePath)
{
    const QFileInfo info(notePath);
    const QString name = info.fileName();
    if (!isGroupNoteName(name))
        return QString();
    return info.dir().filePath(name.mid(1, name.size() - 1 - 6));
}

namespace {

// A note holds one line per file of its group; anything much larger is no note of the writer.
constexpr qint64 MaxNoteBytes = qint64(64) * 1024;

bool hasControlByte(const QByteArray& bytes)
{
    return std::any_of(bytes.cbegin(), bytes.cend(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b < 0x20 || b == 0x7F;
    });
}

bool sameFolder(const QByteArray& a, const QByteArray& b)
{
    struct stat sa {
    };
    struct stat sb {
    };
    return ::stat(a.constData(), &sa) == 0 && ::stat(b.constData(), &sb) == 0 && S_ISDIR(sa.st_mode)
        && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// The renames a note asks for (temporary -> file, both in the note's folder), or the reason
// the note is not one of the writer's for this group.
struct NotePlan {
    QVector<QPair<QByteArray, QByteArray>> renames;
    QString fault;
};

NotePlan planNote(const QByteArray& content, const QString& folder, const QStringList& groupNames)
{
    NotePlan plan;
    const QByteArray folderPath = QFile::encodeName(folder);
    for (const QByteArray& line : content.split('\n')) {
        if (line.isEmpty())
            continue;
        const QByteArray temporary = QByteArray::fromPercentEncoding(line);
        // A NUL would cut the path where the system reads it; no writer's name holds any control byte.
        if (hasControlByte(temporary)) {
            plan.fault = QStringLiteral("a name with a control byte");
            return plan;
        }
        const qsizetype slash = temporary.lastIndexOf('/');
        if (slash <= 0 || !temporary.startsWith('/')) {
            plan.fault = QStringLiteral("a name without its folder");
            return plan;
        }
        const QString name = QFile::decodeName(temporary.mid(slash + 1));
        const QString target = targetOfTemporary(name);
        if (target.isEmpty() || !groupNames.contains(target)) {
            plan.fault = QStringLiteral("%1 is no temporary of the group").arg(name);
            return plan;
        }
        if (!sameFolder(temporary.left(slash), folderPath)) {
            plan.fault
                = QStringLiteral("%1 lies outside the note's folder").arg(QFile::decodeName(temporary.left(slash)));
            return plan;
        }
        plan.renames.append(qMakePair(QFile::encodeName(folder + QLatin1Char('/') + name),
            QFile::encodeName(folder + QLatin1Char('/') + target)));
    }
    return plan;
}

} // namespace

CutGroup finishCutGroup(const QStringList& groupFiles, QString* reason)
{
    if (groupFiles.isEmpty())
        return CutGroup::None;
    const QFileInfo last(groupFiles.last());
    const QString folder = last.absolutePath();
    const QString note = groupNoteName(groupFiles.last());
    const QByteArray notePath = QFile::encodeName(note);
    struct stat st {
    };
    if (::lstat(notePath.constData(), &st) != 0)
        return CutGroup::None;
    const auto ignore = [&](const QString& why) {
        qCWarning(lcFiles, "a group note that is not the writer's was removed, nothing renamed: %s (%s)",
            qUtf8Printable(note), qUtf8Printable(why));
        ::unlink(notePath.constData());
        return CutGroup::Ignored;
    };
    if (!S_ISREG(st.st_mode))
        return ignore(QStringLiteral("not a plain file"));
    if (st.st_size > MaxNoteBytes)
        return ignore(QStringLiteral("too large"));
    QFile file(note);
    if (!file.open(QIODevice::ReadOnly)) {
        if (reason)
            *reason = QStringLiteral("%1: %2").arg(note, file.errorString());
        return CutGroup::Refused;
    }
    const QByteArray content = file.read(MaxNoteBytes);
    file.close();
    QStringList groupNames;
    for (const QString& member : groupFiles) {
        const QFileInfo info(member);
        if (info.absolutePath() == folder)
            groupNames << info.fileName();
    }
    const NotePlan plan = planNote(content, folder, groupNames);
    if (!plan.fault.isEmpty())
        return ignore(plan.fault);
    for (const auto& [temporary, target] : plan.renames) {
        struct stat t {
        };
        if (::lstat(temporary.constData(), &t) != 0 || !S_ISREG(t.st_mode))
            continue; // already in place
        if (::rename(temporary.constData(), target.constData()) != 0) {
            if (reason)
                *reason = QStringLiteral("%1: %2").arg(QFile::decodeName(target), systemError(errno));
            return CutGroup::Refused;
        }
    }
    ::unlink(notePath.constData());
    return CutGroup::Finished;
}
