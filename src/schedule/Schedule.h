#pragma once
#include "core/Clock.h"
#include "core/IniFile.h"
#include "core/SendKind.h"
#include "core/SendRequest.h"
#include "core/Settings.h"
#include "schedule/BrightnessDialogModel.h"
#include "schedule/BrightnessModel.h"
#include "schedule/OpeningHoursModel.h"
#include "schedule/ScheduleOptions.h"
#include "schedule/ScheduleState.h"
#include "schedule/SpecialPeriodsModel.h"

struct ProgramData;

// The schedule's process objects: the options of the history restore, the state the editors
// share, and the models of the opening-hours and special-periods editors and of the two
// brightness windows. Made once by the start-up code and handed to the windows, the program
// tables, the send road (the values its dialogs left) and the history; tests make their own.
class Schedule final : public SendValues
{
public:
    // The program data tell which list is active; the clock gives the special periods today's date.
    // `next`: the kind of the next send, which the dialogs put back to a full send.
    Schedule(const Settings& settings, NextSendKind& next, PendingScheduleHistory& pending, const ProgramData& data,
        const Clock& clock)
        : hours(settings, state, next, pending)
        , periods(settings, state, next, pending, clock)
        , brightness(settings, state, data)
        , brightnessDialog(settings, brightness, state, next, pending, data)
        , m_pending(pending)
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

    // What the dialogs left for a send: the brightness dialog's command, the schedule strings
    // of the editor confirmed last, and the pending history record's schedule fields.
    QString brightnessCommand() const override { return brightnessDialog.brightnessCommand(); }
    SendSchedule sendSchedule() const override { return state.sendSchedule; }
    SendRecordValues recordValues() const override
    {
        return { m_pending.Bright, m_pending.BrightAuto, m_pending.NormalPeriodTime1, m_pending.SpecilPeriod };
    }

    ScheduleOptions options; // ScheduleOptions: zero until the first LoadFromFile
    ScheduleState state; // TimeSect, the dialogs' arming, BrightnessMode/Level
    OpeningHoursModel hours;
    SpecialPeriodsModel periods;
    BrightnessModel brightness; // the never-shown brightness form; load() reloads it
    BrightnessDialogModel brightnessDialog;

private:
    const PendingScheduleHistory& m_pending;
    const Settings& m_settings;
};
