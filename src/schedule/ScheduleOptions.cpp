/*
 * Moves the schedule and brightness settings between an object's fields and an ini file through
 * one table. propertiesOf builds that table, pairing each name, section and key with a pointer to
 * its field and a default. Loading, saving and listing the names all walk it, so a property added
 * there reaches all three, and its place there sets the order of the names.
 */
#include "schedule/ScheduleOptions.h"

#include "core/IniFile.h"

#include <functional>
#include <variant>

using SettingsKeys::WeeklyRole;

namespace {

struct Property {
    QString name;
    QString section;
    QString key;
    // Points into the object given to propertiesOf, so the table must not outlive it. The
    // pointer's type also chooses how the value is read and written.
    std::variant<int*, bool*, QString*> field;
    // Serves Booleans too, where any number but 0 means true.
    int intDefault = 0;
    QString textDefault;
};

std::vector<Property> propertiesOf(ScheduleOptions& o)
{
    std::vector<Property> out;
    const QString time = QString::fromLatin1(SettingsKeys::TimeSection);
    const QString bright = QString::fromLatin1(SettingsKeys::BrightSection);
    // Indexed by period, then role, in the order start hour, start minute, end hour, end minute:
    // the second row is 14:00 to 18:00.
    static const int weeklyDefaults[2][4] = { { 9, 0, 12, 0 }, { 14, 0, 18, 0 } };
    // The nesting of period, day and role matches the index in weeklyTime, so table order and
    // array order agree.
    for (int period = 1; period <= 2; ++period)
        for (int day = 1; day <= 7; ++day)
            for (int role = 0; role < 4; ++role) {
                const QString key = SettingsKeys::weeklyTimeKey(day, period, static_cast<WeeklyRole>(role));
                // remove edits its string in place, so the name is made from a copy and the key
                // keeps its point for the file.
                out.push_back({ QStringLiteral("time") + QString(key).remove(QLatin1Char('.')), time, key,
                    &o.weeklyTime(day, period, static_cast<WeeklyRole>(role)), weeklyDefaults[period - 1][role], {} });
            }
    for (int day = 1; day <= 7; ++day)
        out.push_back({ QStringLiteral("timenonstop") + QString::number(day), time, SettingsKeys::nonStopKey(day),
            &o.timenonstop[day - 1], 1, {} });
    // The field parameter is generic so that the Boolean timeNormalCheck can share this helper
    // with the integers.
    const auto add = [&](const char* name, const char* key, auto* field, int def) {
        out.push_back({ QString::fromLatin1(name), time, QString::fromLatin1(key), field, def, {} });
    };
    add("timeNormalCloseth", SettingsKeys::NormalCloseth.key, &o.timeNormalCloseth, 18);
    add("timeNormalClosetm", SettingsKeys::NormalClosetm.key, &o.timeNormalClosetm, 0);
    add("timeNormalStartth", SettingsKeys::NormalStartth.key, &o.timeNormalStartth, 9);
    add("timeNormalStarttm", SettingsKeys::NormalStarttm.key, &o.timeNormalStarttm, 0);
    add("timeNormalCheck", SettingsKeys::NormalCheck.key, &o.timeNormalCheck, 0);
    for (int k = 1; k <= 6; ++k)
        out.push_back({ QStringLiteral("timeSpecialTimeYear") + QString::number(k), time,
            SettingsKeys::specialDateKey(k), &o.timeSpecialTimeYear[k - 1], 0,
            QString::fromLatin1(SettingsKeys::SpecialDateScheduleOptionsDefault) });
    for (int i = 1; i <= 12; ++i)
        out.push_back({ QStringLiteral("timeSpecialTime") + QString::number(i), time, SettingsKeys::specialTimeKey(i),
            &o.timeSpecialTime[i - 1], 0, QStringLiteral("00") });
    const auto addBright = [&](const char* name, const IntSettingsKey& key, int* field) {
        out.push_back({ QString::fromLatin1(name), bright, QString::fromLatin1(key.key), field,
            SettingsKeys::BrightScheduleOptionsDefault, {} });
    };
    addBright("brightbrightauto", SettingsKeys::BrightAuto, &o.brightbrightauto);
    addBright("brightbright", SettingsKeys::Bright, &o.brightbright);
    addBright("brightSbrightauto", SettingsKeys::SBrightAuto, &o.brightSbrightauto);
    addBright("brightSbright", SettingsKeys::SBright, &o.brightSbright);
    return out;
}

} // namespace

int& ScheduleOptions::weeklyTime(int day, int period, WeeklyRole role)
{
    // Day 2, period 1, role 0 gives 4; day 7, period 2, role 3 gives 28 + 24 + 3 = 55, the last
    // element. Days and periods count from 1, and nothing checks their range here.
    const int index = (period - 1) * 28 + (day - 1) * 4 + static_cast<int>(role);
    return weekly[static_cast<size_t>(index)];
}

void ScheduleOptions::LoadSettings(const IniFile* ini)
{
    if (!ini)
        return;
    for (const Property& p : propertiesOf(*this)) {
        // get_if gives null when the variant holds another type, so the last branch is left with
        // texts only.
        if (auto* i = std::get_if<int*>(&p.field))
            **i = ini->readInteger(p.section, p.key, p.intDefault);
        else if (auto* b = std::get_if<bool*>(&p.field))
            **b = ini->readBool(p.section, p.key, p.intDefault != 0);
        else
            *std::get<QString*>(p.field) = ini->readString(p.section, p.key, p.textDefault);
    }
}

void ScheduleOptions::SaveSettings(IniFile* ini)
{
    if (!ini)
        return;
    QList<IniValue> values;
    // Every field is written, loaded or not: saving a fresh object would store zeros and empty
    // texts over the file's values. Load first, as the history restore does.
    for (const Property& p : propertiesOf(*this)) {
        QString text;
        if (auto* i = std::get_if<int*>(&p.field))
            text = QString::number(**i);
        else if (auto* b = std::get_if<bool*>(&p.field))
            text = **b ? QStringLiteral("1") : QStringLiteral("0");
        else
            text = *std::get<QString*>(p.field);
        values.append({ p.section, p.key, text });
    }
    // Handed over together once all texts are built, so the keys do not go out one by one.
    ini->writeValues(values);
}

void ScheduleOptions::LoadFromFile(const QString& fileName)
{
    const IniFile ini(fileName);
    LoadSettings(&ini);
}

void ScheduleOptions::SaveToFile(const QString& fileName)
{
    IniFile ini(fileName);
    SaveSettings(&ini);
}

QStringList ScheduleOptions::propertyNames()
{
    // Exists only to give the table fields to point at; its values are not read, and the names are
    // copied out before it goes.
    ScheduleOptions scratch;
    QStringList names;
    for (const Property& p : propertiesOf(scratch))
        names.append(p.name);
    return names;
}
