/*
 * Keeps five radio buttons in step with the brightness mode and level of the active list. load
 * reads the file into the shared state and the buttons; setChecked and the two apply methods
 * change the buttons alone, and save derives the values to write from them. The shared state
 * therefore follows a save only after another load. The list is looked up anew on each load and
 * save, so a change of list between them changes the keys used.
 */
#include "schedule/BrightnessModel.h"

#include "core/IniFile.h"
#include "core/ProgramData.h"
#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "schedule/ScheduleState.h"

int BrightnessChoice(int mode, int level)
{
    // Equals (mode - 1) * level: mode 1 gives 0 whatever the level, and mode 2 with level 3 gives
    // 1 * 2 + 1 = 3. Other modes can fall outside 0..3, as mode 0 with level 2 gives -2.
    return (mode - 1) * (level - 1) + mode - 1;
}

QString BrightnessCommand(ProgramList activeList, int choice)
{
    return QChar(activeList == ProgramList::Normal ? 0xDC : 0xDE) + QString::number(choice);
}

BrightnessModel::BrightnessModel(
    const Settings& settings, ScheduleState& state, const ProgramData& data, QObject* parent)
    : QObject(parent)
    , m_settings(settings)
    , m_state(state)
    , m_data(data)
{
    m_radio[0].checked = true;
    for (int i = 2; i < 5; ++i)
        m_radio[static_cast<size_t>(i)].enabled = false;
}

namespace {
struct BrightKeys {
    const IntSettingsKey& mode;
    const IntSettingsKey& level;
};
BrightKeys keysOf(ProgramList activeList)
{
    if (activeList != ProgramList::Normal)
        return { SettingsKeys::SBrightAuto, SettingsKeys::SBright };
    return { SettingsKeys::BrightAuto, SettingsKeys::Bright };
}
} // namespace

void BrightnessModel::setChecked(int i, bool on)
{
    m_radio[static_cast<size_t>(i)].checked = on;
    if (on) {
        // Only the button's own group is cleared: i = 3 switches off 2 and 4 and leaves 0 and 1
        // alone. Switching a button off selects no other, so a group can end up with none on.
        const int first = i < 2 ? 0 : 2, last = i < 2 ? 1 : 4;
        for (int j = first; j <= last; ++j)
            if (j != i)
                m_radio[static_cast<size_t>(j)].checked = false;
    }
    emit changed();
}

void BrightnessModel::setEnabled(int i, bool on)
{
    m_radio[static_cast<size_t>(i)].enabled = on;
    emit changed();
}

void BrightnessModel::load()
{
    const BrightKeys keys = keysOf(m_data.activeList());
    {
        const IniFile ini = m_settings.file();
        m_state.BrightnessMode = readSetting(ini, keys.mode);
        m_state.BrightnessLevel = readSetting(ini, keys.level);
    }
    // A mode other than 1 or 2 reaches the shared state but leaves the buttons as they were.
    if (m_state.BrightnessMode == 1) {
        m_radio[0].checked = true;
        m_radio[1].checked = false;
        for (int i = 2; i < 5; ++i)
            m_radio[static_cast<size_t>(i)] = Radio { false, false };
    } else if (m_state.BrightnessMode == 2) {
        m_radio[0].checked = false;
        m_radio[1].checked = true;
        for (int i = 2; i < 5; ++i)
            m_radio[static_cast<size_t>(i)].enabled = true;
        // With a level out of range the level buttons are enabled but keep their earlier checks.
        if (m_state.BrightnessLevel >= 1 && m_state.BrightnessLevel <= 3)
            for (int i = 2; i < 5; ++i)
                m_radio[static_cast<size_t>(i)].checked = i - 1 == m_state.BrightnessLevel;
    }
    emit changed();
}

void BrightnessModel::applyAutomatic()
{
    if (!m_radio[0].checked)
        return;
    m_radio[1].checked = false;
    // The level button stays checked while disabled, which is why save also tests enabled.
    for (int i = 2; i < 5; ++i)
        m_radio[static_cast<size_t>(i)].enabled = false;
    emit changed();
}

void BrightnessModel::applyManual()
{
    if (!m_radio[1].checked)
        return;
    m_radio[0].checked = false;
    for (int i = 2; i < 5; ++i)
        m_radio[static_cast<size_t>(i)].enabled = true;
    emit changed();
}

void BrightnessModel::save()
{
    const BrightKeys keys = keysOf(m_data.activeList());
    const QString section = QString::fromLatin1(keys.mode.section);
    const QString modeKey = QString::fromLatin1(keys.mode.key), levelKey = QString::fromLatin1(keys.level.key);
    QList<IniValue> values;
    if (m_radio[0].checked)
        values = { { section, modeKey, QStringLiteral("1") } };
    // Runs after the automatic case and replaces its values if an enabled level is checked: button
    // 3 writes mode 2 and level 2. Automatic writes the mode alone, so the file keeps its last
    // level.
    for (int level = 1; level <= 3; ++level) {
        const Radio& r = m_radio[static_cast<size_t>(level) + 1];
        if (r.checked && r.enabled)
            values = { { section, modeKey, QStringLiteral("2") }, { section, levelKey, QString::number(level) } };
    }
    // Manual mode without a checked level writes nothing, not even the mode.
    if (values.isEmpty())
        return;
    IniFile ini = m_settings.file();
    ini.writeValues(values);
}
