/*
 * Converts the opening-hours editor's values between the settings keys, the stored text and the
 * sent digits, and applies the rules that keep the times in order. Grid fields are addressed by a
 * number worked out from day, period and role, and the same numbering fixes their order in the
 * stored text. A grid choice goes through SetTime, which then passes control to the switch-off
 * hour rule and from there to the minute rule. Times stay text throughout and become integers only
 * for comparison, so a bad field is noticed only when a rule needs it.
 */
#include "schedule/WeeklySchedule.h"

#include "core/IniFile.h"
#include "schedule/ScheduleError.h"

#include <algorithm>

using SettingsKeys::WeeklyRole;

int scheduleInteger(const QString& text)
{
    bool ok = false;
    // Base 10 reads "08" as 8. An empty text does not convert and throws.
    const int v = text.trimmed().toInt(&ok, 10);
    if (!ok)
        throw ScheduleConversionError(QLatin1Char('\'') + text + QStringLiteral("' is not a valid integer value"));
    return v;
}

bool scheduleFlag(const QString& text)
{
    return scheduleInteger(text) != 0;
}

bool WeeklyFields::operator==(const WeeklyFields& o) const
{
    return edit == o.edit && nonStop == o.nonStop && switchOff == o.switchOff && closeHour == o.closeHour
        && closeMinute == o.closeMinute && startHour == o.startHour && startMinute == o.startMinute;
}

int weeklyFieldNumber(int day, int period, WeeklyRole role)
{
    // Period 1 takes fields 1 to 28 and period 2 takes 29 to 56, four per day in role order. Day
    // 3, period 2, role 0 gives 4 * 3 + 25 = 37.
    return (period == 1 ? 4 * day - 3 : 4 * day + 25) + static_cast<int>(role);
}

int weeklyFieldDay(int number)
{
    // The remainder folds period 2 onto period 1: field 37 gives 36 % 28 = 8, and 8 / 4 + 1 = day
    // 3.
    return ((number - 1) % 28) / 4 + 1;
}

QString twoDigitTime(const QString& text)
{
    return text.size() >= 2 ? text : QString(2 - text.size(), QLatin1Char('0')) + text;
}

QString WeeklyTimeness(const WeeklyFields& f)
{
    QString out;
    for (int day = 1; day <= 7; ++day) {
        // The fixed block replaces the day's grid times in the sent text only; f keeps them.
        if (f.nonStop[static_cast<size_t>(day - 1)]) {
            out += QStringLiteral("0000235923590000");
            continue;
        }
        // A day open 8:00 to 12:00 and 14:00 to 18:00 becomes "0800120014001800".
        for (int period = 1; period <= 2; ++period)
            for (int role = 0; role < 4; ++role)
                out += twoDigitTime(f.field(weeklyFieldNumber(day, period, static_cast<WeeklyRole>(role))));
    }
    return out;
}

QString TimeStopText(const WeeklyFields& f)
{
    // The fields count only while the box is ticked, whereas WeeklyScheduleText stores them either
    // way.
    return f.switchOff ? twoDigitTime(f.closeHour) + twoDigitTime(f.closeMinute) : QStringLiteral("2400");
}

QString TimeStartText(const WeeklyFields& f)
{
    return f.switchOff ? twoDigitTime(f.startHour) + twoDigitTime(f.startMinute) : QStringLiteral("2400");
}

QString WeeklyScheduleText(const WeeklyFields& f)
{
    QString out;
    // The padding gives each shorter field its two characters, on which the fixed offsets of
    // decodeWeeklyScheduleText depend.
    for (const QString& e : f.edit)
        out += twoDigitTime(e);
    for (bool b : f.nonStop)
        out += b ? QLatin1Char('1') : QLatin1Char('0');
    out += f.switchOff ? QLatin1Char('1') : QLatin1Char('0');
    out += twoDigitTime(f.closeHour) + twoDigitTime(f.closeMinute) + twoDigitTime(f.startHour)
        + twoDigitTime(f.startMinute);
    return out;
}

void decodeWeeklyScheduleText(const QString& text, WeeklyFields& f)
{
    // Times fill characters 0 to 111, day flags 112 to 118, the switch-off flag 119 and its four
    // fields 120 to 127. Times are copied unchecked; a text that ends before a flag yields an
    // empty string there, which throws.
    for (int i = 1; i <= 56; ++i)
        f.field(i) = text.mid(2 * i - 2, 2);
    for (int d = 1; d <= 7; ++d)
        f.nonStop[static_cast<size_t>(d - 1)] = scheduleFlag(text.mid(111 + d, 1));
    f.switchOff = scheduleFlag(text.mid(119, 1));
    f.closeHour = text.mid(120, 2);
    f.closeMinute = text.mid(122, 2);
    f.startHour = text.mid(124, 2);
    f.startMinute = text.mid(126, 2);
}

