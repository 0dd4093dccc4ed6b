/*
 * Carries a list's schedule text, the synchronisation answer and refusals between the program
 * tables and the objects that hold them. It keeps no copies: calls work directly on the referenced
 * Schedule, TargetChoice and MessageTexts, which must outlive it.
 */
#include "app/ProgramTablesLinks.h"

#include "core/MessageTexts.h"
#include "link/send/TargetChoice.h"
#include "schedule/Schedule.h"
#include "schedule/SpecialPeriods.h"

ProgramTablesLinks::ProgramTablesLinks(Schedule& schedule, TargetChoice& choice, const MessageTexts& texts)
    : m_schedule(schedule)
    , m_choice(choice)
    , m_texts(texts)
{
}

// The built text also stays in the shared state.TimeSect, replacing what an earlier build or
// timeSectRead left there.
QString ProgramTablesLinks::buildTimeSect(ProgramList list)
{
    m_schedule.state.TimeSect = list == ProgramList::Special ? SpecialPeriodsText(m_schedule.periods.fields())
                                                             : m_schedule.hours.weeklyScheduleText();
    return m_schedule.state.TimeSect;
}

void ProgramTablesLinks::timeSectRead(const QString& timeSect)
{
    m_schedule.state.TimeSect = timeSect;
}

void ProgramTablesLinks::decodeTimeSect(ProgramList list, const QString& timeSect)
{
    if (list == ProgramList::Special)
        m_schedule.periods.Writeini(timeSect);
    else
        m_schedule.hours.Writeini(timeSect);
}

bool ProgramTablesLinks::synchronised() const
{
    // Any nonzero value counts as yes: 2 reads as true, and passing that answer to
    // synchronisedRead stores 1.
    return m_choice.isyesorno != 0;
}

void ProgramTablesLinks::synchronisedRead(bool yes)
{
    m_choice.isyesorno = yes ? 1 : 0;
}

void ProgramTablesLinks::reloadBrightness()
{
    m_schedule.brightness.load();
}

void ProgramTablesLinks::tableRefused(const QString& message)
{
    emit refused(message);
}

void ProgramTablesLinks::writeRefused(const FileWriteError& error)
{
    emit refused(m_texts.writeRefusedText(error));
}
