#pragma once
#include "core/IniFile.h"
#include "core/ProgramList.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>

class ProgramLists;
class Settings;

// A saved program list (`ProgramTable`): one Paradox table with 36 fields and one row per item,
// the last list row stored first. The list it acts on is the one ActiveProgram names; every
// other value makes these operations do nothing.
//
// One instance serves the process; it is built at start-up with the lists, and reaches the
// schedule editors and the target chooser through the hooks below.
class ProgramTables
{
public:
    ProgramTables(ProgramLists& lists, const QString& programFolder, const Settings& settings);

    // --- hooks to the rest of the program; each is optional unless said otherwise ---
    // The ModelTextBitmap file of an item file for display model k (0..9). Required for text rows.
    std::function<QString(const QString& itemFile, int model)> modelBitmapName;
    // The stored schedule (TimeSect) rebuilt from the editor of a list (opening hours, special
    // periods); it becomes the program's TimeSect. Unset: the last one read is stored.
    std::function<QString(ProgramList list)> buildTimeSect;
    // The stored schedule of a table just read: the program's TimeSect.
    std::function<void(const QString& timeSect)> timeSectRead;
    // The target chooser's synchronisation answer (isyesorno), stored in every row and read
    // back from a table. Unset: kept here.
    std::function<bool()> synchronised;
    std::function<void(bool yes)> synchronisedRead;
    // Decodes TimeSect into an editor (0 opening hours `TtimeForm.Writeini`, 1 special periods
    // `TnewTime.Writeini`).
    std::function<void(ProgramList list, const QString& timeSect)> decodeTimeSect;
    // Reloads the brightness model from the settings file.
    std::function<void()> reloadBrightness;
    // A list was opened: the editor's kind buttons btn1..btn5 and the caption label lbl4 are enabled.
    std::function<void(ProgramList list)> editorEnabled;
    // The save and open dialogs (`SaveDialog1`, `OpenDialog1`, filter "*.db"): they start in the
    // folder given with an empty file name and return the chosen file, empty when cancelled.
    std::function<QString(const QString& folder)> askSaveFileName;
    std::function<QString(const QString& folder)> askOpenFileName;
    // A table refused as a whole (its pictures far larger than its files): the message says so.
    std::function<void(const QString& message)> tableRefused;
    // A file that opening a table writes (a text row's bitmaps) was refused: the rows read before
    // it stay in the list, and the error says which file and why. Both reports come once no
    // hold of the settings writes is open (Settings::report).
    std::function<void(const FileWriteError& error)> writeRefused;

    // Writes every row of the active list into a new table of that name (an old one is replaced
    // whole). Throws paradox::Error or FileWriteError; then nothing is written under the name.
    void WriteProgramTable(const QString& fileName);
    // Reads a table into the active list. Never throws; false when the table could not be read
    // in full (the list then holds the rows read, or stays as it was when none could be).
    bool ReadProgramTable(const QString& fileName);

    // The save dialog in `path` (relative to the program folder); when confirmed, the active list
    // is written there. The program folder is the current folder afterwards, whatever happened.
    void SaveNewDATA(const QString& path);
    // The open dialog in `path`; when confirmed, the table is read and its schedule decoded
    // into the editor of the active list.
    void OpenNewDATA(const QString& path);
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
    QString m_timeSect; // the stored schedule last built or read
    int m_brightField = 0; // Bright of the last row read
    bool m_synchronised = false; // the answer last read, when no hook keeps it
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
