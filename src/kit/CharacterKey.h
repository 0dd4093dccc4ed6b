#pragma once

class QKeyEvent;

// Whether a key press types a character: one printable character, without Ctrl, Alt or Meta.
// The key filters of the edit boxes judge only these; the editing and navigation keys
// (Backspace, Delete, Enter, Escape, Tab, the arrows, Home, End, Page keys, with or without
// Shift) and the chords (Ctrl+C, Ctrl+V, Shift+Insert, ...) go on to the box.
bool isCharacterKey(const QKeyEvent* key);
