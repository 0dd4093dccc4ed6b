#pragma once
#include "core/IniFile.h"
#include "core/ProgramFolder.h"
#include "core/SettingsKeys.h"

#include <QString>

#include <functional>

class ProfileReadings;

// The one door to the settings file "tiaoping.ini" of the program folder: every key goes
// through the key table (core/SettingsKeys.h). Reads take the file as it is on the disk;
// writes throw IniWriteError when refused. The current language is kept here, read from the
// file once and again only when it changes. The settings file and the language files are read
// through the process's ProfileReadings when one is handed in (the program's are), so that an
// unchanged file is read once; without, each object reads the disk.
class Settings
{
public:
    explicit Settings(const ProgramFolder& folder, ProfileReadings* readings = nullptr);

    const ProgramFolder& folder() const { return m_folder; }
    QString fileName() const;

    // The file as it is now, for reading several keys at once (and writing them).
    IniFile file() const;
    // Another profile file of the program (a language file) as it is now, through the same
    // readings.
    IniFile profile(const QString& fileName) const;

    // Holds the writes to the settings file until the hold ends: one write of the file for an
    // action that writes several groups of keys (IniFile::WriteHold).
    IniFile::WriteHold holdWrites() const;
    // Tells the user something (shows a box) once no hold of the settings file is open: at
    // once, or when the last hold has written the file or learnt that it cannot.
    void report(const std::function<void()>& tell) const;

    int read(const IntSettingsKey& key) const;
    QString read(const TextSettingsKey& key) const;
    void write(const IntSettingsKey& key, int value);
    void write(const TextSettingsKey& key, const QString& value);

    // [Language] Language, read once (again after reloadLanguage()).
    QString language() const;
    // Stores a new language and keeps it as the current one; throws IniWriteError when the
    // file refuses it (the current language then stays).
    void setLanguage(const QString& language);
    // Takes the language from the file again (after another program or object wrote it).
    void reloadLanguage();

    // The language file of a language, by the letter-case rule of languageFileName().
    QString languageFile(const QString& language) const;
    // The language file of the current language.
    QString languageFile() const { return languageFile(language()); }

private:
    ProgramFolder m_folder;
    ProfileReadings* m_readings; // the process's, or none
    mutable QString m_language;
    mutable bool m_languageRead = false;
};
