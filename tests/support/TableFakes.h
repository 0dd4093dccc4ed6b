#pragma once
// The program tables' links and file dialogs for tests: each step a test wants to see or answer
// is a function it sets; an unset one keeps the schedule and the synchronisation answer last
// read, and does nothing else.
#include "core/ProgramTables.h"

#include <functional>

struct HookedTableLinks : TableLinks {
    std::function<QString(ProgramList list)> rebuild; // buildTimeSect
    std::function<void(const QString& timeSect)> readBack; // timeSectRead
    std::function<void(ProgramList list, const QString& timeSect)> decode; // decodeTimeSect
    std::function<bool()> answer; // synchronised
    std::function<void(bool yes)> answerRead; // synchronisedRead
    std::function<void()> brightnessReload; // reloadBrightness
    std::function<void(const QString& message)> refusal; // tableRefused
    std::function<void(const FileWriteError& error)> writeRefusal; // writeRefused

    QString buildTimeSect(ProgramList list) override { return rebuild ? rebuild(list) : m_timeSect; }
    void timeSectRead(const QString& timeSect) override
    {
        m_timeSect = timeSect;
        if (readBack)
            readBack(timeSect);
    }
    void decodeTimeSect(ProgramList list, const QString& timeSect) override
    {
        if (decode)
            decode(list, timeSect);
    }
    bool synchronised() const override { return answer ? answer() : m_yes; }
    void synchronisedRead(bool yes) override
    {
        m_yes = yes;
        if (answerRead)
            answerRead(yes);
    }
    void reloadBrightness() override
    {
        if (brightnessReload)
            brightnessReload();
    }
    void tableRefused(const QString& message) override
    {
        if (refusal)
            refusal(message);
    }
    void writeRefused(const FileWriteError& error) override
    {
        if (writeRefusal)
            writeRefusal(error);
    }

private:
    QString m_timeSect;
    bool m_yes = false;
};

// The save and open dialogs, each answered by a function (unset: cancelled).
struct HookedTableDialogs : TableFileDialogs {
    std::function<QString(const QString& folder)> save;
    std::function<QString(const QString& folder)> open;

    QString askSaveFileName(const QString& folder) override { return save ? save(folder) : QString(); }
    QString askOpenFileName(const QString& folder) override { return open ? open(folder) : QString(); }
};
