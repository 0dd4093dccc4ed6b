#pragma once
#include <QDate>
#include <QString>

#include <array>

class IniFile;

// One special-period point: the picker's date and the hour and minute fields as text.
struct SpecialPoint {
    QDate date;
    QString hour;
    QString minute;
    bool operator==(const SpecialPoint& o) const { return date == o.date && hour == o.hour && minute == o.minute; }
};

// The special-periods editor's values: points 1..6 (index 0..5; row r runs from point 2r-1 to
// point 2r) and the three row switches (ticked: the row is switched off).
struct SpecialFields {
    std::array<SpecialPoint, 6> points;
    std::array<bool, 3> off {};

    SpecialPoint& point(int k) { return points[static_cast<size_t>(k - 1)]; }
    const SpecialPoint& point(int k) const { return points[static_cast<size_t>(k - 1)]; }
    // Edit1..Edit12: field i is the hour (odd i) or the minute (even i) of point (i + 1) / 2.
    QString& edit(int i);
    const QString& edit(int i) const;
    bool operator==(const SpecialFields& o) const { return points == o.points && off == o.off; }
};

// "dd-MM-yyyy" of a date.
QString specialDateText(const QDate& date);
// A date in day-month-year order with "-" between (one- or two-digit day and month); throws
// ScheduleConversionError "'<text>' is not a valid date" otherwise.
QDate parseSpecialDate(const QString& text);

// The sent special periods: six blocks "YYYYMMDDhhmm", point 1 first; the end of a switched-off
// row repeats its start. Hour and minute texts go in as they stand.
QString SpecialTimeness(const SpecialFields& f);
// The stored special periods, 87 characters: six dates "dd-MM-yyyy", the twelve fields, the three
// row flags. It always contains "-", which a weekly text never does.
QString SpecialPeriodsText(const SpecialFields& f);
// Whether a stored schedule text is a special-periods text.
bool isSpecialPeriodsText(const QString& text);
// Decodes a special-periods text into f in text order; a date or flag that does not convert
// throws ScheduleConversionError, leaving what was decoded before it.
void decodeSpecialPeriodsText(const QString& text, SpecialFields& f);

// Reads the keys of [time]: dates not later than `today` show as `today` (a missing key is
// 10 February 2012); a date that does not convert throws, leaving the points read before it.
void readSpecialFields(const IniFile& ini, const QDate& today, SpecialFields& f);
// All special-period keys in one write; throws IniWriteError.
void writeSpecialFields(IniFile& ini, const SpecialFields& f);

// Keeps point b from being earlier than point a: when a is later, b takes a's date, hour and
// minute. Times shorter than two characters order as if padded with "0"; a time that is not a
// number throws ScheduleConversionError.
void KeepPointOrder(SpecialFields& f, int a, int b);
// The walk after point k changed: every point from k - 1 on is no earlier than the one before.
void keepOrderFrom(SpecialFields& f, int k);
// A list item chosen for field `edit` (1..12): the field takes the caption; a row's start hour
// or minute also becomes its end hour and minute; then the walk from the field's point.
void specialTimeChosen(SpecialFields& f, int edit, const QString& caption);
