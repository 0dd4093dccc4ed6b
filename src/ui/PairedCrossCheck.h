#pragma once
#include <QtGlobal>

class CrossRegistry;

// Result of the paired-cross check of the first showing.
struct PairedCrossCheckResult {
    int RegisteredCrossCount = 0; // registry files left after the check
    quint8 PlaceholderOnly = 0; // 1: the placeholder is the only paired cross
    bool placeholderDeleted = false;
    bool corrupted = false; // no paired cross left: the registration is corrupted
};

// Counts the paired crosses of the registry, drops the placeholder once a real cross is paired
// beside it, and counts again.
PairedCrossCheckResult checkPairedCrosses(CrossRegistry& registry);
