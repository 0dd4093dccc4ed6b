#pragma once
#include <QByteArray>
#include <QPair>
#include <QString>
#include <QVector>

#include <stdexcept>

// A file the system refused to write in full. what() names the file.
class FileWriteError : public std::runtime_error
{
public:
    explicit FileWriteError(const QString& fileName);
    QString fileName() const { return m_fileName; }

private:
    QString m_fileName;
};

// The one way the program replaces a file: the new content goes to a temporary file beside
// it, every write is checked and flushed, and only then is it renamed over the old name. On
// any failure the old file stays as it was and FileWriteError is thrown.
void writeFileWhole(const QString& fileName, const QByteArray& bytes);

// Whether the new content is forced onto the disk before the rename. Files the program can make
// again (bitmaps drawn from a table) skip it, since hundreds of syncs would make opening a list
// slow: their old file is removed just before the rename, so a failure may leave the name
// without a file, but never with a part of one.
enum class SyncToDisk { Yes, No };

// Files that belong together (a table and its blob file): each one is written in full under
// a temporary name first; the renames follow, in the given order, only when all were written.
void writeFilesWhole(const QVector<QPair<QString, QByteArray>>& files, SyncToDisk sync = SyncToDisk::Yes);
