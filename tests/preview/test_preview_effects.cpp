/*
 * Drives a CrossPreviewEngine tick by tick and compares the image it draws with the content it
 * holds. PreviewRig supplies the engine, timers fired by hand, a millisecond counter in rig.tick
 * and the program row; a starter picks the timer that runs, and each tick() then calls its handler
 * once. Time stands still until a test raises rig.tick, so a hold ends only when the counter has
 * moved and another tick follows. EffectState is 0 while entering, 1 during the hold and 2 after
 * it. The last test runs QtPreviewTimer in a real event loop instead.
 */
#include "PreviewTestKit.h"

#include <QCryptographicHash>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

#include <set>

namespace {

// The mode goes into the row as well as into the starter, because the handler reads it from the
// current row again at every tick; set in one place only, the two would disagree. The default
// pause code 1 gives a hold of 2000 ms.
void startClock(PreviewRig& rig, int mode, int size = 0x20, int speed = 2, int pause = 1)
{
    rig.item().inmode = quint8(mode);
    rig.item().showlab_1 = quint8(size);
    rig.engine->StartClockPreview(mode, size, 0, speed, pause);
}

void startTemperature(PreviewRig& rig, int mode, int size = 0x20, int speed = 2, int pause = 1)
{
    rig.item().inmode = quint8(mode);
    rig.item().showlab_1 = quint8(size);
    rig.engine->StartTemperaturePreview(mode, size, 0, speed, pause);
}

// ASSERT_TRUE needs a void function, and on failure it leaves only this helper: the calling test
// carries on with its own checks.
void ticks(ManualPreviewTimer& t, int n)
{
    for (int i = 0; i < n; ++i)
        ASSERT_TRUE(t.tick());
}

// Modes 3 and 4 raise PreviewStep by 2 per tick and the other modes in the table by 1, so holdP is
// either twice enterTicks or equal to it. The first row reads: 21 ticks bring the step to 42,
// content column 0 rests on band column 4, and the 24th tick after the hold sets the step back to
// 0.
struct GenericCase {
    int mode;
    bool temperature;
    int interval; // at speed code 2
    int enterTicks; // steps until the hold
    int holdP; // PreviewStep during the hold
    int bandFirst; // band column of content column 0 during the hold
    int leaveTicks; // steps after the hold until the effect starts over
};

// Every generic mode: in, hold for the pause, out, start over; on both lists.
TEST(PreviewEffects, GenericModesEnterHoldLeaveAndRestart)
{
    // The resting columns centre the content in the 48 band columns: (48 - 40) / 2 = 4 for the
    // clock and (48 - 32) / 2 = 8 for the temperature. Mode 4 on the clock is the exception and
    // rests at 6.
    const GenericCase cases[] = {
        { 3, false, 38, 21, 42, 4, 24 },
        { 4, false, 38, 22, 44, 6, 23 },
        { 5, false, 20, 16, 16, 4, 17 },
        { 6, false, 20, 16, 16, 4, 17 },
        { 7, false, 20, 24, 24, 4, 24 },
        { 8, false, 20, 20, 20, 4, 28 },
        { 9, false, 20, 16, 16, 4, 17 },
        { 10, false, 20, 16, 16, 4, 17 },
        { 11, false, 20, 16, 16, 4, 17 },
        { 12, false, 20, 16, 16, 4, 17 },
        { 18, false, 10, 48, 48, 4, 49 },
        { 3, true, 38, 19, 38, 8, 22 },
        { 4, true, 38, 19, 38, 8, 22 },
        { 5, true, 20, 16, 16, 8, 17 },
        { 7, true, 20, 24, 24, 8, 24 },
        { 8, true, 20, 16, 16, 8, 32 },
        { 10, true, 20, 16, 16, 8, 17 },
        { 12, true, 20, 16, 16, 8, 17 },
        { 18, true, 10, 32, 32, 8, 33 },
    };
    for (const GenericCase& gc : cases) {
        for (ProgramList list : BothProgramLists) {
            SCOPED_TRACE(::testing::Message() << "mode " << gc.mode << (gc.temperature ? " temperature" : " clock")
                                              << " list " << static_cast<int>(list));
            PreviewRig rig;
            rig.lists.setActiveList(list);
            gc.temperature ? startTemperature(rig, gc.mode) : startClock(rig, gc.mode);
            ManualPreviewTimer& t = gc.temperature ? rig.temperatureDraw() : rig.timeDraw();
            CrossPreviewEngine& e = *rig.engine;
            EXPECT_EQ(t.interval(), gc.interval);

            // Stopping one tick short and then taking the last tick alone ties the change of state
            // to exactly that tick.
            ticks(t, gc.enterTicks - 1);
            EXPECT_EQ(e.EffectState, 0);
            ticks(t, 1);
            EXPECT_EQ(e.EffectState, 1);
            EXPECT_EQ(e.data.PreviewStep, gc.holdP);
            const BandPicture held = readBand(e.image());
            EXPECT_EQ(held, placedDots(e.data, gc.bandFirst));
            // Without a minimum of lit dots, empty content would match an empty band and the
            // comparison above would prove nothing.
            EXPECT_GT(litCount(held), 20);

            rig.tick += 1999; // the hold lasts pause code 1 x 2000 ms
            ticks(t, 3);
            EXPECT_EQ(e.EffectState, 1);
            EXPECT_EQ(readBand(e.image()), held);
            // With this millisecond the hold reaches 2000 ms. The tick that notices it and sets
            // state 2 is not counted in leaveTicks.
            rig.tick += 1;
            ticks(t, 1);
            EXPECT_EQ(e.EffectState, 2);

            ticks(t, gc.leaveTicks - 1);
            EXPECT_NE(e.data.PreviewStep, 0);
            ticks(t, 1);
            EXPECT_EQ(e.data.PreviewStep, 0);
            EXPECT_EQ(e.EffectState, 0);
            EXPECT_EQ(litCount(readBand(e.image())), 0);
            EXPECT_EQ(rig.proViews, 0); // outside a run the effect just starts over
        }
    }
}

TEST(PreviewEffects, AnEffectEndInAPreviewRunMovesToTheNextRow)
{
    PreviewRig rig;
    rig.engine->PreviewRunMode = 1;
    startClock(rig, 3);
    ticks(rig.timeDraw(), 21);
    rig.tick += 2000;
    // The 1 is the tick that ends the hold. The 23 after it are one short of mode 3's 24 leaving
    // ticks, so the move to the next row has to come from the following tick.
    ticks(rig.timeDraw(), 1 + 23);
    EXPECT_EQ(rig.proViews, 0);
    ticks(rig.timeDraw(), 1);
    EXPECT_EQ(rig.proViews, 1);
}

TEST(PreviewEffects, WindowModesMoveGroupByGroup)
{
    struct Case {
        int mode;
        bool temperature;
        int steps;
        int bandFirst;
    };
    // Groups are eight columns wide and take 16 ticks each: the clock's 40 columns make 5 groups
    // and 80 ticks, the temperature's 32 columns make 4 groups and 64 ticks.
    for (const Case& c :
        { Case { 13, false, 80, 4 }, Case { 14, false, 80, 4 }, Case { 13, true, 64, 8 }, Case { 14, true, 64, 8 } }) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << (c.temperature ? " temperature" : " clock"));
        PreviewRig rig;
        c.temperature ? startTemperature(rig, c.mode) : startClock(rig, c.mode);
        ManualPreviewTimer& t = c.temperature ? rig.temperatureDraw() : rig.timeDraw();
        CrossPreviewEngine& e = *rig.engine;
        EXPECT_EQ(t.interval(), 10);

