/*
 * Carries out the delete dialog's work on the registry and keeps settings and process state in
 * step with what remains. listCrosses refills m_entries, and resetPairingWhenEmpty judges by that
 * list alone, so a listing must come before it. Deleting ends in a new listing, which recomputes
 * the style and emits entriesChanged.
 */
#include "link/registry/CrossDeletion.h"

#include "core/IniFile.h"
#include "core/ProcessState.h"
#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "link/CommPort.h"
#include "link/registry/CrossRegistry.h"

#include <utility>

CrossDeletion::CrossDeletion(
    CommPort& port, CrossRegistry& registry, ProcessState& state, const Settings& settings, QObject* parent)
    : QObject(parent)
    , m_port(port)
    , m_registry(registry)
    , m_state(state)
    , m_settings(settings)
{
}

QStringList CrossDeletion::listCrosses()
{
    m_entries = m_registry.entryNames(&m_notListed);
    if (!m_entries.isEmpty()) {
        // Written once with the value the last listed entry leaves (one write per entry gives
        // the same file).
        bool vr = false;
        // One VR entry is enough, wherever it stands in the list; entries beyond the listing limit
        // are not looked at.
        for (const QString& entry : m_entries)
            vr = vr || entry.startsWith(QLatin1String("VR"));
        IniFile settings = m_settings.file();
        writeSetting(settings, SettingsKeys::PairedStyle, vr ? 1 : 0);
    }
    emit entriesChanged();
    return m_entries;
}

void CrossDeletion::deleteSelected(const QStringList& selected)
{
    // The result is ignored, so an entry whose file is already gone does not stop the remaining
    // deletions.
    for (const QString& entry : selected)
        m_registry.removeEntry(entry);
    listCrosses();
}

void CrossDeletion::resetPairingWhenEmpty()
{
    if (!m_entries.isEmpty())
        return;
    m_state.SystemCheck = 0;
    m_state.SystemStyle = 0;
    IniFile settings = m_settings.file();
    writeSetting(settings, SettingsKeys::PairingState, 0);
    writeSetting(settings, SettingsKeys::PairedStyle, 0);
}

void CrossDeletion::broadcastDelete()
{
    m_port.SendFrameAwaitEcho(2, CommPort::payload(QByteArray("FFFFFFFFFF"), 0xA4));
}
