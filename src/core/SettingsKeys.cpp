/*
 * Turns the key table's C strings into the QStrings that IniFile takes, so a caller passes a key
 * instead of spelling out section, name and default. Numbered keys have no table entry: they are
 * built from a prefix and the caller's numbers, which are not range-checked here.
 */
#include "core/SettingsKeys.h"

#include "core/IniFile.h"

int readSetting(const IniFile& ini, const IntSettingsKey& key)
{
    return ini.readInteger(QString::fromLatin1(key.section), QString::fromLatin1(key.key), key.def);
}

QString readSetting(const IniFile& ini, const TextSettingsKey& key)
{
    // Defaults are decoded as UTF-8, unlike the names, because some hold accented letters, such as
    // the contact address.
    return ini.readString(QString::fromLatin1(key.section), QString::fromLatin1(key.key), QString::fromUtf8(key.def));
}

void writeSetting(IniFile& ini, const IntSettingsKey& key, int value)
{
    ini.writeInteger(QString::fromLatin1(key.section), QString::fromLatin1(key.key), value);
}

void writeSetting(IniFile& ini, const TextSettingsKey& key, const QString& value)
{
    ini.writeString(QString::fromLatin1(key.section), QString::fromLatin1(key.key), value);
}

IniValue settingValue(const IntSettingsKey& key, int value)
{
    return { QString::fromLatin1(key.section), QString::fromLatin1(key.key), QString::number(value) };
}

namespace SettingsKeys {

QString weeklyTimeKey(int day, int period, WeeklyRole role)
{
    // The order must follow WeeklyRole, whose value is the index: day 7, period 2, EndMinute picks
    // index 3 and gives "endm7.2".
    static const char* const prefixes[] = { "starth", "startm", "endh", "endm" };
    return QString::fromLatin1(prefixes[static_cast<int>(role)]) + QString::number(day) + QLatin1Char('.')
        + QString::number(period);
}

QString nonStopKey(int day)
{
    return QStringLiteral("non-stop") + QString::number(day);
}

QString specialDateKey(int point)
{
    return QStringLiteral("SpecialTimeYear") + QString::number(point);
}

QString specialTimeKey(int field)
{
    return QStringLiteral("SpecialTime") + QString::number(field);
}

QString specialCheckKey(int row)
{
    return QStringLiteral("SpecialTimeCheck") + QString::number(row);
}

} // namespace SettingsKeys
