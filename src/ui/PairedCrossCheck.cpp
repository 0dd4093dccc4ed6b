/*
 * Counts, prunes and counts again, so that the total and the corrupted flag describe the registry
 * as the check leaves it.
 */
#include "ui/PairedCrossCheck.h"

#include "link/registry/CrossRegistry.h"
#include "link/registry/SerialNumbers.h"

PairedCrossCheckResult checkPairedCrosses(CrossRegistry& registry)
{
    PairedCrossCheckResult r;
    r.RegisteredCrossCount = registry.CountRegisteredCrosses();
    const bool placeholder = registry.hasEntry(QLatin1String(PlaceholderSerial));
    if (placeholder)
        r.PlaceholderOnly = 1;
    // A placeholder found with a count of 1 stays, and PlaceholderOnly stays 1.
    if (r.RegisteredCrossCount > 1 && placeholder) {
        r.placeholderDeleted = registry.removeEntry(QLatin1String(PlaceholderSerial));
        r.PlaceholderOnly = 0;
    }
    r.RegisteredCrossCount = registry.CountRegisteredCrosses();
    r.corrupted = r.RegisteredCrossCount == 0;
    return r;
}
