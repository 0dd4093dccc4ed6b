#pragma once
#include <QList>
#include <QString>
#include <QStringList>

class IniFile;
class ProgramFolder;

// The settings the main window reads when it is created and first shown, and the file work
// around them (the program font, the one-dot bitmap, the bitmaps deleted at closing).

// [system] keys read at creation.
struct CreationSettings {
    int CommPortNumber = 1;
    int font = 0;
    int SystemCheck = 3;
    int SystemStyle = 0;
};

// Reads the creation keys into *read; when "font" is 0 installs the program font into
// fontFolder; then writes [system] font and Aministrator as 1. Throws IniWriteError when a
// write is refused (*read is filled by then).
void applyCreationSettings(
    IniFile& ini, const ProgramFolder& folder, const QString& fontFolder, CreationSettings* read);

// The font folder of the user (where "aa.ttf" goes).
QString userFontFolder();

// Copies "aa.ttf" of the program folder into fontFolder unless a file of that name is there,
// and registers it with the application. A missing file or a refusal is ignored; returns
// whether the font was registered.
bool installProgramFont(const ProgramFolder& folder, const QString& fontFolder);

// The entry-effect names of [mode]: "mode1".."mode<count>", default "Arrivée<k>".
QStringList readEffectNames(const IniFile& ini);

// The keys of the first showing, in their reading order ([MKAnimination] and [Animination]
// belong to the animation catalogue).
struct FirstShowSettings {
    int AniTotal = 15;
    int SpeAniTotal = 2;
    QString caption;
    QStringList effectNames;
    QString language;
};
FirstShowSettings readFirstShowSettings(const IniFile& ini);

// Writes the one-dot black bitmap "1.bmp" into the program folder; returns false on failure.
bool writeOneDotBitmap(const ProgramFolder& folder);

// Deletes every "*.bmp" file (not folder) directly in the program folder; returns the number
// deleted. The current folder plays no part.
int deleteProgramFolderBitmaps(const ProgramFolder& folder);