        ticks(t, 16); // one group in: eight columns at the side where the groups start
        const BandPicture first = readBand(e.image());
        // Mode 13 starts with the leftmost group and mode 14 with the rightmost. For mode 14 that
        // is 4 + 32 = 36 on the clock, so columns 36 to 43, and 8 + 24 = 32 for the temperature,
        // so columns 32 to 39.
        const int groupBand = c.mode == 13 ? c.bandFirst : c.bandFirst + (c.temperature ? 24 : 32);
        for (int r = 0; r < 16; ++r)
            for (int col = 0; col < 48; ++col)
                if (col < groupBand || col >= groupBand + 8) {
                    EXPECT_FALSE(first[size_t(r)][size_t(col)]);
                }

        ticks(t, c.steps - 16 - 1);
        EXPECT_EQ(e.EffectState, 0);
        ticks(t, 1);
        EXPECT_EQ(e.EffectState, 1);
        EXPECT_EQ(readBand(e.image()), placedDots(e.data, c.bandFirst));

        ticks(t, 5); // holding
        EXPECT_EQ(e.EffectState, 1);
        rig.tick += 2000;
        ticks(t, 1);
        EXPECT_EQ(e.EffectState, 2);
        // Leaving takes as many ticks as entering, and its last tick already sets up the next
        // cycle. That is why phase 1 and state 0 are expected without a further tick.
        ticks(t, c.steps);
        EXPECT_EQ(litCount(readBand(e.image())), 0);
        EXPECT_EQ(e.EffectState, 0); // the next cycle starts at once
        EXPECT_EQ(e.EffectPhase, 1);
        EXPECT_EQ(e.EffectToggle, 0);
    }
}

