#pragma once
#include "core/ProgramList.h"

// What the windows ask of the send road: the send buttons of the lists, the menu entries that
// send the clock, the brightness or the opening hours, the confirmations of their dialogs and
// the history restore that repeats a send. Each command runs its send whatever a button or a
// menu entry shows; the send road's own checks (pairing, targets, the questions) still apply.
class SendCommands
{
public:
    virtual ~SendCommands() = default;

    // A list's send button: the whole list with its clock, brightness and schedule.
    virtual void sendList(ProgramList list) = 0;
    // "SET TIME": the clock only, to every target.
    virtual void sendClock() = 0;
    // "BRIGHTNESS CONTROL" and "WORKING HOURS CONTROL": the dialog of the value opens, and its
    // confirmation sends that value alone (sendBrightness / sendOpeningHours).
    virtual void chooseBrightnessToSend() = 0;
    virtual void chooseOpeningHoursToSend() = 0;
    // The confirmed dialog of a menu send.
    virtual void sendBrightness() = 0;
    virtual void sendOpeningHours() = 0;
};
