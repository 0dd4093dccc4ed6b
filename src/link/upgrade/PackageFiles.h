#pragma once
#include "link/UpgradeFrame.h"

#include <QByteArray>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

// The files of an unpacked package folder: the firmware files in "bin", the animation folders
// in "AnimData", the options "Config.ini" and the second-stage flag in "Change.ini".

// A file cut into the blocks of the upgrade frames (1020 bytes for firmware, 980 for
// animations), the last holding the remainder.
struct UpgradeBlocks {
    QList<QByteArray> blocks;
    qint64 fileSize = 0;
    QString fileName;
    bool isEmpty() const { return blocks.isEmpty(); }
};

// Loads a file into blocks of the given size. Only names containing ".BIN" or ".TXTBIN"
// (compared in upper case) are loaded; others, unreadable files and files above maxBytes give
// an empty result.
UpgradeBlocks LoadBinaryBlocks(const QString& fileName, int blockSize, qint64 maxBytes);

// The firmware of a cross in a package: the family code of the three serial characters
// (SerialFamilyCode, test codes not normalised) is looked for, case-sensitively, in the names
// of the "*.bin" files of the package's "bin" folder, in name order; the first match is loaded
// into *blocks (1020-byte blocks, none for a file above maxBytes) and the version value of its
// bytes 4 to 7 returned, whatever the file's size. 0 when there is none or anything fails.
double FindFirmwareFile(const QString& threeSerialChars, const QString& packageFolder, UpgradeBlocks* blocks = nullptr,
    const QLocale& locale = QLocale(), qint64 maxBytes = UpgradeFrame::MaxFileBytes);

// The firmware file of a cross without loading it: the first "*.bin" of "bin", in name order,
// whose name contains the family code of the three serial characters. Empty when none.
QString FirmwareFileFor(const QString& threeSerialChars, const QString& packageFolder);

// The number of sub-folders of a folder.
int CountSubfolders(const QString& folder);
// The names of those sub-folders, in name order.
QStringList Subfolders(const QString& folder);

bool PackageHasConfig(const QString& packageFolder); // "Config.ini" at its top
QString PackageConfigFile(const QString& packageFolder);
// [System] WillUpdate of "Change.ini" (false when missing).
bool PackageWantsSecondStage(const QString& packageFolder);

// The data file of animation folder n for a model code: "AnimData/<n>/<model>/<n>.txtbin".
QString AnimationDataFile(const QString& packageFolder, const QString& folderName, const QString& modelCode);
QString AnimationConfigFile(const QString& packageFolder, const QString& folderName, const QString& modelCode);
