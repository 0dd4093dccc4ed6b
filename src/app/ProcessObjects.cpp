#include "app/ProcessObjects.h"

#include <cfenv>
#include <fenv.h>

void createProcessObjects()
{
    // Steps 1 to 4 create empty objects of their folders; each folder's start-up accessor is
    // called here, in the order above, once that folder provides it.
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
