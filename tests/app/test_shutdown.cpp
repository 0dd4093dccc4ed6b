// What the end of the message loop starts: the restart and the upgrade program.
#include "app/ShutdownStarts.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

TEST(ShutdownStarts, RestartFirstThenTheUpgradeProgramOfTheProgramFolder)
{
    struct Case {
        const char* what;
        QStringList filesInFolder;
        bool restar;
        bool upgrade;
        QString param;
        QStringList expected; // "<program name>|<arguments joined by ;>"
    };
    // The rows fix three rules: the restart comes before the upgrade, "UpGrade.exe" wins when both
    // names are in the folder, and an upgrade that was asked for starts nothing when neither file
    // exists.
    const Case cases[] = {
        { "nothing asked", { "UpGrade.exe" }, false, false, "a.cross", {} },
        { "restart only", {}, true, false, "", { "/opt/q/quorvantel|Restar" } },
        { "both, restart first; the name with blanks stays one argument", { "UpGrade.exe", "UpGrade" }, true, true,
            "my package.cross", { "/opt/q/quorvantel|Restar", "UpGrade.exe|my package.cross" } },
        { "only the Linux name", { "UpGrade" }, false, true, "p.cross", { "UpGrade|p.cross" } },
        { "no upgrade program: nothing started", {}, false, true, "p.cross", {} },
        { "empty parameter: no argument", { "UpGrade.exe" }, false, true, "", { "UpGrade.exe|" } },
    };
    for (const Case& c : cases) {
        TempProgramFolder folder;
        for (const QString& f : c.filesInFolder)
            folder.write(f, "#!/bin/sh\n");
        QStringList got;
        for (const DetachedStart& s :
            shutdownStarts(folder.folder(), c.restar, "/opt/q/quorvantel", c.upgrade, c.param)) {
            // Both kinds of start run in the program folder, even the restarted program, which
            // lies elsewhere.
            EXPECT_EQ(s.workingDirectory, folder.path()) << c.what;
            // The temporary folder differs from run to run, so its path is cut off: "UpGrade.exe"
            // remains. The restarted program is outside the folder and keeps its full path.
            const QString name = s.program.startsWith(folder.path()) ? s.program.mid(folder.path().size()) : s.program;
            got << name + '|' + s.arguments.join(';');
        }
        EXPECT_EQ(got, c.expected) << c.what;
    }
}