TEST(PreviewEffects, StripsRevealHoldBlankAndRevealAgain)
{
    PreviewRig rig;
    rig.engine->PreviewRunMode = 1;
    startClock(rig, 15);
    ManualPreviewTimer& t = rig.timeDraw();
    CrossPreviewEngine& e = *rig.engine;
    EXPECT_EQ(t.interval(), 38);
    ticks(t, 1);
    const BandPicture one = readBand(e.image());
    const BandPicture full = placedDots(e.data, 4);
    // Content column 7 sits on band column 4 + 7 = 11, and 11 % 8 is 3; the other strips follow at
    // 19, 27, 35 and 43. Band column 3 passes the modulo test too, but lies beside the content,
    // where full is dark.
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 48; ++c)
            EXPECT_EQ(one[size_t(r)][size_t(c)], c % 8 == 3 && full[size_t(r)][size_t(c)]); // buffer column 7 + 8s
    // A strip needs eight ticks, one for each of its columns, so 1 + 7 complete the picture and
    // start the hold.
    ticks(t, 7);
    EXPECT_EQ(e.EffectState, 1);
    EXPECT_EQ(readBand(e.image()), full);

    rig.tick += 2000;
    ticks(t, 1); // blanks the buffer; the band shows it with the next step
    EXPECT_EQ(e.EffectState, 2);
    ticks(t, 1);
    EXPECT_EQ(readBand(e.image()), one);
    // The second reveal closes the row. One of its eight ticks ran above and six run here; the
    // eighth both completes the picture and moves on, so the row ends with its content lit.
    ticks(t, 6);
    EXPECT_EQ(rig.proViews, 0);
    ticks(t, 1);
    EXPECT_EQ(readBand(e.image()), full);
    EXPECT_EQ(rig.proViews, 1);
}

TEST(PreviewEffects, FadeInHoldFadeOut)
{
    PreviewRig rig;
    startClock(rig, 16);
    ManualPreviewTimer& t = rig.timeDraw();
    CrossPreviewEngine& e = *rig.engine;
    EXPECT_EQ(t.interval(), 38);
    const BandPicture content = placedDots(e.data, 4);
    int litC = -1, litR = -1;
    // The break leaves only the inner loop; the litC < 0 condition stops the outer one at the
    // first lit dot. If nothing is lit, litC stays -1 and the ASSERT below ends the test before it
    // is used as a coordinate.
    for (int r = 0; r < 16 && litC < 0; ++r)
        for (int c = 0; c < 48; ++c)
            if (content[size_t(r)][size_t(c)]) {
                litR = r;
                litC = c;
                break;
            }
    ASSERT_GE(litC, 0);

    // Green rises by 15 per tick: 15 on the first frame and 17 x 15 = 255 on the seventeenth.
    ticks(t, 1);
    EXPECT_EQ(dotColour(e.image(), litC, 16 + litR, true), qRgb(0, 15, 0));
    EXPECT_EQ(dotColour(e.image(), 0, 16, true), qRgb(0, 0, 0));
    EXPECT_EQ(e.image().pixel(4 * litC + 3, 64 + 4 * litR), qRgb(0, 0, 0)); // one pixel further left
    ticks(t, 16);
    EXPECT_EQ(dotColour(e.image(), litC, 16 + litR, true), qRgb(0, 255, 0));
    ticks(t, 1); // reaches black-to-green's end: hold without drawing
    EXPECT_EQ(e.EffectState, 1);
    rig.tick += 2000;
    // Two ticks after the hold has run out the level is 255 - 2 x 15 = 225, and 225 / 15 = 15 more
    // ticks reach black.
    ticks(t, 2);
    EXPECT_EQ(dotColour(e.image(), litC, 16 + litR, true), qRgb(0, 225, 0));
    ticks(t, 15);
    EXPECT_EQ(dotColour(e.image(), litC, 16 + litR, true), qRgb(0, 0, 0));

    // In a run the tick after the fade-out draws the first fade-in frame and moves on.
    e.PreviewRunMode = 1;
    ticks(t, 1);
    EXPECT_EQ(dotColour(e.image(), litC, 16 + litR, true), qRgb(0, 15, 0));
    EXPECT_EQ(rig.proViews, 1);
}

