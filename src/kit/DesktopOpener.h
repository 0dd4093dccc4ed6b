#pragma once
#include <QObject>
#include <QString>

#include <functional>

class QWidget;

// Opens a file or an address (web, "mailto:") with the desktop's opener "xdg-open", found on the
// PATH, and watches its exit: `failed` gets the target when the opener cannot be started, finds
// no program for the target or the program it chose fails (any exit code but 0), and at once for
// a file that does not exist. Nothing waits: `failed` is called from the event loop, and not at
// all once `context` is gone. An opener still running when the program ends is left running.
void openOnDesktop(const QString& target, QObject* context, std::function<void(const QString& target)> failed);

// Opens a file or an address; when that fails a box over `window` says so and names it, so that
// the user can open it by hand.
void openOrSay(QWidget* window, const QString& target);

// The box of openOrSay: its name and its text for a target.
inline constexpr const char* OpenFailedBoxName = "openFailedBox";
QString openFailedText(const QString& target);
