/*
 * Translates between control positions and item codes through small constant tables and switches,
 * without any state. Towards a code, an out-of-range position or button still gives a usable
 * value; back from a code, an unknown speed, pause or size code gives 0 or -1.
 */
#include "core/editor/EditorCodes.h"

#include <QtGlobal>

namespace {
constexpr quint8 SpeedRow[5] = { 7, 5, 3, 2, 1 };
constexpr quint8 PauseRow[5] = { 1, 3, 5, 7, 9 };
} // namespace

quint8 EffectIndexToCode(int index)
{
    return index == 16 ? 18 : static_cast<quint8>(index + 1);
}

quint8 EffectCodeToEntry(quint8 code)
{
    // Indexes 16 and 17 both store 18, so an item saved from either comes back as entry 17.
    return code == 18 ? 17 : code;
}

int Speedchange(int style, int code)
{
    // Any style other than 0 means the pause row. Code 5 is position 2 in the speed row but 3 in
    // the pause row.
    const quint8* row = style == 0 ? SpeedRow : PauseRow;
    for (int i = 0; i < 5; ++i)
        if (row[i] == code)
            return i + 1;
    return 0;
}

quint8 speedCodeOfPosition(int position)
{
    return SpeedRow[qBound(1, position, 5) - 1];
}

quint8 pauseCodeOfPosition(int position)
{
    return PauseRow[qBound(1, position, 5) - 1];
}

SizeButtonCodes sizeButtonCodes(int button)
{
    switch (button) {
    case 0:
        return { 2, 0x20, 9 };
    case 2:
        return { 4, 0x40, 16 };
    // Any other button number counts as medium.
    default:
        return { 3, 0x30, 12 };
    }
}

int sizeButtonOfCode(int sizeCode)
{
    switch (sizeCode) {
    case 0x20:
        return 0;
    case 0x30:
        return 1;
    case 0x40:
        return 2;
    default:
        return -1;
    }
}

TextSizeCodes textSizeCodes(int index)
{
    switch (index) {
    case 1:
        return { 12, 0x80 };
    case 2:
        return { 16, 0x90 };
    case 3:
        return { 17, 0xA0 };
    // Index 0 and any index outside the list share the smallest size.
    default:
        return { 9, 0x60 };
    }
}

int textSizeIndexOfCode(int sizeCode)
{
    switch (sizeCode) {
    case 0x60:
        return 0;
    case 0x80:
        return 1;
    case 0x90:
        return 2;
    case 0xA0:
        return 3;
    default:
        return -1;
    }
}