TEST(PreviewEffects, BlinkAlternatesAndOnlyARunMovesOn)
{
    for (ProgramList list : BothProgramLists) {
        PreviewRig rig;
        rig.lists.setActiveList(list);
        // The special list draws one pixel further left: its dots cover pixel 4c but not 4c+3,
        // the normal list's dots the other way round.
        const int own = list == ProgramList::Special ? 0 : 3;
        // Reading the pixel that must stay dark pins down the offset: dots drawn the other way, or
        // across the whole four-pixel cell, would light it.
        const int other = list == ProgramList::Special ? 3 : 0;
        startClock(rig, 2);
        ManualPreviewTimer& t = rig.timeDraw();
        CrossPreviewEngine& e = *rig.engine;
        const BandPicture content = placedDots(e.data, 4);
        ticks(t, 1);
        EXPECT_EQ(readBandAtPixel(e.image(), own), content);
        EXPECT_EQ(litCount(readBandAtPixel(e.image(), other)), 0);
        ticks(t, 1);
        EXPECT_EQ(litCount(readBandAtPixel(e.image(), own)), 0);
        ticks(t, 1);
        EXPECT_EQ(readBandAtPixel(e.image(), own), content);

        // 5000 ms is well past the 2000 ms hold, yet elapsed time alone changes nothing outside a
        // run. Once the run flag is set, the next tick moves on.
        rig.tick += 5000;
        ticks(t, 10);
        EXPECT_EQ(rig.proViews, 0); // blinks forever outside a run
        e.PreviewRunMode = 1;
        ticks(t, 1);
        EXPECT_EQ(rig.proViews, 1);
    }
}

TEST(PreviewEffects, StaticShowsAtOnceAndWaitsForItsHoldInARun)
{
    PreviewRig rig;
    rig.engine->PreviewRunMode = 1;
    // Pause code 3 means 3 x 2000 = 6000 ms, so 5999 ms must still wait. The picture is compared
    // before the first tick, since the starter itself draws it.
    startTemperature(rig, 1, 0x20, 2, 3);
    ManualPreviewTimer& t = rig.temperatureDraw();
    EXPECT_EQ(readBand(rig.engine->image()), placedDots(rig.engine->data, 8));
    EXPECT_TRUE(t.isActive());
    rig.tick += 5999;
    ticks(t, 3);
    EXPECT_EQ(rig.proViews, 0);
    rig.tick += 1;
    ticks(t, 1);
    EXPECT_EQ(rig.proViews, 1);
}

TEST(PreviewEffects, StaticClockIsCentredOnePixelFurtherLeft)
{
    for (int size : { 0x20, 0x30 }) {
        SCOPED_TRACE(::testing::Message() << "size " << size);
        PreviewRig rig;
        startClock(rig, 1, size);
        const CrossPreviewEngine& e = *rig.engine;
        // "HH:nn" is 40 dots wide: band columns 4 to 43, dots drawn at x = 4c to 4c+2.
        EXPECT_EQ(readBandAtPixel(e.image(), 0), placedDots(e.data, 4));
        EXPECT_EQ(litCount(readBandAtPixel(e.image(), 3)), 0);
        EXPECT_GT(litCount(placedDots(e.data, 4)), 30);
    }
}

// Every effect holds for pause code x 2000 ms, not for a fixed time.
TEST(PreviewEffects, HoldLastsThePauseCodeTimesTwoSeconds)
{
    struct Case {
        int mode;
        bool temperature;
    };
    for (const Case c :
        { Case { 3, false }, Case { 9, true }, Case { 13, false }, Case { 15, true }, Case { 16, false } }) {
        for (int pause : { 3, 9 }) {
            SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " pause " << pause);
            PreviewRig rig;
            c.temperature ? startTemperature(rig, c.mode, 0x20, 2, pause) : startClock(rig, c.mode, 0x20, 2, pause);
            ManualPreviewTimer& t = c.temperature ? rig.temperatureDraw() : rig.timeDraw();
            CrossPreviewEngine& e = *rig.engine;
            // The cap of 200 ticks is above the longest way in of these cases, the 80 ticks of
            // mode 13. It keeps a hold that never comes from looping forever, and the ASSERT then
            // reports it.
            for (int i = 0; i < 200 && e.EffectState != 1; ++i)
                ticks(t, 1);
            ASSERT_EQ(e.EffectState, 1);
            // For pause code 9 this stops at 17999 ms; the single millisecond added below
            // completes the 18000.
            rig.tick += quint32(pause * 2000 - 1);
            ticks(t, 3);
            EXPECT_EQ(e.EffectState, 1);
            rig.tick += 1;
            ticks(t, 1);
            EXPECT_EQ(e.EffectState, 2);
        }
    }
}

