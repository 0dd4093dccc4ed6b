/*
 * Carries out the operations on the rows of the two program lists. A row is spread over four
 * places that share one index: the visible row, its WorkingList twin, the item table entry and the
 * validity window, so a move or delete changes all four and then emits rowsChanged. The
 * WorkingList may be one row longer while an item is being added; setOkEnabled(false) drops that
 * extra row, and opening, deleting and clearing go through it. Questions and messages pass through
 * function hooks that may be unset.
 */
#include "core/ProgramLists.h"

#include "core/DateAndTime.h"
#include "core/MessageTexts.h"

#include <algorithm>

namespace RowCaption {

QString numberPart(const QString& caption)
{
    const int colon = caption.indexOf(QLatin1Char(':'));
    return colon < 0 ? caption : caption.left(colon);
}

QString namePart(const QString& caption)
{
    const int colon = caption.indexOf(QLatin1Char(':'));
    return colon < 0 ? QString() : caption.mid(colon);
}

QString windowText(const QString& caption)
{
    // Only the digits touching the colon are the row number: "Lu 12:Texte" gives "Lu ". The test
    // for codes below 128 leaves digits of other scripts in the window text.
    QString part = numberPart(caption);
    int end = part.size();
    while (end > 0 && part.at(end - 1).isDigit() && part.at(end - 1).unicode() < 128)
        --end;
    return part.left(end);
}

QString renumbered(const QString& caption, int number)
{
    // "Lu 3:Texte" with number 2 becomes "Lu 2:Texte". A caption without a colon just gets the
    // number at its end.
    return windowText(caption) + QString::number(number) + namePart(caption);
}

} // namespace RowCaption

QStringList defaultKindNames()
{
    // In ItemKind order: text, two-line text, animation, date, time, temperature.
    return { QStringLiteral("Texte"), QStringLiteral("Text2"), QStringLiteral("Animation"), QStringLiteral("Date"),
        QStringLiteral("Heure"), QStringLiteral("Temperature") };
}

ProgramLists::ProgramLists(ProgramData& data, const MessageTexts& texts, const ProgramFolder& folder, QObject* parent)
    : QObject(parent)
    , m_data(data)
    , m_texts(texts)
    , m_folder(folder)
    , m_kindNames(defaultKindNames())
{
    // The array has no initial value in the class, so it must be filled here.
    m_controls.fill(true);
}

ProgramListRows& ProgramLists::rows(ProgramList list)
{
    return m_rows[static_cast<size_t>(listIndex(list))];
}

const ProgramListRows& ProgramLists::rows(ProgramList list) const
{
    return m_rows[static_cast<size_t>(listIndex(list))];
}

void ProgramLists::setActiveList(ProgramList list)
{
    // Listeners hear only of real changes; setting the same list again is silent.
    if (m_data.m_activeList == list)
        return;
    m_data.m_activeList = list;
    emit activeListChanged(list);
}

void ProgramLists::setOkEnabled(bool enabled)
{
    if (!enabled) {
        // Without OK nothing is being added: a row left at the end of either WorkingList
        // (the other list's, after a switch) would later be committed under a wrong number.
        for (ProgramList list : BothProgramLists) {
            if (rows(list).hasPendingItem()) {
                dropPendingItem(list);
                emit rowsChanged(list);
            }
        }
    }
    // This test comes after the dropping on purpose: a pending row goes even when OK is already
    // off.
    if (m_okEnabled == enabled)
        return;
    m_okEnabled = enabled;
    emit controlsChanged();
}

void ProgramLists::setAreaEnabled(bool enabled)
{
    if (m_areaEnabled == enabled)
        return;
    m_areaEnabled = enabled;
    emit controlsChanged();
}

void ProgramLists::setControlEnabled(ListControl c, bool enabled)
{
    m_controls[static_cast<int>(c)] = enabled;
    emit controlsChanged();
}

void ProgramLists::setKindNames(const QStringList& names)
{
    m_kindNames = names;
}

bool ProgramLists::ask(const QString& textKey)
{
    // With no hook the answer is No, so nothing is cleared without a Yes.
    if (!askYesNo)
        return false;
    return askYesNo(m_texts.text(textKey), m_texts.text(QStringLiteral("SystemMSG")));
}

void ProgramLists::dropPendingItem(ProgramList list)
{
    ProgramListRows& r = rows(list);
    if (r.working.isEmpty() || !r.hasPendingItem())
        return;
    r.working.removeLast();
    // The selection may have stood on the row just removed, and it must not point past the end.
    if (r.workingSelected >= r.working.size())
        r.workingSelected = -1;
}

