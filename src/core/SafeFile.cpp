#include "core/SafeFile.h"

#include <QSaveFile>

#include <memory>
#include <vector>

FileWriteError::FileWriteError(const QString& fileName)
    : std::runtime_error(QString(QStringLiteral("Unable to write to ") + fileName).toStdString())
    , m_fileName(fileName)
{
}

void writeFileWhole(const QString& fileName, const QByteArray& bytes)
{
    writeFilesWhole({ qMakePair(fileName, bytes) });
}

void writeFilesWhole(const QVector<QPair<QString, QByteArray>>& files)
{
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
