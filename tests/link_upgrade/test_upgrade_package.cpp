// Reading upgrade packages: unpacking with its refusals, the firmware lookup and its version,
// the version texts with their comparable numbers, and the option files.
#include "PackageBuilder.h"
#include "support/FileAccessLimits.h"

#include "core/IniFile.h"
#include "link/UpgradeFrame.h"
#include "link/upgrade/FirmwareVersions.h"
#include "link/upgrade/PackageFiles.h"
#include "link/upgrade/UpgradeOptions.h"
#include "link/upgrade/UpgradePackage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <zip.h>

namespace {

// The two locales differ in their decimal separator, point and comma. Version numbers must come
// out the same under both, whatever the machine's own locale is.
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);
const QLocale kFrench(QLocale::French, QLocale::France);

// A missing file and an empty one both give an empty array, so a comparison with non-empty text
// also proves that the file exists.
QByteArray readFile(const QString& name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each test gets its own temporary folder, which plays the program folder and is deleted with the
// fixture. path() gives a name below it.
class PackageTest : public ::testing::Test
{
protected:
    QString path(const QString& relative) const { return dir.path() + QLatin1Char('/') + relative; }
    QTemporaryDir dir;
};

TEST_F(PackageTest, UnpacksIntoItsPackageFolderAndReplacesAnEarlierOne)
{
    // Only the last suffix is dropped: V6.3.cross gives UpGrade/V6.3, so the dot inside the
    // version stays.
    const QString target = PackageFolderFor(dir.path(), path(QStringLiteral("V6.3.cross")));
    EXPECT_EQ(target, path(QStringLiteral("UpGrade/V6.3")));

    // old.txt marks the first unpacking. Both packages have the same name and so the same target;
    // the file must be gone later, because the folder is replaced and not merged.
    PackageBuilder first;
    first.file(QStringLiteral("old.txt"), "old");
    ASSERT_TRUE(first.writeTo(path(QStringLiteral("V6.3.cross"))));
    ASSERT_TRUE(ExtractPackage(path(QStringLiteral("V6.3.cross")), target).ok());

    PackageBuilder package;
    package.folder(QStringLiteral("bin/"))
        .file(QStringLiteral("bin/ZN1_fw.bin"), firmwareImage(2041, QByteArray::fromHex("19082600")))
        .file(QStringLiteral("Config.ini"), "[System]\r\nSummerTime=1\r\n")
        .file(QStringLiteral("AnimData\\7\\ZN1\\7.txtbin"), "abc"); // made on Windows
    ASSERT_TRUE(package.writeTo(path(QStringLiteral("V6.3.cross"))));
    const PackageResult r = ExtractPackage(path(QStringLiteral("V6.3.cross")), target);
    ASSERT_TRUE(r.ok()) << r.message().toStdString();
    EXPECT_EQ(readFile(target + QStringLiteral("/Config.ini")), "[System]\r\nSummerTime=1\r\n");
    // The entry was named with backslashes, which must become folders and not one long file name.
    EXPECT_EQ(readFile(target + QStringLiteral("/AnimData/7/ZN1/7.txtbin")), "abc");
    EXPECT_EQ(QFileInfo(target + QStringLiteral("/bin/ZN1_fw.bin")).size(), 2041);
    EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral("/old.txt")));
    // Nothing of the unpacking is left beside the folder.
    EXPECT_EQ(QDir(path(QStringLiteral("UpGrade"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList { QStringLiteral("V6.3") });
}

// All cases share one target folder that holds a single file. A refusal must leave that file, its
// folder and the folder's surroundings as they were.
TEST_F(PackageTest, RefusedPackagesWriteNothingAndKeepTheEarlierFolder)
{
    const QString target = path(QStringLiteral("UpGrade/P"));
    QDir().mkpath(target);
    QFile keep(target + QStringLiteral("/keep.txt"));
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.write("kept");
    keep.close();

    PackageBuilder good;
    good.file(QStringLiteral("a.txt"), QByteArray(64, 'x'));
    QByteArray damagedData = good.build();
    // The entry is stored uncompressed, so its 64 x bytes can be found in the archive as they are.
    // Changing the 11th of them leaves the sizes and the directory intact, and only the checksum
    // shows the damage.
    damagedData[damagedData.indexOf(QByteArray(64, 'x')) + 10] = 'y'; // CRC no longer matches
    QByteArray truncated = good.build();
    // The end record of a ZIP without a comment takes 22 bytes, so cutting 30 removes all of it
    // and the tail of the central directory.
    truncated.chop(30);

    struct Case {
        const char* name;
        QByteArray archive;
        PackageResult::Status status;
    };
    // Names are judged after normalising. bin/../../evil enters bin, returns to the package folder
    // and then leaves it, so it is unsafe; ./a.txt is the same file as a.txt, so the pair is a
    // conflict. File and folder clashes appear in both orders, since the entry that comes second
    // is the one that finds the name taken.
    const Case cases[] = {
        { "absolute path", PackageBuilder().file(QStringLiteral("/etc/evil"), "x").build(),
            PackageResult::UnsafeEntry },
        { "parent folder", PackageBuilder().file(QStringLiteral("bin/../../evil"), "x").build(),
            PackageResult::UnsafeEntry },
        { "parent folder, Windows separators", PackageBuilder().file(QStringLiteral("..\\evil"), "x").build(),
            PackageResult::UnsafeEntry },
        { "drive", PackageBuilder().file(QStringLiteral("C:/evil"), "x").build(), PackageResult::UnsafeEntry },
        { "link", PackageBuilder().file(QStringLiteral("a.txt"), "x").link(QStringLiteral("bin"), "/etc").build(),
            PackageResult::UnsafeEntry },
        { "one file twice",
            PackageBuilder().file(QStringLiteral("a.txt"), "1").file(QStringLiteral("./a.txt"), "2").build(),
            PackageResult::Conflict },
        { "one file twice, Windows separators",
            PackageBuilder().file(QStringLiteral("bin/x.bin"), "1").file(QStringLiteral("bin\\.\\x.bin"), "2").build(),
            PackageResult::Conflict },
        { "a file where a folder goes",
            PackageBuilder().file(QStringLiteral("bin"), "1").file(QStringLiteral("bin/x.bin"), "2").build(),
            PackageResult::Conflict },
        { "a folder's name taken by a later file",
            PackageBuilder()
                .file(QStringLiteral("AnimData/7/x.txtbin"), "1")
                .file(QStringLiteral("AnimData/7"), "2")
                .build(),
            PackageResult::Conflict },
        // Names of the program's own unfinished writes, which the next start would act on.
        { "a group note", PackageBuilder().file(QStringLiteral("AnimData/.x.db.group"), "/etc/.passwd.1.tmp").build(),
            PackageResult::ReservedName },
        { "a temporary file", PackageBuilder().file(QStringLiteral("bin\\.fw.bin.a1.tmp"), "x").build(),
            PackageResult::ReservedName },
        { "a staging folder",
            PackageBuilder().file(QStringLiteral(".P.part-0123456789abcdef0123456789abcdef/a"), "x").build(),
            PackageResult::ReservedName },
        { "damaged data", damagedData, PackageResult::Damaged },
        { "truncated archive", truncated, PackageResult::Damaged },
        { "not an archive", QByteArray("this is no zip file at all"), PackageResult::Damaged },
        { "empty file", QByteArray(), PackageResult::Damaged },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile f(path(QStringLiteral("P.cross")));
        // The same archive name serves every case, so Truncate is needed to drop the bytes of a
        // longer archive from the case before.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.archive);
        f.close();
        const PackageResult r = ExtractPackage(f.fileName(), target);
        EXPECT_EQ(r.status, c.status);
        EXPECT_FALSE(r.message().isEmpty());
        EXPECT_EQ(readFile(target + QStringLiteral("/keep.txt")), "kept");
        // Still one entry, keep.txt: nothing of the refused package was added, not even the
        // entries that come before the bad one.
        EXPECT_EQ(QDir(target).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 1);
        // Hidden entries are listed too, because a staging folder's name begins with a dot, as in
        // the case above, and would otherwise be missed.
        EXPECT_EQ(QDir(path(QStringLiteral("UpGrade")))
                      .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
                      .size(),
            1);
        EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/etc/evil")));
    }
    // A file that is not there gives CannotOpen, while the empty file in the table above exists
    // and counts as Damaged.
    EXPECT_EQ(ExtractPackage(path(QStringLiteral("missing.cross")), target).status, PackageResult::CannotOpen);
}

TEST_F(PackageTest, AFailedUnpackingNamesTheEntryAndTheReason)
{
    const QString target = path(QStringLiteral("UpGrade/P"));
    PackageBuilder good;
    good.file(QStringLiteral("bin/fw.bin"), QByteArray(4096, 'x'));
    QByteArray damaged = good.build();
    // Both archives hold the same 4096 bytes; here one of them is changed after the checksum was
    // computed, so reading the entry fails at its end.
    damaged[damaged.indexOf(QByteArray(64, 'x')) + 10] = 'y';
    ASSERT_TRUE(good.writeTo(path(QStringLiteral("good.cross"))));
    QFile bad(path(QStringLiteral("bad.cross")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write(damaged);
    bad.close();

    PackageResult full;
    {
        // The limit lies below the 4096 bytes of the entry, so writing it fails with EFBIG. Both
        // archives are written before this block because they are larger than 1000 bytes
        // themselves, and the block ends before the second unpacking so that the limit cannot be
        // the cause of that failure.
        const FileSizeLimit limit(1000); // the file cannot be written in full, as on a full disk
        full = ExtractPackage(path(QStringLiteral("good.cross")), target);
    }
    EXPECT_EQ(full.status, PackageResult::WriteFailed);
    // The reason in brackets is the system's own text for the error, so the expected text is built
    // with strerror and not spelled out.
    EXPECT_EQ(full.message(),
        QStringLiteral("The upgrade package cannot be unpacked: bin/fw.bin (%1)")
            .arg(QString::fromLocal8Bit(std::strerror(EFBIG))));

    const PackageResult crc = ExtractPackage(bad.fileName(), target);
    EXPECT_EQ(crc.status, PackageResult::Damaged);
    const QString message = crc.message();
    // The checksums are not spelled out; the test asks only for the entry's name and for both
    // values being announced.
    EXPECT_TRUE(message.contains(QStringLiteral("bin/fw.bin (CRC expected "))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral(", found "))) << message.toStdString();
    // Empty brackets would mean that the message was built without a reason.
    EXPECT_FALSE(message.contains(QStringLiteral("()"))) << message.toStdString();
    // The target did not exist before, so neither of the two failures may leave it behind, not
    // even empty.
    EXPECT_FALSE(QFileInfo::exists(target));
}

TEST_F(PackageTest, AFileNameThatGivesNoFolderNameIsRefused)
{
    PackageBuilder good;
    good.file(QStringLiteral("Change.ini"), "[System]\r\n");
    // Without the suffix .cross these names leave "..", "." and nothing. Below UpGrade they would
    // mean the program folder or UpGrade itself, and unpacking replaces its target folder.
    for (const char* name : { "...cross", "..cross", ".cross" }) {
        SCOPED_TRACE(name);
        const QString file = path(QStringLiteral("UpGrade/") + QLatin1String(name));
        QDir().mkpath(path(QStringLiteral("UpGrade")));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(good.build());
        f.close();
        const QString target = PackageFolderFor(dir.path(), file);
        // An empty target is how PackageFolderFor reports a useless name. It is passed on as it
        // is, so ExtractPackage has to refuse it by itself.
        EXPECT_EQ(target, QString());
        const PackageResult r = ExtractPackage(file, target);
        EXPECT_EQ(r.status, PackageResult::UnsafeName);
        EXPECT_EQ(
            r.message(), QStringLiteral("The upgrade package's name gives no folder name: ") + QLatin1String(name));
        // Nothing was staged beside the program folder or in it.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList { QStringLiteral("UpGrade") });
        // The package itself lies in UpGrade and is the one entry expected there. Its name begins
        // with a dot, so without Hidden the list would be empty.
        EXPECT_EQ(
            QDir(path(QStringLiteral("UpGrade"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList { QLatin1String(name) });
        // Removed so that the next round finds only its own package in the listing.
        QFile::remove(file);
    }
    // A folder named by hand that is no plain name is refused too.
    EXPECT_EQ(ExtractPackage(path(QStringLiteral("x.cross")), path(QStringLiteral("UpGrade/.."))).status,
        PackageResult::UnsafeName);
}

// SafePackagePath gives the cleaned relative path, or an empty string when the name must be
// refused.
TEST(PackageNames, OnlyNamesInsideThePackageFolderAreKept)
{
    // Backslashes count as separators, and "." parts, doubled and trailing separators disappear.
    // Two dots inside a name such as a..b.txt are harmless, but a/.. comes back to the package
    // folder itself and is refused like ".".
    const struct {
        const char* name;
        const char* safe;
    } cases[] = {
        { "bin/a.bin", "bin/a.bin" },
        { "bin\\a.bin", "bin/a.bin" },
        { "./bin//a.bin", "bin/a.bin" },
        { "bin/", "bin" },
        { "a..b.txt", "a..b.txt" },
        { "/a", "" },
        { "\\a", "" },
        { "../a", "" },
        { "a/../../b", "" },
        { "a/..", "" },
        { "C:a", "" },
        { "", "" },
        { ".", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(SafePackagePath(QString::fromLatin1(c.name)), QString::fromLatin1(c.safe)) << c.name;
}

// The content is one byte longer than MaxFileBytes, the smallest size that has to be refused for a
// single file.
TEST(PackageLimits, AnArchiveThatExpandsBeyondTheLimitIsRefusedBeforeReading)
{
    // Highly compressible: a few hundred kilobytes of archive for more than the limit.
    QByteArray zeros(int(UpgradePackageLimits::MaxFileBytes + 1), '\0');
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("big.zip"));
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(file).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(z, nullptr);
    // libzip keeps only the pointer and reads the zeros during zip_close, so the array has to live
    // until then. No compression method is set, so the default one shrinks the entry, unlike the
    // stored entries of PackageBuilder.
    zip_source_t* src = zip_source_buffer(z, zeros.constData(), zip_uint64_t(zeros.size()), 0);
    ASSERT_GE(zip_file_add(z, "big.bin", src, 0), 0);
    // The archive is compressed and written here, so this is also where a full disk would show.
    ASSERT_EQ(zip_close(z), 0);
    const PackageResult r = ExtractPackage(file, dir.filePath(QStringLiteral("out")));
    EXPECT_EQ(r.status, PackageResult::TooLarge);
    // The refusal comes before the target folder is made.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("out"))));
}

TEST(FirmwareFile, FoundByFamilyCodeAndCutIntoBlocks)
{
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath(QStringLiteral("bin")));
    // Puts a file into bin. A failed ASSERT_TRUE leaves only this lambda and not the test; the
    // file is closed on return, so its data is complete before a lookup reads it.
    auto put = [&](const QString& name, const QByteArray& data) {
        QFile f(dir.filePath(QStringLiteral("bin/") + name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    };
    // The digits of the version bytes are read as a date with one decimal: 19 08 26 03 gives
    // 190826.3, and 15 06 06 00 below gives 150606.0.
    put(QStringLiteral("cross_ZN1.bin"), firmwareImage(2040, QByteArray::fromHex("19082603")));
    put(QStringLiteral("cross_MK0.bin"), firmwareImage(2041, QByteArray::fromHex("15060600")));
    put(QStringLiteral("cross_QX1.bin"), QByteArray(5, '\0')); // too short for a version
    put(QStringLiteral("cross_VR0.txt"), firmwareImage(100, QByteArray::fromHex("19082603")));

    UpgradeBlocks blocks;
    // AZ1 is a ZN serial of series AZ: its firmware is the ZN1 file.
    EXPECT_DOUBLE_EQ(FindFirmwareFile(QStringLiteral("AZ1"), dir.path(), &blocks, kEnglish), 190826.3);
    // 2040 bytes are exactly two blocks of 1020; no empty third block may follow.
    ASSERT_EQ(blocks.blocks.size(), 2);
    EXPECT_EQ(blocks.blocks[1].size(), 1020);
    EXPECT_EQ(blocks.fileSize, 2040);

    // AM0 finds the MK0 file by its family code. The French locale shows that its decimal comma
    // does not spoil the number.
    EXPECT_DOUBLE_EQ(FindFirmwareFile(QStringLiteral("AM0"), dir.path(), &blocks, kFrench), 150606.0);
    ASSERT_EQ(blocks.blocks.size(), 3);
    // 2041 = 2 × 1020 + 1, so the last block holds a single byte and is not padded.
    EXPECT_EQ(blocks.blocks[2].size(), 1);

    // The name matches, but the version lies in bytes 4 to 7 and the file has only 5 bytes. The
    // result 0 stands for no usable firmware.
    EXPECT_EQ(FindFirmwareFile(QStringLiteral("QX1"), dir.path(), &blocks), 0);
    EXPECT_EQ(FindFirmwareFile(QStringLiteral("VR0"), dir.path(), &blocks), 0); // not a .bin
    // The three blocks of the AM0 file were still in here before the failed lookups; they must not
    // survive as if they belonged to the model asked for last.
    EXPECT_TRUE(blocks.isEmpty());
    EXPECT_EQ(FindFirmwareFile(QStringLiteral("zn1"), dir.path(), &blocks), 0); // case-sensitive
    EXPECT_EQ(FindFirmwareFile(QStringLiteral("ZN1"), dir.filePath(QStringLiteral("none")), &blocks), 0);
    // Only firmware and animation files are loaded.
    EXPECT_TRUE(LoadBinaryBlocks(dir.filePath(QStringLiteral("bin/cross_VR0.txt")), 1020, 1 << 20).isEmpty());
    // The last argument is the size limit: 2040 bytes against 100 gives no blocks at all instead
    // of the first 100 bytes. In the call before, the limit is ample and only the .txt name causes
    // the refusal.
    EXPECT_TRUE(LoadBinaryBlocks(dir.filePath(QStringLiteral("bin/cross_ZN1.bin")), 1020, 100).isEmpty());
}

TEST(VersionTexts, EachDateRangeHasItsRelease)
{
    // The rows sit on both sides of the range borders: 190825 is still 6.2.20 and 190826.3 already
    // 6.3.00. 150606 is a release of its own between two days of 5.0.53. The fraction never shows
    // in the text, values below 140712 show no date, and 500513 lies past the last range and gives
    // no text. OJ in the serial selects other texts.
    const struct {
        double value;
        const char* serial;
        const char* text;
    } cases[] = {
        { 0, "ZN123-4567", "5.0.53" },
        { 140711.9, "ZN123-4567", "5.0.53" },
        { 140712, "ZN123-4567", "5.0.53 140712" },
        { 150605, "ZN123-4567", "5.0.53 150605" },
        { 150606.5, "ZN123-4567", "6.0.00 150606" },
        { 150607, "ZN123-4567", "5.0.53 150607" },
        { 150613, "ZN123-4567", "5.0.55 150613" },
        { 150704, "ZN123-4567", "6.0.00 150704" },
        { 160614, "ZN123-4567", "6.0.10 160614" },
        { 170914, "ZN123-4567", "6.2.00 170914" },
        { 190123, "ZN123-4567", "6.2.10 190123" },
        { 190415, "ZN123-4567", "6.2.20 190415" },
        { 190825, "ZN123-4567", "6.2.20 190825" },
        { 190826.3, "ZN123-4567", "6.3.00 190826" },
        { 240429, "ZN123-4567", "6.3.00 240429" },
        { 240430, "ZN123-4567", "6.4.00 240430" },
        { 500512, "ZN123-4567", "6.4.00 500512" },
        { 500513, "ZN123-4567", "" },
        { 190826, "OJ123-4567", "1.1" },
        { 140711, "ZNOJ3-4567", "1.0" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(VersionText(c.value, QString::fromLatin1(c.serial)), QString::fromLatin1(c.text)) << c.value;
}

TEST(VersionTexts, ComparableNumbersAndCompatibilityInBothSeparators)
{
    // Every check runs under both locales, because a text with a decimal point or comma may be
    // read differently in each.
    for (const QLocale& locale : { kEnglish, kFrench }) {
        SCOPED_TRACE(locale.name().toStdString());
        // The dots are dropped and the date becomes the fraction: 6.3.00 190826 turns into 6300
        // and .190826. Without a date the number is whole, 5.0.53 being 5053.
        EXPECT_DOUBLE_EQ(ComparableVersion(QStringLiteral("6.3.00 190826"), locale).value(), 6300.190826);
        EXPECT_DOUBLE_EQ(ComparableVersion(QStringLiteral("5.0.53"), locale).value(), 5053);
        EXPECT_FALSE(ComparableVersion(QString(), locale));
        // A text that is not a version has no value at all, which keeps it apart from the number
        // 0.
        EXPECT_FALSE(ComparableVersion(QStringLiteral("1,2.3 4"), locale));

        // YES needs the same major number and a package that is not older: 6220.1905 against
        // 6300.190826 passes, equal versions pass, 6400.24043 against 6300.190826 does not. An
        // unknown current version gives an empty answer, neither YES nor NO.
        const struct {
            const char *current, *package, *answer;
        } cases[] = {
            { "5.0.53 150605", "6.3.00 190826", "NO" }, // major 5 against 6
            { "5.0.53", "6.3.00 190826", "NO" },
            { "6.2.20 190500", "6.3.00 190826", "YES" },
            { "6.3.00 190826", "6.3.00 190826", "YES" },
            { "6.4.00 240430", "6.3.00 190826", "NO" }, // the cross is newer
            { "5.0.53 150605", "5.0.55 150613", "YES" },
            { "", "6.3.00 190826", "" },
        };
        for (const auto& c : cases)
            EXPECT_EQ(Compatibility(QString::fromLatin1(c.current), QString::fromLatin1(c.package), locale),
                QString::fromLatin1(c.answer))
                << c.current << " / " << c.package;
    }
    // Both conditions are needed: the version alone is not enough in the second line, and the flag
    // alone is not enough in the third, where 6210.19 is too old.
    EXPECT_TRUE(FirmwareSkippable(6220.190415, true));
    EXPECT_FALSE(FirmwareSkippable(6220.190415, false));
    EXPECT_FALSE(FirmwareSkippable(6210.19, true));
}

TEST(UpgradeOptionFiles, DefaultsOutOfRangeValuesAndNamesAsData)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Config.ini"));

    PackageOptions package;
    package.LoadFromFile(dir.filePath(QStringLiteral("missing.ini")));
    // A missing file is no error; the defaults are 0, 1, 0 and 0.
    EXPECT_EQ(package.optionBytes(), QByteArray::fromHex("00010000"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Each bad value tests a fallback of its own: 300 does not fit a byte, x is no number and
    // 70000 does not fit 16 bits.
    f.write("[System]\nSummerTime=1\nMaxBright=300\nOption3=7\nOption4=x\n"
            "[setting]\nStaticFrame=5\nMirrorID=70000\n"
            "[Country]\nENGLISH=Snow\nFRANCAIS=Neige\n");
    f.close();
    package.LoadFromFile(file);
    // SummerTime gives 01 and Option3 gives 07. MaxBright falls back to its default 01 instead of
    // the low byte of 300, which is 2C, and Option4 falls back to 00.
    EXPECT_EQ(package.optionBytes(), QByteArray::fromHex("01010700"));

    AnimationOptions animation;
    animation.LoadFromFile(file);
    EXPECT_EQ(animation.StaticFrame, 5);
    // The default, not 70000 cut to 16 bits, which would be 4464.
    EXPECT_EQ(animation.MirrorID, 126);
    EXPECT_EQ(animation.nameIn(QStringLiteral("ENGLISH")), QStringLiteral("Snow"));
    // The file has no Italian name, so a general one is given instead of an empty text.
    EXPECT_EQ(animation.nameIn(QStringLiteral("ITALIANO")), QStringLiteral("Animation 126"));

    // A name that carries line breaks is saved as one value: no key or section appears.
    animation.names[static_cast<std::size_t>(languageIndex(Language::English))]
        = QStringLiteral("Snow\r\n[Message]\nSendingOk=hacked");
    const QString out = dir.filePath(QStringLiteral("out.ini"));
    animation.SaveToFile(out);
    const IniFile back(out);
    // Reading the file back shows whether the name broke out of its line: a kept line break would
    // have made [Message] a third section.
    EXPECT_EQ(back.sections(), (QStringList { QStringLiteral("setting"), QStringLiteral("Country") }));
    EXPECT_EQ(back.readString(QStringLiteral("Country"), QStringLiteral("ENGLISH"), {}),
        QStringLiteral("Snow[Message]SendingOk=hacked"));
}

} // namespace
