#pragma once
#include <QtGlobal>

#include <array>

// The two program lists: the normal list (opening hours and standby) and the special, on-duty
// list; None before either has been chosen.
enum class ProgramList : qint8 { None = -1, Normal = 0, Special = 1 };

constexpr std::array<ProgramList, 2> BothProgramLists { ProgramList::Normal, ProgramList::Special };

// The place of a list in per-list arrays: 1 for the special list, 0 for the normal one (and for
// None, where a list must be named all the same).
constexpr int listIndex(ProgramList list)
{
    return list == ProgramList::Special ? 1 : 0;
}

constexpr bool isProgramList(ProgramList list)
{
    return list == ProgramList::Normal || list == ProgramList::Special;
}

// The list a value names where one must be named: the special list, else the normal list.
constexpr ProgramList namedList(ProgramList list)
{
    return list == ProgramList::Special ? ProgramList::Special : ProgramList::Normal;
}
