#pragma once
#include "core/ProgramList.h"
#include "core/SendRequest.h"

// What the windows ask of the send road: the send buttons of the lists, the menu entries that
// send the clock, the brightness or the opening hours, the confirmations of their dialogs and
// the history restore that repeats a send. Each command builds the request of its send and runs
// it whatever a button or a menu entry shows; the send road's own checks (pairing, targets, the
// questions) still apply.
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

    // The send of a restored history record, whose request names what it sent: the command of
    // that send runs again (a list's send, the clock, or the dialog of the brightness or the
    // opening hours), with its dialogs and the target chooser.
    void repeat(const SendRequest& request)
    {
        switch (request.kind) {
        case SendKind::Full:
            sendList(request.list);
            break;
        case SendKind::Clock:
            sendClock();
            break;
        case SendKind::Brightness:
            chooseBrightnessToSend();
            break;
        case SendKind::OpeningHours:
            chooseOpeningHoursToSend();
            break;
        }
    }
};
