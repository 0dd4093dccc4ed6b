/*
 * Converts the special-periods editor's values between the settings keys, the stored text and the
 * sent digits, and keeps the points in time order. The functions that fill or reorder a
 * SpecialFields change the caller's struct in place, so an exception can leave it half changed; a
 * caller that wants all or nothing passes a copy. Order is enforced only by the walk after a
 * change: reading and decoding take the points as they come.
 */
#include "schedule/SpecialPeriods.h"

#include "core/IniFile.h"
#include "core/SettingsKeys.h"
#include "schedule/ScheduleError.h"
#include "schedule/WeeklySchedule.h"

QString& SpecialFields::edit(int i)
{
    // Rounding up pairs the fields: 5 and 6 both give point 3, with 5 its hour and 6 its minute.
    SpecialPoint& p = point((i + 1) / 2);
    return i % 2 ? p.hour : p.minute;
}

const QString& SpecialFields::edit(int i) const
{
    const SpecialPoint& p = point((i + 1) / 2);
    return i % 2 ? p.hour : p.minute;
}

QString specialDateText(const QDate& date)
{
    return date.toString(QString::fromLatin1(SettingsKeys::SpecialDateFormat));
}

QDate parseSpecialDate(const QString& text)
{
    const QStringList parts = text.trimmed().split(QLatin1Char('-'));
    QDate date;
    if (parts.size() == 3 && parts[0].size() <= 2 && parts[1].size() <= 2 && parts[2].size() == 4) {
        bool okD = false, okM = false, okY = false;
        const int d = parts[0].toInt(&okD), m = parts[1].toInt(&okM), y = parts[2].toInt(&okY);
        if (okD && okM && okY)
            date = QDate(y, m, d);
    }
    // A text of the wrong shape leaves date null and an impossible day such as 31-02-2012 makes it
    // invalid, so one test covers both.
    if (!date.isValid())
        throw ScheduleConversionError(QLatin1Char('\'') + text + QStringLiteral("' is not a valid date"));
    return date;
}

QString SpecialTimeness(const SpecialFields& f)
{
    QString out;
    for (int k = 1; k <= 6; ++k) {
        // Even points are row ends: for k = 4, off[1] decides whether point 3 is sent again in
        // place of point 4.
        const bool endOfOffRow = k % 2 == 0 && f.off[static_cast<size_t>(k / 2 - 1)];
        const SpecialPoint& p = f.point(endOfOffRow ? k - 1 : k);
        out += p.date.toString(QStringLiteral("yyyyMMdd")) + p.hour + p.minute;
    }
    return out;
}

QString SpecialPeriodsText(const SpecialFields& f)
{
    QString out;
    for (const SpecialPoint& p : f.points)
        out += specialDateText(p.date);
    for (const SpecialPoint& p : f.points)
        out += p.hour + p.minute;
    for (bool b : f.off)
        out += b ? QLatin1Char('1') : QLatin1Char('0');
    return out;
}

bool isSpecialPeriodsText(const QString& text)
{
    return text.contains(QLatin1Char('-'));
}

void decodeSpecialPeriodsText(const QString& text, SpecialFields& f)
{
    // The offsets are fixed: dates fill characters 0 to 59, times 60 to 83 and flags 84 to 86.
    // They fit only a text whose time fields were stored with two characters each.
    for (int k = 1; k <= 6; ++k)
        f.point(k).date = parseSpecialDate(text.mid(10 * k - 10, 10));
    for (int i = 1; i <= 12; ++i)
        f.edit(i) = text.mid(58 + 2 * i, 2);
    for (int r = 1; r <= 3; ++r)
        f.off[static_cast<size_t>(r - 1)] = scheduleFlag(text.mid(83 + r, 1));
}

void readSpecialFields(const IniFile& ini, const QDate& today, SpecialFields& f)
{
    using namespace SettingsKeys;
    const QString time = QString::fromLatin1(TimeSection);
    for (int k = 1; k <= 6; ++k) {
        const QDate stored
            = parseSpecialDate(ini.readString(time, specialDateKey(k), QString::fromLatin1(SpecialDateDefault)));
        // Only the date is raised to today; the stored hour and minute are kept.
        f.point(k).date = stored <= today ? today : stored;
    }
    for (int i = 1; i <= 12; ++i)
        f.edit(i) = ini.readString(time, specialTimeKey(i), QString::fromLatin1(SpecialTimeDefault));
    for (int r = 1; r <= 3; ++r)
        f.off[static_cast<size_t>(r - 1)]
            = scheduleFlag(ini.readString(time, specialCheckKey(r), QString::fromLatin1(SpecialCheckDefault)));
}

void writeSpecialFields(IniFile& ini, const SpecialFields& f)
{
    using namespace SettingsKeys;
    const QString time = QString::fromLatin1(TimeSection);
    QList<IniValue> values;
    for (int k = 1; k <= 6; ++k)
        values.append({ time, specialDateKey(k), specialDateText(f.point(k).date) });
    for (int i = 1; i <= 12; ++i)
        values.append({ time, specialTimeKey(i), f.edit(i) });
    for (int r = 1; r <= 3; ++r)
        values.append({ time, specialCheckKey(r),
            f.off[static_cast<size_t>(r - 1)] ? QStringLiteral("1") : QStringLiteral("0") });
    ini.writeValues(values);
}

namespace {

double pointNumber(const SpecialPoint& p)
{
    // 10 February 2012 at 8:30 becomes 120210.0830, so comparing two such numbers compares the
    // dates first and then the times.
    const QString text
        = p.date.toString(QStringLiteral("yyMMdd")) + QLatin1Char('.') + twoDigitTime(p.hour) + twoDigitTime(p.minute);
    bool ok = false;
    const double v = text.toDouble(&ok);
    // Padding turns an empty field into "00", which would convert, so emptiness has to be tested
    // on the fields themselves.
    if (!ok || p.hour.trimmed().isEmpty() || p.minute.trimmed().isEmpty())
        throw ScheduleConversionError(
            QLatin1Char('\'') + text + QStringLiteral("' is not a valid floating point value"));
    return v;
}

} // namespace

void KeepPointOrder(SpecialFields& f, int a, int b)
{
    if (pointNumber(f.point(a)) > pointNumber(f.point(b)))
        f.point(b) = f.point(a);
}

void keepOrderFrom(SpecialFields& f, int k)
{
    // The second call repeats the comparison once point i - 1 is final, which carries a raise
    // onward. If point 2 is later than 3 to 6, i = 3 raises point 3, i = 4 raises point 4, and so
    // on to 6.
    for (int i = k; i <= 6; ++i) {
        if (i < 6)
            KeepPointOrder(f, i, i + 1);
        if (i > 1)
            KeepPointOrder(f, i - 1, i);
    }
}

void specialTimeChosen(SpecialFields& f, int edit, const QString& caption)
{
    f.edit(edit) = caption;
    const int point = (edit + 1) / 2;
    if (point % 2 == 1) { // a row's start
        // The end takes the time but keeps its own date; if that date is earlier than the start's,
        // the walk below replaces it too.
        f.point(point + 1).hour = f.point(point).hour;
        f.point(point + 1).minute = f.point(point).minute;
    }
    keepOrderFrom(f, point);
}
