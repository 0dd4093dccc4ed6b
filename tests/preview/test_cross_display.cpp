#include "PreviewTestKit.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QRgb Green = qRgb(0, 255, 0);
const QRgb Black = qRgb(0, 0, 0);
const QRgb White = qRgb(255, 255, 255);

// Content whose column k is identifiable: rows 0-6 hold k + 1 in binary.
void fillNumberedDots(PreviewData& d, int width)
{
    d.resetDots(16, width);
    for (int k = 0; k < width; ++k)
        for (int bit = 0; bit < 7; ++bit)
            d.PreviewDots[size_t(bit)][size_t(k)] = ((k + 1) >> bit) & 1;
}

// Which content column band column c shows (-1: none, i.e. dark in rows 0-6).
int shownColumn(const QImage& img, int c, bool leftByOne = false)
{
    int v = 0;
    for (int bit = 0; bit < 7; ++bit)
        v |= dotLit(img, c, 16 + bit, leftByOne) << bit;
    return v - 1;
}

TEST(CrossDisplay, ClearDrawsBlackDotsAndWhiteCornerBlocks)
{
    PreviewRig rig;
    rig.program.InverseDisplay = 1; // does not apply to the cleared dots
    rig.engine->data.PreviewBuffer[3][5] = 1;
    rig.engine->data.PreviewStep = 9;
    rig.engine->ClearCrossPreview();
    const QImage& img = rig.engine->image();

    EXPECT_EQ(img.size(), QSize(192, 192));
    EXPECT_EQ(rig.engine->data.PreviewBuffer[3][5], 0);
    EXPECT_EQ(rig.engine->data.PreviewStep, 0);
    // Corner blocks end at pixel 64 / start at 128, right and bottom edges exclusive.
    for (const QPoint p :
        { QPoint(0, 0), QPoint(63, 63), QPoint(128, 0), QPoint(191, 63), QPoint(0, 191), QPoint(191, 191) })
        EXPECT_EQ(img.pixel(p), White) << p.x() << "," << p.y();
    for (const QPoint p : { QPoint(64, 0), QPoint(127, 63), QPoint(0, 64), QPoint(191, 127), QPoint(96, 96) })
        EXPECT_EQ(img.pixel(p), Black) << p.x() << "," << p.y();
    // Band dots stay black under InverseDisplay; only the arms follow it (all lit here).
    EXPECT_EQ(litCount(readBand(img)), 0);
    EXPECT_TRUE(dotLit(img, 16, 0));
    EXPECT_TRUE(dotLit(img, 31, 47));
}

TEST(CrossDisplay, DotGeometryAndLeftShiftedVariant)
{
    PreviewRig rig;
    rig.engine->ClearCrossPreview();
    fillNumberedDots(rig.engine->data, 48);
    rig.engine->data.PreviewDots[0].assign(48, 1);

    rig.engine->DrawTextBand(48); // dots at x = 4c+1..4c+3
    const QImage a = rig.engine->image();
    rig.engine->ClearCrossPreview();
    rig.engine->DrawClockBand(48); // one pixel further left
    const QImage b = rig.engine->image();

    const int c = 10;
    for (int y = 64; y <= 66; ++y) {
        EXPECT_EQ(a.pixel(4 * c, y), Black);
        for (int x = 4 * c + 1; x <= 4 * c + 3; ++x)
            EXPECT_EQ(a.pixel(x, y), Green);
        for (int x = 4 * c; x <= 4 * c + 2; ++x)
            EXPECT_EQ(b.pixel(x, y), Green);
        EXPECT_EQ(b.pixel(4 * c + 3, y), Black);
    }
    EXPECT_EQ(a.pixel(4 * c + 1, 67), Black); // the gap row under the dot
}

struct CentringCase {
    int width;
    int firstBand; // first band column showing content
    int firstShown; // content column shown there
    int lastBand; // last band column showing content
};

TEST(CrossDisplay, CentredBandsShowTheRightContentColumns)
{
    const CentringCase cases[] = {
        { 40, 4, 0, 43 },
        { 32, 8, 0, 39 },
        { 48, 0, 0, 47 },
        { 41, 3, 0, 43 }, // offset 3; band 44 shows content column 41, which is past the content
        { 80, 0, 16, 47 },
    };
    for (const CentringCase& cc : cases) {
        PreviewRig rig;
        rig.engine->ClearCrossPreview();
        fillNumberedDots(rig.engine->data, cc.width);
        rig.engine->DrawTemperatureBand(cc.width);
        const QImage& img = rig.engine->image();
        for (int c = 0; c < 48; ++c) {
            const int expected = (c >= cc.firstBand && c <= cc.lastBand) ? cc.firstShown + c - cc.firstBand : -1;
            EXPECT_EQ(shownColumn(img, c), expected) << "width " << cc.width << " column " << c;
        }
    }
}

