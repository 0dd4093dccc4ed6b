#include "link/send/SendRoadCommands.h"

#include "link/send/SendWorkflow.h"
#include "schedule/SendDatabase.h"

SendRoadCommands::SendRoadCommands(SendWorkflow& road, SendDatabase& job, SendWorkflowUi& ui)
    : m_road(road)
    , m_job(job)
    , m_ui(ui)
{
}

void SendRoadCommands::sendList(ProgramList list)
{
    m_road.send(list);
}

// A value sent alone goes out as the normal list's send button sends it.
void SendRoadCommands::sendAlone(SendKind kind)
{
    m_job.kind = kind;
    m_road.send(ProgramList::Normal);
}

void SendRoadCommands::sendClock()
{
    sendAlone(SendKind::Clock);
}

void SendRoadCommands::chooseBrightnessToSend()
{
    m_job.kind = SendKind::Brightness;
    m_ui.openMenuSendDialog(SendKind::Brightness);
}

void SendRoadCommands::chooseOpeningHoursToSend()
{
    m_job.kind = SendKind::OpeningHours;
    m_ui.openMenuSendDialog(SendKind::OpeningHours);
}

void SendRoadCommands::sendBrightness()
{
    sendAlone(SendKind::Brightness);
}

void SendRoadCommands::sendOpeningHours()
{
    sendAlone(SendKind::OpeningHours);
}
