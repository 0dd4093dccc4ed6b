#pragma once
#include <QString>
#include <QtGlobal>

// The file name of the placeholder cross that needs no device.
inline constexpr const char *PlaceholderCrossFile = "88888-8888.ini";

// Result of the paired-cross check of the first showing.
struct PairedCrossCheckResult {
    int RegisteredCrossCount = 0; // registry files left after the check
    quint8 PlaceholderOnly = 0;   // 1: the placeholder is the only paired cross
    bool placeholderDeleted = false;
    bool corrupted = false;       // no paired cross left: the registration is corrupted
};

// The number of "*.ini" files (not folders) in the registry folder; sets *placeholderName to
// the placeholder's entry when one is among them.
int countRegistryFiles(const QString &registryFolder, QString *placeholderName = nullptr);

// Counts the paired crosses in the registry folder ("Regedit" of the program folder), drops
// the placeholder once a real cross is paired beside it, and counts again.
PairedCrossCheckResult checkPairedCrosses(const QString &registryFolder);
