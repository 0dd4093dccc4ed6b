/*
 * Tests write exact bytes into a temporary folder, read or change them through IniFile, and
 * compare both the values returned and the bytes left on disk. Much of what they pin down concerns
 * text a write did not touch: its order, endings, spelling and encoding must stay. A second
 * IniFile on the same path often acts as another program or as a check that does not depend on the
 * first object's memory. The last tests pass one ProfileReadings to several objects, which then
 * share what was read, and use WriteHold to gather writes until the outermost hold ends. Memory
 * and file openings are measured through Linux facilities.
 */
#include "core/IniFile.h"
#include "core/ProfileReadings.h"
#include "support/FileAccessLimits.h"
#include "support/FileOpenings.h"
#include "support/Sanitizers.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <gtest/gtest.h>

#include <malloc.h>
#include <sys/stat.h>

namespace {

// Pairs the raw text after "commport=" with the number readInteger must return when its default is
// 1.
struct IntegerCase {
    const char* value;
    int expected;
};

// The resident memory the process has used at most since the last reset, in bytes.
qint64 peakResidentBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    // A line such as "VmHWM:   2048 kB" loses its six-character label, and the first field times
    // 1024 gives 2097152 bytes. The result is -1 when no such line is found.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
    return -1;
}

// Sets the peak back to the present resident size, so that a later peakResidentBytes shows only
// growth from this point. A false result makes the memory test skip instead of judging numbers
// that mean nothing.
bool resetPeakResident()
{
    malloc_trim(0); // what earlier tests freed must not hide this one's growth
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    // Writing 5 to clear_refs is the kernel's request to reset the peak. QFile buffers the byte,
    // which goes out at the latest when clear is destroyed on return.
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

class SettingsFile : public ::testing::Test
{
protected:
    // GoogleTest constructs a new fixture for each test, so files written by one test are not
    // found by the next. The test for a missing file depends on that.
    TempProgramFolder folder;
};

TEST_F(SettingsFile, IntegersReadDecimalAndHexElseTheDefault)
{
    // No valid row expects 1, so a result of 1 can only be the default. The whole text must be a
    // number: "12abc" does not give 12. Hexadecimal may fill all 32 bits and is then taken as
    // signed, which makes 0xFFFFFFFF equal -1, while the decimal 99999999999 does not fit an int
    // and falls back.
    const IntegerCase cases[] = {
        { "5", 5 },
        { "  7  ", 7 },
        { "-3", -3 },
        { "0x1F", 31 },
        { "0X10", 16 },
        { "0xFFFFFFFF", -1 },
        { "12abc", 1 },
        { "abc", 1 },
        { "", 1 },
        { "0x", 1 },
        { "0xZZ", 1 },
        { "99999999999", 1 },
        { "\"4\"", 4 },
    };
    for (const auto& c : cases) {
        folder.write("tiaoping.ini", QByteArray("[system]\r\ncommport=") + c.value + "\r\n");
        IniFile ini(folder.file("tiaoping.ini"));
        EXPECT_EQ(ini.readInteger("system", "commport", 1), c.expected) << "value '" << c.value << "'";
    }
    // The file still holds the last row's [system] section, so these reads miss the key and not
    // the section.
    IniFile ini(folder.file("tiaoping.ini"));
    EXPECT_EQ(ini.readInteger("system", "missing", 42), 42);
    EXPECT_TRUE(ini.readBool("system", "missing", true));
}

TEST_F(SettingsFile, NamesIgnoreCaseAndTheFirstMatchWins)
{
    folder.write("tiaoping.ini", "[System]\nCaption=First\ncaption=Second\n[SYSTEM]\nCaption=Third\n");
    IniFile ini(folder.file("tiaoping.ini"));
    EXPECT_EQ(ini.readString("system", "CAPTION", "def"), "First");
    // The write finds its line as a read does, ignoring case and taking the first match. Only the
    // value changes: the header and key keep the spelling they have in the file, and the later
    // duplicates stay.
    ini.writeString("sYsTeM", "caption", "New");
    EXPECT_EQ(
        folder.read("tiaoping.ini"), QByteArray("[System]\nCaption=New\ncaption=Second\n[SYSTEM]\nCaption=Third\n"));
}

TEST_F(SettingsFile, ReadsFollowEveryChangeOfTheLines)
{
    // Reads after writes that add, move and remove lines: a lookup remembered from before a
    // change would read the wrong line.
    folder.write("tiaoping.ini", "[a]\nx=1\n[b]\ny=2\n[A]\nz=3\n");
    IniFile ini(folder.file("tiaoping.ini"));
    EXPECT_EQ(ini.readString("b", "y", "-"), "2");
    EXPECT_EQ(ini.readString("a", "z", "-"), "-"); // only the first [a] counts
    // The new key goes in at the end of the first [a], which moves [b] down by one line within the
    // same batch that changes y. Section [c] does not exist yet and is appended.
    ini.writeValues({ { "a", "new", "n" }, { "b", "y", "22" }, { "c", "w", "4" } });
    EXPECT_EQ(ini.readString("A", "NEW", "-"), "n");
    EXPECT_EQ(ini.readString("b", "y", "-"), "22");
    EXPECT_EQ(ini.readString("c", "w", "-"), "4");
    // Removing x moves every later line up by one, so y is read again below from its new place.
    ini.deleteKey("a", "x");
    EXPECT_EQ(ini.readString("a", "x", "-"), "-");
    EXPECT_EQ(ini.readString("b", "y", "-"), "22");
    // Erases only the first section that matches, header and keys together, which is why z becomes
    // readable under "a" afterwards.
    ini.eraseSection("a");
    EXPECT_EQ(ini.readString("a", "new", "-"), "-");
    EXPECT_EQ(ini.readString("a", "z", "-"), "3"); // the second [A] is now the first
    EXPECT_EQ(ini.readString("b", "y", "-"), "22");
    EXPECT_EQ(folder.read("tiaoping.ini"), QByteArray("[b]\ny=22\n[A]\nz=3\n[c]\nw=4\n"));
}

TEST_F(SettingsFile, EmptyValueIsNotAMissingOne)
{
    folder.write("tiaoping.ini", "[system]\nCaption=\n");
    IniFile ini(folder.file("tiaoping.ini"));
    // A key with nothing after "=" counts as present, so readString returns the empty text and not
    // the default. QString() equals any empty string here, null or not. readInteger does return
    // its default below, because empty text is no number.
    EXPECT_EQ(ini.readString("system", "Caption", "Quorvantel"), QString());
    EXPECT_EQ(ini.readString("system", "Other", "Quorvantel"), "Quorvantel");
    EXPECT_EQ(ini.readInteger("system", "Caption", 9), 9);
}

// A value of 3000 characters comes back cut to its first 2047 on reading.
TEST_F(SettingsFile, ReadsAtMost2047Characters)
{
    folder.write("tiaoping.ini", "[a]\nk=" + QByteArray(3000, 'x') + "\n");
    EXPECT_EQ(IniFile(folder.file("tiaoping.ini")).readString("a", "k", "").size(), 2047);
}

TEST_F(SettingsFile, WritesKeepOtherLinesOrderAndEndings)
{
    folder.write(
        "tiaoping.ini", "; comment\r\n[system]\r\ncommport = 3\r\nweird line\r\n\r\n[Language]\r\nLanguage=ENGLISH");
    IniFile ini(folder.file("tiaoping.ini"));
    // Only the text after "=" is replaced, so the space in "commport =" survives and the line
    // becomes "commport =5".
    ini.writeInteger("system", "commport", 5);
    // A new key follows the last key line of its section, ahead of "weird line" and the blank line
    // that separates the sections.
    ini.writeInteger("system", "font", 1);
    // The last line, Language=ENGLISH, has no ending. It must be given one before Other=x is
    // added, or the two would run together.
    ini.writeString("Language", "Other", "x");
    ini.writeString("new", "key", "v");
    EXPECT_EQ(folder.read("tiaoping.ini"),
        QByteArray("; comment\r\n[system]\r\ncommport =5\r\nfont=1\r\nweird line\r\n\r\n"
                   "[Language]\r\nLanguage=ENGLISH\r\nOther=x\r\n[new]\r\nkey=v\r\n"));
    // Another reader sees every write at once.
    EXPECT_EQ(IniFile(folder.file("tiaoping.ini")).readInteger("SYSTEM", "Font", 0), 1);
}

TEST_F(SettingsFile, AWriteKeepsWhatOthersWroteSinceThisObjectRead)
{
    folder.write("tiaoping.ini", "[system]\r\ncommport=1\r\n");
    IniFile held(folder.file("tiaoping.ini")); // e.g. a dialog that read the file when it opened
    IniFile other(folder.file("tiaoping.ini"));
    other.writeInteger("system", "commport", 4);
    other.writeString("Language", "Language", "ENGLISH");
    // This object last read commport=1 and knows no [Language] section. Writing back its own copy
    // would undo both of the other object's writes, so the save has to start from the file's
    // present content and change only the key named.
    held.writeInteger("system", "check", 1);
    const IniFile after(folder.file("tiaoping.ini"));
    EXPECT_EQ(after.readInteger("system", "commport", 0), 4);
    EXPECT_EQ(after.readString("Language", "Language", ""), "ENGLISH");
    EXPECT_EQ(after.readInteger("system", "check", 0), 1);
}

TEST_F(SettingsFile, MissingFileReadsEmptyAndTheFirstWriteCreatesIt)
{
    IniFile ini(folder.file("tiaoping.ini"));
    EXPECT_EQ(ini.readInteger("system", "check", 3), 3);
    // Neither constructing the object nor reading a default through it may create the file.
    EXPECT_FALSE(QFileInfo::exists(folder.file("tiaoping.ini")));
    ini.writeInteger("system", "font", 1);
    // With no existing lines to take an ending from, the new file gets CRLF.
    EXPECT_EQ(folder.read("tiaoping.ini"), QByteArray("[system]\r\nfont=1\r\n"));
}

TEST_F(SettingsFile, ReadOnlyFileRefusesTheWriteAndKeepsItsContent)
{
    folder.write("tiaoping.ini", "[system]\ncommport=2\n");
    // Takes away the owner's write permission on the file itself; the folder is left as it was.
    // The expected message names only the file, whereas a cut write and a read-only folder add
    // their cause after it.
    QFile::setPermissions(folder.file("tiaoping.ini"), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    IniFile ini(folder.file("tiaoping.ini"));
    try {
        ini.writeInteger("system", "commport", 7);
        // FAIL leaves the test at once, so the checks after the handler run only when the write
        // was refused.
        FAIL() << "the write should have been refused";
    } catch (const IniWriteError& e) {
        EXPECT_EQ(e.message(), "Unable to write to " + folder.file("tiaoping.ini"));
    }
    // The refused 7 must not remain in the object either: after a failure it reads what the file
    // holds.
    EXPECT_EQ(ini.readInteger("system", "commport", 1), 2);
    EXPECT_EQ(folder.read("tiaoping.ini"), QByteArray("[system]\ncommport=2\n"));
}

TEST_F(SettingsFile, FailedWriteLeavesNoPartialFile)
{
    // A folder that does not exist: nothing may appear, not even a temporary file.
    IniFile ini(folder.file("missing/tiaoping.ini"));
    EXPECT_THROW(ini.writeString("a", "b", "c"), IniWriteError);
    EXPECT_FALSE(QFileInfo::exists(folder.file("missing")));
    // A file where the settings file should be written as a folder name.
    folder.write("blocker", "x");
    // Here the parent of the path is a regular file, so nothing can be created beneath it, and
    // that file must keep its content.
    IniFile blocked(folder.file("blocker/tiaoping.ini"));
    EXPECT_THROW(blocked.writeString("a", "b", "c"), IniWriteError);
    EXPECT_EQ(folder.read("blocker"), QByteArray("x"));
}

TEST_F(SettingsFile, AWriteCutShortReportsTheErrorAndKeepsTheOldFile)
{
    // The long Caption makes the file more than 3000 bytes, so a complete new copy cannot fit
    // under the limit of 512 bytes set below.
    const QByteArray old = "[system]\r\ncommport=2\r\nCaption=" + QByteArray(3000, 'c') + "\r\n";
    folder.write("tiaoping.ini", old);
    IniFile ini(folder.file("tiaoping.ini"));
    {
        // The limit lasts for this block only, so it covers the save and is gone before the file
        // is read back.
        FileSizeLimit limit(512); // as on a full disk
        try {
            ini.writeInteger("system", "commport", 7);
            FAIL() << "the write should have been refused";
        } catch (const IniWriteError& e) {
            EXPECT_EQ(e.message(), "Unable to write to " + folder.file("tiaoping.ini") + ": File too large");
        }
    }
    EXPECT_EQ(folder.read("tiaoping.ini"), old);
    // The object must not keep the 7 that never reached the disk.
    EXPECT_EQ(ini.readInteger("system", "commport", 0), 2);
}

TEST_F(SettingsFile, AReadOnlyProgramFolderRefusesWritesNamingTheFolder)
{
    // The file itself is writable, but a save needs its temporary file beside it.
    folder.write("tiaoping.ini", "[system]\ncommport=2\n");
    const QString dir = QFileInfo(folder.file("tiaoping.ini")).absolutePath();
    // Without write permission no new entry can be made in the folder. The execute bit stays
    // because paths inside the folder could not be resolved without it.
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    IniFile ini(folder.file("tiaoping.ini"));
    // Filled in the handler and compared only after the permissions are restored. If nothing is
    // thrown it stays empty and the comparison fails.
    QString message;
    try {
        // Root can create files in spite of permission bits, so this test depends on the bits
        // being enforced. The guard covers the write alone: unwinding destroys it before the
        // handler runs.
        PermissionBitsEnforced asAUser;
        ini.writeInteger("system", "commport", 7);
    } catch (const IniWriteError& e) {
        message = e.message();
    }
    // Write permission has to come back before the checks, since the entries of a folder cannot be
    // removed without it when the temporary folder is cleaned up.
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(message,
        "Unable to write to " + folder.file("tiaoping.ini") + ": the folder " + dir
            + " does not accept a new file (Permission denied)");
    EXPECT_EQ(folder.read("tiaoping.ini"), QByteArray("[system]\ncommport=2\n"));
}

TEST_F(SettingsFile, AValueNeverBreaksIntoANewLine)
{
    folder.write("tiaoping.ini", "[a]\nk=1\n[b]\nx=1\n");
    IniFile ini(folder.file("tiaoping.ini"));
    // Each line break becomes one space, and CRLF counts as a single break, so the value is stored
    // as "one [b] x=2 end". Written raw, it would start a second [b] section with a key of its
    // own.
    ini.writeString("a", "k", "one\r\n[b]\nx=2\rend");
    EXPECT_EQ(folder.read("tiaoping.ini"), QByteArray("[a]\nk=one [b] x=2 end\n[b]\nx=1\n"));
    // A fresh parse finds x=1 in the real [b], which shows that the text inside the value was not
    // taken for a section.
    EXPECT_EQ(IniFile(folder.file("tiaoping.ini")).readInteger("b", "x", 0), 1);
}

TEST_F(SettingsFile, BytesThatDoNotDecodeSurviveAWrite)
{
    // Each row changes k from 1 to 2 and gives the whole file expected afterwards. A fresh object
    // then reads readKey, so the bytes must also still decode to the right text.
    struct Case {
        const char* what;
        QByteArray before;
        QByteArray after;
        const char* readKey;
        QString readValue;
    };
    const Case cases[] = {
        // The only non-ASCII byte is the last one: Windows-1252, not a cut UTF-8 sequence.
        { "1252 last byte", QByteArray("[m]\r\nk=1\r\nname=Caf\xE9"), QByteArray("[m]\r\nk=2\r\nname=Caf\xE9"), "name",
            QString::fromUtf8("Café") },
        // A UTF-8 mark over invalid bytes: the untouched line goes back byte for byte.
        { "mark, invalid bytes", QByteArray("\xEF\xBB\xBF[m]\nk=1\nbad=\xFF\xC3(\n"),
            QByteArray("\xEF\xBB\xBF[m]\nk=2\nbad=\xFF\xC3(\n"), "k", QStringLiteral("2") },
    };
    for (const Case& c : cases) {
        folder.write("tiaoping.ini", c.before);
        IniFile ini(folder.file("tiaoping.ini"));
        ini.writeInteger("m", "k", 2);
        EXPECT_EQ(folder.read("tiaoping.ini"), c.after) << c.what;
        EXPECT_EQ(IniFile(folder.file("tiaoping.ini")).readString("m", c.readKey, ""), c.readValue) << c.what;
    }
}

TEST_F(SettingsFile, Windows1252FilesReadAndStayInTheirCodePage)
{
    // "Arrivée" and the euro sign in Windows-1252.
    folder.write("tiaoping.ini",
        QByteArray("[mode]\r\nmode1=Arriv\xE9"
                   "e 1\r\nprice=5 \x80\r\n"));
    // The literals above are split after \xE9 because the "e" that follows would otherwise be read
    // as part of the hex escape.
    IniFile ini(folder.file("tiaoping.ini"));
    EXPECT_EQ(ini.encoding(), IniFile::Encoding::Windows1252);
    EXPECT_EQ(ini.readString("mode", "mode1", ""), QString::fromUtf8("Arrivée 1"));
    EXPECT_EQ(ini.readString("mode", "price", ""), QString::fromUtf8("5 €"));
    // Every character of this value exists in Windows-1252, so the file keeps its encoding and é
    // is stored as the single byte E9.
    ini.writeString("mode", "mode2", QString::fromUtf8("Départ"));
    EXPECT_EQ(folder.read("tiaoping.ini"),
        QByteArray("[mode]\r\nmode1=Arriv\xE9"
                   "e 1\r\nprice=5 \x80\r\nmode2=D\xE9"
                   "part\r\n"));
    // A character the code page cannot hold turns the whole file into UTF-8.
    ini.writeString("mode", "mode3", QString::fromUtf8("日本"));
    // A fresh object has only the bytes to judge by. It can report UTF-8 and still read mode1
    // correctly only if the older lines were converted too, since a lone E9 byte is not valid
    // UTF-8.
    IniFile again(folder.file("tiaoping.ini"));
    EXPECT_EQ(again.encoding(), IniFile::Encoding::Utf8);
    EXPECT_EQ(again.readString("mode", "mode1", ""), QString::fromUtf8("Arrivée 1"));
    EXPECT_EQ(again.readString("mode", "mode3", ""), QString::fromUtf8("日本"));
}

TEST_F(SettingsFile, Utf8FilesWithAndWithoutMark)
{
    folder.write("tiaoping.ini",
        QByteArray("\xEF\xBB\xBF[mode]\nmode1=Arriv\xC3\xA9"
                   "e\n"));
    IniFile ini(folder.file("tiaoping.ini"));
    // The mark must be kept apart from the first line, or "[mode]" would not be recognized as a
    // section. The write below has to put it back in front.
    EXPECT_EQ(ini.readString("mode", "mode1", ""), QString::fromUtf8("Arrivée"));
    ini.writeInteger("mode", "count", 2);
    EXPECT_TRUE(folder.read("tiaoping.ini")
                    .startsWith("\xEF\xBB\xBF[mode]\nmode1=Arriv\xC3\xA9"
                                "e\ncount=2\n"));
}

TEST_F(SettingsFile, SectionLinesAndKeys)
{
    folder.write("tiaoping.ini", "[Animination]\nfirst=x\nAniminati7 = 1\nnot a key\nAniminati9=0\n[next]\na=1\n");
    IniFile ini(folder.file("tiaoping.ini"));
    // Lines come back as key=value with the spaces around "=" removed, and a line without "=" is
    // left out. Key spelling and file order are kept.
    EXPECT_EQ(ini.sectionLines("ANIMINATION"), QStringList({ "first=x", "Animinati7=1", "Animinati9=0" }));
    EXPECT_EQ(ini.sectionKeys("next"), QStringList({ "a" }));
    // Section names are returned as the file spells them, although lookups ignore case.
    EXPECT_EQ(ini.sections(), QStringList({ "Animination", "next" }));
    EXPECT_TRUE(ini.valueExists("NEXT", "A"));
}

TEST_F(SettingsFile, SectionValuesReadAsReadStringDoes)
{
    folder.write("tiaoping.ini", "[Mode]\nMode1 = \"Left\" \nmode1=Second\nmode2=\nnot a key\n[other]\nmode3=x\n");
    IniFile ini(folder.file("tiaoping.ini"));
    // The keys of the hash are in lower case and the first duplicate wins: Mode1 and mode1 share
    // one entry and mode2 is the other, hence a size of 2.
    const QHash<QString, QString> values = ini.sectionValues("MODE");
    EXPECT_EQ(values.size(), 2);
    // QHash::value also returns an empty string for an absent key, so for mode2 it is the size
    // check above that shows the entry exists.
    for (const char* key : { "mode1", "mode2" })
        EXPECT_EQ(values.value(key), ini.readString("mode", key, "def")) << key;
    EXPECT_FALSE(values.contains("mode3"));
    EXPECT_TRUE(ini.sectionValues("missing").isEmpty());
}

TEST_F(SettingsFile, MemoryStaysWithinThreeTimesTheFileSize)
{
    if (kAddressSanitizer)
        GTEST_SKIP() << "the address sanitizer keeps freed memory aside";
    // A language file of blank lines, and one of many short keys over many sections.
    struct Case {
        const char* what;
        QByteArray head; // the file's first lines
        QByteArray line; // repeated; %1 is replaced by a counter
        const char* section; // a key read back, and its value
        const char* key;
        const char* value;
    };
    // Each row makes a different per-line cost dominate. Blank lines are the hardest: 20 MiB of
    // two-byte lines is about 10.5 million lines, so three times the file size leaves only 6 bytes
    // for each line, its text included.
    const Case cases[] = {
        { "blank lines", "[Message]\r\nk=1\r\n", "\r\n", "message", "K", "1" },
        { "short keys", "[Keys]\r\n", "Key%1=v\r\n", "keys", "key7", "v" },
        { "sections of one key", "", "[S%1]\r\nk=1\r\n", "S7", "k", "1" },
    };
    const qint64 size = 20 * 1024 * 1024;
    for (const Case& c : cases) {
        {
            // The enclosing block closes the file, which flushes it, before its size is measured.
            QFile out(folder.file("big.ini"));
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            QByteArray chunk = c.head;
            const bool counted = c.line.contains("%1");
            for (qint64 written = 0, i = 0; written < size; ++i) {
                chunk += counted ? QByteArray(c.line).replace("%1", QByteArray::number(i)) : c.line;
                // Lines are gathered into chunks of about 64 KiB to keep the number of writes
                // small. The second condition flushes the tail as soon as the total reaches 20
                // MiB, so the file overshoots by less than one line.
                if (chunk.size() > 65536 || written + chunk.size() >= size) {
                    written += chunk.size();
                    ASSERT_EQ(out.write(chunk), chunk.size());
                    chunk.clear();
                }
            }
        }
        const qint64 fileSize = QFileInfo(folder.file("big.ini")).size();
        // Done after the file is built and anew for each case, so that neither the chunks nor an
        // earlier case counts as growth.
        if (!resetPeakResident())
            GTEST_SKIP() << "the peak of resident memory cannot be measured here";
        const qint64 before = peakResidentBytes();
        {
            IniFile ini(folder.file("big.ini"));
            EXPECT_EQ(ini.readString(c.section, c.key, "none"), c.value) << c.what;
            // Looking for an absent section as well brings the cost of a failed lookup into the
            // measured peak.
            EXPECT_EQ(ini.readString("missing", "k", "none"), "none") << c.what;
        }
        // The object is already destroyed here, but the peak still includes what it used at its
        // largest.
        const qint64 grown = peakResidentBytes() - before;
        EXPECT_LE(grown, 3 * fileSize) << c.what << ": " << grown / 1024 << " KiB for " << fileSize / 1024 << " KiB";
    }
}

TEST_F(SettingsFile, AWriteThatChangesNoByteLeavesTheFileAlone)
{
    folder.write("tiaoping.ini", "[system]\r\ncommport=3\r\n[time]\r\nstart=0800\r\n");
    struct stat before {
    };
    ASSERT_EQ(::stat(QFile::encodeName(folder.file("tiaoping.ini")).constData(), &before), 0);
    IniFile ini(folder.file("tiaoping.ini"));
    // Both values equal the ones on disk and the names differ only in case, so the resulting text
    // would be the same and no save is due.
    ini.writeValues({ { "SYSTEM", "CommPort", "3" }, { "time", "start", "0800" } });
    struct stat after {
    };
    ASSERT_EQ(::stat(QFile::encodeName(folder.file("tiaoping.ini")).constData(), &after), 0);
    // A save that puts a new file in place of the old one changes the inode number, so an equal
    // number shows that none took place.
    EXPECT_EQ(after.st_ino, before.st_ino) << "the file was replaced";
    // One changed value in a batch writes the batch once, with the other lines as they were.
    ini.writeValues({ { "system", "commport", "3" }, { "time", "start", "0900" }, { "time", "end", "1800" } });
    EXPECT_EQ(
        folder.read("tiaoping.ini"), QByteArray("[system]\r\ncommport=3\r\n[time]\r\nstart=0900\r\nend=1800\r\n"));
}

TEST_F(SettingsFile, TheIndexFollowsTheObjectsOwnWritesAcrossAManyKeyFile)
{
    // Many keys in many sections; batches that replace, add keys to sections in the middle and
    // at the end, and add sections: every key then reads as a fresh object reads it.
    QByteArray text;
    // Builds sections s0 to s39 with keys k0 to k49 and the value s * 100 + k, so a read from a
    // wrong line shows up as a wrong number. The blank line and comment after the keys make an
    // added key land before them, not simply at the next header.
    for (int s = 0; s < 40; ++s) {
        text += "[s" + QByteArray::number(s) + "]\n";
        for (int k = 0; k < 50; ++k)
            text += "k" + QByteArray::number(k) + "=" + QByteArray::number(s * 100 + k) + "\n";
        text += "\n; comment\n";
    }
    text.chop(1); // the last line has no ending
    folder.write("tiaoping.ini", text);
    IniFile ini(folder.file("tiaoping.ini"));
    // Round r touches every fifth section from r on, with keys k48 to k(51 + r). k48 and k49 exist
    // and are replaced; the higher ones are added on a section's first visit. Sections 40 and 41
    // do not exist at first and are created in rounds 0 and 1.
    for (int round = 0; round < 5; ++round) {
        QList<IniValue> values;
        for (int s = round; s < 42; s += 5)
            for (int k = 48; k < 52 + round; ++k)
                values.append(
                    { "S" + QString::number(s), "K" + QString::number(k), QString::number(round * 1000 + k) });
        values.append({ "s39", "k0", "changed" + QString::number(round) });
        ini.writeValues(values);
        // Made after the batch and without shared readings, so its answers come from the bytes
        // just saved and not from the index under test.
        const IniFile fresh(folder.file("tiaoping.ini"));
        for (int s = 0; s < 42; ++s)
            for (int k = 0; k < 58; ++k) {
                const QString section = "s" + QString::number(s), key = "k" + QString::number(k);
                // The ranges reach past the keys that exist, so absent ones are compared too: both
                // objects must then give "-". The assertion stops at the first difference instead
                // of reporting thousands.
                ASSERT_EQ(ini.readString(section, key, "-"), fresh.readString(section, key, "-"))
                    << "round " << round << " [" << section.toStdString() << "] " << key.toStdString();
            }
        EXPECT_EQ(ini.sections(), fresh.sections());
        EXPECT_EQ(ini.sectionLines("s39"), fresh.sectionLines("s39"));
    }
    EXPECT_EQ(ini.readString("s39", "k0", "-"), "changed4");
    // Section 41 is written in round 1 only, so k51 holds 1 * 1000 + 51.
    EXPECT_EQ(ini.readString("s41", "k51", "-"), "1051");
    // Replaced keys keep the file's lower-case spelling, while added ones appear as the batch
    // spelled them. The values are those of round 4.
    EXPECT_TRUE(folder.read("tiaoping.ini").contains("k49=4049\nK50=4050\nK51=4051\n"));
}

TEST_F(SettingsFile, ObjectsMadeWithTheReadingsShareAnUnchangedFileAndReadAChangedOneAgain)
{
    folder.write("tiaoping.ini", "[system]\ncommport=1\n");
    const QString name = folder.file("tiaoping.ini");
    // Created after the file is written, so that write is not counted. Each take returns the
    // openings since the previous one and starts again from zero.
    FileOpenings openings(folder.path());
    ASSERT_TRUE(openings.watching());
    ProfileReadings readings;

    IniFile first(name, &readings);
    // The constructor alone already causes the one read; no value has been asked for yet.
    EXPECT_EQ(openings.take().value("tiaoping.ini"), 1);
    const IniFile second(name, &readings); // unchanged: the first one's reading, no read
    EXPECT_EQ(second.readInteger("system", "commport", 0), 1);
    EXPECT_EQ(openings.take().value("tiaoping.ini"), 0);

    // A write leaves its reading; an object holding the old one keeps its own values.
    first.writeInteger("system", "commport", 2);
    // Drops the openings caused by the write, so the zero expected below speaks only of the reads
    // that follow.
    openings.take();
    EXPECT_EQ(IniFile(name, &readings).readInteger("system", "commport", 0), 2);
    EXPECT_EQ(second.readInteger("system", "commport", 0), 1);
    EXPECT_EQ(openings.take().value("tiaoping.ini"), 0);

    folder.write("tiaoping.ini", "[system]\ncommport=3\n"); // changed by another program
    openings.take();
    // The new text is exactly as long as the old one, so the change cannot be noticed from the
    // file size alone.
    EXPECT_EQ(IniFile(name, &readings).readInteger("system", "commport", 0), 3);
    EXPECT_EQ(openings.take().value("tiaoping.ini"), 1);
    EXPECT_EQ(IniFile(name, &readings).readInteger("system", "commport", 0), 3);
    EXPECT_EQ(openings.take().value("tiaoping.ini"), 0);

    // Without the readings every object reads the disk (two openings in a row would be
    // reported as one).
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(IniFile(name).readInteger("system", "commport", 0), 3);
        EXPECT_EQ(openings.take().value("tiaoping.ini"), 1);
    }
}

TEST_F(SettingsFile, HeldWritesReachTheFileInOneWriteWhenTheLastHoldEnds)
{
    const QByteArray original = "[bright]\nbright=2\n[time]\nstarth1.1=08\n";
    folder.write("tiaoping.ini", original);
    const QString name = folder.file("tiaoping.ini");
    ProfileReadings readings;
    IniFile madeBefore(name, &readings);
    // Watches for files created or renamed into place instead of opened, so that reads are not
    // counted and each save shows up under the settings file's name.
    FileOpenings renames(folder.path(), IN_CREATE | IN_MOVED_TO);
    {
        IniFile::WriteHold outer(&readings, name);
        // This object is gone at the end of the statement. Its value survives in the readings,
        // where later objects and the end of the hold find it.
        IniFile(name, &readings).writeInteger("bright", "bright", 3);
        {
            IniFile::WriteHold inner(&readings, name);
            IniFile(name, &readings).writeString("time", "starth1.1", "07");
            inner.end(); // not the last hold
        }
        // An object made before the hold keeps the held keys when it writes.
        madeBefore.writeInteger("bright", "brightauto", 1);
        EXPECT_EQ(folder.read("tiaoping.ini"), original);
        const IniFile during(name, &readings);
        EXPECT_EQ(during.readInteger("bright", "bright", 0), 3);
        EXPECT_EQ(during.readString("time", "starth1.1", "-"), "07");
        EXPECT_EQ(madeBefore.readInteger("bright", "brightauto", 0), 1);
        // Ending the outer hold saves all three held changes together, which the single event
        // counted below confirms.
        outer.end();
    }
    EXPECT_EQ(folder.read("tiaoping.ini"), "[bright]\nbright=3\nbrightauto=1\n[time]\nstarth1.1=07\n");
    EXPECT_EQ(renames.take().value("tiaoping.ini"), 1);
    EXPECT_EQ(IniFile(name, &readings).readInteger("bright", "bright", 0), 3);
    // This write goes through the same readings as the held ones, and the next line reads without
    // them, so the 4 must already be on disk.
    IniFile(name, &readings).writeInteger("bright", "bright", 4); // no hold: at once
    EXPECT_EQ(IniFile(name).readInteger("bright", "bright", 0), 4);
}

// The held writes are made on the file as it is when the hold ends: keys another program wrote
// meanwhile stay, unless the hold wrote them too. What the action tells the user waits for that
// write.
TEST_F(SettingsFile, AHoldWritesOnTheFileAsItIsWhenItEnds)
{
    folder.write("tiaoping.ini", "[bright]\nbright=2\nbrightauto=1\n[time]\nstarth1.1=08\n");
    const QString name = folder.file("tiaoping.ini");
    ProfileReadings readings;
    IniFile::WriteHold hold(&readings, name);
    IniFile(name, &readings).writeInteger("bright", "bright", 3);
    IniFile(name, &readings).deleteKey("bright", "brightauto");
    QByteArray onDiskWhenTold;
    // While a hold is open, the action is kept until the hold has written. The captured variable
    // records what the disk contained at the moment the action ran.
    readings.report(name, [&] { onDiskWhenTold = folder.read("tiaoping.ini"); });
    // Another program, meanwhile: a key of the hold's, one of its own and a new section.
    folder.write("tiaoping.ini", "[bright]\nbright=9\nbrightauto=1\n[time]\nstarth1.1=10\n[system]\ncommport=4\n");
    EXPECT_TRUE(onDiskWhenTold.isEmpty());
    hold.end();
    // The hold's bright=3 wins over the 9 written meanwhile, and its deletion of brightauto is
    // applied again to the new text. The other program's starth1.1=10 and [system] stay because
    // the hold never touched them.
    const QByteArray expected = "[bright]\nbright=3\n[time]\nstarth1.1=10\n[system]\ncommport=4\n";
    EXPECT_EQ(folder.read("tiaoping.ini"), expected);
    EXPECT_EQ(onDiskWhenTold, expected);
    EXPECT_EQ(IniFile(name, &readings).readString("time", "starth1.1", "-"), "10");
    bool toldAtOnce = false;
    readings.report(name, [&] { toldAtOnce = true; }); // no hold: at once
    EXPECT_TRUE(toldAtOnce);
}

TEST_F(SettingsFile, AHoldWhoseWriteIsRefusedLeavesTheDiskToBeReadAgain)
{
    folder.write("gone/tiaoping.ini", "[bright]\nbright=2\n");
    const QString name = folder.file("gone/tiaoping.ini");
    ProfileReadings readings;
    IniFile::WriteHold hold(&readings, name);
    IniFile(name, &readings).writeInteger("bright", "bright", 3);
    bool told = false;
    readings.report(name, [&] { told = true; });
    // With its folder gone, the held text cannot be saved, so the failure appears only when the
    // hold ends and not at the earlier writeInteger.
    ASSERT_TRUE(QDir(folder.file("gone")).removeRecursively());
    EXPECT_THROW(hold.end(), IniWriteError);
    EXPECT_TRUE(told); // the refusal is known, and what waited is said
    // The held value is not taken for what the file holds.
    EXPECT_EQ(IniFile(name, &readings).readInteger("bright", "bright", 0), 0);
}

} // namespace
