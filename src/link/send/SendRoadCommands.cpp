#include "link/send/SendRoadCommands.h"

#include "link/send/SendWorkflow.h"

SendRoadCommands::SendRoadCommands(SendWorkflow& road, NextSendKind& next, const SendValues& values, SendWorkflowUi& ui)
    : m_road(road)
    , m_next(next)
    , m_values(values)
    , m_ui(ui)
{
}

// The request a command starts with: the brightness and schedule the dialogs last left (a full
// send's own dialogs replace them), the crosses still to be settled by the road.
SendRequest SendRoadCommands::request(SendKind kind, ProgramList list) const
{
    SendRequest request;
    request.kind = kind;
    request.list = list;
    request.brightness = m_values.brightnessCommand();
    request.schedule = m_values.sendSchedule();
    return request;
}

void SendRoadCommands::sendList(ProgramList list)
{
    m_road.run(request(m_next.kind(), list));
}

// A value sent alone goes out as the normal list's send button sends it.
void SendRoadCommands::sendAlone(SendKind kind)
{
    m_next.choose(kind);
    m_road.run(request(kind, ProgramList::Normal));
}

void SendRoadCommands::sendClock()
{
    sendAlone(SendKind::Clock);
}

void SendRoadCommands::chooseBrightnessToSend()
{
    m_next.choose(SendKind::Brightness);
    m_ui.openMenuSendDialog(SendKind::Brightness);
}

void SendRoadCommands::chooseOpeningHoursToSend()
{
    m_next.choose(SendKind::OpeningHours);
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
