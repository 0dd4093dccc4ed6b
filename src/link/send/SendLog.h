#pragma once
#include "core/SendRequest.h"

// Where a send records itself before its first frame: the history of sends. The send road gets
// one at its making; the program's is written over the history database, tests record.
class SendLog
{
public:
    virtual ~SendLog() = default;
    // The request as it is sent: its kind, list, crosses in send order, master answer and the
    // values its history record keeps. Throws when the record cannot be written; the send then
    // stops before its first frame.
    virtual void record(const SendRequest& request) = 0;
};
