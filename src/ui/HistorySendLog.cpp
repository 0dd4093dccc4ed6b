#include "ui/HistorySendLog.h"

#include "core/Clock.h"
#include "core/MessageTexts.h"
#include "core/ProgramTables.h"
#include "history/HistoryBrowser.h"
#include "history/SendHistory.h"
#include "schedule/ScheduleState.h"

HistorySendLog::HistorySendLog(Parts parts)
    : m(std::move(parts))
{
}

void HistorySendLog::record(const Entry& entry)
{
    const std::optional<HistoryKind> kind = historyKindOf(entry.kind, entry.list);
    if (!kind)
        return; // a full send without an active list is not recorded
    SendLogEntry e;
    e.kind = *kind;
    switch (*kind) {
    case HistoryKind::NormalList:
        e.name = m.texts.text(QStringLiteral("ProgramName"));
        break;
    case HistoryKind::SpecialList:
        e.name = m.texts.text(QStringLiteral("ProgramCName"));
        break;
    default:
        e.name = m.recordName ? m.recordName(*kind) : QString();
        break;
    }
    e.bright = m.pending.Bright;
    e.brightAuto = m.pending.BrightAuto;
    e.weeklySchedule = m.pending.NormalPeriodTime1;
    e.specialPeriods = m.pending.SpecilPeriod;
    e.targets = entry.targets;
    e.master = entry.master;
    e.now = m.clock.now();
    logSend(m.db, e, [this](const QString& path) {
        const int slash = path.lastIndexOf(QLatin1Char('/'));
        QString name = path.mid(slash + 1);
        name.chop(3); // ".db"
        m.tables.SaveHistoryofProgramData(path.left(slash + 1), name);
    });
    m.browser.recordAdded();
}
