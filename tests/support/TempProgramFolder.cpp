/*
 * Resolves relative names against a temporary directory that QTemporaryDir removes with the
 * object, and creates missing parent directories before writing or copying, since QFile does not.
 */
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

TempProgramFolder::TempProgramFolder() = default;

TempProgramFolder::~TempProgramFolder() = default;

QString TempProgramFolder::path() const
{
    return m_dir.path() + QLatin1Char('/');
}

QString TempProgramFolder::file(const QString& relative) const
{
    return path() + relative;
}

void TempProgramFolder::write(const QString& relative, const QByteArray& content) const
{
    const QString name = file(relative);
    QDir().mkpath(QFileInfo(name).absolutePath());
    QFile f(name);
    // Makes an existing read-only file writable so that it can be truncated; for a new name this
    // has no effect.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(content);
}

QByteArray TempProgramFolder::read(const QString& relative) const
{
    QFile f(file(relative));
    // A file that cannot be opened reads the same as an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void TempProgramFolder::copyShipped(const QString& relative) const
{
    const QString from = sourceDir() + QStringLiteral("/data/") + relative;
    const QFileInfo info(from);
    if (info.isFile()) {
        QDir().mkpath(QFileInfo(file(relative)).absolutePath());
        // QFile::copy does not overwrite: a file already at the target keeps its content.
        QFile::copy(from, file(relative));
        return;
    }
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        // With relative "a", the source file a/b/c.txt gets the name a/b/c.txt here too, so
        // subfolders keep their shape.
        const QString rel = relative + QLatin1Char('/') + QDir(from).relativeFilePath(src);
        QDir().mkpath(QFileInfo(file(rel)).absolutePath());
        QFile::copy(src, file(rel));
    }
}

QString sourceDir()
{
    // A non-empty environment variable wins over the path compiled in.
    const QByteArray env = qgetenv("QV_TEST_SOURCE_DIR");
    return env.isEmpty() ? QStringLiteral(QV_SOURCE_DIR) : QString::fromLocal8Bit(env);
}
