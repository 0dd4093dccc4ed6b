#pragma once
#include "core/IniFile.h"
#include "schedule/Schedule.h"
#include "schedule/SendDatabase.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

// A program folder with its settings file and a fresh set of the schedule's process objects.
class ScheduleFixture : public ::testing::Test
{
protected:
    TempProgramFolder folder;
    SendDatabase send;
    PendingScheduleHistory pending;
    qint32 activeProgram = 0;
    quint8 nonStopWarning = 1;
    Settings settings { folder.folder() };
    Schedule schedule { settings, send, pending, activeProgram, nonStopWarning };

    void writeIni(const QByteArray& text) { folder.write(QStringLiteral("tiaoping.ini"), text); }
    QByteArray iniBytes() const { return folder.read(QStringLiteral("tiaoping.ini")); }
    QString value(const char* section, const QString& key) const
    {
        return IniFile(folder.file("tiaoping.ini"))
            .readString(QString::fromLatin1(section), key, QStringLiteral("<none>"));
    }
    QString value(const char* section, const char* key) const { return value(section, QString::fromLatin1(key)); }
};