// ---------------------------------------------------------------- enable sets

void ProgramLists::setEnableALL(bool enable)
{
    m_controls.fill(enable);
    emit controlsChanged();
}

void ProgramLists::setEnableof(bool enable)
{
    // The first seven controls belong to the normal list and the other seven to the special one,
    // so one list's controls go on as the other's go off. The order of ListControl must keep this
    // split.
    for (int i = 0; i < ListControlCount; ++i)
        m_controls[i] = i < 7 ? enable : !enable;
    emit controlsChanged();
}

// ---------------------------------------------------------------- selection and row click

void ProgramLists::replaceRows(ProgramList list, const QVector<ListRow>& newRows, RowsReplaced which)
{
    ProgramListRows& r = rows(list);
    // Rows beyond the list's limit (44 normal, 6 special) are cut off silently.
    r.working = newRows.mid(0, maxRows(list));
    r.workingSelected = -1;
    if (which == RowsReplaced::Both) {
        r.visible = r.working;
        r.visibleSelected = -1;
    }
    emit rowsChanged(list);
}

void ProgramLists::selectVisibleRow(ProgramList list, int row)
{
    ProgramListRows& r = rows(list);
    // A row outside the list clears the selection instead of being refused.
    r.visibleSelected = row >= 0 && row < r.visible.size() ? row : -1;
}

void ProgramLists::openSelectedRow(ProgramList list)
{
    ProgramListRows& r = rows(list);
    setActiveList(namedList(list));
    if (r.visibleSelected < 0 || r.visibleSelected >= r.visible.size())
        return;
    // CurrentItem and CurrentKind are both set before rowOpening is emitted, so its listeners
    // already find the new row there.
    m_data.CurrentItem = r.visibleSelected;
    if (m_okEnabled) {
        setOkEnabled(false);
        if (!r.working.isEmpty() && r.working.size() != r.visible.size()) {
            dropPendingItem(list);
            r.workingSelected = m_data.CurrentItem;
        }
    }
    const ProgramItems* items = m_data.items(list);
    m_data.CurrentKind = kindOfContentCode((*items)[r.visibleSelected].name);
    emit rowOpening(list);
    // The WorkingList can be shorter than the visible list after a WorkingOnly replacement. Then
    // no row is selected in it and workingRowClicked is left out, but rowOpened still follows.
    r.workingSelected = r.visibleSelected < r.working.size() ? r.visibleSelected : -1;
    emit rowsChanged(list);
    if (r.workingSelected >= 0)
        emit workingRowClicked(list, r.workingSelected);
    emit rowOpened(list);
}

// ---------------------------------------------------------------- ticks and Ctrl-click

void ProgramLists::setVisibleTick(ProgramList list, int row, bool checked)
{
    ProgramListRows& r = rows(list);
    if (row < 0 || row >= r.visible.size())
        return;
    // Every row of the special list stays ticked.
    r.visible[row].checked = list == ProgramList::Special ? true : checked;
    if (list == ProgramList::Normal) {
        // The mouse press that changed the tick also copies the ticks to the WorkingList.
        for (int i = 0; i < r.visible.size() && i < r.working.size(); ++i)
            r.working[i].checked = r.visible[i].checked;
    }
    emit rowsChanged(list);
}

void ProgramLists::syncTicksAndCopyWindow()
{
    ProgramListRows& r = rows(ProgramList::Normal);
    for (int i = 0; i < r.visible.size() && i < r.working.size(); ++i)
        r.working[i].checked = r.visible[i].checked;

    // The selected row is the target and the row marked when Ctrl went down is the source. Both
    // are checked again, as rows may have gone since the marking.
    const int target = r.visibleSelected;
    if (m_ctrlpress && m_ctrlindex >= 0 && m_ctrlindex < r.visible.size() && target >= 0 && target < r.visible.size()) {
        copyDateAndTimeRow(m_data.TheDateAndTime, m_ctrlindex, target);
        const QString window = RowCaption::windowText(r.visible[m_ctrlindex].caption);
        // The target keeps its own number and name: source "Lu 1:Texte" and target "Ma 3:Date"
        // give "Lu 3:Date".
        const QString own = r.visible[target].caption.mid(RowCaption::windowText(r.visible[target].caption).size());
        r.visible[target].caption = window + own;
        if (target < r.working.size()) {
            const QString& w = r.working[target].caption;
            r.working[target].caption = window + w.mid(RowCaption::windowText(w).size());
        }
    }
    emit rowsChanged(ProgramList::Normal);
}