// A starter takes over the cross: whatever ran before stops and the cross is blank again.
TEST(PreviewEffects, StartersSwitchTheOtherTimersOffAndClearTheCross)
{
    enum Before { ClockEffect, TemperatureEffect, Scrolling };
    for (const Before before : { ClockEffect, TemperatureEffect, Scrolling }) {
        for (const bool temperature : { false, true }) {
            SCOPED_TRACE(::testing::Message() << "before " << before << (temperature ? " temperature" : " clock"));
            PreviewRig rig;
            rig.item().showlab = 1; // the cross option: the arms keep their pattern
            CrossPreviewEngine& e = *rig.engine;
            ManualPreviewTimer* running = nullptr;
            if (before == ClockEffect) {
                startClock(rig, 3);
                running = &rig.timeDraw();
            } else if (before == TemperatureEffect) {
                startTemperature(rig, 3);
                running = &rig.temperatureDraw();
            } else {
                // Size 0x40 makes the starter scroll on the showText timer instead of running mode
                // 3 on timeDraw, which is how the third timer gets to be the one in use.
                startClock(rig, 3, 0x40);
                running = &rig.showText();
            }
            ticks(*running, 15);
            ASSERT_GT(litCount(readBand(e.image())), 20);
            rig.tick += 777;
            // Set by hand so that the check for 0 further down sees a real reset and not a value
            // that was 0 all along.
            rig.engine->EffectToggle = 1;

            // Mode 0 starts nothing of its own, so anything still on was left running.
            temperature ? startTemperature(rig, 0) : startClock(rig, 0);
            EXPECT_FALSE(rig.timeDraw().isActive());
            EXPECT_FALSE(rig.temperatureDraw().isActive());
            EXPECT_FALSE(rig.showText().isActive());
            EXPECT_EQ(litCount(readBand(e.image())), 0);
            EXPECT_EQ(e.data.PreviewStep, 0);
            EXPECT_EQ(e.EffectToggle, 0);
            for (int r = 0; r < BufferRows; ++r)
                for (int col = 0; col < BufferColumns; ++col)
                    ASSERT_EQ(e.data.PreviewBuffer[r][col], 0) << r << "," << col;
            // The band covers rows 16 to 31 of the cross, so row 1 belongs to the upper arm.
            // Clearing must leave the arm's pattern in the picture while the band goes dark.
            EXPECT_TRUE(dotLit(e.image(), 16 + 4, 0 + 1)); // the arm's outline from the cross option
        }
    }

    // The picture starter switches the timers off too, but leaves the drawn cross alone.
    PreviewRig rig;
    startTemperature(rig, 3);
    ticks(rig.temperatureDraw(), 15);
    // QImage shares its pixels until one side writes, so this copy keeps the old picture even if
    // the engine draws into its own image later.
    const QImage before = rig.engine->image();
    rig.engine->StartPicturePreview(0, 0x20, 0, 2, 1, QStringLiteral("/nonexistent.bmp"));
    EXPECT_FALSE(rig.temperatureDraw().isActive());
    EXPECT_FALSE(rig.timeDraw().isActive());
    EXPECT_EQ(rig.engine->image(), before);
}

