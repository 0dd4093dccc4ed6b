/*
 * Moves two sets of upgrade options between memory and profile files, and packs one of them into
 * four bytes. The methods that take a file name build an IniFile and hand it to the methods that
 * work on an open one, so keys, defaults and ranges are written once per option set. Integers are
 * range-checked on loading only, while names are cleaned on loading, on saving and on lookup.
 */
#include "link/upgrade/UpgradeOptions.h"

#include "core/IniFile.h"

#include <QByteArray>

namespace {

const QString kSystem = QStringLiteral("System");
const QString kSetting = QStringLiteral("setting");
const QString kCountry = QStringLiteral("Country");

int readRanged(const IniFile& ini, const QString& section, const char* key, int def, int low, int high)
{
    const int v = ini.readInteger(section, QString::fromLatin1(key), def);
    // Out of range means the default, not the nearest bound: with default 1 and range 0 to 255, a
    // stored 256 reads as 1.
    return v < low || v > high ? def : v;
}

// A name goes into a language file as one value: no line breaks or other control characters
// that would start a key or a section of their own there.
QString oneLine(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        // The two separators are not in the control category, so they need their own tests.
        // Characters are dropped without a space in their place: "a", line feed, "b" becomes "ab".
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            continue;
        out.append(c);
    }
    return out.trimmed();
}

} // namespace

void PackageOptions::LoadSettings(const IniFile& ini)
{
    // The values are bytes on the wire; anything else is the default.
    SummerTime = readRanged(ini, kSystem, "SummerTime", 0, 0, 255);
    MaxBright = readRanged(ini, kSystem, "MaxBright", 1, 0, 255);
    Option3 = readRanged(ini, kSystem, "Option3", 0, 0, 255);
    Option4 = readRanged(ini, kSystem, "Option4", 0, 0, 255);
}

void PackageOptions::SaveSettings(IniFile& ini) const
{
    ini.writeInteger(kSystem, QStringLiteral("SummerTime"), SummerTime);
    ini.writeInteger(kSystem, QStringLiteral("MaxBright"), MaxBright);
    ini.writeInteger(kSystem, QStringLiteral("Option3"), Option3);
    ini.writeInteger(kSystem, QStringLiteral("Option4"), Option4);
}

void PackageOptions::LoadFromFile(const QString& fileName)
{
    LoadSettings(IniFile(fileName));
}

void PackageOptions::SaveToFile(const QString& fileName) const
{
    IniFile ini(fileName);
    SaveSettings(ini);
}

QByteArray PackageOptions::optionBytes() const
{
    QByteArray b;
    // The order is the wire order. Each cast keeps the low eight bits, so values must lie within 0
    // to 255, as LoadSettings ensures.
    b.append(char(SummerTime)).append(char(MaxBright)).append(char(Option3)).append(char(Option4));
    return b;
}

void AnimationOptions::LoadSettings(const IniFile& ini)
{
    // Both go into two bytes of the E7 header.
    StaticFrame = readRanged(ini, kSetting, "StaticFrame", 3, 0, 0xFFFF);
    MirrorID = readRanged(ini, kSetting, "MirrorID", 126, 0, 0xFFFF);
    const QString def = QStringLiteral("Animation 126");
    for (std::size_t i = 0; i < names.size(); ++i)
        names[i] = oneLine(ini.readString(kCountry, ShippedLanguages[i].name, def));
}

void AnimationOptions::SaveSettings(IniFile& ini) const
{
    ini.writeInteger(kSetting, QStringLiteral("StaticFrame"), StaticFrame);
    ini.writeInteger(kSetting, QStringLiteral("MirrorID"), MirrorID);
    // Slot i belongs to ShippedLanguages[i]. The names are cleaned again because the field is
    // public and may have been set without LoadSettings.
    for (std::size_t i = 0; i < names.size(); ++i)
        ini.writeString(kCountry, ShippedLanguages[i].name, oneLine(names[i]));
}

void AnimationOptions::LoadFromFile(const QString& fileName)
{
    LoadSettings(IniFile(fileName));
}

void AnimationOptions::SaveToFile(const QString& fileName) const
{
    IniFile ini(fileName);
    SaveSettings(ini);
}

QString AnimationOptions::nameIn(const QString& language) const
{
    const LanguageDescriptor* shipped = shippedLanguage(language);
    return shipped ? oneLine(names[static_cast<std::size_t>(languageIndex(shipped->id))]) : QString();
}
