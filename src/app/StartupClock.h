#pragma once
#include <QtGlobal>

// Milliseconds since the kernel started this process (from /proc/self/stat, 10 ms steps);
// -1 when that cannot be read. Used to measure how long the program takes to come up.
qint64 millisecondsSinceProcessStart();
