#pragma once
#include <QString>
#include <QStringList>

// What the program's own writers leave behind when the program ends in the middle of a write
// (a crash, a killed process, a power cut), cleared at the start of the first instance:
// - a group of files (a table and its blob file) cut between its renames is finished, when its
//   note lies in a table folder (Data1/, Data2/ and below, temp/) and names nothing but the
//   temporaries of that table's two files in its own folder; any other note there is removed;
// - the safe writer's temporary files (".<name>.<id>.tmp") are removed;
// - the staging folders of a cut unpacking ("UpGrade/.<name>.part-<id>") are removed.
// Only these names are touched, below the program folder (links are not followed), and nothing
// inside an unpacked package's folder (UpGrade/<package>/): those are the package's files.
struct LeftoversCleared {
    QStringList finished; // the last file of each group finished
    QStringList removed; // files and folders removed
    QStringList refused; // what could not be finished or removed, with the reason
};

LeftoversCleared clearProgramLeftovers(const QString& programFolder);
