#include "core/SettingsKeys.h"

#include "core/IniFile.h"

int readSetting(const IniFile &ini, const IntSettingsKey &key)
{
    return ini.readInteger(QString::fromLatin1(key.section), QString::fromLatin1(key.key), key.def);
}

QString readSetting(const IniFile &ini, const TextSettingsKey &key)
{
    return ini.readString(QString::fromLatin1(key.section), QString::fromLatin1(key.key), QString::fromUtf8(key.def));
}

void writeSetting(IniFile &ini, const IntSettingsKey &key, int value)
{
    ini.writeInteger(QString::fromLatin1(key.section), QString::fromLatin1(key.key), value);
}

void writeSetting(IniFile &ini, const TextSettingsKey &key, const QString &value)
{
    ini.writeString(QString::fromLatin1(key.section), QString::fromLatin1(key.key), value);
}