void ProgramLists::warnAboutTicksOnce()
{
    if (!m_data.ListCheckWarning)
        return;
    // The flag is cleared only when the hook returns true, so closing the box in another way, or
    // having no hook, lets the warning come again.
    if (showTickWarning && showTickWarning())
        m_data.ListCheckWarning = 0;
}

void ProgramLists::markCopySource(bool ctrlHeld)
{
    if (!ctrlHeld)
        return;
    // Further key presses with Ctrl still down do not move the source, so the user can go on to
    // other rows and copy onto them.
    if (!m_ctrlpress) {
        const ProgramListRows& r = rows(ProgramList::Normal);
        if (r.visibleSelected >= 0)
            m_ctrlindex = r.visibleSelected;
    }
    m_ctrlpress = true;
}

void ProgramLists::clearCopySource(bool ctrlHeld)
{
    // Releasing another key while Ctrl is still down keeps the source.
    if (ctrlHeld)
        return;
    m_ctrlpress = false;
    m_ctrlindex = -1;
}

// ---------------------------------------------------------------- moves

namespace {

// The columns that move with an item; english_arabe and MK_QXID stay with the position.
void exchangeMovingColumns(ProgramItem& a, ProgramItem& b)
{
    // A column added to ProgramItem must be added here too, or it stays behind when rows move;
    // copyMovingColumns() takes it along by itself.
    std::swap(a.text, b.text);
    std::swap(a.dirtext, b.dirtext);
    std::swap(a.name, b.name);
    std::swap(a.showlab, b.showlab);
    std::swap(a.showlab_1, b.showlab_1);
    std::swap(a.inmode, b.inmode);
    std::swap(a.outmode, b.outmode);
    std::swap(a.inspeed, b.inspeed);
    std::swap(a.stoptime, b.stoptime);
    std::swap(a.outspeed, b.outspeed);
    std::swap(a.fontunderline, b.fontunderline);
    std::swap(a.fontbold, b.fontbold);
    std::swap(a.fontitalic, b.fontitalic);
    std::swap(a.fontsize, b.fontsize);
    std::swap(a.Font5x7, b.Font5x7);
    std::swap(a.Check_BB, b.Check_BB);
}

void copyMovingColumns(ProgramItem& to, const ProgramItem& from)
{
    // The whole item is assigned below, so the two columns that belong to the position are saved
    // first and put back afterwards.
    const quint8 english_arabe = to.english_arabe;
    const qint32 mk = to.MK_QXID;
    to = from;
    to.english_arabe = english_arabe;
    to.MK_QXID = mk;
}

void exchangeNames(QVector<ListRow>& rows, int a, int b)
{
    // The text up to the colon stays in place, while the name and the tick change rows: "Lu
    // 1:Texte" and "Ma 2:Date" become "Lu 1:Date" and "Ma 2:Texte". Both names are read before
    // either caption is written.
    const QString nameA = RowCaption::namePart(rows[a].caption);
    const QString nameB = RowCaption::namePart(rows[b].caption);
    rows[a].caption = RowCaption::numberPart(rows[a].caption) + nameB;
    rows[b].caption = RowCaption::numberPart(rows[b].caption) + nameA;
    std::swap(rows[a].checked, rows[b].checked);
}

} // namespace

void ProgramLists::moveUp(ProgramList list)
{
    ProgramListRows& r = rows(list);
    // The shorter length leaves out a pending row, which has no visible twin to exchange with.
    const int committed = std::min(r.visible.size(), r.working.size());
    const int row = r.workingSelected;
    if (row < 1 || row >= committed)
        return;
    exchangeNames(r.working, row, row - 1);
    exchangeNames(r.visible, row, row - 1);
    // namedList() turns None into the normal list, as rows() does, so the pointer is never null
    // and matches the rows.
    ProgramItems& items = *m_data.items(namedList(list));
    exchangeMovingColumns(items[row], items[row - 1]);
    r.workingSelected = row - 1;
    // Unlike moveDown(), this takes the visible selection along as well.
    r.visibleSelected = row - 1;
    exchangeDateAndTimeRows(m_data.TheDateAndTime, row, row - 1);
    emit rowsChanged(list);
}

void ProgramLists::moveDown(ProgramList list)
{
    ProgramListRows& r = rows(list);
    const int committed = std::min(r.visible.size(), r.working.size());
    const int row = r.workingSelected;
    // Only committed rows move; a PendingItem never changes places with a row.
    if (row < 0 || row + 1 >= committed)
        return;
    exchangeNames(r.working, row, row + 1);
    exchangeNames(r.visible, row, row + 1);
    ProgramItems& items = *m_data.items(namedList(list));
    exchangeMovingColumns(items[row], items[row + 1]);
    // Only the WorkingList's selection follows: repeated clicks keep moving the same item.
    r.workingSelected = row + 1;
    exchangeDateAndTimeRows(m_data.TheDateAndTime, row, row + 1);
    emit rowsChanged(list);
}

