#pragma once
#include "core/SendRequest.h"

#include <QString>
#include <QtGlobal>

// The schedule fields of the pending history record (the record of the send being prepared):
// the closing dialogs fill them, the send log reads them.
struct PendingScheduleHistory {
    quint8 Bright = 0; // brightness level at the brightness dialog's last closing
    quint8 BrightAuto = 0; // brightness mode at the same moment
    QString NormalPeriodTime1; // NormalPeriod.time1: the opening-hours editor's TimeSect
    QString SpecilPeriod; // the special-periods editor's TimeSect
};

// Process-wide values shared by the schedule editors, the brightness dialogs and the program
// tables. One instance, made by the start-up code and handed in.
struct ScheduleState {
    // The stored schedule of the active list: a WeeklyScheduleText or a SpecialPeriodsText,
    // whichever editor wrote last.
    QString TimeSect;
    // The schedule strings of a send, as the opening-hours or special-periods editor last
    // confirmed them (the special periods set the timeness only); a send of the opening hours
    // alone carries them.
    SendSchedule sendSchedule;
    bool HoursDialogArmed = false; // opening-hours editor shown and not yet confirmed
    bool HoursFormLoading = true; // cleared while load() sets the master non-stop box
    bool PeriodsDialogArmed = false; // special-periods editor shown and not yet confirmed
    bool BrightDialogArmed = false; // brightness dialog shown and not yet confirmed
    int BrightnessMode = 0; // as last loaded: 1 automatic, 2 manual
    int BrightnessLevel = 0; // as last loaded: 1 low, 2 normal, 3 high
};
