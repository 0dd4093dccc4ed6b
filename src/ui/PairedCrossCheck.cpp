#include "ui/PairedCrossCheck.h"

#include <QDir>
#include <QFile>

int countRegistryFiles(const QString &registryFolder, QString *placeholderName)
{
    // Profile names match without regard to case, as the registry was written on systems
    // whose file names ignore it.
    QDir dir(registryFolder);
    dir.setNameFilters({QStringLiteral("*.ini")});
    dir.setFilter(QDir::Files | QDir::Hidden | QDir::System);
    const QStringList entries = dir.entryList();
    if (placeholderName) {
        placeholderName->clear();
        for (const QString &name : entries)
            if (name.chopped(4) == QLatin1String("88888-8888"))
                *placeholderName = name;
    }
    return int(entries.size());
}

PairedCrossCheckResult checkPairedCrosses(const QString &registryFolder)
{
    PairedCrossCheckResult r;
    QString placeholder;
    r.RegisteredCrossCount = countRegistryFiles(registryFolder, &placeholder);
    if (!placeholder.isEmpty())
        r.PlaceholderOnly = 1;
    if (r.RegisteredCrossCount > 1 && !placeholder.isEmpty()) {
        r.placeholderDeleted = QFile::remove(QDir(registryFolder).filePath(placeholder));
        r.PlaceholderOnly = 0;
    }
    r.RegisteredCrossCount = countRegistryFiles(registryFolder);
    r.corrupted = r.RegisteredCrossCount == 0;
    return r;
}
