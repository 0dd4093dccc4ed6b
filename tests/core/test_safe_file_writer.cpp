// The one writer of the program's files: whole or not at all.
#include "core/SafeFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool writeFileSafely(const QString &name, const QByteArray &bytes)
{
    try {
        writeFileWhole(name, bytes);
        return true;
    } catch (const FileWriteError &) {
        return false;
    }
}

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
    EXPECT_FALSE(writeFileSafely(dir.filePath(QStringLiteral("no/such/folder/a.ini")), "x"));
}

// A write that the system cuts short (here a file-size limit, as a full disk would) must leave
// the old file as it was, even though the buffered write itself seemed to succeed.
TEST(SafeFileWriter, AShortWriteKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a.ini"));
    ASSERT_TRUE(writeFileSafely(file, "old content"));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit { 4096, 4096 };
        setrlimit(RLIMIT_FSIZE, &limit);
        const bool written = writeFileSafely(file, QByteArray(100000, 'x'));
        _exit(written ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the short write was reported as success";
    EXPECT_EQ(readAll(file), "old content");
}

} // namespace
