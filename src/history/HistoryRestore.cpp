/*
 * Brings a stored record back into the program and, for a row of the list, repeats its send. The
 * restores here all go through GetdateFromAccess, which applies the record to the target and keeps
 * it in m_last; sendRequestOf then turns m_last into a request for the send commands. The restores
 * of the newest lists end before that step. Browser, target and commands are held by reference and
 * have to outlive the object.
 */
#include "history/HistoryRestore.h"

#include "core/SendCommands.h"
#include "history/HistoryBrowser.h"
#include "history/HistoryDatabase.h"

std::optional<SendRequest> sendRequestOf(const OpenHistory& record)
{
    if (!record.Style)
        return std::nullopt;
    SendRequest request;
    switch (*record.Style) {
    case HistoryKind::Clock:
        request.kind = SendKind::Clock;
        break;
    case HistoryKind::Brightness:
        request.kind = SendKind::Brightness;
        break;
    case HistoryKind::OpeningHours:
        request.kind = SendKind::OpeningHours;
        break;
    // The two list kinds set only the list and leave request.kind at its default.
    case HistoryKind::NormalList:
        request.list = ProgramList::Normal;
        break;
    case HistoryKind::SpecialList:
        request.list = ProgramList::Special;
        break;
    case HistoryKind::SpecialPeriods: // restored, never sent alone
        return std::nullopt;
    }
    request.targets = record.serialNumbers();
    // logSend stores the same master answer with each serial number, so the first row speaks for
    // the whole record; without rows there is no answer to read.
    request.master.synchronise = record.SnOfLed.total > 0 && record.SnOfLed.Master[0];
    if (request.master.synchronise && !request.targets.isEmpty())
        request.master.frameSerial = request.targets.first();
    request.record = { static_cast<quint8>(record.Bright), static_cast<quint8>(record.BrightAuto),
        record.NormalPeriod.time1, record.SpecilPeriod };
    return request;
}

HistoryRestore::HistoryRestore(HistoryBrowser& browser, RestoreTarget& target, SendCommands& commands)
    : m_browser(browser)
    , m_target(target)
    , m_commands(commands)
{
}

void HistoryRestore::GetdateFromAccess(qint64 bianhao, HistoryKind kind)
{
    // When restoreRecord throws, m_last and the offered crosses both stay those of the previous
    // restore.
    m_last = restoreRecord(m_browser.database(), bianhao, kind, m_target);
    m_target.restoredCrosses(m_last.serialNumbers());
}

void HistoryRestore::restoreAndSend(
    int row, const std::function<void()>& closeWindow, const std::function<void(const QString& reason)>& refused)
{
    const HistoryListRow* record = m_browser.record(row);
    if (!record)
        return;
    const std::optional<HistoryKind> kind = historyKindFromInt(record->ID);
    m_target.forceTargetChooser();
    if (!kind)
        return; // a kind no send writes: nothing to bring back
    try {
        GetdateFromAccess(record->Bianhao, *kind);
    } catch (const HistoryRestoreError& e) {
        // A record that cannot be brought back ends the restore; a refusal says why.
        if (refused)
            refused(e.message());
        return;
    } catch (const HistoryDatabaseError& e) {
        if (refused)
            refused(e.message());
        return;
    }
    // What the send that follows throws goes to the application's error handler.
    if (closeWindow)
        closeWindow();
    // Special periods give no request: for them the window closes and nothing is sent.
    if (const std::optional<SendRequest> request = sendRequestOf(m_last))
        m_commands.repeat(*request);
}

void HistoryRestore::restoreNewestLists()
{
    m_browser.showAll();
    // Asked of the database: the newest record of a kind may lie beyond the rows read so far.
    const qint64 normalRecord = m_browser.newestRecordOfKind(HistoryKind::NormalList);
    const qint64 specialRecord = m_browser.newestRecordOfKind(HistoryKind::SpecialList);
    if (normalRecord)
        GetdateFromAccess(normalRecord, HistoryKind::NormalList);
    // The special list comes second, so when both records exist m_last and the offered crosses end
    // up as those of the special list.
    if (specialRecord)
        GetdateFromAccess(specialRecord, HistoryKind::SpecialList);
}

void HistoryRestore::restoreNewest(ProgramList list)
{
    if (!isProgramList(list))
        return;
    m_browser.showAll();
    const bool special = list == ProgramList::Special;
    const qint64 bianhao = m_browser.newestRecordOfKind(special ? HistoryKind::SpecialList : HistoryKind::NormalList);
    if (bianhao <= 0)
        return;
    // Cleared only once a record to restore is known, so a history without one leaves both lists
    // as they are.
    m_target.clearList(special ? ProgramList::Normal : ProgramList::Special);
    GetdateFromAccess(bianhao, special ? HistoryKind::SpecialList : HistoryKind::NormalList);
}
