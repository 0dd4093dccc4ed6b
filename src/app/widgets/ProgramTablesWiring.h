#pragma once

class ProgramTables;
class QWidget;
class Schedule;
struct TargetChoice;

// Connects the program tables to the parts they serve: the schedule editors (TimeSect rebuilt
// before a save, decoded after an open), the target chooser's synchronisation answer, the
// brightness form, the text bitmaps' file names and
// the save and open dialogs, which start in the folder asked for, filter "*.db" and are
// centred on `dialogParent`.
void wireProgramTables(ProgramTables& tables, Schedule& schedule, TargetChoice& choice, QWidget* dialogParent);
