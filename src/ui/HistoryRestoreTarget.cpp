#include "ui/HistoryRestoreTarget.h"

#include "core/ProgramData.h"
#include "core/ProgramLists.h"
#include "core/ProgramTables.h"
#include "schedule/Schedule.h"

HistoryRestoreTarget::HistoryRestoreTarget(
    ProgramData& data, ProgramLists& lists, ProgramTables& tables, Schedule& schedule, QString settingsFile)
    : m_data(data)
    , m_lists(lists)
    , m_tables(tables)
    , m_schedule(schedule)
    , m_settingsFile(std::move(settingsFile))
{
}

void HistoryRestoreTarget::storeBrightness(bool special, int level, int mode)
{
    // Every schedule key is written back as it was read, with the restored brightness.
    ScheduleOptions& options = m_schedule.options;
    options.LoadFromFile(m_settingsFile);
    if (special) {
        options.brightSbrightauto = mode;
        options.brightSbright = level;
    } else {
        options.brightbrightauto = mode;
        options.brightbright = level;
    }
    options.SaveToFile(m_settingsFile);
}

void HistoryRestoreTarget::decodeWeeklySchedule(const QString& text)
{
    m_schedule.hours.Writeini(text);
}

void HistoryRestoreTarget::decodeSpecialPeriods(const QString& text)
{
    m_schedule.periods.Writeini(text);
}

void HistoryRestoreTarget::clearList(int list)
{
    if (list != 0 && list != 1)
        return;
    if (m_lists.rows(list).visible.isEmpty())
        return;
    if (list == 0)
        m_lists.DelFive(true);
    else
        m_lists.DelSix(true);
}

void HistoryRestoreTarget::openProgramCopy(int list, const QString& path)
{
    m_data.ActiveProgram = list;
    m_lists.setEnableof(list == 0);
    clearList(list);
    m_tables.OpenHistoryofProgramData(path);
}
