/*
 * Holds one ProcessState, made on the first call and shared by later callers.
 */
#include "core/ProcessState.h"

ProcessState &processState()
{
    static ProcessState state;
    return state;
}
