/*
 * Edits rows of the record in place and formats a row's window as text. A reset changes the flag
 * and then rebuilds the answer, while swaps, shifts and copies move whole rows, so the answer
 * travels with its fields.
 */
#include "core/DateAndTime.h"

#include <utility>

namespace {
bool validRow(int row)
{
    return row >= 0 && row < ProgramItemCount;
}
} // namespace

void initDateAndTimeAnswers(TheDateAndTimeRecord& record)
{
    for (DateAndTimeRow& row : record.rows)
        row.rebuildAnswer();
}

void resetDateAndTimeRow(TheDateAndTimeRecord& record, int row)
{
    if (!validRow(row))
        return;
    record.rows[row].flag = 0;
    record.rows[row].rebuildAnswer();
}

void exchangeDateAndTimeRows(TheDateAndTimeRecord& record, int a, int b)
{
    if (!validRow(a) || !validRow(b))
        return;
    std::swap(record.rows[a], record.rows[b]);
}

void shiftDateAndTimeRows(TheDateAndTimeRecord& record, int from, int last)
{
    // Going upwards reads each row before it is overwritten; the record's last row has no
    // successor and keeps its values.
    for (int i = from; i <= last && validRow(i) && validRow(i + 1); ++i)
        record.rows[i] = record.rows[i + 1];
}

void copyDateAndTimeRow(TheDateAndTimeRecord& record, int from, int to)
{
    if (!validRow(from) || !validRow(to))
        return;
    record.rows[to] = record.rows[from];
}

int bcdValue(quint8 byte)
{
    // Digits are not checked: 0x1F gives 25.
    return (byte >> 4) * 10 + (byte & 0x0F);
}

QString windowCaptionText(const DateAndTimeRow& row)
{
    const auto& b = row.date_time;
    return QStringLiteral("%1/%2 To %3/%4  ")
        .arg(bcdValue(b[2]))
        .arg(bcdValue(b[1]))
        .arg(bcdValue(b[5]))
        .arg(bcdValue(b[4]));
}
