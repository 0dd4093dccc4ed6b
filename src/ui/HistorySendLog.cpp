/*
 * Records a send in the history database under a title chosen by its kind, supplies a callback
 * that saves the table copy, and then tells the browser that a record was added.
 */
#include "ui/HistorySendLog.h"

#include "core/Clock.h"
#include "core/MessageTexts.h"
#include "core/ProgramTables.h"
#include "history/HistoryBrowser.h"
#include "history/SendHistory.h"

HistorySendLog::HistorySendLog(Parts parts)
    : m(std::move(parts))
{
}

void HistorySendLog::record(const SendRequest& request)
{
    const std::optional<HistoryKind> kind = historyKindOf(request.kind, request.list);
    if (!kind)
        return; // a full send without an active list is not recorded
    QString title;
    switch (*kind) {
    case HistoryKind::NormalList:
        title = m.texts.text(QStringLiteral("ProgramName"));
        break;
    case HistoryKind::SpecialList:
        title = m.texts.text(QStringLiteral("ProgramCName"));
        break;
    default:
        title = m.recordName ? m.recordName(*kind) : QString();
        break;
    }
    logSend(m.db, sendLogEntryOf(request, *kind, title, m.clock.now()), [this](const QString& path) {
        // The table writer takes the folder and the bare name separately: "a/b/12.db" is split
        // into "a/b/" and "12", with the slash kept on the folder.
        const int slash = path.lastIndexOf(QLatin1Char('/'));
        QString name = path.mid(slash + 1);
        name.chop(3); // ".db"
        m.tables.SaveHistoryofProgramData(path.left(slash + 1), name);
    });
    m.browser.recordAdded();
}
