#pragma once
#include "history/SendHistory.h"

#include <QString>

class MessageTexts;
class ProgramLists;
class ProgramTables;
class Schedule;
struct ProgramData;
struct TargetChoice;

// Where a restored history record goes in the running program: the brightness keys of the
// settings file, the two schedule editors and the program lists with their stored copies.
class HistoryRestoreTarget : public RestoreTarget
{
public:
    // The message texts name a program copy that could not be read, in the language in force.
    HistoryRestoreTarget(ProgramLists& lists, ProgramTables& tables, Schedule& schedule, TargetChoice& choice,
        const MessageTexts& texts);

    void storeBrightness(bool special, int level, int mode) override;
    void decodeWeeklySchedule(const QString& text) override;
    void decodeSpecialPeriods(const QString& text) override;
    // A copy that cannot be read whole refuses the restore (HistoryRestoreError, its text naming
    // the file and why); the list keeps what was read.
    void openProgramCopy(ProgramList list, const QString& path) override;
    void clearList(ProgramList list) override;
    void restoredCrosses(const QStringList& serials) override;
    void forceTargetChooser() override;
    IniFile::WriteHold holdSettingsWrites() override;

private:
    ProgramLists& m_lists;
    ProgramTables& m_tables;
    Schedule& m_schedule;
    TargetChoice& m_choice;
    const MessageTexts& m_texts;
};
