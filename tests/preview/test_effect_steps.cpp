/*
 * Checks the buffer steps of the effects on a bare PreviewData, with no timer, clock or drawing.
 * Each test fills PreviewDots with numbered content, calls StepPreviewEffect or
 * StepTemperatureEffect with a step number, a leaving flag and a case number, and reads
 * PreviewBuffer back. The buffer carries over from one step to the next, so a landed picture needs
 * its whole series of steps in order. Several tests first fill the buffer with 7 or 9, which shows
 * what a step left alone.
 */
#include "preview/EffectSteps.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

using StepFn = void (*)(PreviewData&, int, bool, int);

// Content of 16 rows whose every byte is distinct enough to tell where it went.
quint8 idAt(int r, int k)
{
    // The result runs from 1 to 254 and is never 0, so a content cell cannot be mistaken for a
    // dark one. For example, idAt(3, 0) is 1 + 123 = 124 and idAt(3, 1) is 125.
    return quint8(1 + (r * 41 + k) % 254);
}

// dotsWidth may differ from the real row width, because the steps take it as their W: 40 for a
// scroll over 40 columns, but 16 for moves that count rows.
PreviewData numberedContent(int width, int dotsWidth)
{
    PreviewData d;
    d.resetDots(16, width);
    for (int r = 0; r < 16; ++r)
        for (int k = 0; k < width; ++k)
            d.PreviewDots[size_t(r)][size_t(k)] = idAt(r, k);
    d.PreviewDotsWidth = dotsWidth;
    return d;
}

// True when band rows 0-15 hold content columns 0..K-1 on buffer columns first.., and
// nothing else.
::testing::AssertionResult contentAt(const PreviewData& d, int first, int K)
{
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < BufferColumns; ++c) {
            // With first = 4 and K = 40, buffer column 4 wants content column 0, column 43 wants
            // content column 39, and all other columns want 0.
            const int k = c - first;
            const quint8 want = (k >= 0 && k < K) ? idAt(r, k) : 0;
            if (d.PreviewBuffer[r][c] != want)
                return ::testing::AssertionFailure()
                    << "row " << r << " column " << c << ": " << int(d.PreviewBuffer[r][c]) << " != " << int(want);
        }
    return ::testing::AssertionSuccess();
}

struct Landing {
    const char* name;
    StepFn fn;
    int caseNumber;
    int steps;
    int first; // buffer column of content column 0 after the steps
    int K;
};

TEST(EffectSteps, EnteringCasesLandTheContentWhereTheCallersHold)
{
    // Scroll left as an example: step 0 puts content column 0 on buffer column 44, and 20 more
    // steps of two columns bring it to 44 - 40 = 4. Content ends at step number 38, so the 21st
    // step (40) feeds dark columns.
    const Landing cases[] = {
        { "clock scroll left", StepPreviewEffect, 0, 21, 4, 40 },
        { "clock move down", StepPreviewEffect, 2, 16, 4, 40 },
        { "clock move up", StepPreviewEffect, 3, 16, 4, 40 },
        { "clock close", StepPreviewEffect, 4, 24, 4, 40 },
        { "clock open", StepPreviewEffect, 5, 20, 4, 40 },
        { "clock diagonal down-left", StepPreviewEffect, 6, 16, 4, 40 },
        { "clock diagonal up-left", StepPreviewEffect, 7, 16, 4, 40 },
        { "clock diagonal down-right", StepPreviewEffect, 8, 16, 15, 40 },
        { "clock diagonal up-right", StepPreviewEffect, 9, 16, 15, 40 },
        { "temperature move down", StepTemperatureEffect, 2, 16, 8, 32 },
        { "temperature close", StepTemperatureEffect, 4, 24, 8, 32 },
        { "temperature open", StepTemperatureEffect, 5, 16, 8, 32 },
        { "temperature diagonal down-left", StepTemperatureEffect, 6, 16, 8, 32 },
        { "temperature diagonal up-right", StepTemperatureEffect, 9, 16, 15, 32 },
    };
    for (const Landing& l : cases) {
        // Scrolls feed from W = content width; the moves of whole rows take W = 16 (rows).
        PreviewData d = numberedContent(l.K, l.caseNumber <= 1 ? l.K : 16);
        const int step = l.caseNumber <= 1 ? 2 : 1;
        for (int i = 0; i < l.steps; ++i)
            l.fn(d, i * step, false, l.caseNumber);
        EXPECT_TRUE(contentAt(d, l.first, l.K)) << l.name;
    }
}

