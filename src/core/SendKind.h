#pragma once
#include <QtGlobal>

// What a send transmits: the whole active list with its clock, brightness and schedule, or
// only the clock, the brightness or the opening hours (the menu entries and their dialogs).
enum class SendKind : quint8 { Full = 0, Clock = 1, Brightness = 2, OpeningHours = 3 };
