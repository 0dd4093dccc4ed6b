#pragma once
#include <QString>

class IniFile;
struct IniValue;

// The keys of the settings file with their section and default, in one place. Readers take
// the key from here instead of spelling section, name and default at every call. Other parts
// of the program add their keys below their own heading.

struct IntSettingsKey {
    const char* section;
    const char* key;
    int def;
};

struct TextSettingsKey {
    const char* section;
    const char* key;
    const char* def; // UTF-8
};

namespace SettingsKeys {

// The program title used when [system] Caption is missing.
inline constexpr const char* ProductTitle = "Quorvantel";

// --- Main window: creation and first showing ---
inline constexpr IntSettingsKey CommPort { "system", "commport", 1 }; // serial port number
inline constexpr IntSettingsKey FontInstalled { "system", "font", 0 }; // 0: "aa.ttf" not installed yet
inline constexpr IntSettingsKey Administrator { "system", "Aministrator", 1 }; // written 1 at every start, never read
inline constexpr IntSettingsKey PairingState { "system", "check", 3 }; // 3 never paired, 1 paired, 0 none
inline constexpr IntSettingsKey PairedStyle { "system", "style", 0 }; // 1 when a VR-family cross is paired
inline constexpr IntSettingsKey AniTotal { "system", "AniTotal", 15 }; // most animation rows, normal list
inline constexpr IntSettingsKey SpeAniTotal { "system", "SpeAniTotal", 2 }; // most animation rows, special list
inline constexpr TextSettingsKey Caption { "system", "Caption", ProductTitle };
inline constexpr TextSettingsKey LanguageAni { "MKAnimination", "LanguageAni", "14,15,16,17,19,20,21,23,24,25" };
inline constexpr const char* AnimationSection = "Animination"; // one line per offered animation
inline constexpr IntSettingsKey EffectCount { "mode", "count", 18 }; // number of effect names
inline constexpr const char* EffectNameSection = "mode"; // keys "mode1".."modeN"
inline constexpr const char* EffectNameDefault = "Arrivée"; // followed by the number
inline constexpr TextSettingsKey Language { "Language", "Language", "Chinese" };

// --- Opening hours, special periods and brightness ---
// [time]: the weekly keys are named by day and period ("starth1.1" ... "endm7.2", see
// weeklyTimeKey); the editors keep the field texts, the options object writes integers.
inline constexpr const char* TimeSection = "time";
inline constexpr const char* BrightSection = "bright";
inline constexpr IntSettingsKey NormalCheck { "time", "NormalCheck", 0 }; // a daily switch-off is wanted
inline constexpr TextSettingsKey NormalCloseth { "time", "NormalCloseth", "18" }; // switch-off hour
inline constexpr TextSettingsKey NormalClosetm { "time", "NormalClosetm", "00" }; // switch-off minute
inline constexpr TextSettingsKey NormalStartth { "time", "NormalStartth", "09" }; // switch-on hour
inline constexpr TextSettingsKey NormalStarttm { "time", "NormalStarttm", "00" }; // switch-on minute
inline constexpr const char* WeeklyStartHourDefault = "09"; // the editor's defaults
inline constexpr const char* WeeklyMinuteDefault = "00";
inline constexpr const char* WeeklyEndHourDefault = "17";
inline constexpr bool NonStopDefault = false; // keys "non-stop1".."non-stop7"
// Keys "SpecialTimeYear1".."6": the special-periods editor reads them with the first default,
// the schedule options (which a restore writes back whole) with the second.
inline constexpr const char* SpecialDateDefault = "10-02-2012";
inline constexpr const char* SpecialDateScheduleOptionsDefault = "01-01-2013";
inline constexpr const char* SpecialTimeDefault = "00"; // keys "SpecialTime1".."12"
inline constexpr const char* SpecialCheckDefault = "0"; // keys "SpecialTimeCheck1".."3"
inline constexpr const char* SpecialDateFormat = "dd-MM-yyyy";
// [bright]: mode 1 automatic, 2 manual; level 1 low, 2 normal, 3 high; "S" keys for the
// special list. The brightness form and the program tables read them with the default 1, the
// schedule options (which a restore writes back whole) with BrightScheduleOptionsDefault.
inline constexpr IntSettingsKey BrightAuto { "bright", "brightauto", 1 };
inline constexpr IntSettingsKey Bright { "bright", "bright", 1 };
inline constexpr IntSettingsKey SBrightAuto { "bright", "Sbrightauto", 1 };
inline constexpr IntSettingsKey SBright { "bright", "Sbright", 1 };
inline constexpr int BrightScheduleOptionsDefault = 2;

// --- Port dialog: the device options of a cross ---
inline constexpr IntSettingsKey Outline { "system", "Outline", 0 }; // outline option 0 or 1
inline constexpr IntSettingsKey RegulateTem { "system", "regulateTem", 0 }; // temperature correction -10..10
inline constexpr IntSettingsKey HardStyle { "system", "HardStyle", 0 }; // LED driver: 0 DM13, 1 595
inline constexpr TextSettingsKey HardSN { "system", "HardSN", "FFFF-FFFF" }; // the cross the dialog addresses
inline constexpr IntSettingsKey CustomAngle { "system", "CustomAngle", 0 }; // rotation index 0..2
inline constexpr IntSettingsKey CustomAngleEnable { "system", "CustomAngleEnable", 0 }; // access-code box shown
inline constexpr IntSettingsKey Dst { "system", "DST", 1 }; // summer-time flag last sent
// The code that reveals the rotation choice, compared with the whole typed text.
inline constexpr TextSettingsKey RotationAccessCode { "system", "RotationAccessCode", "MUSKDELF" };

// --- Crosses: pairing and program transmission ---
// [AnimationList]: the animations a cross of model class 0, 1 or 2 may play at random.
inline constexpr TextSettingsKey RandomListVR { "AnimationList", "RandomList_VR", "" };
inline constexpr TextSettingsKey RandomListMK { "AnimationList", "RandomList_MK", "" };
inline constexpr TextSettingsKey RandomList { "AnimationList", "RandomList", "" };

// Roles of the weekly time keys within one period.
enum class WeeklyRole { StartHour, StartMinute, EndHour, EndMinute };
// "starth<day>.<period>", "startm...", "endh...", "endm..." (day 1..7 Monday first, period 1..2).
QString weeklyTimeKey(int day, int period, WeeklyRole role);
QString nonStopKey(int day); // "non-stop<day>"
QString specialDateKey(int point); // "SpecialTimeYear<point>", point 1..6
QString specialTimeKey(int field); // "SpecialTime<field>", field 1..12
QString specialCheckKey(int row); // "SpecialTimeCheck<row>", row 1..3

// --- The maker's name: the contact box's title and text, the brightness notice ---
inline constexpr TextSettingsKey ContactCompany { "Contact", "Company", "Brevallion" };
inline constexpr TextSettingsKey ContactAddress { "Contact", "Address", "12 rue des Lumières, 75011 Paris" };
inline constexpr TextSettingsKey ContactPhone { "Contact", "Phone", "+33 1 23 45 67 89" };

// --- The maker's support addresses: one setting per role, every default on the maker's domain ---
// The maker's web site (about box).
inline constexpr TextSettingsKey MakerWebSite { "Contact", "WebSite", "https://quorvantel.example.com" };
// The support mail address, a plain address (about box, status window help, pairing help).
inline constexpr TextSettingsKey SupportMail { "Contact", "Mail", "support@quorvantel.example.com" };
// The download of the remote-support program (about box).
inline constexpr TextSettingsKey RemoteSupportDownload { "Contact", "RemoteSupport",
    "https://quorvantel.example.com/remote-support" };
// The download of the browser plug-in (about box, its link hidden).
inline constexpr TextSettingsKey PluginDownload { "Contact", "Plugin", "https://quorvantel.example.com/plugin" };
// The host of the after-sales diagnostic page behind the brightness notice.
inline constexpr TextSettingsKey AfterSalesHost { "Contact", "AfterSalesHost", "https://quorvantel.example.com" };

} // namespace SettingsKeys

int readSetting(const IniFile& ini, const IntSettingsKey& key);
QString readSetting(const IniFile& ini, const TextSettingsKey& key);
// Throws IniWriteError when the file refuses the write.
void writeSetting(IniFile& ini, const IntSettingsKey& key, int value);
void writeSetting(IniFile& ini, const TextSettingsKey& key, const QString& value);
// One value of a write of several keys at once (IniFile::writeValues).
IniValue settingValue(const IntSettingsKey& key, int value);
