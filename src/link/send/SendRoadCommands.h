#pragma once
#include "core/SendCommands.h"
#include "core/SendKind.h"

class SendWorkflow;
class SendWorkflowUi;

// The send road's commands (the one object the menus, the dialogs' confirmations, the history
// restore and the send buttons call): each builds the request of its send and runs it on the
// road, or chooses the kind of the next send and opens the dialog of a menu send.
class SendRoadCommands final : public SendCommands
{
public:
    // `values`: the brightness and schedule strings the dialogs last left, which a send of one
    // value alone carries.
    SendRoadCommands(SendWorkflow& road, NextSendKind& next, const SendValues& values, SendWorkflowUi& ui);

    // Of the kind of the next send: a full send, unless a menu dialog that is still open chose
    // its own kind (the list's send then sends that value).
    void sendList(ProgramList list) override;
    void sendClock() override;
    void chooseBrightnessToSend() override;
    void chooseOpeningHoursToSend() override;
    void sendBrightness() override;
    void sendOpeningHours() override;

private:
    SendRequest request(SendKind kind, ProgramList list) const;
    void sendAlone(SendKind kind);

    SendWorkflow& m_road;
    NextSendKind& m_next;
    const SendValues& m_values;
    SendWorkflowUi& m_ui;
};
