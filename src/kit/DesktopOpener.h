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

// The text of the box of openOrSay for the target that could not be opened, in the language in
// force; an empty text stands for the built-in English one.
using OpenFailedText = std::function<QString(const QString& target)>;

// Opens a file or an address; when that fails a box over `window` says so and names it, so that
// the user can open it by hand. Its text is asked for when the box shows (the built-in English
// one when `text` is empty or gives nothing), so it is in the language in force then.
void openOrSay(QWidget* window, const QString& target, OpenFailedText text);

// The box of openOrSay: its name and its built-in English text for a target.
inline constexpr const char* OpenFailedBoxName = "openFailedBox";
QString openFailedText(const QString& target);
