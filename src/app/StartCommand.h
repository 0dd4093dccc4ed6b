#pragma once
#include <QString>

// The first command-line argument of this process ("Restar", "HistoryShow", ...), empty when
// there is none. Set once at start-up, read later by the main window's start-command timer.
// Header-only so that every windows library can read it without linking the start-up code.
inline QString &startCommandStorage()
{
    static QString command;
    return command;
}

inline QString startCommand()
{
    return startCommandStorage();
}

inline void setStartCommand(const QString &command)
{
    startCommandStorage() = command;
}