TEST(EffectSteps, ScrollLeftNeverWritesTheLastTwoColumns)
{
    PreviewData d = numberedContent(40, 40);
    for (int r = 0; r < BufferRows; ++r)
        d.PreviewBuffer[r][46] = d.PreviewBuffer[r][47] = 7;
    StepPreviewEffect(d, 0, false, 0);
    EXPECT_EQ(d.PreviewBuffer[3][44], idAt(3, 0)); // content enters at 44 and 45
    EXPECT_EQ(d.PreviewBuffer[3][45], idAt(3, 1));
    // The markers in columns 46 and 47 have to survive 45 steps in all: p 0 to 38 entering and p
    // 40 to 88 leaving.
    for (int p = 2; p < 90; p += 2)
        StepPreviewEffect(d, p, p >= 40, 0);
    for (int r = 0; r < BufferRows; ++r) {
        EXPECT_EQ(d.PreviewBuffer[r][46], 7);
        EXPECT_EQ(d.PreviewBuffer[r][47], 7);
    }
}

TEST(EffectSteps, ScrollRightWithStepAtWidthFeedsDarkColumns)
{
    PreviewData d = numberedContent(40, 40);
    std::memset(d.PreviewBuffer, 9, sizeof d.PreviewBuffer);
    StepPreviewEffect(d, 40, false, 1);
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(d.PreviewBuffer[r][c], 0);
    EXPECT_EQ(d.PreviewBuffer[0][4], 9);
    // The shift is two columns: the zeros on 0 to 3 end up on 2 to 5, and the 9 from column 4
    // lands on 6. Row 20 is outside the 16 band rows and keeps its 9.
    StepPreviewEffect(d, 42, true, 1); // leaving only shifts: columns 0 and 1 keep their values
    EXPECT_EQ(d.PreviewBuffer[0][0], 0);
    EXPECT_EQ(d.PreviewBuffer[20][0], 9);
    EXPECT_EQ(d.PreviewBuffer[0][2], 0);
    EXPECT_EQ(d.PreviewBuffer[0][5], 0);
    EXPECT_EQ(d.PreviewBuffer[0][6], 9);
}

TEST(EffectSteps, CloseFeedsDarkEdgesFromHalfOnAndOpenLeavesFromTheMiddle)
{
    PreviewData d = numberedContent(40, 16);
    std::memset(d.PreviewBuffer, 9, sizeof d.PreviewBuffer);
    // Each half of the content is 20 columns wide, so steps 0 to 19 bring content in at the edges
    // and step 20 is the first dark one. The full close of 24 steps therefore leaves 4 dark
    // columns on each side.
    StepPreviewEffect(d, 20, false, 4);
    EXPECT_EQ(d.PreviewBuffer[5][0], 0);
    EXPECT_EQ(d.PreviewBuffer[5][47], 0);
    EXPECT_EQ(d.PreviewBuffer[5][1], 9); // both halves kept moving inward

    std::memset(d.PreviewBuffer, 9, sizeof d.PreviewBuffer);
    StepPreviewEffect(d, 20, true, 5);
    for (int r = 0; r < 16; ++r) {
        EXPECT_EQ(d.PreviewBuffer[r][23], 0);
        EXPECT_EQ(d.PreviewBuffer[r][24], 0);
        EXPECT_EQ(d.PreviewBuffer[r][22], 9);
    }
}

