/*
 * Routes each part of a restored history record to the object that keeps it: brightness and both
 * schedule texts to the schedule, program copies to the lists and tables, serials and the chooser
 * flag to the target choice. It holds only references, so the objects passed in must outlive it.
 */
#include "ui/HistoryRestoreTarget.h"

#include "core/ProgramData.h"
#include "core/ProgramLists.h"
#include "core/ProgramTables.h"
#include "link/send/TargetChoice.h"
#include "schedule/Schedule.h"

HistoryRestoreTarget::HistoryRestoreTarget(
    ProgramLists& lists, ProgramTables& tables, Schedule& schedule, TargetChoice& choice, const MessageTexts& texts)
    : m_lists(lists)
    , m_tables(tables)
    , m_schedule(schedule)
    , m_choice(choice)
    , m_texts(texts)
{
}

void HistoryRestoreTarget::storeBrightness(bool special, int level, int mode)
{
    // Every schedule key is written back as it was read, with the restored brightness.
    m_schedule.restoreBrightness(special, level, mode);
}

void HistoryRestoreTarget::decodeWeeklySchedule(const QString& text)
{
    m_schedule.hours.Writeini(text);
}

void HistoryRestoreTarget::decodeSpecialPeriods(const QString& text)
{
    m_schedule.periods.Writeini(text);
}

void HistoryRestoreTarget::clearList(ProgramList list)
{
    if (!isProgramList(list))
        return;
    // DelFive and DelSix are called only when the list has visible rows.
    if (m_lists.rows(list).visible.isEmpty())
        return;
    if (list == ProgramList::Normal)
        m_lists.DelFive(true);
    else
        m_lists.DelSix(true);
}

void HistoryRestoreTarget::openProgramCopy(ProgramList list, const QString& path)
{
    // The read below is given a path but no list, so the target list is made active first. Its old
    // rows are cleared before a fault can be thrown.
    m_lists.setActiveList(list);
    m_lists.setEnableof(list == ProgramList::Normal);
    clearList(list);
    const TableReadFault fault = m_tables.OpenHistoryofProgramData(path);
    if (fault.isFault())
        throw HistoryRestoreError(tableReadFaultText(fault, m_texts));
}

void HistoryRestoreTarget::restoredCrosses(const QStringList& serials)
{
    m_choice.forcedSerials = serials;
}

void HistoryRestoreTarget::forceTargetChooser()
{
    m_choice.TargetChooserForced = true;
}

IniFile::WriteHold HistoryRestoreTarget::holdSettingsWrites()
{
    return m_schedule.holdSettingsWrites();
}
