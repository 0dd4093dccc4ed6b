/*
 * Treats a folder of ini files as the set of paired crosses and keeps no list of them in memory.
 * fileNames reads and sorts the folder on each call; the lists, the count, the last serial,
 * hasEntry and removeEntry build on it. contains, isUsing and the writing methods go straight to
 * the path from fileOf instead, after isStorableSerial has accepted the serial number.
 */
#include "link/registry/CrossRegistry.h"

#include "core/IniFile.h"
#include "link/registry/SerialNumbers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {
const QString System = QStringLiteral("system");
const QString Check = QStringLiteral("check");
const QString Using = QStringLiteral("using");

QStringList capped(const QStringList& all, int* notListed)
{
    // Counted on the full list before the cut: 64 names report 3 left out, 61 or fewer report 0.
    if (notListed)
        *notListed = qMax(0, int(all.size()) - CrossRegistry::MaxListed);
    return all.mid(0, CrossRegistry::MaxListed);
}
} // namespace

CrossRegistry::CrossRegistry(QString folder, ProfileReadings* readings)
    : m_folder(std::move(folder))
    , m_readings(readings)
{
}

QStringList CrossRegistry::fileNames() const
{
    // QDir leaves out hidden and system entries unless asked, and such files count as crosses too.
    // Sorting is left to the step below.
    QStringList names = QDir(m_folder).entryList(
        { QStringLiteral("*.ini") }, QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
    // Windows matches "*.ini" without regard to case; the registry's search returned names
    // in the order of the file system's name index.
    names.erase(std::remove_if(names.begin(), names.end(),
                    [](const QString& n) { return !n.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive); }),
        names.end());
    // This order decides which names fall beyond MaxListed and which one LastRegisteredSerial
    // returns.
    std::sort(names.begin(), names.end(),
        [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

QStringList CrossRegistry::serialNumbers(int* notListed) const
{
    QStringList serials;
    // "ZN123-4567.ini" gives "ZN123-4567": 2 + 3 characters, the hyphen and 4 more make ten.
    for (const QString& name : fileNames())
        serials.append(name.left(10));
    return capped(serials, notListed);
}

QStringList CrossRegistry::entryNames(int* notListed) const
{
    QStringList entries;
    // Cutting four characters is sound because fileNames lets through only names ending in ".ini",
    // in whatever letter case.
    for (const QString& name : fileNames())
        entries.append(name.left(name.size() - 4));
    return capped(entries, notListed);
}

QString CrossRegistry::LastRegisteredSerial() const
{
    const QStringList names = fileNames();
    return names.isEmpty() ? QString() : names.last().left(10);
}

int CrossRegistry::CountRegisteredCrosses() const
{
    return int(fileNames().size());
}

QString CrossRegistry::fileOf(const QString& serialNumber) const
{
    return QDir(m_folder).filePath(serialNumber + QStringLiteral(".ini"));
}

bool CrossRegistry::contains(const QString& serialNumber) const
{
    return isStorableSerial(serialNumber) && QFileInfo(fileOf(serialNumber)).isFile();
}

bool CrossRegistry::hasEntry(const QString& entryName) const
{
    const QStringList names = fileNames();
    return std::any_of(names.begin(), names.end(),
        [&entryName](const QString& name) { return name.left(name.size() - 4) == entryName; });
}

bool CrossRegistry::registerCross(const QString& serialNumber, int check)
{
    if (!isStorableSerial(serialNumber))
        return false;
    QDir().mkpath(m_folder);
    IniFile ini(fileOf(serialNumber), m_readings);
    ini.writeInteger(System, Check, check);
    // Pairing a cross again therefore also clears its earlier tick.
    ini.writeBool(System, Using, false);
    return true;
}

bool CrossRegistry::isUsing(const QString& serialNumber) const
{
    if (!contains(serialNumber))
        return false;
    return IniFile(fileOf(serialNumber), m_readings).readBool(System, Using, false);
}

void CrossRegistry::setUsing(const QString& serialNumber, bool ticked)
{
    if (!isStorableSerial(serialNumber))
        return;
    IniFile ini(fileOf(serialNumber), m_readings);
    ini.writeBool(System, Using, ticked);
}

bool CrossRegistry::removeEntry(const QString& entryName)
{
    // Only a file the folder lists can go, so a name never reaches outside the folder.
    for (const QString& name : fileNames()) {
        // The entry must match exactly, but the file is removed under its listed name, so one
        // ending in ".INI" is found as well.
        if (name.left(name.size() - 4) == entryName)
            return QFile::remove(QDir(m_folder).filePath(name));
    }
    return false;
}
