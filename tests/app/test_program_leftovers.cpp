// What the program's writers leave behind in a crash is cleared at the next start: only the
// names those writers make, and a table save cut between its renames is finished, not lost.
#include "app/ProgramLeftovers.h"
#include "core/SafeFile.h"

#include "support/TempProgramFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

TEST(ProgramLeftovers, OnlyTheWritersOwnLeftoversGoAndCutGroupsAreFinished)
{
    TempProgramFolder folder;
    const QString part = QStringLiteral("UpGrade/.pack.part-0123456789abcdef0123456789abcdef");
    const QStringList gone { QStringLiteral(".tiaoping.ini.1x9k2.tmp"), QStringLiteral("Data1/QX/.week.db.zz.tmp"),
        QStringLiteral("Regedit/.88888-8888.ini.a0.tmp"), part + QStringLiteral("/bin/fw.bin"),
        part + QStringLiteral(".old/Config.ini") };
    const QStringList kept { QStringLiteral("notes.tmp"), QStringLiteral(".hidden.tmp"),
        QStringLiteral(".name.UPPER.tmp"), QStringLiteral(".name.toolongid.tmp"), QStringLiteral("Data1/QX/week.tmp"),
        QStringLiteral("UpGrade/pack/bin/fw.bin"), QStringLiteral("UpGrade/.pack.part-xyz/a"),
        QStringLiteral("video/.pack.part-0123456789abcdef0123456789abcdef/a"), QStringLiteral("Data2/.x.group.txt") };
    for (const QString& name : gone + kept)
        folder.write(name, "x");

    // A table save cut after its blob file's rename: the new table still waits under its
    // temporary name, which the group's note names.
    folder.write(QStringLiteral("Data1/week.db"), "old table");
    folder.write(QStringLiteral("Data1/week.mb"), "new blobs");
    const QString temporary = folder.file(QStringLiteral("Data1/.week.db.k2.tmp"));
    folder.write(QStringLiteral("Data1/.week.db.k2.tmp"), "new table");
    folder.write(QStringLiteral("Data1/.week.db.group"),
        QFile::encodeName(folder.file(QStringLiteral("Data1/.week.mb.k1.tmp"))).toPercentEncoding("/") + '\n'
            + QFile::encodeName(temporary).toPercentEncoding("/") + '\n');

    const LeftoversCleared cleared = clearProgramLeftovers(folder.path());

    EXPECT_TRUE(cleared.refused.isEmpty()) << cleared.refused.join(QLatin1Char(' ')).toStdString();
    for (const QString& name : gone)
        EXPECT_FALSE(QFile::exists(folder.file(name))) << name.toStdString();
    EXPECT_FALSE(QDir(folder.file(part)).exists());
    EXPECT_FALSE(QDir(folder.file(part + QStringLiteral(".old"))).exists());
    for (const QString& name : kept)
        EXPECT_TRUE(QFile::exists(folder.file(name))) << name.toStdString();
    EXPECT_EQ(folder.read(QStringLiteral("Data1/week.db")), "new table");
    EXPECT_EQ(folder.read(QStringLiteral("Data1/week.mb")), "new blobs");
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("Data1/.week.db.group"))));
    EXPECT_FALSE(QFile::exists(temporary));
    EXPECT_EQ(cleared.finished.size(), 1);
}

TEST(ProgramLeftovers, ANoteCannotRenameFilesTheWriterDidNotMake)
{
    TempProgramFolder folder;
    folder.write(QStringLiteral("tiaoping.ini"), "settings");
    folder.write(QStringLiteral("Data1/evil.db"), "table");
    // A note naming a file that is no temporary of the writer, and one in another folder.
    folder.write(QStringLiteral("Data1/.evil.db.group"),
        QFile::encodeName(folder.file(QStringLiteral("tiaoping.ini"))).toPercentEncoding("/")
            + "\nrelative/.x.a.tmp\n");
    clearProgramLeftovers(folder.path());
    EXPECT_EQ(folder.read(QStringLiteral("tiaoping.ini")), "settings");
    EXPECT_EQ(folder.read(QStringLiteral("Data1/evil.db")), "table");
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("Data1/.evil.db.group"))));
}
