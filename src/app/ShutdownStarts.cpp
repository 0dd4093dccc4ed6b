/*
 * Keeps deciding apart from doing: shutdownStarts builds the list from the two flags and a look
 * into the program folder, and runDetachedStarts launches the entries in list order without
 * waiting for them to end.
 */
#include "app/ShutdownStarts.h"

#include "core/ProgramFolder.h"

#include <QFileInfo>
#include <QProcess>

QList<DetachedStart> shutdownStarts(const ProgramFolder& programFolder, bool restar, const QString& ownExecutable,
    bool upgradeRestar, const QString& upgradeParam)
{
    QList<DetachedStart> starts;
    const QString folder = programFolder.path();
    if (restar)
        starts.append({ ownExecutable, { QStringLiteral("Restar") }, folder });
    if (upgradeRestar) {
        for (const QString& name : { QStringLiteral("UpGrade.exe"), QStringLiteral("UpGrade") }) {
            const QFileInfo program(programFolder.file(name));
            // The program folder can also hold a folder named UpGrade, with unpacked packages;
            // isFile passes over it, where a mere existence test would not.
            if (program.isFile()) {
                // The package name travels as one argument, never through a shell.
                const QStringList args = upgradeParam.isEmpty() ? QStringList() : QStringList { upgradeParam };
                starts.append({ program.absoluteFilePath(), args, folder });
                break;
            }
        }
    }
    return starts;
}

void runDetachedStarts(const QList<DetachedStart>& starts)
{
    for (const DetachedStart& s : starts)
        QProcess::startDetached(s.program, s.arguments, s.workingDirectory);
}
