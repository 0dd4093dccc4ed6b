#pragma once
#include <QList>
#include <QString>
#include <QStringList>

class ProgramFolder;

// A program the shut-down starts on its own, without a shell.
struct DetachedStart {
    QString program;
    QStringList arguments;
    QString workingDirectory;

    bool operator==(const DetachedStart& o) const
    {
        return program == o.program && arguments == o.arguments && workingDirectory == o.workingDirectory;
    }
};

// What the end of the message loop starts, in order: the program itself with "Restar" when
// pairing asked for a restart, then the upgrade program of the program folder ("UpGrade.exe",
// else "UpGrade") with the package name as its one argument when an upgrade asked for it.
// An upgrade program that is not there is left out.
QList<DetachedStart> shutdownStarts(const ProgramFolder& folder, bool restar, const QString& ownExecutable,
    bool upgradeRestar, const QString& upgradeParam);

// Starts each program detached; failures are ignored.
void runDetachedStarts(const QList<DetachedStart>& starts);
