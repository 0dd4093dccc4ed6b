#pragma once
#include "core/ProgramList.h"
#include "core/SendKind.h"

#include <optional>

// The kind of a history record, as stored in the List table's ID column.
enum class HistoryKind {
    Clock = 0,
    Brightness = 1,
    OpeningHours = 2,
    SpecialPeriods = 3,
    NormalList = 4,
    SpecialList = 5
};

// The kind a stored number names; none for a number no send ever writes or restores.
constexpr std::optional<HistoryKind> historyKindFromInt(int value)
{
    if (value < static_cast<int>(HistoryKind::Clock) || value > static_cast<int>(HistoryKind::SpecialList))
        return std::nullopt;
    return static_cast<HistoryKind>(value);
}

// The kind a send is recorded under: the list's kind for a full send, the clock, brightness or
// opening-hours kind for the others; none for a full send without an active list. Special
// periods alone are never sent, so never recorded.
constexpr std::optional<HistoryKind> historyKindOf(SendKind send, ProgramList list)
{
    switch (send) {
    case SendKind::Full:
        if (list == ProgramList::Normal)
            return HistoryKind::NormalList;
        if (list == ProgramList::Special)
            return HistoryKind::SpecialList;
        return std::nullopt;
    case SendKind::Clock:
        return HistoryKind::Clock;
    case SendKind::Brightness:
        return HistoryKind::Brightness;
    case SendKind::OpeningHours:
        return HistoryKind::OpeningHours;
    }
    return std::nullopt;
}
