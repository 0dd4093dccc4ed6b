// The date and bitmap-scroll starters of the item editor, and the cross option read from
// the current item.
#include "PreviewTestKit.h"

#include <gtest/gtest.h>

TEST(DatePreview, MovingDateScrollsStaticDateStandsCentred)
{
    PreviewRig rig;
    PreviewServices s;
    s.program = &rig.program;
    s.tickCount = [] { return 1u; };
    s.clock = &rig.clock; // 17 December 2026
    s.makeTimer = [] { return std::unique_ptr<PreviewTimer>(new ManualPreviewTimer); };
    CrossPreviewEngine engine(s);
    const struct {
        bool isStatic;
        int size;
        int width;
        bool scrolls;
    } table[] = { { false, 0x20, 80, true }, { false, 0x40, 160, true }, { true, 0x30, 40, false },
        { true, 0x40, 40, false } };
    // One engine runs all entries, so a static date must leave tmrShowText stopped even after a
    // moving one started it. The band is read after the loop and shows the last entry, which
    // therefore has to be a static one.
    for (const auto& t : table) {
        engine.StartDatePreview(t.isStatic, t.size, 5);
        EXPECT_EQ(engine.data.PreviewDotsWidth, t.width) << t.size;
        EXPECT_EQ(engine.tmrShowText().isActive(), t.scrolls);
        if (t.scrolls) {
            // The speed argument times 19 ms: 5 * 19 = 95.
            EXPECT_EQ(engine.tmrShowText().interval(), 95);
        }
    }
    // The static "17/12" in the medium cell: rows 1..15, centred (40 wide at column 4).
    const BandPicture band = readBand(engine.image());
    // Content 40 wide leaves (48 - 40) / 2 = 4 dark columns on each side. litOutside alone would
    // also pass on an empty band, so litLeft asks for a dot in columns 4 to 11.
    bool litLeft = false, litOutside = false;
    for (int r = 0; r < 16; ++r) {
        for (int c = 0; c < 48; ++c) {
            if (band[size_t(r)][size_t(c)] && (c < 4 || c >= 44))
                litOutside = true;
            if (band[size_t(r)][size_t(c)] && c < 12)
                litLeft = true;
        }
    }
    EXPECT_TRUE(litLeft);
    EXPECT_FALSE(litOutside);
}

TEST(DatePreview, BitmapScrollTakesRedAbove160AsLit)
{
    PreviewRig rig;
    QImage picture(70, 16, QImage::Format_RGB32);
    // Full green and blue with red 159 stay dark, so only red counts; red 160 is already lit.
    // Pixel x 3, y 5 becomes dot(5, 3), row first.
    picture.fill(qRgb(159, 255, 255));
    picture.setPixel(3, 5, qRgb(160, 0, 0));
    rig.engine->StartBitmapScroll(picture, 1, 2);
    EXPECT_EQ(rig.engine->data.PreviewDotsWidth, 70);
    EXPECT_EQ(rig.engine->data.LedPreview.style, 1);
    EXPECT_EQ(rig.engine->data.dot(5, 3), 1);
    EXPECT_EQ(rig.engine->data.dot(5, 4), 0);
    EXPECT_TRUE(rig.showText().isActive());
    EXPECT_EQ(rig.showText().interval(), 38);
}

TEST(DatePreview, ClearedCrossDrawsTheCurrentItemsCrossOption)
{
    PreviewRig rig;
    rig.item().showlab = 0x31;
    rig.engine->ClearCrossPreview();
    // Held by value, so the second clear cannot change it. No option source is set here; the
    // item's showlab decides.
    const QImage withOption = rig.engine->image();
    rig.item().showlab = 0x30;
    rig.engine->ClearCrossPreview();
    EXPECT_NE(withOption, rig.engine->image());
    EXPECT_FALSE(rig.engine->crossOption());
}
