/*
 * Plays the rows of a program list one after another in the simulated cross. A list button toggles
 * the run: starting opens row 0 and starts a one-second timer, stopping undoes the run state and
 * returns to row 0. The run moves on by two paths that meet in ProView(): the engine's hook at the
 * end of an effect, and the timer once the current item's dwell limit is reached. The engine and
 * the lists are held by reference and must outlive the run.
 */
#include "preview/PreviewRun.h"

#include "core/AnimationPicker.h"
#include "core/ProgramLists.h"
#include "preview/CrossPreviewEngine.h"
#include "preview/PreviewTimer.h"

#include <cfenv>
#include <cmath>
#include <limits>

int GifSpeedPercent(int speedCode)
{
    // The picker plays its previews at the same speeds: one table for both.
    return AnimationPicker::GetGifSpeed(speedCode);
}

qint64 RoundWithMode(int mode, long double value)
{
    static const int modes[] = { FE_TONEAREST, FE_DOWNWARD, FE_UPWARD, FE_TOWARDZERO };
    const int previous = std::fegetround();
    std::fesetround(modes[qBound(0, mode, 3)]);
    const long double whole = std::nearbyint(value);
    // The rounding mode belongs to the whole thread, so the caller's is put back before anything
    // else is computed.
    std::fesetround(previous);
    // Casting NaN, infinity or an out-of-range value to qint64 is undefined, so these return 0.
    if (!std::isfinite(whole) || whole < static_cast<long double>(std::numeric_limits<qint64>::min())
        || whole >= static_cast<long double>(std::numeric_limits<qint64>::max()))
        return 0;
    return static_cast<qint64>(whole);
}

// A pause code of 3 gives 6000 ms; zero and negative codes count as 1, giving 2000 ms.
int previewDwellLimitMs(int pauseCode)
{
    return qMax(1, pauseCode) * 2000;
}

PreviewRun::PreviewRun(ProgramLists& lists, CrossPreviewEngine& engine, std::unique_ptr<PreviewTimer> tmrPreView,
    std::function<QString(const QString&)> messageText, QObject* parent)
    : QObject(parent)
    , m_lists(lists)
    , m_engine(engine)
    , m_timer(std::move(tmrPreView))
    , m_messageText(std::move(messageText))
{
    m_timer->setInterval(1000);
    m_timer->stop();
    m_timer->setHandler([this] { playNextRow(); });
    m_engine.setProViewHandler([this] { ProView(); });
}

PreviewRun::~PreviewRun()
{
    // The handler captures this, so the engine must not keep it after destruction.
    m_engine.setProViewHandler({});
}

QStringList PreviewRun::controlsHiddenBy(ProgramList list)
{
    QStringList names = { QStringLiteral("Area_B"), QStringLiteral("btn11"), QStringLiteral("btn12"),
        QStringLiteral("btn13"), QStringLiteral("btn14"), QStringLiteral("Language1"), QStringLiteral("N1"),
        QStringLiteral("listview2"), QStringLiteral("pnl12"), QStringLiteral("pnl14"), QStringLiteral("Button3"),
        QStringLiteral("BitBtn1"), QStringLiteral("BitBtn2"), QStringLiteral("BitBtn3"), QStringLiteral("button6"),
        QStringLiteral("ListView3"), QStringLiteral("cxButton1"), QStringLiteral("cxButton2"),
        QStringLiteral("cxButton3"), QStringLiteral("cxButton4"), QStringLiteral("cxButton5") };
    if (list == ProgramList::Normal) {
        names << QStringLiteral("cxButton6");
    } else {
        names << QStringLiteral("button16") << QStringLiteral("Bringh");
    }
    return names;
}

QString PreviewRun::caption(ProgramList list) const
{
    const bool on = running() && list == m_list;
    return m_messageText ? m_messageText(on ? QStringLiteral("StopPreview") : QStringLiteral("StartPreview"))
                         : QString();
}

void PreviewRun::runNormalList()
{
    runButton(ProgramList::Normal);
}

void PreviewRun::runSpecialList()
{
    runButton(ProgramList::Special);
}

void PreviewRun::stop()
{
    // runButton toggles, so without this check a stop while idle would start a run.
    if (running())
        runButton(m_list);
}

void PreviewRun::click(ProgramList list, int row)
{
    m_lists.selectVisibleRow(list, row);
    m_lists.openSelectedRow(list);
}

void PreviewRun::runButton(ProgramList list)
{
    const ProgramListRows& rows = m_lists.rows(list);
    // An empty list starts no run; a run on stops even when its list has been emptied since.
    if (PreviewRunCount == 0 && rows.visible.isEmpty())
        return;
    m_engine.tmrShowText().stop();
    if (PreviewRunCount == 0) {
        m_list = list;
        m_hidden = controlsHiddenBy(list);
        m_engine.PreviewRunMode = 1;
        m_engine.ClearCrossPreview();
        // With row 0 already selected, going through row 1 first makes the next click a real
        // change of row.
        if (rows.visibleSelected == 0 && rows.visible.size() >= 2)
            click(list, 1);
        click(list, 0);
        PreviewRunCount += 1;
        m_transparent = true;
        PreviewDwellMs = 0;
        m_timer->start();
    } else {
        // Cleared before the click below, so effects ending from here on no longer advance the
        // list.
        m_engine.PreviewRunMode = 0;
        m_transparent = false;
        m_hidden.clear();
        if (!rows.visible.isEmpty())
            click(list, 0);
        PreviewRunCount -= 1;
        PreviewDwellMs = 0;
        m_timer->stop();
    }
    emit stateChanged();
}

void PreviewRun::ProView()
{
    const ProgramList list = m_lists.data().activeList();
    if (!isProgramList(list))
        return;
    const ProgramListRows& rows = m_lists.rows(list);
    if (rows.visible.isEmpty())
        return;
    // Without a selected row the run starts again from the first.
    const int selected = rows.visibleSelected;
    // Wraps after the last row: of 5 rows, 2 leads to 3 and 4 leads to 0.
    const int next = selected < 0 || selected >= rows.visible.size() - 1 ? 0 : selected + 1;
    click(list, next);
}

void PreviewRun::playNextRow()
{
    const ProgramList list = m_lists.data().activeList();
    const ProgramItems* items = m_lists.data().items(list);
    const int row = m_lists.data().CurrentItem;
    // Without a valid current item the pause code falls back to 1.
    const int pause = items && row >= 0 && row < ProgramItemCount ? (*items)[size_t(row)].stoptime : 1;
    PreviewDwellMs += m_timer->interval();
    if (PreviewDwellMs >= previewDwellLimitMs(pause)) {
        PreviewDwellMs = 0;
        ProView();
    }
}
