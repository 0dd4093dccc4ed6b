#pragma once
#include "core/ProgramList.h"
#include "core/SendKind.h"

#include <ostream>

// Readable lists and send kinds in the failure messages and traces of the tests.
inline std::ostream& operator<<(std::ostream& os, ProgramList list)
{
    switch (list) {
    case ProgramList::None:
        return os << "no list";
    case ProgramList::Normal:
        return os << "normal list";
    case ProgramList::Special:
        return os << "special list";
    }
    return os << static_cast<int>(list);
}

inline std::ostream& operator<<(std::ostream& os, SendKind kind)
{
    static const char* const names[] = { "full send", "clock", "brightness", "opening hours" };
    const int k = static_cast<int>(kind);
    return k >= 0 && k < 4 ? os << names[k] : os << k;
}
