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

// Files that belong together (a table and its blob file): each one is written in full under
// a temporary name first; the renames follow, in the given order, only when all were written.
void writeFilesWhole(const QVector<QPair<QString, QByteArray>>& files);
