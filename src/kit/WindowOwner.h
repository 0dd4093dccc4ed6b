#pragma once

class QWidget;

// A window opened from another shows above it: the opener's window becomes its owner (the
// transient parent of its native window, which the desktop keeps it above), and it stays on
// top of other windows when its owner does, or always when asked to. The widget's parent, and
// so its lifetime, does not change. Call it before the window is shown: a window that is
// showing modally keeps its flags, any other showing window is shown again after a change.
void setWindowOwner(QWidget* window, QWidget* opener, bool alwaysOnTop = false);
