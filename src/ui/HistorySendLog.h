#pragma once
#include "history/HistoryKind.h"
#include "link/send/SendLog.h"

#include <functional>

class Clock;
class HistoryBrowser;
class HistoryDatabase;
class MessageTexts;
class ProgramTables;

// The send log over the history database: one record per send with the rows of its kind (what
// the request held), the list sent kept as a table copy for a full send, and the history
// window's list read again.
class HistorySendLog final : public SendLog
{
public:
    struct Parts {
        HistoryDatabase& db;
        HistoryBrowser& browser; // the history window's list
        const MessageTexts& texts; // the names of list records
        // The name of a clock, brightness or opening-hours record in the current language: the
        // menu entry's or the dialog's caption.
        std::function<QString(HistoryKind kind)> recordName;
        ProgramTables& tables; // writes the copy of the list sent
        const Clock& clock;
    };

    explicit HistorySendLog(Parts parts);

    void record(const SendRequest& request) override;

private:
    Parts m;
};
