#pragma once
#include "core/ProgramList.h"
#include "core/SendRequest.h"
#include "history/SendHistory.h"

#include <functional>
#include <optional>

class HistoryBrowser;
class SendCommands;

// The send request a restored record held: its kind and list, its crosses and master answer,
// and the values its record keeps of the dialogs (the brightness and schedule strings come from
// the dialogs again, which show the restored values). None for a record that no send repeats
// (special periods alone, or nothing restored).
std::optional<SendRequest> sendRequestOf(const OpenHistory& record);

// The history window's restores without the window. The restore button brings a record back
// and repeats its send: the request built from the record goes to the send commands, the same
// road as a send of the main window, and the target chooser offers the record's crosses; the
// copy-data commands of other programs bring back the newest list records without a send.
class HistoryRestore
{
public:
    HistoryRestore(HistoryBrowser& browser, RestoreTarget& target, SendCommands& commands);

    // GetdateFromAccess: reads record `bianhao` of its kind and applies it (settings, schedule
    // editors, lists). Throws HistoryRestoreError or HistoryDatabaseError; what was applied
    // before stays.
    void GetdateFromAccess(qint64 bianhao, HistoryKind kind);

    // The restore button on a row of the list: nothing without a record there; else the
    // following sends show the target chooser, the record is restored, `closeWindow` closes the
    // window and the record's send is repeated (clock, brightness or opening-hours dialog, or
    // the list's send). A record that cannot be brought back sends nothing, without a message;
    // the window then stays open.
    void restoreAndSend(int row, const std::function<void()>& closeWindow);

    // "ProgramShow": the newest normal-list record, then the newest special-list record, each
    // when there is one. "CurrenShow" 0 or 1: the other list is cleared without a question when
    // it has rows, then the newest record of the list is restored. No send; errors are thrown.
    void restoreNewestLists();
    void restoreNewest(ProgramList list);

    // The record last restored (openHistory).
    const OpenHistory& lastRestored() const { return m_last; }

private:
    HistoryBrowser& m_browser;
    RestoreTarget& m_target;
    SendCommands& m_commands;
    OpenHistory m_last;
};
