#pragma once
#include <QString>

class IniFile;

// The keys of the settings file with their section and default, in one place. Readers take
// the key from here instead of spelling section, name and default at every call. Other parts
// of the program add their keys below their own heading.

struct IntSettingsKey {
    const char *section;
    const char *key;
    int def;
};

struct TextSettingsKey {
    const char *section;
    const char *key;
    const char *def; // UTF-8
};

namespace SettingsKeys {

// The program title used when [system] Caption is missing.
inline constexpr const char *ProductTitle = "Quorvantel";

// --- Main window: creation and first showing ---
inline constexpr IntSettingsKey CommPort{"system", "commport", 1};      // serial port number
inline constexpr IntSettingsKey FontInstalled{"system", "font", 0};     // 0: "aa.ttf" not installed yet
inline constexpr IntSettingsKey Administrator{"system", "Aministrator", 1}; // written 1 at every start, never read
inline constexpr IntSettingsKey PairingState{"system", "check", 3};     // 3 never paired, 1 paired, 0 none
inline constexpr IntSettingsKey PairedStyle{"system", "style", 0};      // 1 when a VR-family cross is paired
inline constexpr IntSettingsKey AniTotal{"system", "AniTotal", 15};     // most animation rows, normal list
inline constexpr IntSettingsKey SpeAniTotal{"system", "SpeAniTotal", 2}; // most animation rows, special list
inline constexpr TextSettingsKey Caption{"system", "Caption", ProductTitle};
inline constexpr TextSettingsKey LanguageAni{"MKAnimination", "LanguageAni", "14,15,16,17,19,20,21,23,24,25"};
inline constexpr const char *AnimationSection = "Animination";         // one line per offered animation
inline constexpr IntSettingsKey EffectCount{"mode", "count", 18};       // number of effect names
inline constexpr const char *EffectNameSection = "mode";               // keys "mode1".."modeN"
inline constexpr const char *EffectNameDefault = "Arrivée";            // followed by the number
inline constexpr TextSettingsKey Language{"Language", "Language", "Chinese"};

} // namespace SettingsKeys

int readSetting(const IniFile &ini, const IntSettingsKey &key);
QString readSetting(const IniFile &ini, const TextSettingsKey &key);
// Throws IniWriteError when the file refuses the write.
void writeSetting(IniFile &ini, const IntSettingsKey &key, int value);
void writeSetting(IniFile &ini, const TextSettingsKey &key, const QString &value);
