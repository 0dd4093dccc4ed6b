#pragma once
#include "core/Languages.h"

#include "link/upgrade/ZipLibrary.h"
#include <array>

#include <QString>

class IniFile;

// The two option objects of the upgrade, each created once at start-up and handed to the
// upgrade window. Both follow the pattern of the program's option classes: LoadSettings and
// SaveSettings work on an open profile file, LoadFromFile and SaveToFile on a file name.
// A value that is missing, not a number or out of its range reads as its default.

// The device options of a package: [System] of the package's "Config.ini". They go to a cross
// as the four option bytes b0..b3 of the commands A8 and A9.
class PackageOptions
{
public:
    int SummerTime = 0;
    int MaxBright = 1;
    int Option3 = 0;
    int Option4 = 0;

    void LoadSettings(const IniFile& ini);
    void SaveSettings(IniFile& ini) const; // throws IniWriteError when refused
    void LoadFromFile(const QString& fileName);
    void SaveToFile(const QString& fileName) const;

    // b0..b3 in order.
    QByteArray optionBytes() const;
};

// The options of one animation of a package: "Config.ini" beside its data file.
class AnimationOptions
{
public:
    int StaticFrame = 3;
    int MirrorID = 126;
    // Its name in each shipped language, in the order of ShippedLanguages ([Country], under
    // the language's name).
    std::array<QString, 4> names { QStringLiteral("Animation 126"), QStringLiteral("Animation 126"),
        QStringLiteral("Animation 126"), QStringLiteral("Animation 126") };

    void LoadSettings(const IniFile& ini);
    void SaveSettings(IniFile& ini) const;
    void LoadFromFile(const QString& fileName);
    void SaveToFile(const QString& fileName) const;

    // The name in one of the shipped languages (by its name); empty for another language.
    QString nameIn(const QString& language) const;
};

// The upgrade's process-wide objects, made once at start-up and handed to the upgrade.
struct UpgradeObjects {
    PackageOptions packageOptions;
    AnimationOptions animationOptions;
    ZipLibrary zipLibrary; // opened when the first package is unpacked
};
