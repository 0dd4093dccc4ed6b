/*
 * Keeps a table of parsed file readings by file name, together with the writes and user messages
 * that wait while a file is held. A hold is counted, so nested holds on one file end only with the
 * last release(). At that point the waiting writes and reports must be taken before release(),
 * which deletes whatever is still stored with the hold. Each method takes the one lock itself, so
 * a sequence of calls is not atomic as a whole.
 */
#include "core/ProfileReadings.h"

#include <QMutexLocker>

#include <utility>

std::shared_ptr<const IniFile::Reading> ProfileReadings::find(const QString& fileName) const
{
    const QMutexLocker locker(&m_lock);
    return m_byName.value(fileName);
}

void ProfileReadings::keep(
    const QString& fileName, qsizetype bytes, const std::shared_ptr<const IniFile::Reading>& reading)
{
    const QMutexLocker locker(&m_lock);
    // An oversized reading is refused only for a file that is not held. The older reading goes
    // too, so find() cannot return an outdated one.
    if (bytes > MaxBytes && !m_held.contains(fileName)) {
        m_byName.remove(fileName);
        return;
    }
    // A held file's reading holds writes not on the disk yet: it stays.
    if (m_byName.size() >= MaxFiles && !m_byName.contains(fileName)) {
        // Room is made by dropping every reading whose file is not held. If all 16 are held,
        // nothing goes and the table grows to 17.
        for (auto it = m_byName.begin(); it != m_byName.end();)
            it = m_held.contains(it.key()) ? std::next(it) : m_byName.erase(it);
    }
    m_byName.insert(fileName, reading);
}

void ProfileReadings::hold(const QString& fileName)
{
    const QMutexLocker locker(&m_lock);
    ++m_held[fileName].holds;
}

bool ProfileReadings::isHeld(const QString& fileName) const
{
    const QMutexLocker locker(&m_lock);
    return m_held.contains(fileName);
}

quint64 ProfileReadings::heldWrites(const QString& fileName) const
{
    const QMutexLocker locker(&m_lock);
    return m_heldWrites.value(fileName);
}

void ProfileReadings::noteHeldWrite(const QString& fileName, const IniFile::HeldWrite& write)
{
    const QMutexLocker locker(&m_lock);
    // The count lives outside m_held, so it survives release() and goes on rising over later
    // holds.
    ++m_heldWrites[fileName];
    m_held[fileName].writes.append(write);
}

bool ProfileReadings::isLastHold(const QString& fileName) const
{
    const QMutexLocker locker(&m_lock);
    const auto it = m_held.constFind(fileName);
    return it != m_held.constEnd() && it->holds == 1;
}

QList<IniFile::HeldWrite> ProfileReadings::takeHeldWrites(const QString& fileName)
{
    const QMutexLocker locker(&m_lock);
    const auto it = m_held.find(fileName);
    // The exchange leaves an empty list behind and the hold in place, so a second call returns
    // nothing.
    return it == m_held.end() ? QList<IniFile::HeldWrite>() : std::exchange(it->writes, {});
}

void ProfileReadings::report(const QString& fileName, const std::function<void()>& tell)
{
    {
        // The lock ends with this block, before tell() runs: QMutex is not recursive, and a tell()
        // that called back into this object would deadlock.
        const QMutexLocker locker(&m_lock);
        const auto it = m_held.find(fileName);
        if (it != m_held.end()) {
            it->reports.append(tell);
            return;
        }
    }
    tell();
}

QList<std::function<void()>> ProfileReadings::takeReports(const QString& fileName)
{
    const QMutexLocker locker(&m_lock);
    const auto it = m_held.find(fileName);
    return it == m_held.end() ? QList<std::function<void()>>() : std::exchange(it->reports, {});
}

void ProfileReadings::release(const QString& fileName)
{
    const QMutexLocker locker(&m_lock);
    const auto it = m_held.find(fileName);
    // With two holds the first release leaves 1 and the entry stays; the second reaches 0 and
    // erases it. Releasing a file that is not held does nothing.
    if (it != m_held.end() && --it->holds <= 0)
        m_held.erase(it);
}

void ProfileReadings::forget(const QString& fileName)
{
    const QMutexLocker locker(&m_lock);
    m_byName.remove(fileName);
}