WeeklyFields readWeeklyFields(const IniFile& ini)
{
    using namespace SettingsKeys;
    const QString time = QString::fromLatin1(TimeSection);
    WeeklyFields f;
    // Indexed by role, so the order must stay start hour, minute, end hour, minute.
    static const char* const defaults[]
        = { WeeklyStartHourDefault, WeeklyMinuteDefault, WeeklyEndHourDefault, WeeklyMinuteDefault };
    for (int period = 1; period <= 2; ++period)
        for (int day = 1; day <= 7; ++day)
            for (int role = 0; role < 4; ++role) {
                const auto r = static_cast<WeeklyRole>(role);
                f.field(weeklyFieldNumber(day, period, r))
                    = ini.readString(time, weeklyTimeKey(day, period, r), QString::fromLatin1(defaults[role]));
            }
    for (int day = 1; day <= 7; ++day)
        f.nonStop[static_cast<size_t>(day - 1)] = ini.readBool(time, nonStopKey(day), NonStopDefault);
    f.switchOff = readSetting(ini, NormalCheck) != 0;
    f.closeHour = readSetting(ini, NormalCloseth);
    f.closeMinute = readSetting(ini, NormalClosetm);
    f.startHour = readSetting(ini, NormalStartth);
    f.startMinute = readSetting(ini, NormalStarttm);
    return f;
}

void writeWeeklyFields(IniFile& ini, const WeeklyFields& f)
{
    using namespace SettingsKeys;
    const QString time = QString::fromLatin1(TimeSection);
    const auto flag = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    QList<IniValue> values;
    for (int period = 1; period <= 2; ++period)
        for (int day = 1; day <= 7; ++day)
            for (int role = 0; role < 4; ++role) {
                const auto r = static_cast<WeeklyRole>(role);
                values.append({ time, weeklyTimeKey(day, period, r), f.field(weeklyFieldNumber(day, period, r)) });
            }
    for (int day = 1; day <= 7; ++day)
        values.append({ time, nonStopKey(day), flag(f.nonStop[static_cast<size_t>(day - 1)]) });
    values.append({ time, QString::fromLatin1(NormalCheck.key), flag(f.switchOff) });
    values.append({ time, QString::fromLatin1(NormalCloseth.key), f.closeHour });
    values.append({ time, QString::fromLatin1(NormalClosetm.key), f.closeMinute });
    values.append({ time, QString::fromLatin1(NormalStartth.key), f.startHour });
    values.append({ time, QString::fromLatin1(NormalStarttm.key), f.startMinute });
    ini.writeValues(values);
}

namespace {

QString twoDigits(int v)
{
    // The precision sets a minimum of two digits: 7 gives "07".
    return QString::asprintf("%.2d", v);
}

} // namespace

