#pragma once
#include "history/SendHistory.h"

#include <QString>

class ProgramLists;
class ProgramTables;
class Schedule;
struct ProgramData;

// Where a restored history record goes in the running program: the brightness keys of the
// settings file, the two schedule editors and the program lists with their stored copies.
class HistoryRestoreTarget : public RestoreTarget
{
public:
    HistoryRestoreTarget(
        ProgramData& data, ProgramLists& lists, ProgramTables& tables, Schedule& schedule, QString settingsFile);

    void storeBrightness(bool special, int level, int mode) override;
    void decodeWeeklySchedule(const QString& text) override;
    void decodeSpecialPeriods(const QString& text) override;
    void openProgramCopy(int list, const QString& path) override;
    void clearList(int list) override;

private:
    ProgramData& m_data;
    ProgramLists& m_lists;
    ProgramTables& m_tables;
    Schedule& m_schedule;
    QString m_settingsFile;
};
