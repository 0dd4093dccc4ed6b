#pragma once

// The process-wide objects that exist before the first window, created in this order:
//   1. the schedule and brightness options (ScheduleOptions),
//   2. the detected-port list DetectedPorts with its reader/writer lock,
//   3. SendDatabase, cleared,
//   4. the animation settings (TAnmiConfigIniOptions) and the package options (TIniOptions),
//   5. all floating-point exceptions masked, so that arithmetic faults give infinities or
//      not-a-number values instead of a signal.
// The single-instance decision follows in the main routine.
void createProcessObjects();
// Frees what createProcessObjects() made, after the windows are gone.
void releaseProcessObjects();

// Masks the floating-point traps (invalid, division by zero, overflow, underflow, inexact) and
// clears the pending flags. True when no trap is left enabled.
bool maskFloatingPointExceptions();
