/*
 * Keeps the detected ports behind a read-write lock that each method takes itself. Results are
 * returned as copies, so they stay valid after the lock is released.
 */
#include "link/discovery/DetectedPortList.h"

void DetectedPortList::setPair(const QString& valueName, const QString& portName)
{
    // Held over search and append together, so two threads cannot both add the same name. The lock
    // is not recursive: a caller must not already hold it.
    QWriteLocker lock(&DetectedPortsLock);
    for (Pair& p : m_pairs) {
        if (p.first.compare(valueName, Qt::CaseInsensitive) == 0) {
            // Changing the pair in place keeps its position, and so which name first() reports.
            p.second = portName;
            return;
        }
    }
    m_pairs.append({ valueName, portName });
}

std::optional<QString> DetectedPortList::portOf(const QString& valueName) const
{
    QReadLocker lock(&DetectedPortsLock);
    for (const Pair& p : m_pairs)
        if (p.first.compare(valueName, Qt::CaseInsensitive) == 0)
            return p.second;
    return std::nullopt;
}

std::optional<DetectedPortList::Pair> DetectedPortList::first() const
{
    QReadLocker lock(&DetectedPortsLock);
    if (m_pairs.isEmpty())
        return std::nullopt;
    return m_pairs.first();
}

QList<DetectedPortList::Pair> DetectedPortList::pairs() const
{
    QReadLocker lock(&DetectedPortsLock);
    return m_pairs;
}

int DetectedPortList::count() const
{
    QReadLocker lock(&DetectedPortsLock);
    return int(m_pairs.size());
}
