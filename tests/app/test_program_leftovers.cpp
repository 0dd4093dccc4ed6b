// What the program's writers leave behind in a crash is cleared at the next start: only the
// names those writers make, and a table save cut between its renames is finished, not lost.
#include "app/ProgramLeftovers.h"
#include "core/SafeFile.h"
#include "core/paradox/ParadoxTable.h"
#include "link/upgrade/UpgradePackage.h"

#include "PackageBuilder.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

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

namespace {

// Every file below a folder (hidden ones too) with its bytes.
QMap<QString, QByteArray> filesBelow(const QString& folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        files.insert(QDir(folder).relativeFilePath(f.fileName()), f.open(QIODevice::ReadOnly) ? f.readAll() : "?");
    }
    return files;
}

// Files outside the program folder that a crafted note aims at: a temporary-looking file beside
// a file it would replace, and a hidden file whose name a NUL in the note would cut out.
struct OutsideFiles {
    OutsideFiles()
    {
        for (const auto& [name, bytes] :
            { std::pair { "x/report", "the user's report" }, std::pair { "x/.report.1.tmp", "planted" },
                std::pair { "profile", "the user's profile" }, std::pair { ".profile", "planted" },
                std::pair { "x/week.db", "the user's table" }, std::pair { "x/.week.db.k9.tmp", "planted" } }) {
            QDir().mkpath(QFileInfo(dir.filePath(QString::fromLatin1(name))).absolutePath());
            QFile f(dir.filePath(QString::fromLatin1(name)));
            if (f.open(QIODevice::WriteOnly))
                f.write(bytes);
        }
        before = filesBelow(dir.path());
    }
    QByteArray path(const char* relative) const
    {
        return QFile::encodeName(dir.filePath(QString::fromLatin1(relative)));
    }
    QTemporaryDir dir;
    QMap<QString, QByteArray> before;
};

QByteArray noteLine(const QByteArray& path)
{
    return path.toPercentEncoding("/") + '\n';
}

} // namespace

// A note beside a table is followed only for that table's own temporaries in its own folder:
// one naming a file elsewhere, a name cut short by a NUL or another table's temporary makes the
// whole note ignored, at the start and when the table is opened, and nothing is renamed.
TEST(ProgramLeftovers, ACraftedNoteRenamesNothingOutsideItsTable)
{
    const OutsideFiles outside;
    struct Case {
        const char* name;
        QByteArray line;
    };
    const Case cases[] = {
        { "a temporary in another folder", noteLine(outside.path("x/.report.1.tmp")) },
        { "a name cut by a NUL", outside.path("").toPercentEncoding("/") + "/.profile%00.1.tmp\n" },
        { "the table's own temporary name in another folder", noteLine(outside.path("x/.week.db.k9.tmp")) },
        { "another file's temporary in the table's folder", QByteArray() }, // filled below
    };
    for (const Case& c : cases) {
        for (const bool atStart : { true, false }) {
            SCOPED_TRACE(std::string(c.name) + (atStart ? ", at the start" : ", on opening"));
            TempProgramFolder folder;
            folder.write(QStringLiteral("tiaoping.ini"), "settings");
            folder.write(QStringLiteral("Data1/QX/week.db"), "old table");
            folder.write(QStringLiteral("Data1/QX/.week.db.k2.tmp"), "new table");
            folder.write(QStringLiteral("Data1/QX/other.db"), "other table");
            folder.write(QStringLiteral("Data1/QX/.other.db.k3.tmp"), "planted");
            const QByteArray line = c.line.isEmpty()
                ? noteLine(QFile::encodeName(folder.file(QStringLiteral("Data1/QX/.other.db.k3.tmp"))))
                : c.line;
            // The table's own temporary first: the note is ignored whole, not line by line.
            folder.write(QStringLiteral("Data1/QX/.week.db.group"),
                noteLine(QFile::encodeName(folder.file(QStringLiteral("Data1/QX/.week.db.k2.tmp")))) + line);

            if (atStart)
                clearProgramLeftovers(folder.path());
            else
                paradox::readTableFile(folder.file(QStringLiteral("Data1/QX/week.db")));

            EXPECT_EQ(filesBelow(outside.dir.path()), outside.before);
            EXPECT_EQ(folder.read(QStringLiteral("Data1/QX/week.db")), "old table");
            EXPECT_EQ(folder.read(QStringLiteral("Data1/QX/other.db")), "other table");
            EXPECT_EQ(folder.read(QStringLiteral("tiaoping.ini")), "settings");
            EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("Data1/QX/.week.db.group"))));
        }
    }
}

// The same note delivered in an upgrade package: the package is refused, and a note found in an
// unpacked package's folder is the package's file, not the program's to follow or remove.
TEST(ProgramLeftovers, ANoteInAnUpgradePackageIsNeitherUnpackedNorFollowed)
{
    const OutsideFiles outside;
    const QByteArray note
        = noteLine(outside.path("x/.report.1.tmp")) + outside.path("").toPercentEncoding("/") + "/.profile%00.1.tmp\n";
    TempProgramFolder folder;
    PackageBuilder package;
    package.file(QStringLiteral("Config.ini"), "[System]\r\n").file(QStringLiteral("AnimData/.x.db.group"), note);
    ASSERT_TRUE(package.writeTo(folder.file(QStringLiteral("P.cross"))));
    const QString target = PackageFolderFor(folder.path(), folder.file(QStringLiteral("P.cross")));
    EXPECT_EQ(ExtractPackage(folder.file(QStringLiteral("P.cross")), target).status, PackageResult::ReservedName);
    EXPECT_FALSE(QFileInfo::exists(target));

    // Placed there by other means, with a temporary-looking file of the package's own.
    folder.write(QStringLiteral("UpGrade/P/AnimData/.x.db.group"), note);
    folder.write(QStringLiteral("UpGrade/P/AnimData/.x.db.1.tmp"), "the package's");
    const LeftoversCleared cleared = clearProgramLeftovers(folder.path());
    EXPECT_EQ(filesBelow(outside.dir.path()), outside.before);
    EXPECT_EQ(folder.read(QStringLiteral("UpGrade/P/AnimData/.x.db.group")), note);
    EXPECT_EQ(folder.read(QStringLiteral("UpGrade/P/AnimData/.x.db.1.tmp")), "the package's");
    EXPECT_TRUE(cleared.finished.isEmpty());
    EXPECT_TRUE(cleared.removed.isEmpty());
}
