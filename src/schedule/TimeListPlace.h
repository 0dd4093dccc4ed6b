#pragma once
#include <QPoint>

// Where the hour and minute lists of the opening-hours and on-duty editors open, on the screen:
// at the field's left edge within its parent plus the window's left edge minus 60, and at the
// field's top within its parent, 200 lower for a minute list.
inline QPoint timeListPlace(QPoint fieldInParent, int windowLeft, bool minuteList)
{
    return { fieldInParent.x() + windowLeft - 60, fieldInParent.y() + (minuteList ? 200 : 0) };
}
