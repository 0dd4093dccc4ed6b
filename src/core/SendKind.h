#pragma once
#include <QtGlobal>

// What a send transmits: the whole active list with its clock, brightness and schedule, or
// only the clock, the brightness or the opening hours (the menu entries and their dialogs).
enum class SendKind : quint8 { Full = 0, Clock = 1, Brightness = 2, OpeningHours = 3 };

// The kind of the next send, one for the process: a full send, unless a menu entry chose to
// send a value alone (it then opens that value's dialog, whose confirmation sends it; a send
// button pressed meanwhile sends that value too). The end of every send, and the closing of a
// send dialog that was not confirmed, put it back to a full send.
class NextSendKind
{
public:
    SendKind kind() const { return m_kind; }
    void choose(SendKind kind) { m_kind = kind; }
    void reset() { m_kind = SendKind::Full; }

private:
    SendKind m_kind = SendKind::Full;
};
