#pragma once
#include <QObject>
#include <QString>

#include <array>

#include "core/ProgramList.h"

struct ProgramData;
struct ScheduleState;
class Settings;

// The choice of the brightness dialog from a mode (1 automatic, 2 manual) and a level
// (1 low, 2 normal, 3 high): 0 automatic, or the level in manual mode.
int BrightnessChoice(int mode, int level);
// The two characters sent: 0xDC for the normal list, 0xDE otherwise (no list active included),
// then the digit of the choice (0..3).
QString BrightnessCommand(ProgramList activeList, int choice);

// The brightness model (the never-shown brightness form): its five radio buttons hold the mode
// and level of the active list between the settings file and the brightness dialog. Button 0
// automatic and 1 manual exclude each other; buttons 2..4 (low, normal, high) form an inner
// group, enabled only in manual mode.
class BrightnessModel : public QObject
{
    Q_OBJECT
public:
    struct Radio {
        bool checked = false;
        bool enabled = true;
    };

    // The program data tell which list is active.
    BrightnessModel(const Settings& settings, ScheduleState& state, const ProgramData& data, QObject* parent = nullptr);

    const Radio& radio(int i) const { return m_radio[static_cast<size_t>(i)]; }

    // Loads [bright] of the active list ("S" keys unless ActiveProgram is 0) into
    // BrightnessMode/BrightnessLevel and the buttons. Run also after an item is committed and
    // after a program table is opened.
    void load();
    // The radio logic: each acts only while its own button is on.
    void applyAutomatic();
    void applyManual();
    // Switches a button on (its group's others off), as the dialog does from code.
    void setChecked(int i, bool on);
    void setEnabled(int i, bool on);
    // "Valider": writes the buttons' mode (and level) to the settings file. Throws IniWriteError.
    void save();

signals:
    void changed();

private:
    const Settings& m_settings; // tiaoping.ini
    ScheduleState& m_state;
    const ProgramData& m_data;
    std::array<Radio, 5> m_radio;
};
