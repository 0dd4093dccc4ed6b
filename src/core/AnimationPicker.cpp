/*
 * Lets the user tick and tune animations on a record of its own and changes the program list only
 * at the end. open() sizes the ticks, resets the record's defaults and lays the list's committed
 * animation rows over them. The setters then change the selected entry, while setChecked guards
 * the limit and asks the random-play question. ok() removes the list's animation rows and appends
 * the ticked entries. Ticks and entries are tied to catalogue positions, so open() must come first
 * and again after the catalogue is rebuilt.
 */
#include "core/AnimationPicker.h"

#include "core/AnimationCatalogue.h"
#include "core/IniFile.h"
#include "core/LanguageFiles.h"
#include "core/ProgramLists.h"
#include "core/editor/EditorCodes.h"

#include <QRegularExpression>

namespace {

// An animation number, to be compared with animationNumber() and not with a list index or content
// code.
constexpr int GuidedAnimation = 144;

// The numbers of a comma- or blank-separated list; entries that are not numbers are skipped.
QVector<int> numbersOf(const QString& list)
{
    QVector<int> out;
    const QStringList parts = list.split(QRegularExpression(QStringLiteral("[,\\s]+")), Qt::SkipEmptyParts);
    for (const QString& p : parts) {
        bool ok = false;
        const int n = p.toInt(&ok);
        if (ok)
            out.append(n);
    }
    return out;
}

} // namespace

AnimationPickerLanguageTexts AnimationPickerLanguageTexts::read(const IniFile& file)
{
    AnimationPickerLanguageTexts t;
    const QString form = QStringLiteral("frmAnimationFlash");
    const auto translation
        = [&file](const QString& key) { return file.readString(translationsSection(), key, QString()); };
    t.caption = translation(TranslationKeys::formCaption(form));
    t.classicHeading = translation(TranslationKeys::caption(form, QStringLiteral("Panel1")));
    t.specificHeading = translation(TranslationKeys::caption(form, QStringLiteral("Panel2")));
    return t;
}

AnimationPicker::AnimationPicker(
    ProgramData& data, ProgramLists& lists, const Settings& settings, AnimationPickerData& animationData)
    : m_data(data)
    , m_lists(lists)
    , m_settings(settings)
    , m_anim(animationData)
{
}

QString AnimationPicker::name(int index) const
{
    return m_data.AnimationNames.value(index);
}

int AnimationPicker::animationNumber(int index) const
{
    return m_data.AnimationNumbers.value(index);
}

bool AnimationPicker::CheckAnimationIsRandom(int index) const
{
    // Compared as numbers: the random lists are plain decimals ("1,2,...,24"), so a search for
    // a zero-padded text would never match or would match 1 inside 10.
    if (index < 0 || index >= m_offered)
        return false;
    // The text is parsed at each call, so a changed random list counts at once, while the classic
    // and specific lists keep the split made in open().
    return numbersOf(m_data.RandomAnimations).contains(animationNumber(index));
}

bool AnimationPicker::isChecked(int index) const
{
    return m_checked.value(index, false);
}

int AnimationPicker::GetCheckedCount() const
{
    return int(m_checked.count(true));
}

int AnimationPicker::limit() const
{
    return activeList() == ProgramList::Special ? m_data.SpeAniTotal : m_data.AniTotal;
}

QString AnimationPicker::limitMessage() const
{
    QString text = limitMessageTemplate;
    if (activeList() == ProgramList::Special)
        text.replace(QStringLiteral("15"), QString::number(m_data.SpeAniTotal));
    return text;
}

// Returns a reference, so the fallback must be static to outlive the call. It also serves index
// -1, which lets isStatic and the position getters work without a selection.
const ProgramItem& AnimationPicker::entry(int index) const
{
    static const ProgramItem none;
    if (index < 0 || index >= m_offered)
        return none;
    return m_anim.entries[index + 1];
}

// There is no range check here: callers must pass an offered index, since -1 would reach the
// unused entry 0.
ProgramItem& AnimationPicker::entryRef(int index)
{
    return m_anim.entries[index + 1];
}

