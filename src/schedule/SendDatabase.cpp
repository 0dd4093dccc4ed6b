/*
 * Empties a job record for reuse; Brightness, kind and cancelled keep their values.
 */
#include "schedule/SendDatabase.h"

void SendDatabase::clear()
{
    Count = 0;
    for (QString& n : Number)
        n.clear();
    Style.fill(0);
    Timeness.clear();
    TimeStop.clear();
    TimeStart.clear();
}
