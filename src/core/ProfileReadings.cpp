#include "core/ProfileReadings.h"

#include <QMutexLocker>

std::shared_ptr<const IniFile::Reading> ProfileReadings::find(const QString& fileName) const
{
    const QMutexLocker locker(&m_lock);
    return m_byName.value(fileName);
}

void ProfileReadings::keep(
    const QString& fileName, qsizetype bytes, const std::shared_ptr<const IniFile::Reading>& reading)
{
    const QMutexLocker locker(&m_lock);
    if (bytes > MaxBytes) {
        m_byName.remove(fileName);
        return;
    }
    if (m_byName.size() >= MaxFiles && !m_byName.contains(fileName))
        m_byName.clear();
    m_byName.insert(fileName, reading);
}
