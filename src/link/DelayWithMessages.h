#pragma once
#include <QtGlobal>

// Waits the given milliseconds while the event loop keeps dispatching events, so that
// timers, paints and clicks go on during the wait (the splash, every exchange with a cross).
// The wait ends within tens of microseconds of its time and spends it asleep: the last 5 ms
// are slept in one piece after the waiting events were dispatched.
void DelayWithMessages(int milliseconds);

// The same wait, to an absolute deadline in nanoseconds of the monotonic clock (CLOCK_MONOTONIC):
// a pause that began earlier (when the line went quiet) ends at its own time, whatever ran since.
// A deadline that has passed returns at once.
void DelayWithMessagesUntil(qint64 deadlineNs);
