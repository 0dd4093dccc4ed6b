#pragma once
#include <QObject>
#include <QString>
#include <QStringList>

class CommPort;
class CrossRegistry;
class Settings;
struct ProcessState;

// What the delete dialog does: the list of paired crosses, deleting the selected ones, the
// [system] style recomputed from those left, the pairing state reset when none is left, and
// the hidden broadcast A4.
class CrossDeletion : public QObject
{
    Q_OBJECT
public:
    CrossDeletion(CommPort& port, CrossRegistry& registry, ProcessState& state, const Settings& settings,
        QObject* parent = nullptr);

    // Lists the entries of the registry (at most the listed number); [system] style := 1
    // when one of them begins with VR, else 0; nothing is written when there is none.
    QStringList listCrosses();
    QStringList entries() const { return m_entries; }
    int notListed() const { return m_notListed; }
    // Deletes the registry files of the selected entries, then lists again.
    void deleteSelected(const QStringList& selected);
    // At the close: with no entry left the pairing state is 0 again (memory and settings).
    void resetPairingWhenEmpty();
    // The broadcast A4 to every cross (serial field ten "F"), awaiting AA.
    void broadcastDelete();

signals:
    void entriesChanged();

private:
    CommPort& m_port;
    CrossRegistry& m_registry;
    ProcessState& m_state;
    const Settings& m_settings; // tiaoping.ini
    QStringList m_entries;
    int m_notListed = 0;
};
