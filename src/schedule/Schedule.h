#pragma once
#include "core/Clock.h"
#include "core/IniFile.h"
#include "core/Settings.h"
#include "schedule/BrightnessDialogModel.h"
#include "schedule/BrightnessModel.h"
#include "schedule/OpeningHoursModel.h"
#include "schedule/ScheduleOptions.h"
#include "schedule/ScheduleState.h"
#include "schedule/SpecialPeriodsModel.h"

struct ProgramData;
struct SendDatabase;

// The schedule's process objects: the options of the history restore, the state the editors
// share, and the models of the opening-hours and special-periods editors and of the two
// brightness windows. Made once by the start-up code and handed to the windows, the program
// tables and the history; tests make their own.
class Schedule
{
public:
    // The program data tell which list is active; the clock gives the special periods today's date.
    Schedule(const Settings& settings, SendDatabase& send, PendingScheduleHistory& pending, const ProgramData& data,
        const Clock& clock)
        : hours(settings, state, send, pending)
        , periods(settings, state, send, pending, clock)
        , brightness(settings, state, data)
        , brightnessDialog(settings, brightness, state, send, pending, data)
        , m_send(send)
        , m_settings(settings)
    {
    }

    // The history restore of a brightness: every key of the options from the settings file,
    // the pair of the restored list (special: the "S" keys) set, every key written back in one
    // write. Throws IniWriteError.
    void restoreBrightness(bool special, int level, int mode)
    {
        IniFile ini = m_settings.file();
        options.LoadSettings(&ini);
        (special ? options.brightSbright : options.brightbright) = level;
        (special ? options.brightSbrightauto : options.brightbrightauto) = mode;
        options.SaveSettings(&ini);
    }

    // Holds the writes to the settings file for an action that writes several groups of keys.
    IniFile::WriteHold holdSettingsWrites() const { return m_settings.holdWrites(); }

    // The job record of a send the dialogs fill (SendKind, SendCancelled, the strings).
    SendDatabase& sendDatabase() { return m_send; }

    ScheduleOptions options; // ScheduleOptions: zero until the first LoadFromFile
    ScheduleState state; // TimeSect, the dialogs' arming, BrightnessMode/Level
    OpeningHoursModel hours;
    SpecialPeriodsModel periods;
    BrightnessModel brightness; // the never-shown brightness form; load() reloads it
    BrightnessDialogModel brightnessDialog;

private:
    SendDatabase& m_send;
    const Settings& m_settings;
};
