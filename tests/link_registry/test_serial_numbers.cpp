#include "link/registry/SerialNumbers.h"

#include <gtest/gtest.h>

namespace {

QString s(const char* text)
{
    return QString::fromLatin1(text);
}

TEST(SerialNumbers, TestCodesFamiliesAndClasses)
{
    struct Case {
        const char* serial;
        const char* normalized; // NormalizeTestSerial
        const char* family; // SerialFamilyCode of the serial as given
        int modelClass; // CrossModelClass
        const char* model; // CrossModelCode
    };
    const Case cases[] = {
        { "EY012-3456", "ZN012-3456", "EY012-3456", 2, "ZN0" }, // test codes are classed by themselves
        { "EY7EY-0000", "ZN7ZN-0000", "EY7EY-0000", 3, "ZN7" }, // every occurrence is replaced
        { "VY012-EY00", "VY012-ZN00", "VY012-EY00", 0, "VY0" }, // only the first code of the list counts
        { "QY312-3456", "QX312-3456", "QY312-3456", 2, "QX3" },
        { "AV012-3456", "AV012-3456", "VR012-3456", 0, "VR0" },
        { "BV312-3456", "BV312-3456", "VR312-3456", 0, "VR3" },
        { "AV412-3456", "AV412-3456", "VR412-3456", 3, "VR4" }, // model digit beyond 3
        { "WJ012-3456", "WJ012-3456", "VR012-3456", 0, "VR0" }, // WJ is a VR series
        { "VR112-3456", "VR112-3456", "VR112-3456", 0, "VR1" }, // a family code passes
        { "CM112-3456", "CM112-3456", "MK112-3456", 1, "MK1" },
        { "PW012-3456", "PW012-3456", "MK012-3456", 1, "MK0" },
        { "AM212-3456", "AM212-3456", "MK212-3456", 2, "MK2" },
        { "KQ412-3456", "KQ412-3456", "QX412-3456", 2, "QX4" },
        { "AQ512-3456", "AQ512-3456", "QX512-3456", 3, "QX5" },
        { "HZ1HZ-HZ00", "HZ1HZ-HZ00", "ZN1ZN-ZN00", 2, "ZN1" },
        { "88888-8888", "88888-8888", "88888-8888", 2, "888" }, // the placeholder
        { "XX012-3456", "XX012-3456", "XX012-3456", 3, "XX0" },
        { "V", "V", "V", 3, "V" }, // too short to name a series or a model
        { "", "", "", 3, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.serial);
        EXPECT_EQ(NormalizeTestSerial(s(c.serial)), s(c.normalized));
        EXPECT_EQ(SerialFamilyCode(s(c.serial)), s(c.family));
        EXPECT_EQ(CrossModelClass(s(c.serial)), c.modelClass);
        EXPECT_EQ(CrossModelCode(s(c.serial)), s(c.model));
    }
}

TEST(SerialNumbers, OnlyTenCharactersWithoutPathSignsNameARegistryFile)
{
    EXPECT_TRUE(isStorableSerial(s("ZN123-4567")));
    EXPECT_TRUE(isStorableSerial(s("88888-8888")));
    for (const char* bad : { "ZN123-456", "Z/123-4567", "Z\\123-4567", "..123-4567", "ZN123-45678", "Z\t123-4567" })
        EXPECT_FALSE(isStorableSerial(s(bad))) << bad;
}

} // namespace
