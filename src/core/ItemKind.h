#pragma once
#include <optional>

// The kinds of item a user adds to a program list, valued as their places in the add form's
// kind list (the order the kind names follow).
enum class ItemKind {
    Text = 0, // one line in a Windows font
    TwoLineText = 1, // two lines in the 5 x 7 font
    Animation = 2,
    Date = 3,
    Time = 4,
    Temperature = 5,
};

// The kind at a place of the add form's kind list; none for a place outside it.
constexpr std::optional<ItemKind> itemKindFromInt(int value)
{
    if (value < static_cast<int>(ItemKind::Text) || value > static_cast<int>(ItemKind::Temperature))
        return std::nullopt;
    return static_cast<ItemKind>(value);
}
