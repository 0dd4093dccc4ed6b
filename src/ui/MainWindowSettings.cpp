#include "ui/MainWindowSettings.h"

#include "core/BmpFile.h"
#include "core/IniFile.h"
#include "core/ProgramFolder.h"
#include "core/SafeFile.h"
#include "core/SettingsKeys.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QImage>
#include <QStandardPaths>

using namespace SettingsKeys;

void applyCreationSettings(IniFile& ini, const ProgramFolder& folder, const QString& fontFolder, CreationSettings* read)
{
    CreationSettings& s = *read;
    s.CommPortNumber = readSetting(ini, CommPort);
    s.font = readSetting(ini, FontInstalled);
    s.SystemCheck = readSetting(ini, PairingState);
    s.SystemStyle = readSetting(ini, PairedStyle);
    if (s.font == 0)
        installProgramFont(folder, fontFolder);
    // One write of the file for both marks.
    ini.writeValues({ settingValue(FontInstalled, 1), settingValue(Administrator, 1) });
}

QString userFontFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("fonts"));
}

bool installProgramFont(const ProgramFolder& folder, const QString& fontFolder)
{
    const QString source = folder.file(QStringLiteral("aa.ttf"));
    if (!QFileInfo::exists(source))
        return false;
    const QString target = QDir(fontFolder).filePath(QStringLiteral("aa.ttf"));
    if (!QFileInfo::exists(target) && QDir().mkpath(fontFolder))
        QFile::copy(source, target);
    // Register the installed copy, or the shipped file when the copy could not be made.
    const QString font = QFileInfo::exists(target) ? target : source;
    return QFontDatabase::addApplicationFont(font) >= 0;
}

QStringList readEffectNames(const IniFile& ini)
{
    // Effect codes are bytes; a larger count in a damaged file must not run away.
    const int count = qBound(0, readSetting(ini, EffectCount), 255);
    const QString section = QString::fromLatin1(EffectNameSection);
    const QString def = QString::fromUtf8(EffectNameDefault);
    // One pass over the section, then a lookup per name: linear in the count and the file.
    const QHash<QString, QString> values = ini.sectionValues(section);
    QStringList names;
    for (int k = 1; k <= count; ++k)
        names << values.value(QStringLiteral("mode%1").arg(k), def + QString::number(k));
    return names;
}

FirstShowSettings readFirstShowSettings(const IniFile& ini)
{
    FirstShowSettings s;
    s.AniTotal = readSetting(ini, AniTotal);
    s.SpeAniTotal = readSetting(ini, SpeAniTotal);
    s.caption = readSetting(ini, Caption);
    s.effectNames = readEffectNames(ini);
    s.language = readSetting(ini, Language);
    return s;
}

bool writeOneDotBitmap(const ProgramFolder& folder)
{
    QImage dot(1, 1, QImage::Format_RGB32);
    dot.fill(Qt::black);
    try {
        // The same encoder as the text bitmaps: a 24-bit bitmap of one black dot.
        writeFileWhole(folder.file(QStringLiteral("1.bmp")), encodeBmp(dot, BmpFormat::Rgb24));
        return true;
    } catch (const FileWriteError&) {
        return false;
    }
}

int deleteProgramFolderBitmaps(const ProgramFolder& folder)
{
    QDir dir(folder.path());
    dir.setNameFilters({ QStringLiteral("*.bmp") });
    dir.setFilter(QDir::Files | QDir::Hidden | QDir::System);
    int deleted = 0;
    for (const QString& name : dir.entryList())
        if (QFile::remove(dir.absoluteFilePath(name)))
            ++deleted;
    return deleted;
}
