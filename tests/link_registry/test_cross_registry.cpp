/*
 * Checks the folder that holds one ini file per paired cross, from both sides: entries the
 * registry writes are read back with IniFile, and files put there by the tests are read through
 * the registry. Each test gets a new temporary folder, so no entry passes from one test to the
 * next. Counting, listing, ticking and removal are then compared with what the folder holds.
 */
#include "core/IniFile.h"
#include "link/registry/CrossRegistry.h"
#include "support/TempProgramFolder.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

class Registry : public ::testing::Test
{
protected:
    QString dir() const { return folder.file(QStringLiteral("Regedit")); }
    // Declared before the registry, which takes its path from it: members are built in this order.
    TempProgramFolder folder;
    CrossRegistry registry { folder.file(QStringLiteral("Regedit")) };
};

TEST_F(Registry, EmptyOrMissingFolderHasNoCross)
{
    EXPECT_EQ(registry.CountRegisteredCrosses(), 0);
    EXPECT_TRUE(registry.LastRegisteredSerial().isEmpty());
    EXPECT_TRUE(registry.serialNumbers().isEmpty());
}

TEST_F(Registry, PairingWritesOneFilePerCrossAndTheListsFollowTheNames)
{
    ASSERT_TRUE(registry.registerCross(QStringLiteral("ZN123-4567"), 1));
    ASSERT_TRUE(registry.registerCross(QStringLiteral("AV012-0001"), 1));
    ASSERT_TRUE(registry.registerCross(QStringLiteral("88888-8888"), 3));
    // Neither a folder named like a file nor a file of another kind is a cross.
    QDir(dir()).mkdir(QStringLiteral("QX100-0000.ini"));
    folder.write(QStringLiteral("Regedit/readme.txt"), "x");

    EXPECT_EQ(registry.CountRegisteredCrosses(), 3);
    // Sorted by name, not by pairing order: digits come before letters, so the serial paired last
    // is listed first and the one paired first is the last serial.
    EXPECT_EQ(registry.serialNumbers(),
        (QStringList { QStringLiteral("88888-8888"), QStringLiteral("AV012-0001"), QStringLiteral("ZN123-4567") }));
    EXPECT_EQ(registry.LastRegisteredSerial(), QStringLiteral("ZN123-4567"));

    const IniFile cross(registry.fileOf(QStringLiteral("ZN123-4567")));
    EXPECT_EQ(cross.readInteger(QStringLiteral("system"), QStringLiteral("check"), -1), 1);
    EXPECT_EQ(cross.readString(QStringLiteral("system"), QStringLiteral("using"), QString()), QStringLiteral("0"));
    EXPECT_EQ(IniFile(registry.fileOf(QStringLiteral("88888-8888")))
                  .readInteger(QStringLiteral("system"), QStringLiteral("check"), -1),
        3);

    registry.setUsing(QStringLiteral("AV012-0001"), true);
    EXPECT_TRUE(registry.isUsing(QStringLiteral("AV012-0001")));
    EXPECT_FALSE(registry.isUsing(QStringLiteral("ZN123-4567")));
    registry.registerCross(QStringLiteral("AV012-0001"), 1); // pairing again clears the tick
    EXPECT_FALSE(registry.isUsing(QStringLiteral("AV012-0001")));

    EXPECT_TRUE(registry.removeEntry(QStringLiteral("AV012-0001")));
    EXPECT_FALSE(registry.removeEntry(QStringLiteral("AV012-0001")));
    EXPECT_EQ(registry.CountRegisteredCrosses(), 2);
}

TEST_F(Registry, NamesThatWouldLeaveTheFolderAreRefused)
{
    folder.write(QStringLiteral("tiaoping.ini"), "[system]\r\ncheck=1\r\n");
    // Exactly ten characters, the length of a true serial number, so it is the path signs and not
    // the length that must refuse it.
    EXPECT_FALSE(registry.registerCross(QStringLiteral("../aping.i"), 1));
    EXPECT_FALSE(registry.registerCross(QStringLiteral("Z/123-4567"), 1));
    // With .ini added this would name the file written above, one level over the registry folder.
    EXPECT_FALSE(registry.removeEntry(QStringLiteral("../tiaoping")));
    EXPECT_TRUE(QFile::exists(folder.file(QStringLiteral("tiaoping.ini"))));
    EXPECT_EQ(registry.CountRegisteredCrosses(), 0);
}

TEST_F(Registry, AtMostSixtyOneCrossesAreListedAndTheRestCounted)
{
    for (int i = 0; i < 63; ++i)
        folder.write(QStringLiteral("Regedit/ZN100-%1.ini").arg(i, 4, 10, QLatin1Char('0')), "[system]\r\ncheck=1\r\n");
    int left = -1;
    const QStringList listed = registry.serialNumbers(&left);
    EXPECT_EQ(listed.size(), CrossRegistry::MaxListed);
    EXPECT_EQ(left, 2);
    EXPECT_EQ(registry.entryNames(&left).size(), CrossRegistry::MaxListed);
    EXPECT_EQ(registry.CountRegisteredCrosses(), 63);
    // The count and the last serial are not cut at the list limit: 63 files, 0000 to 0062, of
    // which 61 are listed and 2 left over.
    EXPECT_EQ(registry.LastRegisteredSerial(), QStringLiteral("ZN100-0062"));
}

} // namespace