void AnimationPicker::open()
{
    // While this is false, setChecked just stores the tick, without limit check, message or
    // question.
    m_initComplete = false;
    // The record holds 100 animations; a longer catalogue is offered up to that.
    m_offered = qMin(int(m_data.AnimationNumbers.size()), AnimationPickerData::Capacity);
    m_checked = QVector<bool>(m_offered, false);
    m_classic.clear();
    m_specific.clear();
    // Needs m_offered, since CheckAnimationIsRandom answers false beyond it. Each index lands in
    // exactly one of the two lists, in catalogue order.
    for (int i = 0; i < m_offered; ++i)
        (CheckAnimationIsRandom(i) ? m_classic : m_specific).append(i);

    m_anim.total = 0;
    for (int i = 0; i < m_offered; ++i) {
        ProgramItem& e = entryRef(i);
        e.inspeed = animationNumber(i) == GuidedAnimation ? 1 : 3;
        e.stoptime = 5;
        e.name = quint8(i + 1);
        e.Check_BB = 0;
        // Text and outspeed are filled only when empty or zero, so values from an earlier showing
        // survive.
        if (e.text.isEmpty())
            e.text = name(i);
        if (e.outspeed == 0)
            e.outspeed = 5; // as a new animation row gets it
    }
    const ProgramList list = activeList();
    const ProgramListRows& rows = m_lists.rows(list);
    const ProgramItems& items = *m_data.items(list);
    // Must follow the loop above, which would otherwise overwrite the rows' own speed and pause. A
    // row with code 5 ticks index 4 and fills entry 5. If two rows hold the same animation, the
    // later one supplies the entry, yet both count in total.
    for (int row = 0; row < rows.visible.size() && row < ProgramItemCount; ++row) {
        const ProgramItem& item = items[row];
        const int k = item.name;
        if (k < 1 || k > ContentCode::LastAnimation)
            continue;
        if (k <= m_offered) {
            m_checked[k - 1] = true;
            m_anim.entries[k] = item;
        }
        ++m_anim.total;
    }

    m_selected = -1;
    if (m_offered > 0)
        SelectList(0);
    if (GetCheckedCount() == 0)
        m_data.RandomPlayAnswer = 0;
    if (m_data.GuidedStart) {
        for (int i : std::as_const(m_specific)) {
            if (animationNumber(i) == GuidedAnimation) {
                if (!m_checked[i]) {
                    // Switched on early so that this tick passes the same limit check as one made
                    // by the user; it can therefore be refused.
                    m_initComplete = true;
                    setChecked(i, true);
                }
                break;
            }
        }
    }
    m_initComplete = true;
}

bool AnimationPicker::setChecked(int index, bool checked)
{
    if (index < 0 || index >= m_offered)
        return false;
    if (m_checked[index] == checked)
        return checked;
    // Set on trial, because the limit check below counts it. With a limit of 15 and 15 ticks, a
    // further one makes 16 and is taken back.
    m_checked[index] = checked;
    if (!m_initComplete)
        return checked;
    bool anyRandom = false;
    for (int i = 0; i < m_offered; ++i)
        anyRandom = anyRandom || (m_checked[i] && CheckAnimationIsRandom(i));
    // Forgetting the answer once no random-capable animation is ticked makes the next such tick
    // ask again.
    if (!anyRandom)
        m_data.RandomPlayAnswer = 0;
    if (GetCheckedCount() > limit()) {
        m_checked[index] = false;
        if (showMessage)
            showMessage(limitMessage());
        return false;
    }
    SelectList(index);
    // An answer of 0 means not asked yet; 1 is yes and 2 is no, also when no question function is
    // set. Storing either keeps the question from returning with each further tick.
    if (activeList() == ProgramList::Normal && checked && m_data.RandomPlayAnswer == 0
        && CheckAnimationIsRandom(index)) {
        const bool yes = askYesNo && askYesNo(randomText, randomCaption);
        m_data.RandomPlayAnswer = yes ? 1 : 2;
    }
    return checked;
}

void AnimationPicker::SelectList(int index)
{
    if (index < 0 || index >= m_offered)
        return;
    m_selected = index;
}

bool AnimationPicker::isStatic() const
{
    return entry(m_selected).Check_BB == 1;
}

int AnimationPicker::speedPosition() const
{
    return Speedchange(0, entry(m_selected).inspeed);
}

