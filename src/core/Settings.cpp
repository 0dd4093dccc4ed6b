/*
 * Reads and writes the program's settings through an IniFile built anew for each call, so the
 * object itself keeps no values except the language. That one is cached on first use, refreshed by
 * a write of its key and dropped by reloadLanguage().
 */
#include "core/Settings.h"

#include "core/IniFile.h"
#include "core/LanguageFiles.h"
#include "core/ProfileReadings.h"

Settings::Settings(const ProgramFolder& folder, ProfileReadings* readings)
    : m_folder(folder)
    , m_readings(readings)
{
}

QString Settings::fileName() const
{
    return m_folder.file(QStringLiteral("tiaoping.ini"));
}

IniFile Settings::file() const
{
    return IniFile(fileName(), m_readings);
}

IniFile Settings::profile(const QString& fileName) const
{
    return IniFile(fileName, m_readings);
}

IniFile::WriteHold Settings::holdWrites() const
{
    return IniFile::WriteHold(m_readings, fileName());
}

void Settings::report(const std::function<void()>& tell) const
{
    // Without shared readings there is nothing to pass the message through, so tell runs at once.
    if (m_readings)
        m_readings->report(fileName(), tell);
    else
        tell();
}

int Settings::read(const IntSettingsKey& key) const
{
    return readSetting(file(), key);
}

QString Settings::read(const TextSettingsKey& key) const
{
    return readSetting(file(), key);
}

void Settings::write(const IntSettingsKey& key, int value)
{
    IniFile ini = file();
    writeSetting(ini, key, value);
}

void Settings::write(const TextSettingsKey& key, const QString& value)
{
    IniFile ini = file();
    writeSetting(ini, key, value);
    // Compared by text, not by address, so a write through any key with this section and name
    // keeps the cache in step, setLanguage() included.
    if (qstrcmp(key.section, SettingsKeys::Language.section) == 0
        && qstrcmp(key.key, SettingsKeys::Language.key) == 0) {
        m_language = value;
        m_languageRead = true;
    }
}

QString Settings::language() const
{
    // A separate flag marks the cache as filled, so an empty language also counts as read.
    if (!m_languageRead) {
        m_language = read(SettingsKeys::Language);
        m_languageRead = true;
    }
    return m_language;
}

void Settings::setLanguage(const QString& language)
{
    write(SettingsKeys::Language, language);
}

void Settings::reloadLanguage()
{
    // The old text stays in m_language, but the next language() call replaces it before returning.
    m_languageRead = false;
}

QString Settings::languageFile(const QString& language) const
{
    return languageFileName(m_folder, language);
}
