/*
 * Settles the program folder once, as an absolute path ending in a slash, so file names can simply
 * be appended.
 */
#include "core/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString withSlash(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}
} // namespace

ProgramFolder::ProgramFolder(const QString& folder)
    : m_path(withSlash(folder.isEmpty() ? executableFolder() : QDir(folder).absolutePath()))
{
}

QString ProgramFolder::executableFolder()
{
    // applicationDirPath() needs the application object to exist.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}
