#pragma once
#include <QList>
#include <QPair>
#include <QReadWriteLock>
#include <QString>

#include <optional>

// The ports on which the transmitter answered: pairs of a value name of the serial-port map
// (compared without regard to case)
// and its port name ("COM12"), one pair per value name, in the order they were first added.
// It only grows during a run; its first pair decides the program's port. Every access holds
// DetectedPortsLock: shared for reading, exclusive for adding or changing a pair. Probe jobs
// write it from worker threads.
class DetectedPortList
{
public:
    using Pair = QPair<QString, QString>; // value name, port name

    // Replaces the port of the pair with this value name, or adds the pair at the end
    // (exclusive lock).
    void setPair(const QString& valueName, const QString& portName);
    // The port recorded for a value name (shared lock).
    std::optional<QString> portOf(const QString& valueName) const;
    std::optional<Pair> first() const;
    QList<Pair> pairs() const;
    int count() const;

    // The multi-reader single-writer lock of the list.
    mutable QReadWriteLock DetectedPortsLock;

private:
    QList<Pair> m_pairs;
};