// InverseDisplay swaps lit and dark in every band drawing of the effects: the content and the
// columns beside it.
TEST(PreviewEffects, InverseDisplayInTheEffectBands)
{
    struct Case {
        int mode; // 3 draws D0, 11 draws D11, 18 and 15 draw D4
        bool temperature;
        int bandFirst;
    };
    for (const Case c : { Case { 3, false, 4 }, Case { 3, true, 8 }, Case { 11, false, 4 }, Case { 11, true, 8 },
             Case { 18, false, 4 }, Case { 18, true, 8 }, Case { 15, false, 4 } }) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << (c.temperature ? " temperature" : " clock"));
        PreviewRig rig;
        rig.program.InverseDisplay = 1;
        c.temperature ? startTemperature(rig, c.mode) : startClock(rig, c.mode);
        ManualPreviewTimer& t = c.temperature ? rig.temperatureDraw() : rig.timeDraw();
        CrossPreviewEngine& e = *rig.engine;
        for (int i = 0; i < 200 && e.EffectState != 1; ++i)
            ticks(t, 1);
        ASSERT_EQ(e.EffectState, 1);
        // The side columns count as well: with 40 columns of content from band column 4 on,
        // columns 0 to 3 and 44 to 47 must be lit.
        EXPECT_EQ(readBandAtPixel(e.image(), 3), inverted(placedDots(e.data, c.bandFirst)));
    }
}

TEST(PreviewEffects, InverseDisplayInTheFade)
{
    PreviewRig rig;
    rig.program.InverseDisplay = 1;
    startClock(rig, 16);
    CrossPreviewEngine& e = *rig.engine;
    const BandPicture content = placedDots(e.data, 4);
    ticks(rig.timeDraw(), 1); // the first frame: green 15
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 48; ++c) {
            // Lit content turns black; dark content and the background columns fade in.
            const QRgb expected = content[size_t(r)][size_t(c)] ? qRgb(0, 0, 0) : qRgb(0, 15, 0);
            // Fade dots are drawn one pixel further left, so pixel 4c lies inside the dot, whereas
            // 4c + 3 would show the gap between dots.
            ASSERT_EQ(e.image().pixel(4 * c, 4 * (16 + r) + 1), expected) << r << "," << c;
        }
}

TEST(PreviewEffects, BiggestSizeScrollsAndModes0And17StartNothing)
{
    for (const bool temperature : { false, true }) {
        PreviewRig rig;
        temperature ? startTemperature(rig, 7, 0x40, 3) : startClock(rig, 7, 0x40, 3);
        CrossPreviewEngine& e = *rig.engine;
        EXPECT_FALSE(rig.timeDraw().isActive());
        EXPECT_FALSE(rig.temperatureDraw().isActive());
        ASSERT_TRUE(rig.showText().isActive());
        EXPECT_EQ(rig.showText().interval(), 57);
        // The clock's five characters are 16 columns wide each at this size, which gives 80.
        const int W = temperature ? 56 : 80;
        EXPECT_EQ(e.data.PreviewDotsWidth, W);
        EXPECT_EQ(e.data.LedPreview.style, 0);

        e.PreviewRunMode = 1;
        ticks(rig.showText(), 1);
        for (int r = 0; r < 16; ++r) { // enters on the right, at columns 44 and 45
            EXPECT_EQ(dotLit(e.image(), 44, 16 + r), e.data.dot(r, 0) != 0);
            EXPECT_EQ(dotLit(e.image(), 45, 16 + r), e.data.dot(r, 1) != 0);
        }
        // At two columns per tick, content and band together take (W + 48) / 2 ticks: 64 for the
        // clock and 52 for the temperature. With the tick above, that many have now run, and the
        // next one ends the pass.
        ticks(rig.showText(), (W + 48) / 2 - 1);
        EXPECT_EQ(rig.proViews, 0);
        ticks(rig.showText(), 1); // no hold: through the band and on to the next row
        EXPECT_EQ(rig.proViews, 1);
        EXPECT_EQ(e.data.PreviewStep, 0);
    }
    // Size 0x40 is passed on purpose: a starter that looked at the size before the mode would
    // start the scroll here.
    for (int mode : { 0, 17 }) {
        PreviewRig rig;
        startClock(rig, mode, 0x40);
        EXPECT_FALSE(rig.timeDraw().isActive());
        EXPECT_FALSE(rig.showText().isActive());
        EXPECT_EQ(litCount(readBand(rig.engine->image())), 0);
    }
}

