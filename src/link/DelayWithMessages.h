#pragma once

// Waits the given milliseconds while the event loop keeps dispatching events, so that
// timers, paints and clicks go on during the wait (the splash, every exchange with a cross).
void DelayWithMessages(int milliseconds);
