#pragma once
#include "core/ProgramData.h"

#include <QString>

// Operations on the validity windows of TheDateAndTime. Each keeps the invariant that a row's
// Tanswer is its flag followed by its 14 bytes. Row indices outside 0..44 change nothing.

// Builds every row's Tanswer from its flag and bytes (the main window's first showing).
void initDateAndTimeAnswers(TheDateAndTimeRecord& record);
// Flag 0 and Tanswer rebuilt; the 14 bytes and both date texts stay.
void resetDateAndTimeRow(TheDateAndTimeRecord& record, int row);
// Exchanges all five fields of two rows (moving an item up or down).
void exchangeDateAndTimeRows(TheDateAndTimeRecord& record, int a, int b);
// Rows from..last take the values of the row after them (deleting row `from`).
void shiftDateAndTimeRows(TheDateAndTimeRecord& record, int from, int last);
// Copies all five fields of one row onto another (the Ctrl-click copy).
void copyDateAndTimeRow(TheDateAndTimeRecord& record, int from, int to);
// The caption text of a window: "D/M To D/M" and two blanks, numbers without leading zeros.
QString windowCaptionText(const DateAndTimeRow& row);
// A packed-BCD byte as its decimal value (0x23 gives 23).
int bcdValue(quint8 byte);
