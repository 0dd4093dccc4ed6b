#include "core/SafeFile.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

FileWriteError::FileWriteError(const QString& fileName)
    : std::runtime_error(QString(QStringLiteral("Unable to write to ") + fileName).toStdString())
    , m_fileName(fileName)
{
}

void writeFileWhole(const QString& fileName, const QByteArray& bytes)
{
    writeFilesWhole({ qMakePair(fileName, bytes) });
}

namespace {

// A temporary file beside each target, every write checked, renamed without a sync. Plain
// system calls: a list's bitmaps are hundreds of files, and each call counts.
void writeFilesUnsynced(const QVector<QPair<QString, QByteArray>>& files)
{
    std::vector<QByteArray> temporaries;
    const auto removeTemporaries = [&temporaries] {
        for (const QByteArray& t : temporaries)
            ::unlink(t.constData());
    };
    for (const auto& f : files) {
        QByteArray name = QFile::encodeName(f.first) + QByteArrayLiteral(".XXXXXX");
        const int fd = ::mkstemp(name.data());
        if (fd < 0) {
            removeTemporaries();
            throw FileWriteError(f.first);
        }
        temporaries.push_back(name);
        bool ok = ::fchmod(fd, 0644) == 0;
        const char* p = f.second.constData();
        qsizetype left = f.second.size();
        while (ok && left > 0) {
            const ssize_t n = ::write(fd, p, size_t(left));
            if (n < 0 && errno == EINTR)
                continue;
            ok = n > 0;
            p += n;
            left -= n;
        }
        ok = ::close(fd) == 0 && ok;
        if (!ok) {
            removeTemporaries();
            throw FileWriteError(f.first);
        }
    }
    for (std::size_t i = 0; i < temporaries.size(); ++i) {
        // Renaming over an old file makes the file system push the new data to the disk first
        // (ext4's replace-by-rename rule); without a sync wanted, the old name goes first.
        const QByteArray target = QFile::encodeName(files[int(i)].first);
        ::unlink(target.constData());
        if (::rename(temporaries[i].constData(), target.constData()) != 0) {
            for (std::size_t j = i; j < temporaries.size(); ++j)
                ::unlink(temporaries[j].constData());
            throw FileWriteError(files[int(i)].first);
        }
    }
}

} // namespace

void writeFilesWhole(const QVector<QPair<QString, QByteArray>>& files, SyncToDisk sync)
{
    if (sync == SyncToDisk::No)
        return writeFilesUnsynced(files);
    std::vector<std::unique_ptr<QSaveFile>> pending;
    for (const auto& f : files) {
        auto file = std::make_unique<QSaveFile>(f.first);
        file->setDirectWriteFallback(false);
        // A buffered write that fails for lack of space can still let commit() succeed: flush
        // and check before any rename.
        if (!file->open(QIODevice::WriteOnly) || file->write(f.second) != f.second.size() || !file->flush()
            || file->error() != QFileDevice::NoError)
            throw FileWriteError(f.first);
        pending.push_back(std::move(file));
    }
    for (std::size_t i = 0; i < pending.size(); ++i) {
        if (!pending[i]->commit())
            throw FileWriteError(files[int(i)].first);
    }
}
