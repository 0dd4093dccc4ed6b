#pragma once
#include "core/Clock.h"
#include "core/IniFile.h"
#include "core/MessageTexts.h"
#include "core/ProgramLists.h"
#include "core/SendKind.h"
#include "schedule/Schedule.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

// A program folder with its settings file and a fresh set of the schedule's process objects.
class ScheduleFixture : public ::testing::Test
{
protected:
    TempProgramFolder folder;
    NextSendKind next; // the kind of the next send, which the dialogs put back
    PendingScheduleHistory pending;
    ProgramData data;
    MessageTexts texts;
    ProgramLists lists { data, texts, folder.folder() }; // the normal list is active
    FixedClock clock;
    Settings settings { folder.folder() };
    Schedule schedule { settings, next, pending, data, clock };

    void SetUp() override { lists.setActiveList(ProgramList::Normal); }

    void writeIni(const QByteArray& text) { folder.write(QStringLiteral("tiaoping.ini"), text); }
    QByteArray iniBytes() const { return folder.read(QStringLiteral("tiaoping.ini")); }
    QString value(const char* section, const QString& key) const
    {
        return IniFile(folder.file("tiaoping.ini"))
            .readString(QString::fromLatin1(section), key, QStringLiteral("<none>"));
    }
    QString value(const char* section, const char* key) const { return value(section, QString::fromLatin1(key)); }
};
