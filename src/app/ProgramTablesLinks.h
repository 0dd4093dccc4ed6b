#pragma once
#include "core/ProgramTables.h"

#include <QObject>

class MessageTexts;
class Schedule;
struct TargetChoice;

// The program tables' links in the running program: the schedule of a list travels with its
// table (TimeSect rebuilt from the opening-hours or special-periods editor before a save,
// decoded into it after an open), the synchronisation answer is the target chooser's, the
// brightness is the schedule's model; a refused table, and a file its opening could not write
// (in the words of the language in force), are said through `refused`, which the main window
// shows in its error box.
class ProgramTablesLinks : public QObject, public TableLinks
{
    Q_OBJECT
public:
    ProgramTablesLinks(Schedule& schedule, TargetChoice& choice, const MessageTexts& texts);

    QString buildTimeSect(ProgramList list) override;
    void timeSectRead(const QString& timeSect) override;
    void decodeTimeSect(ProgramList list, const QString& timeSect) override;
    bool synchronised() const override;
    void synchronisedRead(bool yes) override;
    void reloadBrightness() override;
    void tableRefused(const QString& message) override;
    void writeRefused(const FileWriteError& error) override;

signals:
    void refused(const QString& message);

private:
    Schedule& m_schedule;
    TargetChoice& m_choice;
    const MessageTexts& m_texts;
};
