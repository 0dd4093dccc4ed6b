#include "app/ProcessObjects.h"

#include "link/discovery/DetectedPorts.h"

#include <cfenv>
#include <fenv.h>

void createProcessObjects()
{
    // Steps 1, 3 and 4 belong to the schedule, send and upgrade work; their objects are
    // created here, in the order above, once those folders provide them.
    DetectedPorts(); // 2: the list and its lock exist before any window can probe a port
    maskFloatingPointExceptions();
}

void releaseProcessObjects()
{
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
