// The code tables between the editor's controls and the item's codes.
#include "core/editor/EditorCodes.h"
#include "preview/PreviewRun.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>

// List indexes count from 0 and entries from 1, so index 4 is entry 5 and code 5. Coming back,
// code 18 resolves to entry 17, which means an item stored from entry 18 shows entry 17 when it is
// loaded again.
TEST(EditorCodes, EffectListIndexAndCodeRoundTrip)
{
    // Index 16 and 17 (entries 17 and 18) both store code 18; code 17 never comes out.
    const struct {
        int index;
        int code;
    } table[] = { { 0, 1 }, { 1, 2 }, { 15, 16 }, { 16, 18 }, { 17, 18 } };
    for (const auto& row : table)
        EXPECT_EQ(EffectIndexToCode(row.index), row.code) << "index " << row.index;
    EXPECT_EQ(EffectCodeToEntry(18), 17);
    // Codes 1 to 16 equal their entry number. The shift begins after them, where entry 17 stores
    // 18.
    for (int code = 1; code <= 16; ++code)
        EXPECT_EQ(EffectCodeToEntry(quint8(code)), code);
    // Every code the list produces shows its own entry again (entry - 1 = list index).
    for (int index = 0; index < 17; ++index)
        EXPECT_EQ(EffectIndexToCode(EffectCodeToEntry(EffectIndexToCode(index)) - 1), EffectIndexToCode(index));
}

// Speed codes fall while pause codes rise along the track: position 2 is speed 5 but pause 3.
// Speedchange is the reverse lookup, with 0 as first argument for the speed row and 1 for the
// pause row.
TEST(EditorCodes, TrackPositionsAndCodes)
{
    const int speeds[] = { 7, 5, 3, 2, 1 };
    const int pauses[] = { 1, 3, 5, 7, 9 };
    for (int position = 1; position <= 5; ++position) {
        EXPECT_EQ(speedCodeOfPosition(position), speeds[position - 1]);
        EXPECT_EQ(pauseCodeOfPosition(position), pauses[position - 1]);
        EXPECT_EQ(Speedchange(0, speeds[position - 1]), position);
        EXPECT_EQ(Speedchange(1, pauses[position - 1]), position);
    }
    // Codes outside a row have no position; positions outside 1..5 clamp as the track does.
    EXPECT_EQ(Speedchange(0, 4), 0);
    // Code 2 is a valid speed (position 4) but no pause, so a code has to be looked up in its own
    // row. The result 0 means "no position", as positions start at 1.
    EXPECT_EQ(Speedchange(1, 2), 0);
    // Position 0 clamps to 1 and gives speed 7; position 9 clamps to 5 and gives pause 9.
    EXPECT_EQ(speedCodeOfPosition(0), 7);
    EXPECT_EQ(pauseCodeOfPosition(9), 9);
}

TEST(EditorCodes, SizeTables)
{
    // The nibble is the high half of the code: button 1 has nibble 3 and code 0x30.
    const struct {
        int button;
        int nibble;
        int code;
        int font;
    } sizes[] = { { 0, 2, 0x20, 9 }, { 1, 3, 0x30, 12 }, { 2, 4, 0x40, 16 } };
    for (const auto& s : sizes) {
        const SizeButtonCodes c = sizeButtonCodes(s.button);
        EXPECT_EQ(c.nibble, s.nibble);
        EXPECT_EQ(c.code, s.code);
        EXPECT_EQ(c.fontSize, s.font);
        EXPECT_EQ(sizeButtonOfCode(s.code), s.button);
    }
    // 0x60 is the first text size, not a button size. The two tables share no code, and each
    // lookup answers -1 for a code outside its own table.
    EXPECT_EQ(sizeButtonOfCode(0x60), -1);
    const struct {
        int index;
        int font;
        int code;
    } texts[] = { { 0, 9, 0x60 }, { 1, 12, 0x80 }, { 2, 16, 0x90 }, { 3, 17, 0xA0 } };
    for (const auto& t : texts) {
        EXPECT_EQ(textSizeCodes(t.index).fontSize, t.font);
        EXPECT_EQ(textSizeCodes(t.index).code, t.code);
        EXPECT_EQ(textSizeIndexOfCode(t.code), t.index);
    }
    EXPECT_EQ(textSizeIndexOfCode(0x50), -1);
}

TEST(PreviewCodes, GifSpeedAndDwell)
{
    const struct {
        int speed;
        int percent;
    } gif[] = { { 1, 305 }, { 2, 203 }, { 3, 153 }, { 5, 101 }, { 7, 70 }, { 4, 100 } };
    // A lower speed code plays faster: 1 gives 305 percent, 7 gives 70. Code 4 is not on the speed
    // track and falls back to 100.
    for (const auto& g : gif)
        EXPECT_EQ(GifSpeedPercent(g.speed), g.percent) << g.speed;
    const struct {
        int pause;
        int ms;
    } dwell[] = { { 1, 2000 }, { 3, 6000 }, { 5, 10000 }, { 7, 14000 }, { 9, 18000 }, { 0, 2000 } };
    // The limit is 2000 ms per pause unit, so pause 7 gives 14000. Pause 0 gets the same 2000 as
    // pause 1 instead of no time at all.
    for (const auto& d : dwell)
        EXPECT_EQ(previewDwellLimitMs(d.pause), d.ms) << d.pause;
}

TEST(PreviewCodes, RoundWithModeRestoresTheRoundingMode)
{
    // Mode 0 rounds to nearest with ties to even (2.5 gives 2, 3.5 gives 4), 1 rounds down, 2 up
    // and 3 toward zero. The negative values tell 1 and 3 apart: -2.2 goes down to -3, while -2.7
    // is cut to -2.
    const struct {
        int mode;
        long double value;
        qint64 expected;
    } table[] = { { 0, 2.5L, 2 }, { 0, 3.5L, 4 }, { 1, 2.7L, 2 }, { 1, -2.2L, -3 }, { 2, 2.1L, 3 }, { 2, -2.7L, -2 },
        { 3, -2.7L, -2 }, { 3, 2.7L, 2 } };
    // Downward differs from the usual default of nearest, so a function that reset the mode to
    // nearest instead of restoring the caller's would fail here.
    std::fesetround(FE_DOWNWARD);
    for (const auto& t : table) {
        EXPECT_EQ(RoundWithMode(t.mode, t.value), t.expected) << t.mode << " " << double(t.value);
        EXPECT_EQ(std::fegetround(), FE_DOWNWARD);
    }
    // NaN has no integer value and 1e30 is far above the qint64 maximum of about 9.2e18; both must
    // give 0, and the caller's mode must survive these paths too.
    EXPECT_EQ(RoundWithMode(2, std::nanl("")), 0);
    EXPECT_EQ(RoundWithMode(2, 1e30L), 0);
    EXPECT_EQ(std::fegetround(), FE_DOWNWARD);
    // The rounding mode belongs to the thread and outlives the test, so it is put back for the
    // tests that run after this one.
    std::fesetround(FE_TONEAREST);
}
