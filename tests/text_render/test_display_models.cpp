/*
 * Pins the table of display models and the rule that turns a dirtext path into a bitmap name for a
 * model. The loop checks sides and lookup entry by entry, and the codes it gathers are then
 * compared as one string, which fixes their order.
 */
#include "core/DisplayModels.h"

#include <QStringList>

#include <gtest/gtest.h>

TEST(DisplayModels, FixedOrderHeightsAndBlocks)
{
    QStringList codes;
    for (const DisplayModel& m : DisplayModels) {
        codes << QLatin1String(m.code);
        const bool qx = isQxModel(QLatin1String(m.code));
        EXPECT_EQ(m.height, qx ? 24 : 16) << m.code;
        EXPECT_EQ(m.block, qx ? 72 : 48) << m.code;
        // Addresses are compared, so the lookup has to return the table's own entry, not an equal
        // copy.
        EXPECT_EQ(findDisplayModel(QLatin1String(m.code)), &m);
    }
    EXPECT_EQ(codes.join(QLatin1Char(',')), QStringLiteral("ZN0,ZN1,MK0,MK1,QX1,QX2,QX3,QX4,WJ0,VR0"));
    EXPECT_EQ(findDisplayModel(QStringLiteral("QX")), nullptr);
    EXPECT_EQ(findDisplayModel(QString()), nullptr);
}

TEST(DisplayModels, ModelTextBitmapNames)
{
    struct Case {
        const char *dirtext, *model, *expected;
    } cases[] = {
        { "/p/Data1/txt3.bmp", "ZN0", "/p/Data1/txt3_ZN0.bmp" },
        { "/p/Data1/txt3.bmp", "QX4", "/p/Data1/txt3_QX4.bmp" },
        { "", "VR0", "_VR0.bmp" }, // no dirtext: the current folder
        { "abc", "MK1", "_MK1.bmp" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(modelTextBitmapName(QString::fromUtf8(c.dirtext), QString::fromUtf8(c.model)),
            QString::fromUtf8(c.expected))
            << c.dirtext << " " << c.model;
}