TEST(PreviewEffects, ContentSizesAndDarkEdgeRows)
{
    struct Case {
        int size;
        bool temperature;
        int width;
        int firstRow, lastRow; // rows the digits may use
    };
    // Size 0x77 stands for a value without a layout of its own and is expected to give the same
    // clock content as 0x20.
    const Case cases[] = {
        { 0x20, false, 40, 4, 11 },
        { 0x30, false, 40, 1, 15 },
        { 0x40, false, 80, 0, 15 },
        { 0x77, false, 40, 4, 11 },
        { 0x20, true, 32, 0, 15 },
        { 0x30, true, 32, 0, 15 },
        { 0x40, true, 56, 0, 15 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "size " << c.size << (c.temperature ? " temperature" : " clock"));
        PreviewRig rig;
        // A fixed time keeps the digits, and with them the lit rows and the dot count, the same on
        // every run.
        rig.clock.set(QDateTime(QDate(2026, 12, 17), QTime(20, 48)));
        c.temperature ? startTemperature(rig, 3, c.size) : startClock(rig, 3, c.size);
        const PreviewData& d = rig.engine->data;
        EXPECT_EQ(d.PreviewDotsWidth, c.width);
        ASSERT_EQ(d.PreviewDots.size(), 16u);
        const int cell = c.size == 0x40 ? 16 : 8;
        // Clock rows hold six cells although the text fills five: 48 columns for a width of 40, or
        // 96 for 80. Temperature rows have a single spare column.
        EXPECT_EQ(int(d.PreviewDots[0].size()), c.temperature ? c.width + 1 : 6 * cell);
        int lit = 0;
        for (int r = 0; r < 16; ++r)
            for (int k = 0; k < int(d.PreviewDots[0].size()); ++k) {
                if (!d.dot(r, k))
                    continue;
                ++lit;
                EXPECT_LT(k, c.width); // the spare column(s) stay dark
                // The table's ranges reach row 0 or 15 for some sizes, but the check below rules
                // both out, so in effect those digits must stay within rows 1 to 14.
                EXPECT_TRUE(r >= c.firstRow && r <= c.lastRow) << r;
                // Effects that keep their edge row would smear a lit first or last row.
                EXPECT_TRUE(r != 0 && r != 15) << r << "," << k;
            }
        EXPECT_GT(lit, 30);
        if (c.temperature) { // the degree-C sign ends on the digits' bottom row
            // Scans upwards from row 15 and returns the first row with a lit dot between the two
            // columns, or -1 if that range is dark. At a cell width of 8 the digits take columns 0
            // to 15 and the sign 16 to 31.
            auto lowestRow = [&](int from, int to) {
                for (int r = 15; r >= 0; --r)
                    for (int k = from; k < to; ++k)
                        if (d.dot(r, k))
                            return r;
                return -1;
            };
            EXPECT_EQ(lowestRow(2 * cell, c.width), lowestRow(0, 2 * cell));
        }
    }
}

// Only a wrapper that can be switched off while the band is being drawn.
class FlakyTimer : public ManualPreviewTimer
{
public:
    // A positive checksLeft is used up one call at a time while the real state is returned; at 0
    // the timer reports off from then on. With the starting value of -1 neither branch applies, so
    // it behaves like its base class.
    bool isActive() const override
    {
        if (checksLeft == 0)
            return false;
        if (checksLeft > 0)
            --checksLeft;
        return ManualPreviewTimer::isActive();
    }
    // mutable, because the const isActive() has to count it down.
    mutable int checksLeft = -1;
};

TEST(PreviewEffects, TimerSwitchedOffWhileDrawingBlanksTheCross)
{
    FlakyTimer* timeDraw = nullptr;
    // The first timer the factory makes is taken to be the clock's draw timer, so this relies on
    // the order in which the timers are created. Ownership goes to the caller with the unique_ptr;
    // timeDraw is a borrowed pointer and must not outlive the rig.
    PreviewRig rig([&]() -> std::unique_ptr<PreviewTimer> {
        auto t = std::make_unique<FlakyTimer>();
        if (!timeDraw)
            timeDraw = t.get();
        return t;
    });
    startClock(rig, 3);
    ticks(*timeDraw, 18); // still entering, so the next tick draws
    ASSERT_GT(litCount(readBand(rig.engine->image())), 20);
    // The first 100 checks still answer with the real state and the next one says off, so drawing
    // breaks off inside the 16 x 48 = 768 dots. Neither the half-drawn band nor the step may
    // remain.
    timeDraw->checksLeft = 100; // off after 100 of the 768 dots
    ticks(*timeDraw, 1);
    EXPECT_EQ(litCount(readBand(rig.engine->image())), 0);
    EXPECT_EQ(rig.engine->data.PreviewStep, 0);
    for (int c = 0; c < BufferColumns; ++c)
        EXPECT_EQ(rig.engine->data.PreviewBuffer[5][c], 0);
}

