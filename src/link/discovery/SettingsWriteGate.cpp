/*
 * Makes sure the owner may write an existing settings file, adding only the missing permission bit
 * and leaving the others as they are.
 */
#include "link/discovery/SettingsWriteGate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

bool ClearSettingsReadOnly(const QString& relativeName)
{
    const QString name = QDir::current().absoluteFilePath(relativeName);
    const QFileInfo info(name);
    if (!info.exists() || !info.isFile())
        return false;
    const QFileDevice::Permissions perms = QFile::permissions(name);
    if (perms & QFileDevice::WriteOwner)
        return true;
    return QFile::setPermissions(name, perms | QFileDevice::WriteOwner);
}