TEST(CrossDisplay, InverseDisplayLightsTheBackgroundBesideCentredContent)
{
    PreviewRig rig;
    rig.program.InverseDisplay = 1;
    rig.engine->ClearCrossPreview();
    rig.engine->data.resetDots(16, 32);
    rig.engine->data.PreviewDots[5][0] = 1;
    rig.engine->DrawTextBand(32);
    const BandPicture band = readBand(rig.engine->image());
    for (int r = 0; r < 16; ++r) {
        for (int c : { 0, 7, 40, 47 })
            EXPECT_TRUE(band[size_t(r)][size_t(c)]) << r << "," << c;
        EXPECT_EQ(band[size_t(r)][8], r != 5); // content is swapped too
    }
}

TEST(CrossDisplay, CrossMaskPatternAndInverse)
{
    // The arms' outline of a plus sign, X lit.
    const char* const expected[16] = {
        "....XXXXXXXX....",
        "....XXXXXXXX....",
        "....XX....XX....",
        "....XX....XX....",
        "XXXXXX....XXXXXX",
        "XXXXXX....XXXXXX",
        "XX............XX",
        "XX............XX",
        "XX............XX",
        "XX............XX",
        "XXXXXX....XXXXXX",
        "XXXXXX....XXXXXX",
        "....XX....XX....",
        "....XX....XX....",
        "....XXXXXXXX....",
        "....XXXXXXXX....",
    };
    for (const bool inverse : { false, true }) {
        PreviewRig rig;
        rig.program.InverseDisplay = inverse;
        rig.engine->ClearCrossPreview();
        rig.engine->DrawCrossMask(true);
        const QImage pattern = rig.engine->image();
        rig.engine->DrawCrossMask(false);
        const QImage plain = rig.engine->image();
        for (int r = 0; r < 16; ++r)
            for (int k = 0; k < 16; ++k) {
                const bool lit = (expected[r][k] == 'X') != inverse;
                EXPECT_EQ(dotLit(pattern, 16 + k, r), lit) << "top " << r << "," << k;
                EXPECT_EQ(dotLit(pattern, 16 + k, 32 + r), lit) << "bottom " << r << "," << k;
                EXPECT_EQ(dotLit(plain, 16 + k, r), inverse);
                EXPECT_EQ(dotLit(plain, 16 + k, 32 + r), inverse);
            }
    }
}

TEST(CrossDisplay, ClearFollowsTheCrossOption)
{
    PreviewRig rig;
    bool ticked = true;
    rig.engine->setCrossOptionSource([&] { return ticked; });
    rig.engine->ClearCrossPreview();
    EXPECT_TRUE(dotLit(rig.engine->image(), 20, 0)); // pattern row 0 is lit at column 4
    EXPECT_FALSE(dotLit(rig.engine->image(), 16, 0)); // ... and dark at column 0
    ticked = false;
    rig.engine->ClearCrossPreview();
    EXPECT_FALSE(dotLit(rig.engine->image(), 20, 0));
}

TEST(CrossDisplay, PictureThresholdSizeAndUnreadableFile)
{
    QTemporaryDir dir;
    QImage pic(48, 16, QImage::Format_RGB32);
    pic.fill(Black);
    pic.setPixel(3, 2, qRgb(159, 0, 0));
    pic.setPixel(4, 2, qRgb(160, 0, 0));
    pic.setPixel(47, 15, qRgb(255, 255, 255));
    const QString file = dir.filePath("p_ZN0.bmp");
    ASSERT_TRUE(pic.save(file));
    QImage small(10, 4, QImage::Format_RGB32);
    small.fill(qRgb(255, 0, 0));
    const QString smallFile = dir.filePath("small.bmp");
    ASSERT_TRUE(small.save(smallFile));

    PreviewRig rig;
    rig.engine->ClearCrossPreview();
    rig.engine->StartPicturePreview(1, 0x20, 0, 3, 1, file);
    const QImage& img = rig.engine->image();
    EXPECT_FALSE(dotLit(img, 3, 18));
    EXPECT_TRUE(dotLit(img, 4, 18));
    EXPECT_TRUE(dotLit(img, 47, 31));
    EXPECT_EQ(litCount(readBand(img)), 2);
    EXPECT_TRUE(rig.timeDraw().isActive());
    EXPECT_EQ(rig.timeDraw().interval(), 3 * 19);

    // A file that cannot be read keeps the content it had; the mode still starts.
    rig.engine->StartPicturePreview(2, 0x20, 0, 2, 1, dir.filePath("missing.bmp"));
    EXPECT_EQ(rig.engine->data.dot(2, 4), 1);
    EXPECT_EQ(rig.engine->data.PreviewContentWidth, 48);
    EXPECT_TRUE(rig.timeDraw().isActive());

    // Dots the picture does not cover are dark.
    rig.engine->StartPicturePreview(1, 0x20, 0, 2, 1, smallFile);
    const BandPicture band = readBand(rig.engine->image());
    EXPECT_TRUE(band[3][9]);
    EXPECT_FALSE(band[4][0]);
    EXPECT_FALSE(band[0][10]);
    EXPECT_EQ(litCount(band), 40); // the 10 x 4 block only; the earlier picture is gone
}

} // namespace
