#pragma once
#include "core/ProgramList.h"
#include "core/SendKind.h"

#include <QStringList>

// Where a send records itself before its first frame: the history of sends. The send road gets
// one at its making; the program's is written over the history database, tests record.
class SendLog
{
public:
    struct Entry {
        SendKind kind = SendKind::Full;
        ProgramList list = ProgramList::None; // the active list (what a full send sends)
        QStringList targets; // the crosses' serial numbers, in send order
        bool master = false; // the synchronisation answer of the target chooser
    };

    virtual ~SendLog() = default;
    // Throws when the record cannot be written; the send then stops before its first frame.
    virtual void record(const Entry& entry) = 0;
};