// ---------------------------------------------------------------- delete

void ProgramLists::deleteSelected(ProgramList list)
{
    ProgramListRows& r = rows(list);
    if (r.visible.isEmpty())
        return;
    const bool wasEnabled = m_okEnabled;
    setOkEnabled(false);
    if (wasEnabled && r.hasPendingItem())
        dropPendingItem(list);
    // An index is taken only now, after the pending row has gone. It comes from the visible list,
    // not from the WorkingList's own selection.
    const int d = r.visibleSelected;
    if (d < 0 || d >= r.visible.size()) {
        if (showMessage)
            showMessage(m_texts.text(QStringLiteral("selectAfun")));
        emit rowsChanged(list);
        return;
    }
    r.visible.removeAt(d);
    if (d < r.working.size())
        r.working.removeAt(d);
    if (r.visible.isEmpty())
        setAreaEnabled(false);
    const int count = r.visible.size();
    // count is the length after the removal, so equality means that the last row went and nothing
    // has to close up. Of three rows, deleting row 2 leaves count 2 and selects row 1; deleting
    // the only row selects none. The item entry itself keeps its old columns.
    if (d == count) {
        r.visibleSelected = d > 0 ? d - 1 : -1;
        r.workingSelected = r.visibleSelected;
        emit rowsChanged(list);
        return;
    }
    r.visibleSelected = d;
    r.workingSelected = d;
    ProgramItems& items = *m_data.items(namedList(list));
    // Each later row moves down one index and gets its new number. With five rows and d = 1, count
    // is 4 and entries 2, 3 and 4 are copied to 1, 2 and 3. Going upwards matters, since each
    // source must be read before it is overwritten. With at most 44 rows, i + 1 ends at 43, inside
    // the 45 entries.
    for (int i = d; i < count; ++i) {
        r.visible[i].caption = RowCaption::renumbered(r.visible[i].caption, i + 1);
        if (i < r.working.size())
            r.working[i].caption = RowCaption::renumbered(r.working[i].caption, i + 1);
        copyMovingColumns(items[i], items[i + 1]);
    }
    shiftDateAndTimeRows(m_data.TheDateAndTime, d, count - 1);
    emit rowsChanged(list);
}

// ---------------------------------------------------------------- clears

void ProgramLists::resetWindows(int lastRow)
{
    // lastRow is included, so 6 resets seven windows and 44 resets all 45.
    for (int i = 0; i <= lastRow && i < ProgramItemCount; ++i)
        resetDateAndTimeRow(m_data.TheDateAndTime, i);
}

void ProgramLists::clearRows(ProgramList list)
{
    ProgramListRows& r = rows(list);
    // Only the rows go; the item table keeps its entries. Both vectors are emptied before
    // setOkEnabled(false), which therefore finds no pending row here but still drops one from the
    // other list.
    r.visible.clear();
    r.working.clear();
    r.visibleSelected = -1;
    r.workingSelected = -1;
    setOkEnabled(false);
    setAreaEnabled(false);
    emit rowsChanged(list);
}

void ProgramLists::clearAsking(ProgramList list)
{
    if (!ask(QStringLiteral("DeleteALL")))
        return;
    clearRows(list);
    // The special list's button resets only the rows it can use (0..6); the normal list's 0..44.
    resetWindows(list == ProgramList::Special ? SpecialMaxRows : ProgramItemCount - 1);
    addFirstAnimation();
}

void ProgramLists::DelFive(bool strong)
{
    // A strong call clears without asking. On No the rows stay, and the normal list's controls are
    // switched on and the special list's off.
    if (!strong && !ask(QStringLiteral("DeleteALL"))) {
        setEnableof(true);
        return;
    }
    // Back to "not asked", since the earlier answer was given for the rows now being cleared.
    m_data.RandomPlayAnswer = 0;
    clearRows(ProgramList::Normal);
    resetWindows(ProgramItemCount - 1);
}

void ProgramLists::DelSix(bool strong)
{
    if (!strong && !ask(QStringLiteral("DeleteALL"))) {
        // The mirror of DelFive(): on No, the special list's controls are the ones left on.
        setEnableof(false);
        return;
    }
    clearRows(ProgramList::Special);
    // All 45 windows are reset here, not just the seven that clearAsking() resets for this list.
    resetWindows(ProgramItemCount - 1);
}