TEST(PreviewEffects, TicksFollowTheCurrentRowOfTheActiveList)
{
    PreviewRig rig;
    startClock(rig, 3);
    ticks(rig.timeDraw(), 5);
    const QImage before = rig.engine->image();
    for (ProgramList active : { ProgramList::None }) {
        // The timer is still on and ticks() still demands that it fires, but without an active
        // list there is no row to follow, so the picture has to stay as it was.
        rig.lists.setActiveList(active);
        ticks(rig.timeDraw(), 3);
        EXPECT_EQ(rig.engine->image(), before);
    }
    rig.lists.setActiveList(ProgramList::Normal);
    rig.program.CurrentItem = 45;
    ticks(rig.timeDraw(), 3);
    EXPECT_EQ(rig.engine->image(), before);

    // The mode read at the tick decides: the row now says static, so nothing moves.
    rig.program.CurrentItem = 0;
    rig.item().inmode = 1;
    ticks(rig.timeDraw(), 3);
    EXPECT_EQ(rig.engine->image(), before);
    // Five ticks of 2 made the step 10. The nine ticks since then left it there, so the effect did
    // not advance unseen behind the unchanged picture either.
    EXPECT_EQ(rig.engine->data.PreviewStep, 10);
}

// The same clock and time of day give the same frames on every run.
std::vector<QByteArray> replay()
{
    PreviewRig rig;
    rig.clock.set(QDateTime(QDate(2026, 12, 17), QTime(9, 5)));
    std::vector<QByteArray> frames;
    // Each frame is hashed at the moment it is announced. Hashing the raw pixel bytes lets two
    // runs be compared bit for bit without keeping every image.
    QObject::connect(rig.engine.get(), &CrossPreviewEngine::imageChanged, [&] {
        const QImage& img = rig.engine->image();
        frames.push_back(
            QCryptographicHash::hash(QByteArray(reinterpret_cast<const char*>(img.constBits()), int(img.sizeInBytes())),
                QCryptographicHash::Sha1));
    });
    for (int mode : { 3, 4, 7, 9, 13, 16, 18 }) {
        startClock(rig, mode, mode == 7 ? 0x30 : 0x20);
        for (int i = 0; i < 120; ++i) {
            // 120 ticks of 37 ms make 4440 ms, enough for a whole cycle of mode 3: 21 ticks in, 55
            // ticks until 2000 ms have passed, and 24 out.
            rig.tick += 37;
            rig.timeDraw().tick();
        }
        startTemperature(rig, mode);
        for (int i = 0; i < 120; ++i) {
            rig.tick += 53;
            rig.temperatureDraw().tick();
        }
    }
    return frames;
}

TEST(PreviewEffects, ReplayIsDeterministic)
{
    const std::vector<QByteArray> first = replay();
    const std::vector<QByteArray> second = replay();
    EXPECT_EQ(first, second);
    // Two empty or constant recordings would also be equal. These minimums make sure that many
    // frames were drawn and that they really differ.
    EXPECT_GT(first.size(), 500u);
    EXPECT_GT(std::set<QByteArray>(first.begin(), first.end()).size(), 200u);
}

} // namespace

namespace {

// Runs an event loop for ms milliseconds and counts the handler calls in that time. The loop is
// required: Qt delivers timer events only while events are being processed. The handler is
// replaced on each call, so every count starts at 0.
int firesWithin(QtPreviewTimer& t, int ms)
{
    int fired = 0;
    t.setHandler([&] { ++fired; });
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    return fired;
}

TEST(PreviewTimers, EventLoopTimerFiresOnlyWhileOnAndWithAnInterval)
{
    QtPreviewTimer t;
    t.setInterval(5);
    EXPECT_EQ(firesWithin(t, 60), 0); // not switched on yet
    t.start();
    EXPECT_TRUE(t.isActive());
    // At 5 ms there is room for about 20 calls in 100 ms; asking for more than 2 allows for a slow
    // or busy machine.
    EXPECT_GT(firesWithin(t, 100), 2);
    t.setInterval(0); // on, but silent: no busy loop
    EXPECT_TRUE(t.isActive());
    EXPECT_EQ(firesWithin(t, 60), 0);
    // The interval goes back to 5 before the stop, so the silence that follows must come from
    // stop() and not from the zero interval.
    t.setInterval(5);
    t.stop();
    EXPECT_EQ(firesWithin(t, 60), 0);
}

} // namespace
