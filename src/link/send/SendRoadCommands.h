#pragma once
#include "core/SendCommands.h"
#include "core/SendKind.h"

class SendWorkflow;
class SendWorkflowUi;
struct SendDatabase;

// The send road's commands (the one object the menus, the dialogs' confirmations, the history
// restore and the send buttons call): each sets what the job sends and runs the road, or opens
// the dialog of a menu send.
class SendRoadCommands final : public SendCommands
{
public:
    SendRoadCommands(SendWorkflow& road, SendDatabase& job, SendWorkflowUi& ui);

    // The job's kind as it stands: a full send, unless a menu dialog that is still open set its
    // own kind (its confirmation then sends that value).
    void sendList(ProgramList list) override;
    void sendClock() override;
    void chooseBrightnessToSend() override;
    void chooseOpeningHoursToSend() override;
    void sendBrightness() override;
    void sendOpeningHours() override;

private:
    void sendAlone(SendKind kind);

    SendWorkflow& m_road;
    SendDatabase& m_job;
    SendWorkflowUi& m_ui;
};