int AnimationPicker::stopPosition() const
{
    return Speedchange(1, entry(m_selected).stoptime);
}

// Like the two setters below, this does nothing without a selection, and the change reaches the
// list only through ok().
void AnimationPicker::setStatic(bool yes)
{
    if (m_selected >= 0)
        entryRef(m_selected).Check_BB = yes ? 1 : 0;
}

void AnimationPicker::setSpeedPosition(int position)
{
    if (m_selected >= 0)
        entryRef(m_selected).inspeed = speedCodeOfPosition(position);
}

void AnimationPicker::setStopPosition(int position)
{
    if (m_selected >= 0)
        entryRef(m_selected).stoptime = pauseCodeOfPosition(position);
}

QString AnimationPicker::previewPath() const
{
    if (m_selected < 0)
        return QString();
    const ProgramItem& e = entry(m_selected);
    // The entry's name holds the content code, which is the one-based position the path function
    // expects; Check_BB selects the moving or static file.
    return GetAnimationSwfPath(m_data, m_settings, e.Check_BB, e.name)
        .replace(QStringLiteral("swf"), QStringLiteral("gif"));
}

// Smaller codes play faster: 1 gives 305 and 7 gives 70. Codes not listed, such as 4, give 100.
int AnimationPicker::GetGifSpeed(int pvSpeed)
{
    switch (pvSpeed) {
    case 1:
        return 305;
    case 2:
        return 203;
    case 3:
        return 153;
    case 5:
        return 101;
    case 7:
        return 70;
    default:
        return 100;
    }
}

void AnimationPicker::ok()
{
    const ProgramList list = activeList();
    m_lists.setActiveList(list);
    ProgramListRows& rows = m_lists.rows(list);
    ProgramItems& items = *m_data.items(list);

    // Runs from the end because deleting a row shifts those behind it; the rows still to be tested
    // keep their indexes.
    for (int row = rows.visible.size() - 1; row >= 0; --row) {
        if (items[row].name <= ContentCode::LastAnimation) {
            m_lists.selectVisibleRow(list, row);
            m_lists.deleteSelected(list);
        }
    }
    // A working list longer than the visible one has an uncommitted row at its end. It is removed
    // so that both lists have equal length and the rows added below get the same index in each.
    if (!rows.working.isEmpty() && rows.working.size() > rows.visible.size()) {
        rows.working.removeLast();
        rows.workingSelected = -1;
    }

    const int capacity = ProgramLists::maxRows(list);
    const int free = capacity - rows.visible.size();
    int appended = 0;
    // Rows follow catalogue order, not the order of ticking. If a capacity of 10 holds 4 other
    // rows, the first 6 ticked animations are added and the rest are left out.
    for (int i = 0; i < m_offered && appended < free; ++i) {
        if (!m_checked[i])
            continue;
        const int row = rows.visible.size();
        const ProgramItem& e = m_anim.entries[i + 1];
        ProgramItem& item = items[row];
        item = e;
        // Set after the copy, because the entry may carry the class from an earlier row.
        item.MK_QXID = m_data.TargetModelClass;
        const ListRow added { QString::number(rows.working.size() + 1) + QLatin1Char(':') + name(i), true };
        rows.working.append(added);
        rows.visible.append(added);
        rows.workingSelected = row;
        ++appended;
        m_lists.setAreaEnabled(true);
    }
    emit m_lists.rowsChanged(list);

    // Also runs when nothing was ticked, so a remaining row of another kind is opened.
    if (!rows.visible.isEmpty()) {
        m_lists.selectVisibleRow(list, rows.visible.size() - 1);
        m_lists.openSelectedRow(list);
    }
    if (GetCheckedCount() > 0) {
        m_lists.setAreaEnabled(true);
        m_lists.setEnableof(list == ProgramList::Normal);
    }
    if (m_data.GuidedStart) {
        bool ticked144 = false;
        for (int i : std::as_const(m_specific))
            ticked144 = ticked144 || (animationNumber(i) == GuidedAnimation && m_checked[i]);
        if (!ticked144)
            m_data.GuidedStart = false;
    }
    // Rows were added to both lists at once, so none is pending and OK has nothing to commit.
    m_lists.setOkEnabled(false);
}
