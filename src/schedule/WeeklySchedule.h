#pragma once
#include "core/SettingsKeys.h"

#include <QString>

#include <array>

class IniFile;

// The opening-hours editor's values: the 56 grid fields Edit1..Edit56 (index 0..55), the seven
// non-stop day boxes, the switch-off box chk1 and its four fields. Every time is text, as the
// settings file and the stored schedule carry it; it is compared as a decimal integer.
struct WeeklyFields {
    std::array<QString, 56> edit;
    std::array<bool, 7> nonStop {};
    bool switchOff = false;
    QString closeHour; // edt1
    QString closeMinute; // edt2
    QString startHour; // rzdt1
    QString startMinute; // rzdt2

    QString& field(int number) { return edit[static_cast<size_t>(number - 1)]; }
    const QString& field(int number) const { return edit[static_cast<size_t>(number - 1)]; }
    bool operator==(const WeeklyFields& o) const;
};

// The grid field number (1..56) of a day (1..7, Monday first), period (1, 2) and role.
int weeklyFieldNumber(int day, int period, SettingsKeys::WeeklyRole role);
// The day (1..7) of a grid field number.
int weeklyFieldDay(int number);

// A time text made two characters long with leading "0"s ("9" -> "09", "" -> "00").
QString twoDigitTime(const QString& text);

// The sent schedule: seven blocks of 16 digits, Monday first; a non-stop day is
// "0000235923590000".
QString WeeklyTimeness(const WeeklyFields& f);
// Switch-off and switch-on "hhmm", or "2400" each without a switch-off.
QString TimeStopText(const WeeklyFields& f);
QString TimeStartText(const WeeklyFields& f);
// The stored schedule, 128 characters: period 1 fields, period 2 fields, seven day flags, the
// switch-off flag, the four switch fields.
QString WeeklyScheduleText(const WeeklyFields& f);
// Decodes a stored schedule into f, in text order. A day or switch flag that is not a number
// throws ScheduleConversionError; what was decoded before it stays in f.
void decodeWeeklyScheduleText(const QString& text, WeeklyFields& f);

// Reads and writes the editor's keys of [time] (field texts as they stand, flags "1"/"0").
WeeklyFields readWeeklyFields(const IniFile& ini);
// All keys in one write of the file; throws IniWriteError.
void writeWeeklyFields(IniFile& ini, const WeeklyFields& f);

// A grid choice: value v ("00".."23" or "00".."55") for field `number`, keeping the day's times
// in order; then the switch-off follows the latest closing of the week. Throws
// ScheduleConversionError when a compared field holds no number.
void SetTime(WeeklyFields& f, int number, const QString& v);
// The switch-off and switch-on rules: the switch-off is never earlier than the latest period 2
// end of the week, the switch-on never later than the switch-off.
void switchOffHourChosen(WeeklyFields& f, int hour);
void switchOffMinuteChosen(WeeklyFields& f, int minute);
void switchOnHourChosen(WeeklyFields& f, int hour);
void switchOnMinuteChosen(WeeklyFields& f, int minute);
