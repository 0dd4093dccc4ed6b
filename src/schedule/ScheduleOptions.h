#pragma once
#include "core/SettingsKeys.h"

#include <QString>
#include <QStringList>

#include <array>

class IniFile;

// Every key of [time] and [bright] but the three special-period row flags, as 90 typed
// properties in a fixed order. The history restore loads them all, changes the brightness of
// the restored list and writes them all back; the editors read and write their keys directly.
// Its defaults differ from the editors': 9:00-12:00 and 14:00-18:00, every day non-stop,
// brightness mode and level 2. Integers are written without leading zeros.
// One instance lives for the process (made by the start-up code, everything zero at first).
class ScheduleOptions
{
public:
    // Properties 1-56, "time" + the key without its point: index (period-1)*28 + (day-1)*4 + role,
    // i.e. timestarth11, timestartm11, timeendh11, timeendm11, timestarth21 ... timeendm72.
    std::array<int, 56> weekly {};
    std::array<bool, 7> timenonstop {}; // 57-63
    int timeNormalCloseth = 0; // 64-67
    int timeNormalClosetm = 0;
    int timeNormalStartth = 0;
    int timeNormalStarttm = 0;
    bool timeNormalCheck = false; // 68
    std::array<QString, 6> timeSpecialTimeYear; // 69-74
    std::array<QString, 12> timeSpecialTime; // 75-86
    int brightbrightauto = 0; // 87-90
    int brightbright = 0;
    int brightSbrightauto = 0;
    int brightSbright = 0;

    int& weeklyTime(int day, int period, SettingsKeys::WeeklyRole role);

    // Reads every key in property order; a missing or malformed value takes the default.
    // Does nothing without a file.
    void LoadSettings(const IniFile* ini);
    // Writes every key in one write of the file (all or nothing); integers in decimal, Booleans
    // "1"/"0", texts as they are. Does nothing without a file. Throws IniWriteError.
    void SaveSettings(IniFile* ini);
    void LoadFromFile(const QString& fileName);
    void SaveToFile(const QString& fileName);

    // The 90 property names in order.
    static QStringList propertyNames();
};
