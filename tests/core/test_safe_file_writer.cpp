// The one writer of the program's files: whole or not at all.
#include "core/SafeFile.h"
#include "support/FileAccessLimits.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Turns the writer's exception into a result, which the child process below can pass on as its
// exit code. Other exceptions are not caught.
bool writeFileSafely(const QString& name, const QByteArray& bytes)
{
    try {
        writeFileWhole(name, bytes);
        return true;
    } catch (const FileWriteError&) {
        return false;
    }
}

// The text "<missing>" keeps a file that cannot be opened apart from an empty one.
QByteArray readAll(const QString& name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

TEST(SafeFileWriter, ReplacesTheFileWhole)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a.ini"));
    ASSERT_TRUE(writeFileSafely(file, "first"));
    ASSERT_TRUE(writeFileSafely(file, "second"));
    EXPECT_EQ(readAll(file), "second");
    // Missing folders are not created on the way; the write fails.
    EXPECT_FALSE(writeFileSafely(dir.filePath(QStringLiteral("no/such/folder/a.ini")), "x"));
}

// A write that the system cuts short (here a file-size limit, as a full disk would) must leave
// the old file as it was, even though the buffered write itself seemed to succeed.
TEST(SafeFileWriter, AShortWriteKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a.ini"));
    ASSERT_TRUE(writeFileSafely(file, "old content"));
    // The size limit holds for a whole process, so a child takes it on and the test program itself
    // can go on writing.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default this signal ends the process when the limit is passed. Ignored, it lets the
        // write fail with an error, which is the case to be tested.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit { 4096, 4096 };
        setrlimit(RLIMIT_FSIZE, &limit);
        // The 100000 bytes go far beyond the limit of 4096, so only part of them can reach the
        // disk.
        const bool written = writeFileSafely(file, QByteArray(100000, 'x'));
        // The code is 0 when the write was refused, as it should be. _exit() skips destructors and
        // exit handlers, so the child neither deletes the folder it shares with the parent nor
        // goes on with the remaining tests.
        _exit(written ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // The exit code means something only if the child ended by itself and was not killed by a
    // signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the short write was reported as success";
    EXPECT_EQ(readAll(file), "old content");
    EXPECT_EQ(
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList { "a.ini" })
        << "a temporary file was left behind";
}

class SafeFileFolder : public ::testing::Test
{
protected:
    TempProgramFolder folder;

    // Every entry of the folder, hidden ones included: a failed write must leave no temporary file.
    QStringList entries() const
    {
        // Sorted by name, so that the result can be compared with a fixed list.
        return QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
};

TEST_F(SafeFileFolder, ReplacesTheContentAndKeepsPermissionsAndLinks)
{
    folder.write("data.bin", "old");
    QFile::setPermissions(
        folder.file("data.bin"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    ASSERT_TRUE(QFile::link(folder.file("data.bin"), folder.file("link.bin")));
    // Written through the link: the new bytes must land in data.bin while link.bin remains a link.
    // The length is given because the text contains a zero byte: 3 + 1 + 5 = 9. Without it the
    // array would end after "new".
    writeFileWhole(folder.file("link.bin"), QByteArray("new\0bytes", 9));
    EXPECT_EQ(folder.read("data.bin"), QByteArray("new\0bytes", 9));
    EXPECT_TRUE(QFileInfo(folder.file("link.bin")).isSymLink());
    // Qt also reports what the current user may do in separate bits. The mask removes them and
    // leaves owner, group and others.
    const auto modeBits = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
        | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
        | QFileDevice::WriteOther | QFileDevice::ExeOther;
    EXPECT_EQ(QFile::permissions(folder.file("data.bin")) & modeBits,
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    // Empty content for a new name still creates the file.
    writeFileWhole(folder.file("fresh.bin"), QByteArray());
    EXPECT_TRUE(QFileInfo::exists(folder.file("fresh.bin")));
    EXPECT_EQ(entries(), QStringList({ "data.bin", "fresh.bin", "link.bin" }));
}

TEST_F(SafeFileFolder, AFolderThatRefusesNewFilesIsNamed)
{
    folder.write("sub/data.bin", "old");
    const QString sub = folder.file("sub");
    // Without the write bit the folder can be searched and its files read, but no new file, and so
    // no temporary one, can be created in it.
    QFile::setPermissions(sub, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    try {
        PermissionBitsEnforced asAUser;
        writeFileWhole(folder.file("sub/data.bin"), "new");
        FAIL() << "the write should have been refused";
    } catch (const FileWriteError& e) {
        EXPECT_EQ(e.fileName(), folder.file("sub/data.bin"));
        // The message names the file, the folder that is the actual cause, and the system's
        // reason.
        EXPECT_EQ(e.message(),
            "Unable to write to " + folder.file("sub/data.bin") + ": the folder " + sub
                + " does not accept a new file (Permission denied)");
    }
    // The write bit must come back before the test ends, since deleting a file needs write access
    // to its folder.
    QFile::setPermissions(sub, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(folder.read("sub/data.bin"), "old");
}

TEST_F(SafeFileFolder, AWriteThatChangesNoByteLeavesTheFileAlone)
{
    folder.write("data.bin", "same");
    const QString file = folder.file("data.bin");
    // An old time stamp, so that a rewrite would show.
    const timespec old[2] = { { 1000000000, 0 }, { 1000000000, 0 } };
    // Sets both access and modification time to a moment long past, as a rewrite within the same
    // second could otherwise go unnoticed.
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), old, 0), 0);
    struct stat before {
    };
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &before), 0);

    writeFileWhole(file, "same");
    struct stat after {
    };
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &after), 0);
    // Swapping in a temporary file would change the inode number, and writing in place would
    // change the time. Both being equal rules out either way.
    EXPECT_EQ(after.st_ino, before.st_ino) << "the file was replaced";
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);

    // Other bytes of the same length are written.
    writeFileWhole(file, "SAME");
    EXPECT_EQ(folder.read("data.bin"), "SAME");

    // A folder that refuses new files still refuses the write, changed or not.
    const QString sub = folder.file("sub");
    folder.write("sub/data.bin", "same");
    QFile::setPermissions(sub, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    {
        PermissionBitsEnforced asAUser;
        // The content equals what is on disk, yet the call must throw: the shortcut for unchanged
        // bytes may not hide that the folder is closed.
        EXPECT_THROW(writeFileWhole(folder.file("sub/data.bin"), "same"), FileWriteError);
    }
    QFile::setPermissions(sub, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(SafeFileFolder, PicturesGoThroughTheSameWriter)
{
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    writeImageWhole(folder.file("p.bmp"), image, "BMP");
    // Dot (2, 1) is the last of the 3 by 2 picture, and BMP keeps colours exactly.
    EXPECT_EQ(QImage(folder.file("p.bmp")).pixel(2, 1), QColor(Qt::red).rgb());
    // Qt has no encoder for "XYZ". The failure arrives as the same FileWriteError as a refused
    // write, and no empty file is left.
    EXPECT_THROW(writeImageWhole(folder.file("q.xyz"), image, "XYZ"), FileWriteError);
    EXPECT_FALSE(QFileInfo::exists(folder.file("q.xyz")));
}

} // namespace

// Files written without a sync: a new name, then the old files replaced in one swap each, with
// no temporary file left; a folder that does not exist refuses the write.
TEST(SafeFile, UnsyncedWritesReplaceWholeFilesAndLeaveNoTemporaries)
{
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a_ZN0.bmp"));
    const QString b = dir.filePath(QStringLiteral("a_ZN1.bmp"));
    writeFilesWhole({ qMakePair(a, QByteArray("old")) }, SyncToDisk::No);
    EXPECT_EQ(readAll(a), QByteArray("old"));
    // One call mixes both cases: a is replaced and b is new.
    writeFilesWhole({ qMakePair(a, QByteArray("new content")), qMakePair(b, QByteArray("b")) }, SyncToDisk::No);
    EXPECT_EQ(readAll(a), QByteArray("new content"));
    EXPECT_EQ(readAll(b), QByteArray("b"));
    // Hidden files are counted too, so a leftover temporary with a leading dot would make it more
    // than two.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);

    EXPECT_THROW(
        writeFilesWhole({ qMakePair(dir.filePath(QStringLiteral("no/x.bmp")), QByteArray("x")) }, SyncToDisk::No),
        FileWriteError);
    // The refused call has not touched the files written before it.
    EXPECT_EQ(readAll(a), QByteArray("new content"));
}