void SetTime(WeeklyFields& f, int number, const QString& v)
{
    const int day = weeklyFieldDay(number);
    // These are references into f, so each assignment below is already visible to the comparisons
    // that follow it.
    QString& S1h = f.field(weeklyFieldNumber(day, 1, WeeklyRole::StartHour));
    QString& S1m = f.field(weeklyFieldNumber(day, 1, WeeklyRole::StartMinute));
    QString& E1h = f.field(weeklyFieldNumber(day, 1, WeeklyRole::EndHour));
    QString& E1m = f.field(weeklyFieldNumber(day, 1, WeeklyRole::EndMinute));
    QString& S2h = f.field(weeklyFieldNumber(day, 2, WeeklyRole::StartHour));
    QString& S2m = f.field(weeklyFieldNumber(day, 2, WeeklyRole::StartMinute));
    QString& E2h = f.field(weeklyFieldNumber(day, 2, WeeklyRole::EndHour));
    QString& E2m = f.field(weeklyFieldNumber(day, 2, WeeklyRole::EndMinute));
    const auto n = [](const QString& t) { return scheduleInteger(t); };
    // Converted before anything is assigned, so a choice that is no number leaves f unchanged.
    const int value = n(v);
    const int period = number <= 28 ? 1 : 2;
    const auto role = static_cast<WeeklyRole>((number - 1) % 4);

    if (period == 1 && role == WeeklyRole::StartHour) {
        // A new opening hour collapses the day onto one moment: choosing 09 with minute 30 sets
        // all four times to 09:30, and the later ones are then chosen again from there.
        S1h = E1h = S2h = E2h = v;
        E1m = S2m = E2m = S1m;
    } else if (period == 1 && role == WeeklyRole::StartMinute) {
        S1m = E1m = S2m = E2m = v;
    } else if (period == 1 && role == WeeklyRole::EndHour) {
        // An hour before the opening is ignored; an accepted one also resets period 2 to start and
        // end there.
        if (value >= n(S1h))
            E1h = S2h = E2h = v;
        // Only the minutes are compared, whatever the hours: with an opening at 08:30 and end
        // minute 00, choosing hour 12 gives 12:30.
        if (n(S1m) > n(E1m))
            E1m = S2m = E2m = S1m;
    } else if (period == 1 && role == WeeklyRole::EndMinute) {
        // Any minute will do in a later hour; within the opening hour it must not be below the
        // opening minute, otherwise the choice is dropped.
        if (n(E1h) > n(S1h) || (n(E1h) == n(S1h) && value >= n(S1m)))
            E1m = S2m = E2m = v;
    } else if (period == 2 && role == WeeklyRole::StartHour) {
        // Period 2 may start no earlier than period 1 ends, and its own end moves along with it;
        // period 1 is left alone.
        if (value >= n(E1h))
            S2h = E2h = v;
        if (n(E1m) > n(S2m))
            S2m = E2m = E1m;
    } else if (period == 2 && role == WeeklyRole::StartMinute) {
        if (n(S2h) > n(E1h) || (n(S2h) == n(E1h) && value >= n(E1m)))
            S2m = E2m = v;
    } else if (period == 2 && role == WeeklyRole::EndHour) {
        if (value >= n(S2h))
            E2h = v;
        if (n(S2m) > n(E2m))
            E2m = S2m;
    } else {
        if (n(E2h) > n(S2h) || (n(E2h) == n(S2h) && value >= n(S2m)))
            E2m = v;
    }
    // Passing 0 lets the week's closings alone decide, so a later switch-off picked before is
    // replaced. This runs even when the choice above was dropped.
    switchOffHourChosen(f, 0);
}

void switchOffHourChosen(WeeklyFields& f, int hour)
{
    // The chosen hour is only a lower bound: with a latest closing hour of 19, choosing 17 gives
    // 19 and choosing 21 gives 21.
    int latest = hour;
    for (int day = 1; day <= 7; ++day)
        latest = std::max(latest, scheduleInteger(f.field(weeklyFieldNumber(day, 2, WeeklyRole::EndHour))));
    f.closeHour = twoDigits(latest);
    // Runs after closeHour is set, because the minute rule reads it to find the days that matter.
    switchOffMinuteChosen(f, 0);
}

void switchOffMinuteChosen(WeeklyFields& f, int minute)
{
    const int closeHour = scheduleInteger(f.closeHour);
    // Only days closing in the switch-off hour limit the minute: closings at 19:00 and 19:30 make
    // it at least 30, while one at 18:45 has no say.
    for (int day = 1; day <= 7; ++day)
        if (scheduleInteger(f.field(weeklyFieldNumber(day, 2, WeeklyRole::EndHour))) == closeHour)
            minute = std::max(minute, scheduleInteger(f.field(weeklyFieldNumber(day, 2, WeeklyRole::EndMinute))));
    f.closeMinute = twoDigits(minute);
    const int startHour = scheduleInteger(f.startHour);
    // A switch-on later than the new switch-off is pulled back to it: with the switch-off at
    // 19:30, 20:00 becomes 19:30.
    if (closeHour < startHour || (closeHour == startHour && minute < scheduleInteger(f.startMinute))) {
        f.startHour = f.closeHour;
        f.startMinute = f.closeMinute;
    }
}

void switchOnHourChosen(WeeklyFields& f, int hour)
{
    // Capped rather than refused: with the switch-off at 19:30, choosing 21 gives 19, and the
    // minute starts again from 00.
    f.startHour = twoDigits(std::min(hour, scheduleInteger(f.closeHour)));
    switchOnMinuteChosen(f, 0);
}

void switchOnMinuteChosen(WeeklyFields& f, int minute)
{
    // In an earlier hour the minute is free. In the switch-off hour it is capped: with the
    // switch-off at 19:30, choosing 45 gives 30.
    if (scheduleInteger(f.startHour) < scheduleInteger(f.closeHour))
        f.startMinute = twoDigits(minute);
    else
        f.startMinute = twoDigits(std::min(minute, scheduleInteger(f.closeMinute)));
}
