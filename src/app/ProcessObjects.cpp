/*
 * Completes the process-wide objects with the links that need several of them built, and turns off
 * floating-point traps for the calling thread.
 */
#include "app/ProcessObjects.h"

#include "link/discovery/PortForCross.h"

#include <cfenv>
#include <fenv.h>

// The parameter clock may be null and hides the member of that name, so log takes this->clock, by
// then bound to the caller's clock or to m_systemClock.
ProcessObjects::ProcessObjects(const ProgramFolder& folder, const QString& startCommand, const Clock* clock)
    : folder(folder)
    , startCommand(startCommand)
    , clock(clock ? *clock : m_systemClock)
    , settings(folder, &profileReadings)
    , log(folder.file(QStringLiteral("log")), this->clock)
{
    connectDiscoveryToPort(discovery, port);
    // New rows are named after their kinds in the language in force.
    QObject::connect(&language, &LanguageSession::languageChanged, &lists,
        [this] { lists.setKindNames(windowTexts.items(QStringLiteral("filetypeForm"), QStringLiteral("ComboBox1"))); });
}

bool maskFloatingPointExceptions()
{
    std::feclearexcept(FE_ALL_EXCEPT);
#if defined(__GLIBC__)
    fedisableexcept(FE_ALL_EXCEPT);
    return fegetexcept() == 0;
#else
    std::fenv_t env;
    return std::feholdexcept(&env) == 0;
#endif
}
