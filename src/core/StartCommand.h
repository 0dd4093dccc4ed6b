#pragma once
#include <QString>

// The first command-line argument of this process ("Restar", "HistoryShow", ...), empty when
// there is none. Set once at start-up, read by the main window's start-command timer.
// Widget-free and header-only so that every library can read it.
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
