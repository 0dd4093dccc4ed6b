#pragma once

// Waits the given milliseconds while the event loop keeps dispatching events, so that
// timers, paints and clicks go on during the wait (the splash, every exchange with a cross).
// The wait ends within tens of microseconds of its time and spends it asleep: the last 5 ms
// are slept in one piece after the waiting events were dispatched.
void DelayWithMessages(int milliseconds);