TEST(EffectSteps, StripsWipesAndWindows)
{
    PreviewData d = numberedContent(48, 8);
    std::memset(d.PreviewBuffer, 9, sizeof d.PreviewBuffer);
    StepPreviewEffect(d, 0, true, 13); // strips leaving blank everything, working space too
    for (int R = 0; R < BufferRows; ++R)
        for (int c = 0; c < BufferColumns; ++c)
            ASSERT_EQ(d.PreviewBuffer[R][c], 0);

    StepPreviewEffect(d, 0, false, 13); // rightmost column of each strip first
    for (int c = 0; c < 48; ++c)
        EXPECT_EQ(d.PreviewBuffer[2][c] != 0, c % 8 == 7) << c;
    PreviewData t = numberedContent(48, 8);
    // Strips are eight columns wide, so step 0 fills columns 7, 15, 23 and 31 here; column 39
    // would belong to a fifth strip.
    StepTemperatureEffect(t, 0, false, 13); // four strips only
    EXPECT_NE(t.PreviewBuffer[2][31], 0);
    EXPECT_EQ(t.PreviewBuffer[2][39], 0);

    std::memset(d.PreviewBuffer, 9, sizeof d.PreviewBuffer);
    // Leaving, the wipe clears column p - 48, so 48 clears column 0 and 95 clears column 47.
    // Entering starts from the other side: step 0 fills column 47.
    StepPreviewEffect(d, 48, true, 14);
    EXPECT_EQ(d.PreviewBuffer[0][0], 0);
    EXPECT_EQ(d.PreviewBuffer[0][1], 9);
    StepPreviewEffect(d, 95, true, 14);
    EXPECT_EQ(d.PreviewBuffer[15][47], 0);
    StepPreviewEffect(d, 0, false, 14);
    EXPECT_EQ(d.PreviewBuffer[3][47], idAt(3, 47));

    // Windows move only their own columns.
    PreviewData w = numberedContent(48, 16);
    std::memset(w.PreviewBuffer, 9, sizeof w.PreviewBuffer);
    // x = 8 picks columns 8 to 15, which makes 7 and 16 the direct neighbours that must not move.
    w.LedPreview.x = 8;
    w.LedPreview.y = 15;
    StepPreviewEffect(w, 0, false, 11);
    StepPreviewEffect(w, 1, false, 12);
    for (int R = 0; R < BufferRows; ++R)
        for (int c : { 7, 16, 63 })
            EXPECT_EQ(w.PreviewBuffer[R][c], 9);
    EXPECT_EQ(w.PreviewBuffer[15][8], idAt(1, 8));
    EXPECT_EQ(w.PreviewBuffer[0][8], 9); // row 0 came back up from row 1, which was untouched
}

TEST(EffectSteps, DiagonalsLoseWhatLeavesTheBufferAndUnknownCasesChangeNothing)
{
    PreviewData d = numberedContent(40, 16);
    // A single lit cell on the top row exposes wrapping: if the move up carried it round to
    // another row, it would still be somewhere in the buffer afterwards.
    d.PreviewBuffer[0][10] = 5;
    StepPreviewEffect(d, 0, true, 6); // up and right: row 0 leaves the buffer
    StepPreviewEffect(d, 0, true, 9); // down and left: the cell does not come back
    for (int R = 0; R < BufferRows; ++R)
        for (int c = 0; c < BufferColumns; ++c)
            ASSERT_EQ(d.PreviewBuffer[R][c], 0);

    std::memset(d.PreviewBuffer, 9, sizeof d.PreviewBuffer);
    // 10 is a gap between handled case numbers, while -1, 15 and 99 lie outside them.
    for (int caseNumber : { -1, 10, 15, 99 }) {
        StepPreviewEffect(d, 0, false, caseNumber);
        StepTemperatureEffect(d, 0, true, caseNumber);
    }
    for (int R = 0; R < BufferRows; ++R)
        for (int c = 0; c < BufferColumns; ++c)
            ASSERT_EQ(d.PreviewBuffer[R][c], 9);
}

} // namespace
