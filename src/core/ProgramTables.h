#pragma once
#include "core/IniFile.h"
#include "core/ProgramList.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class ProgramLists;
class Settings;

// What a saved table carries beyond the rows of its list, and where that goes in the program:
// the schedule of the list (TimeSect, rebuilt from and decoded into the editor of the list),
// the target chooser's synchronisation answer (isyesorno), the brightness model and the
// message of a table refused as a whole.
class TableLinks
{
public:
    virtual ~TableLinks() = default;
    // The stored schedule rebuilt from the editor of a list (opening hours, special periods);
    // it becomes the program's TimeSect.
    virtual QString buildTimeSect(ProgramList list) = 0;
    // The stored schedule of a table just read: the program's TimeSect.
    virtual void timeSectRead(const QString& timeSect) = 0;
    // Decodes TimeSect into the editor of a list (`TtimeForm.Writeini`, `TnewTime.Writeini`);
    // throws what the editor throws for a schedule it refuses.
    virtual void decodeTimeSect(ProgramList list, const QString& timeSect) = 0;
    // The synchronisation answer stored in every row, and the one read back from a table.
    virtual bool synchronised() const = 0;
    virtual void synchronisedRead(bool yes) = 0;
    // Reloads the brightness model from the settings file.
    virtual void reloadBrightness() = 0;
    // A table refused as a whole (its pictures far larger than its files): the message says so.
    virtual void tableRefused(const QString& message) = 0;
    // A file that opening a table writes (a text row's bitmaps, the list's settings) was refused:
    // the rows read before it stay in the list, and the error says which file and why.
    virtual void writeRefused(const FileWriteError& error) = 0;
    // Both reports come once no hold of the settings writes is open (Settings::report).
};

// The save and open dialogs of the tables (`SaveDialog1`, `OpenDialog1`, filter "*.db"): they
// start in the folder given with an empty file name and return the chosen file, empty when
// cancelled. The window that asks hands its own to SaveNewDATA and OpenNewDATA.
class TableFileDialogs
{
public:
    virtual ~TableFileDialogs() = default;
    virtual QString askSaveFileName(const QString& folder) = 0;
    virtual QString askOpenFileName(const QString& folder) = 0;
};

// A saved program list (`ProgramTable`): one Paradox table with 36 fields and one row per item,
// the last list row stored first. The list it acts on is the one ActiveProgram names; every
// other value makes these operations do nothing.
//
// One instance serves the process; it is built at start-up with the lists and the links to the
// schedule editors, the target chooser and the brightness.
class ProgramTables
{
public:
    ProgramTables(ProgramLists& lists, const QString& programFolder, const Settings& settings, TableLinks& links);

    // Writes every row of the active list into a new table of that name (an old one is replaced
    // whole). Throws paradox::Error or FileWriteError; then nothing is written under the name.
    void WriteProgramTable(const QString& fileName);
    // Reads a table into the active list. Never throws; false when the table could not be read
    // in full (the list then holds the rows read, or stays as it was when none could be).
    bool ReadProgramTable(const QString& fileName);

    // The save dialog in `path` (relative to the program folder); when confirmed, the active list
    // is written there. The program folder is the current folder afterwards, whatever happened.
    void SaveNewDATA(const QString& path, TableFileDialogs& dialogs);
    // The open dialog in `path`; when confirmed, the table is read and its schedule decoded
    // into the editor of the active list.
    void OpenNewDATA(const QString& path, TableFileDialogs& dialogs);
    // The copy kept with a history record: table `name` (".db" added) in folder `path`.
    void SaveHistoryofProgramData(const QString& path, const QString& name);
    // Reads the history copy named by the file-name part of allpath from the folder "temp".
    void OpenHistoryofProgramData(const QString& allpath);

    // The scratch picture img2: the last "1.bmp" loaded in place of a missing bitmap.
    QByteArray scratchPicture() const { return m_img2; }
    int brightField() const { return m_brightField; }

private:
    void restoreCurrentFolder() const;
    void decodeStoredSchedule(ProgramList list);
    // Ends a hold of the settings writes; a refused write is reported (writeRefused).
    void endHold(IniFile::WriteHold& hold);
    QString inProgramFolder(const QString& path) const;

    ProgramLists& m_lists;
    QString m_folder; // with a trailing '/'
    const Settings& m_settings; // tiaoping.ini
    TableLinks& m_links;
    QString m_timeSect; // the stored schedule last built or read
    int m_brightField = 0; // Bright of the last row read
    QByteArray m_img2;
};

// "0" for false, "1" for true.
QString BoolDigit(bool flag);

// The folder of a list's saved tables, relative to the program folder: "Data1/" for the normal
// list (0), "Data2/" for the special list, followed by "VR", "MK" or "QX" for model class 0, 1 or
// 2 and nothing for any other class.
QString ProgramDataFolder(ProgramList list, int modelClass);

// The 36 field names of a program table in their order.
QStringList programTableFieldNames();
