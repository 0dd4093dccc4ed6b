/*
 * Keeps the editor's view state in step with one item of the active program list and drives the
 * preview to match. Signals from the lists lay out the page of the item's kind, and
 * loadWorkingRow() then copies the selected working row into the controls and starts its preview.
 * The control setters run the other way: they store the new value in m_view, write it into
 * currentItem() and may load the row again. Because a load calls the same setters, most of them
 * return at once when the value is unchanged, and that ends the recursion. Nested calls share a
 * Batch, so observers get one changed() after the outermost call.
 */
#include "core/editor/ItemEditor.h"

#include "core/Clock.h"

#include "core/AnimationCatalogue.h"
#include "core/ItemKind.h"
#include "core/ProgramLists.h"
#include "core/Settings.h"
#include "core/editor/EditorCodes.h"
#include "core/editor/EditorPreview.h"

#include <QDate>

namespace {

using EC = EditorControl;

// loadWindowsText() gives the memo this size; loadTwoLineText() gives it the smaller pair below,
// so switching between the two kinds of text resizes it on each load.
constexpr int WindowsMemoWidth = 193;
constexpr int WindowsMemoHeight = 89;
constexpr int TwoLineMemoWidth = 120;
constexpr int TwoLineMemoHeight = 54;
// Shown for a temperature row instead of its stored text. setFixedText() also writes it into the
// item, trailing space included.
const QString DegreeText = QStringLiteral("25\u00B0C ");

// These two kinds share loadReading() and its special treatment of size code 0x40, which the date
// does not have.
bool isReading(int code)
{
    return code == ContentCode::Time || code == ContentCode::Temperature;
}

} // namespace

// Collects the changes of one call and its nested handlers into one changed().
class ItemEditor::Batch
{
public:
    // Construct it before touching m_view, so that the destructors of nested batches see a depth
    // above zero and stay quiet.
    explicit Batch(ItemEditor& m)
        : m_m(m)
    {
        ++m_m.m_batchDepth;
    }
    ~Batch()
    {
        // Only the outermost batch reaches zero. In setSpeed(), for example, the depth goes 1,
        // then 2 inside the reload, back to 1, and the signal goes out when it returns to 0. An
        // early return or an exception unwinds the count in the same way.
        if (--m_m.m_batchDepth == 0)
            emit m_m.changed();
    }

private:
    ItemEditor& m_m;
};

// Wires the editor to the lists. Opening a row arrives as rowOpening, the load through
// workingRowClicked, then rowOpened; an add reaches the same load without the two outer signals,
// and m_rowClickDepth tells the cases apart.
ItemEditor::ItemEditor(ProgramLists& lists, EditorPreview& preview, const Settings& settings, const Clock& clock,
    ItemEditorLinks& links, QObject* parent)
    : QObject(parent)
    , m_lists(lists)
    , m_preview(preview)
    , m_settings(settings)
    , m_clock(clock)
    , m_links(links)
{
    // Design-time state: the animation page's controls, the others hidden.
    for (EC id : { EC::StaticPanel, EC::StaticChoice, EC::StaticBox, EC::AnimationSpeedCaption, EC::SpeedTrack,
             EC::AnimationPauseCaption, EC::PauseTrack, EC::FixedText, EC::SmallSize, EC::MediumSize, EC::LargeSize,
             EC::AnimationList, EC::CrossOptionChoice, EC::CrossOptionBox, EC::InverseChoice, EC::InverseBox,
             EC::SimulatedCross })
        show(id);
    enable(EC::FixedText, false);

    connect(&lists, &ProgramLists::rowOpening, this, &ItemEditor::onRowClickPreparing);
    connect(&lists, &ProgramLists::rowOpened, this, &ItemEditor::onRowClickDone);
    connect(&lists, &ProgramLists::workingRowClicked, this, &ItemEditor::onWorkingRowClicked);
    connect(&lists, &ProgramLists::animationPageShown, this, [this](int index) {
        Batch batch(*this);
        m_view.animationNames = m_lists.data().AnimationNames;
        // An index outside the fresh name list becomes -1, meaning no selection. The names are
        // copied first because the range test uses the new list.
        m_view.animationIndex = index >= 0 && index < m_view.animationNames.size() ? index : -1;
        m_view.page = EditorPage::Animation;
        // The animation then added loads with its own, unticked, inverse choice.
        setNewRowInverse(false);
        ChgBtnColr(1);
    });
    connect(&lists, &ProgramLists::addPreparing, this, [this] {
        Batch batch(*this);
        m_preview.closeScratch();
        show(EC::AddHiddenPanel, false);
        show(EC::TextSize, false);
    });
    connect(&lists, &ProgramLists::placeholderWritten, this, [this](const QString& file) {
        // A picture that cannot be read leaves the scratch form as it was.
        const QSize picture = m_preview.loadScratchPicture(file);
        // An invalid size means that nothing was loaded, so the earlier width is kept.
        if (picture.isValid())
            m_view.scratchWidth = picture.width();
    });
    connect(&lists, &ProgramLists::committed, this, [this](ProgramList list) {
        // The brightness part of a commit: the brightness model reloads the list's level.
        m_links.reloadBrightness(list);
    });
}

ItemEditor::~ItemEditor() = default;

// Replacing the names can shorten the list, so both indices are checked again. With 3 new names an
// effectIndex of 3 becomes -1, while 2 stays.
void ItemEditor::setEffectNames(const QStringList& names)
{
    Batch batch(*this);
    m_view.effectNames = names;
    if (m_view.effectIndex >= names.size())
        m_view.effectIndex = -1;
    // The effects listed for the current kind are the first names: they take the new ones.
    m_view.listedEffects = names.mid(0, m_view.listedEffects.size());
    if (m_view.listedEffectIndex >= m_view.listedEffects.size())
        m_view.listedEffectIndex = -1;
}

void ItemEditor::refreshAnimationNames()
{
    Batch batch(*this);
    m_view.animationNames = m_lists.data().AnimationNames;
    if (m_view.animationIndex >= m_view.animationNames.size())
        m_view.animationIndex = -1;
}

// Returns null when no list is active or CurrentItem lies outside the item array; callers test for
// this before writing. The pointer goes into the live program data, so a write through it changes
// the program at once.
ProgramItem* ItemEditor::currentItem()
{
    ProgramData& data = m_lists.data();
    ProgramItems* items = data.activeItems();
    if (!items || data.CurrentItem < 0 || data.CurrentItem >= ProgramItemCount)
        return nullptr;
    return &(*items)[size_t(data.CurrentItem)];
}

// Swaps the last four characters, taken to be the extension, for the preview suffix: "A1.bmp"
// becomes "A1_ZN0.bmp". The lower bound of 0 keeps names shorter than four characters from giving
// left() a negative length, which would return the whole string.
QString ItemEditor::previewBitmap(const ProgramItem& item)
{
    return item.dirtext.left(qMax(0, int(item.dirtext.size()) - 4)) + QStringLiteral("_ZN0.bmp");
}

QString ItemEditor::textLine(int line) const
{
    QString text = m_view.text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text.split(QLatin1Char('\n')).value(line);
}

// ---------------------------------------------------------------------------- row click

void ItemEditor::selectRow(ProgramList list)
{
    Batch batch(*this);
    m_lists.openSelectedRow(list); // runs onRowClickPreparing, the loader and onRowClickDone
}

// First half of a row click: sets the kind, lays out its page and fills the effect list before the
// loader runs. The list must have an item array and CurrentItem must already point into it. The
// effect entry is kept in m_rowClickEntry for onRowClickDone().
void ItemEditor::onRowClickPreparing(ProgramList list)
{
    Batch batch(*this);
    // Tells onWorkingRowClicked() that the page is already laid out, so it skips its own layout
    // step.
    ++m_rowClickDepth;
    ProgramData& data = m_lists.data();
    ProgramItem& item = (*data.items(list))[size_t(data.CurrentItem)];
    const int code = item.name;
    switch (code) {
    case ContentCode::Date:
        data.CurrentKind = TLedProgram::mbdate;
        ItemsVisable(TLedProgram::mbdate, true);
        break;
    case ContentCode::Time:
    case ContentCode::Temperature:
        data.CurrentKind = code == ContentCode::Time ? TLedProgram::mbtime : TLedProgram::mbtemp;
        ItemsVisable(data.CurrentKind, true);
        // The entry counts from 1 here, while list indices count from 0, hence the minus 1 on the
        // next line. pickListedEffect() then writes the effect back into the item and starts its
        // preview.
        m_rowClickEntry = EffectCodeToEntry(item.inmode);
        fillEffects(-1, m_rowClickEntry - 1);
        pickListedEffect(m_view.listedEffectIndex);
        break;
    case ContentCode::Text:
        data.CurrentKind = TLedProgram::mbtext;
        m_rowClickEntry = EffectCodeToEntry(item.inmode);
        ItemsVisable(TLedProgram::mbtext, true);
        // The first entry is only a placeholder selection. The real one is applied in
        // onRowClickDone(), once the loader has put this row's text into the controls.
        fillEffects(4, 0);
        break;
    case ContentCode::Text5x7:
        data.CurrentKind = TLedProgram::mbtext2;
        ItemsVisable(TLedProgram::mbtext2, true);
        // For this kind the effect code is lowered by one before the lookup and the result is used
        // directly as a list index, unlike the cases above.
        m_rowClickEntry = EffectCodeToEntry(quint8(item.inmode - 1));
        fillEffects(2, m_rowClickEntry);
        pickListedEffect(m_view.listedEffectIndex);
        break;
    default:
        m_view.animationNames = data.AnimationNames;
        data.CurrentKind = TLedProgram::mbAnimination;
        ItemsVisable(TLedProgram::mbAnimination, true);
        // Effect codes and animation codes both start at 1, so 1 selects index 0. A code of 0
        // gives -1, and a code past the end of the list is turned into -1 as well.
        m_view.listedEffectIndex = item.inmode - 1 < m_view.listedEffects.size() ? item.inmode - 1 : -1;
        m_view.animationIndex = code - 1 < m_view.animationNames.size() ? code - 1 : -1;
        break;
    }
    // Buttons are numbered from 1 and kinds from 0.
    ChgBtnColr(int(data.CurrentKind) + 1);
}

// Second half of a row click: selects the effect entry again now that the load is over, since the
// loader can go through setters that change the view. The depth is lowered before the early return
// so that a missing item cannot leave it raised.
void ItemEditor::onRowClickDone(ProgramList list)
{
    Batch batch(*this);
    m_rowClickDepth = qMax(0, m_rowClickDepth - 1);
    ProgramData& data = m_lists.data();
    const ProgramItems* items = data.items(list);
    if (!items || data.CurrentItem < 0 || data.CurrentItem >= ProgramItemCount)
        return;
    const ProgramItem& item = (*items)[size_t(data.CurrentItem)];
    auto select = [this](int index) {
        m_view.listedEffectIndex = index >= 0 && index < m_view.listedEffects.size() ? index : -1;
    };
    switch (item.name) {
    case ContentCode::Time:
    case ContentCode::Temperature:
        select(m_rowClickEntry - 1);
        // At this size code a reading has its effect locked, as in loadReading(), so the list is
        // disabled after the entry is shown.
        if (item.showlab_1 == 0x40)
            enable(EC::EffectList, false);
        break;
    case ContentCode::Text:
        select(m_rowClickEntry - 1);
        // Applies the effect to the item as well as selecting it. This has to wait for the load,
        // because the scrolling effects render the text held by the controls.
        pickListedEffect(m_view.listedEffectIndex);
        break;
    case ContentCode::Text5x7:
        select(m_rowClickEntry);
        break;
    case ContentCode::Date:
        break;
    default:
        select(item.inmode - 1);
        m_view.animationIndex = item.name - 1 < m_view.animationNames.size() ? item.name - 1 : -1;
        break;
    }
}

// Loads the selected working row, both for a click and for an add. The layout must come before the
// load, since ItemsVisable() sets staticBoxShown, which loadStaticAndSpeed() reads.
void ItemEditor::onWorkingRowClicked(ProgramList list, int row)
{
    Q_UNUSED(row);
    Batch batch(*this);
    // An add: the page of the new row's kind is laid out before the row loads.
    if (m_rowClickDepth == 0) {
        const ProgramData& data = m_lists.data();
        if (const ProgramItems* items = data.items(list))
            ItemsVisable(kindOfContentCode((*items)[size_t(data.CurrentItem)].name), true);
    }
    loadWorkingRow(list);
}

// Accepts buttons 1 to 6; any other value clears the highlight.
void ItemEditor::ChgBtnColr(int flag)
{
    Batch batch(*this);
    m_view.highlightedKind = flag >= 1 && flag <= 6 ? flag : 0;
}

// A negative count lists all effects, otherwise the first count names, limited to those that
// exist: a count of 4 with 3 names lists 3. A selection outside the listed range becomes -1.
// Nothing is written to the item.
void ItemEditor::fillEffects(int count, int selected)
{
    const int n = count < 0 ? int(m_view.effectNames.size()) : qMin(count, int(m_view.effectNames.size()));
    m_view.listedEffects = m_view.effectNames.mid(0, n);
    m_view.listedEffectIndex = selected >= 0 && selected < n ? selected : -1;
}

// ---------------------------------------------------------------------------- loading

void ItemEditor::reload()
{
    // Loads the selected working row again after an item field has changed, which also restarts
    // its preview. With any list other than these two active it does nothing.
    const ProgramList list = m_lists.data().activeList();
    if (list == ProgramList::Normal || list == ProgramList::Special)
        loadWorkingRow(list);
}

// Central load of a working row. It can re-enter itself: a setter that finds a different value
// writes the item and calls reload(), and the inner load finishes before the outer one continues.
void ItemEditor::loadWorkingRow(ProgramList list)
{
    Batch batch(*this);
    ProgramData& data = m_lists.data();
    ProgramItems* items = data.items(list);
    const int row = m_lists.rows(list).workingSelected;
    if (!items || row < 0 || row >= ProgramItemCount)
        return;
    // Must be set before any control is loaded. The setters write to currentItem(), so with the
    // old index they would put this row's values into the row shown before.
    data.CurrentItem = row;
    ProgramItem& item = (*items)[size_t(row)];

    QString failure;
    try {
        const bool crossopt = prepareLoad(item);
        // The kind comes before the static state, because loadStaticAndSpeed() overrides tracks
        // that the kind's loader has just enabled. An exception from the kind's loader skips that
        // last step.
        loadKind(item, crossopt);
        loadStaticAndSpeed(item);
    } catch (const LoadAbort&) {
        // A failed load ends here without a message; the controls keep what was set.
    } catch (const PreviewFileError& e) {
        failure = e.message();
    }
    // Runs after a failed load too. The two-line kind keeps its effect list usable; other kinds
    // follow the state of the effect choice.
    enable(EC::EffectList, item.name == ContentCode::Text5x7 ? true : m_view[EC::EffectChoice].enabled);
    if (!failure.isEmpty())
        showError(failure);
}

// The first steps of every load: timers off, the scratch form closed, the inverse choice.
// Returns the cross option of the item.
bool ItemEditor::prepareLoad(ProgramItem& item)
{
    m_preview.stopScroll();
    m_preview.closeScratch();
    // The low half of showlab holds the cross option and the high half the size, so 0x21 means
    // that the option is on.
    const bool crossopt = (item.showlab & 0x0F) == 1;
    enable(EC::CrossOptionBox);
    enable(EC::StaticBox);
    show(EC::TextSize, false);
    m_preview.stopEffectTimers();
    // While the cross is hidden, setCrossOption() does not draw the mask; loaders that need the
    // mask draw it themselves.
    show(EC::SimulatedCross, false);

    // The high half of fontbold carries the inverse flag and the low half carries bold: 0x11 is
    // inverse and bold, 0x01 is bold only.
    const bool inverse = (item.fontbold & 0xF0) != 0;
    setInverse(inverse);
    // Set here as well because setInverse() returns early, without touching the choice, when the
    // box already has the right state.
    m_view.inverseChoice = inverse ? 0 : 1;
    show(EC::AnimationPicture, false);

    return crossopt;
}

// The kind's own steps: its controls, its texts and its preview.
void ItemEditor::loadKind(ProgramItem& item, bool crossopt)
{
    const int code = item.name;
    switch (code) {
    case ContentCode::Date:
        loadDate(item, crossopt);
        break;
    case ContentCode::Time:
        loadReading(item, crossopt, false);
        break;
    case ContentCode::Temperature:
        loadReading(item, crossopt, true);
        break;
    case ContentCode::Text:
    case ContentCode::Text5x7:
        // Font5x7 picks the loader for both text codes: 0 takes the Windows font path, any other
        // value the two-line path.
        if (item.Font5x7 == 0)
            loadWindowsText(item, crossopt);
        else
            loadTwoLineText(item, crossopt);
        // Both setters ignore a code that is not in the speed or pause table, so the track then
        // keeps its position.
        setSpeed(Speedchange(0, item.inspeed));
        setPause(Speedchange(1, item.stoptime));
        break;
    default:
        if (code >= 1 && code <= ContentCode::LastAnimation)
            loadAnimation(item);
        break;
    }
}

// The tail of every load: "Static" and the speed track.
void ItemEditor::loadStaticAndSpeed(ProgramItem& item)
{
    // A static flag or effect code 1 means that nothing moves, so the speed track is turned off. A
    // reading at size code 0x40 is exempt and keeps the track that loadReading() enabled.
    if (item.Check_BB == 1 || item.inmode == 1) {
        if (item.Check_BB == 1) {
            // The box is ticked only on pages that show it, as decided by the last ItemsVisable()
            // call.
            if (m_view.staticBoxShown)
                setStatic(true);
        } else {
            setStatic(false);
        }
        if (!(isReading(item.name) && item.showlab_1 == 0x40)) {
            enable(EC::SpeedTrack, false);
            colour(EC::TextPauseCaption, CaptionColour::Grey);
        }
    } else {
        if (item.name == ContentCode::Text5x7) {
            enable(EC::SpeedTrack, false);
            enable(EC::StaticBox, false);
        } else {
            enable(EC::SpeedTrack);
        }
        setStatic(false);
    }
    // The two text kinds have a fixed static state whatever the branches above chose: unticked for
    // the Windows font, ticked for the two-line font, and locked for both.
    if (item.name == ContentCode::Text) {
        setStatic(false);
        enable(EC::StaticBox, false);
    } else if (item.name == ContentCode::Text5x7) {
        enable(EC::SpeedTrack, false);
        setStatic(true);
        enable(EC::StaticBox, false);
    }
}

// Colours the button that matches the item's size code green and the other two black. A code that
// matches none of the three leaves them all black.
void ItemEditor::highlightSize(const ProgramItem& item)
{
    const int green = sizeButtonOfCode(item.showlab_1);
    const EC buttons[] = { EC::SmallSize, EC::MediumSize, EC::LargeSize };
    for (int i = 0; i < 3; ++i)
        colour(buttons[i], i == green ? CaptionColour::Green : CaptionColour::Black);
}

// Turns an empty path into the same exception as an unreadable file, so loadWorkingRow() and
// statics() each need only one handler.
void ItemEditor::playGif(const QString& path, int speedCode)
{
    if (path.isEmpty())
        throw PreviewFileError(QStringLiteral("This animation has no preview file."));
    m_preview.PlayGif(path, speedCode);
}

void ItemEditor::loadAnimation(ProgramItem& item)
{
    show(EC::AnimationPicture);
    enable(EC::CrossOptionBox, false);
    // Check_BB takes part in choosing the file, so ticking "Static" can change which one plays. If
    // this throws, the remaining control setup and loadStaticAndSpeed() are skipped.
    playGif(GetAnimationGifPath(m_lists.data(), m_settings, item.Check_BB, item.name), item.inspeed);
    show(EC::FixedText);
    enable(EC::FixedText, false);
    for (EC id : { EC::TextMemo, EC::Bold, EC::SmallSize, EC::MediumSize, EC::LargeSize, EC::Italic, EC::Underline })
        show(id, false);
    setFixedText(item.text);
    enable(EC::EffectChoice, false);
    enable(EC::SpeedTrack);
    enable(EC::PauseTrack);
    setSpeed(Speedchange(0, item.inspeed));
    setPause(Speedchange(1, item.stoptime));
}

void ItemEditor::loadDate(ProgramItem& item, bool crossopt)
{
    setCrossOption(crossopt);
    show(EC::FixedText);
    enable(EC::FixedText, false);
    show(EC::TextMemo, false);
    show(EC::Bold, false);
    for (EC id : { EC::SmallSize, EC::MediumSize, EC::LargeSize })
        show(id);
    highlightSize(item);
    show(EC::Italic, false);
    show(EC::Underline, false);
    setFixedText(item.text);
    enable(EC::EffectChoice, false);
    setSpeed(Speedchange(0, item.inspeed));
    setPause(Speedchange(1, item.stoptime));
    // A moving date uses the speed track and a static one the pause track. The box may still show
    // the previous row's state here; loadStaticAndSpeed() then calls setStatic(), which sets the
    // tracks again.
    enable(EC::SpeedTrack, !m_view.staticChecked);
    enable(EC::PauseTrack, m_view.staticChecked);
    // A stored font size of 0 means that none was chosen and is shown as 9.
    m_view.fixedTextFontSize = item.fontsize == 0 ? 9 : item.fontsize;
    show(EC::SimulatedCross);
    m_preview.startDatePreview(item.Check_BB == 1, item.showlab_1, item.inspeed);
}

// Loads the time and temperature kinds, which differ only in their text, speed caption and preview
// call.
void ItemEditor::loadReading(ProgramItem& item, bool crossopt, bool temperature)
{
    setCrossOption(crossopt);
    show(EC::SimulatedCross);
    show(EC::FixedText);
    enable(EC::FixedText, false);
    show(EC::TextMemo, false);
    show(EC::Bold, false);
    for (EC id : { EC::SmallSize, EC::MediumSize, EC::LargeSize })
        show(id);
    highlightSize(item);
    show(EC::Italic, false);
    show(EC::Underline, false);
    setFixedText(temperature ? DegreeText : item.text);
    // Size code 0x40 locks the effect and the pause but leaves the speed track usable.
    const bool large = item.showlab_1 == 0x40;
    enable(EC::EffectChoice, !large);
    enable(EC::SpeedTrack);
    enable(EC::PauseTrack, !large);
    colour(EC::TextPauseCaption, large ? CaptionColour::Grey : CaptionColour::Black);
    colour(temperature ? EC::TemperatureSpeedCaption : EC::TimeSpeedCaption, CaptionColour::Black);
    setSpeed(Speedchange(0, item.inspeed));
    setPause(Speedchange(1, item.stoptime));
    m_view.fixedTextFontSize = item.fontsize == 0 ? 9 : item.fontsize;
    if (temperature)
        m_preview.StartTemperaturePreview(item.inmode, item.showlab_1, item.inspeed, item.stoptime);
    else
        m_preview.StartClockPreview(item.inmode, item.showlab_1, item.inspeed, item.stoptime);
}

// A toggle counts as on only when it is exactly 1. This changes the view alone; the item's own
// font fields are not written.
void ItemEditor::applyStyleToText()
{
    m_view.textBold = m_style.bold == 1;
    m_view.textItalic = m_style.italic == 1;
    m_view.textUnderline = m_style.underline == 1;
}

void ItemEditor::loadWindowsText(ProgramItem& item, bool crossopt)
{
    m_view.textCentred = false;
    setCrossOption(crossopt);
    // Drawn directly because setCrossOption() skips the mask when the option is unchanged or the
    // cross is hidden, and prepareLoad() has just hidden it.
    m_preview.DrawCrossMask(crossopt);
    show(EC::SimulatedCross);
    m_style = FontStyleToggles {};
    // Masks off the inverse flag: 0x11 gives bold 1, and 0x10 gives bold 0.
    m_style.bold = (item.fontbold & 0x0F) == 1 ? 1 : 0;
    m_style.italic = item.fontitalic == 1 ? 1 : 0;
    m_style.underline = item.fontunderline == 1 ? 1 : 0;
    applyStyleToText();
    // Size 17 is a stored value that the memo shows as 16, the same mapping as in
    // chooseTextSize().
    m_view.textFontSize = item.fontsize == 17 ? 16 : item.fontsize;
    m_preview.stopEffectTimers();

    const QString bitmap = previewBitmap(item);
    // Effects 1 and 2 show the bitmap as a picture, while 3 and 4 scroll it, 3 from the right and
    // 4 from the left. Any other code starts no preview.
    if (item.inmode == 1 || item.inmode == 2) {
        setCrossOption(crossopt);
        m_preview.DrawCrossMask(crossopt);
        show(EC::SimulatedCross);
        m_preview.ClearCrossPreview();
        m_preview.StartPicturePreview(item.inmode, item.showlab_1, item.inspeed, item.stoptime, bitmap);
    } else if (item.inmode == 3 || item.inmode == 4) {
        m_preview.startBitmapScroll(bitmap, item.inmode == 3 ? 0 : 1, item.inspeed);
    }

    show(EC::FixedText, false);
    enable(EC::FixedText, false);
    for (EC id : { EC::TextMemo, EC::Bold, EC::TextSize, EC::Italic, EC::Underline })
        show(id);
    for (EC id : { EC::SmallSize, EC::MediumSize, EC::LargeSize })
        show(id, false);
    const int sizeIndex = textSizeIndexOfCode(item.showlab_1);
    if (sizeIndex >= 0)
        m_view.textSizeIndex = sizeIndex;
    // For this kind the fixed text holds the bitmap file name. setFixedText() leaves the item's
    // text alone for Text rows, so the name does not replace what the user typed.
    setFixedText(item.dirtext);
    enable(EC::EffectChoice);

    const QSize picture = m_preview.loadScratchPicture(item.dirtext);
    // Everything after this point is skipped, including the text, the speed and the static state,
    // and no error box appears. The preview started above is left as it is.
    if (!picture.isValid())
        throw LoadAbort {}; // a missing bitmap ends the load
    m_view.scratchWidth = picture.width();

    enable(EC::SpeedTrack);
    enable(EC::PauseTrack);
    setSpeed(Speedchange(0, item.inspeed));
    // When the text differs from the one shown, this also renders it, so the style and size set
    // above must already be in place.
    setText(item.text);
    enable(EC::EffectChoice);
    enable(EC::PauseTrack);
    c(EC::TextMemo).width = WindowsMemoWidth;
    c(EC::TextMemo).height = WindowsMemoHeight;
    m_view.textFontName = QStringLiteral("Arial");
}

void ItemEditor::loadTwoLineText(ProgramItem& item, bool crossopt)
{
    m_view.textCentred = true;
    show(EC::TextMemo);
    show(EC::FixedText, false);
    c(EC::TextMemo).width = TwoLineMemoWidth;
    c(EC::TextMemo).height = TwoLineMemoHeight;
    m_view.textFontName = QStringLiteral("Fixedsys");
    m_view.textFontSize = 14;
    m_view.textBold = m_view.textItalic = m_view.textUnderline = false;

    // Has to come before the two line fields, which are cut from m_view.text. "AB\r\nCD" fills
    // them with "AB" and "CD"; a text without a line break leaves the second one empty.
    setText(item.text);
    setFirstLine(textLine(0));
    setSecondLine(textLine(1));

    for (EC id : { EC::Bold, EC::SmallSize, EC::MediumSize, EC::LargeSize, EC::Italic, EC::Underline })
        show(id, false);
    enable(EC::EffectChoice, false);
    enable(EC::SpeedTrack, false);
    enable(EC::PauseTrack);
    setSpeed(Speedchange(0, item.inspeed));

    setCrossOption(crossopt);
    m_preview.DrawCrossMask(crossopt);
    show(EC::SimulatedCross);
    m_preview.ClearCrossPreview();
    m_preview.StartPicturePreview(item.inmode, item.showlab_1, item.inspeed, item.stoptime, previewBitmap(item));
    enable(EC::EffectChoice);
}

// ---------------------------------------------------------------------------- layout

void ItemEditor::ItemsVisable(TLedProgram kind, bool flag)
{
    Batch batch(*this);
    // The "Static" box is shown, outside its panel, for the kinds whose page has a "Static" choice.
    m_view.staticBoxShown = kind == TLedProgram::mbAnimination || kind == TLedProgram::mbdate
        || kind == TLedProgram::mbtime || kind == TLedProgram::mbtemp;
    // The layout is optional. Without one, only staticBoxShown is updated.
    if (m_layout)
        m_layout->ItemsVisable(kind, flag, m_view);
}

// ---------------------------------------------------------------------------- controls

void ItemEditor::pickListedEffect(int index)
{
    Batch batch(*this);
    m_view.listedEffectIndex = index >= 0 && index < m_view.listedEffects.size() ? index : -1;
    // Lays out the page before the effect is applied, so that the visibility and colours set by
    // applyEffect() are not overwritten by the layout.
    ItemsVisable(m_lists.data().CurrentKind, true);
    if (m_view.listedEffectIndex < 0 || m_view.listedEffectIndex >= m_view.effectNames.size())
        return; // no entry chosen: the item keeps its effect
    // The listed effects are the first entries of effectNames, so the listed index can be used
    // unchanged as the effect index.
    setEffectIndex(m_view.listedEffectIndex);
    applyEffect();
}

// Takes an index into the full effect list, not the shortened one, and ignores a value outside it.
void ItemEditor::chooseEffect(int index)
{
    Batch batch(*this);
    if (index < 0 || index >= m_view.effectNames.size())
        return;
    setEffectIndex(index);
    applyEffect();
}

// Writes the chosen effect into the item and restarts the preview of its kind. It starts previews
// directly instead of calling reload(), so the loaders and applyStatic() can use it without
// triggering another load.
void ItemEditor::applyEffect()
{
    Batch batch(*this);
    ProgramItem* item = currentItem();
    if (!item || m_view.effectIndex < 0)
        return;
    const quint8 code = EffectIndexToCode(m_view.effectIndex);
    // Entry and exit share one effect code.
    item->inmode = code;
    item->outmode = code;
    // Code 1 is the static effect, which has no speed.
    enable(EC::SpeedTrack, item->inmode != 1);
    switch (item->name) {
    case ContentCode::Date:
        if (item->inmode != 1)
            highlightSize(*item);
        break;
    case ContentCode::Time:
        highlightSize(*item);
        m_preview.StartClockPreview(item->inmode, item->showlab_1, item->inspeed, item->stoptime);
        break;
    case ContentCode::Temperature:
        highlightSize(*item);
        m_preview.StartTemperaturePreview(item->inmode, item->showlab_1, item->inspeed, item->stoptime);
        break;
    case ContentCode::Text5x7:
        m_preview.StartPicturePreview(
            item->inmode, item->showlab_1, item->inspeed, item->stoptime, previewBitmap(*item));
        enable(EC::SpeedTrack, item->inmode != 1);
        colour(EC::TwoLineSpeedCaption, item->inmode == 1 ? CaptionColour::Grey : CaptionColour::Black);
        break;
    case ContentCode::Text:
        if (item->inmode == 1 || item->inmode == 2) {
            show(EC::SimulatedCross);
            m_preview.ClearCrossPreview();
            m_preview.StartPicturePreview(
                item->inmode, item->showlab_1, item->inspeed, item->stoptime, previewBitmap(*item));
            // The static and blinking effects hold: the pause track replaces the speed track.
            show(EC::TextSpeedCaption, false);
            show(EC::SpeedTrack, false);
            show(EC::TextPauseCaption);
            show(EC::PauseTrack);
            enable(EC::TextPauseCaption);
            enable(EC::PauseTrack);
            colour(EC::TextPauseCaption, CaptionColour::Black);
        } else if (item->inmode == 3 || item->inmode == 4) {
            // A scrolling text needs its bitmap rendered anew, whereas effects 1 and 2 reuse the
            // existing preview bitmap.
            m_links.renderText();
        }
        break;
    default:
        break;
    }
}

// Takes a track position from 1 to 5; larger values are cut to 5, so 9 becomes 5. The position is
// stored before reload(), whose nested setSpeed() then finds it unchanged and returns.
void ItemEditor::setSpeed(int position)
{
    if (position < 1)
        return; // a code outside the table: the track stays
    position = qBound(1, position, 5);
    if (position == m_view.speed)
        return;
    Batch batch(*this);
    m_view.speed = position;
    if (ProgramItem* item = currentItem()) {
        item->inspeed = speedCodeOfPosition(position);
        reload();
    }
}

// Works like setSpeed() for the pause code: an unchanged position returns early, and otherwise the
// view is updated before the item is loaded again.
void ItemEditor::setPause(int position)
{
    if (position < 1)
        return;
    position = qBound(1, position, 5);
    if (position == m_view.pause)
        return;
    Batch batch(*this);
    m_view.pause = position;
    if (ProgramItem* item = currentItem()) {
        item->stoptime = pauseCodeOfPosition(position);
        reload();
    }
}

void ItemEditor::setStatic(bool checked)
{
    if (checked == m_view.staticChecked)
        return;
    Batch batch(*this);
    // Stored before applyStatic(), which can load the row again; the nested load compares against
    // this value and stops there.
    m_view.staticChecked = checked;
    applyStatic();
}

// Carries the state of the "Static" box over to the item. The branches are codes below 137 and the
// date, then other kinds that are static or have just stopped being so, then the rest. The group
// choice and effect list are refreshed even when there are no working rows.
void ItemEditor::applyStatic()
{
    Batch batch(*this);
    const bool checked = m_view.staticChecked;
    ProgramItem* item = currentItem();
    if (!item)
        return;
    const ProgramList list = m_lists.data().activeList();
    if (!m_lists.rows(list).working.isEmpty()) {
        const int code = item->name;
        if (code < 137 || code == ContentCode::Date) {
            // Must be written before the reload below: loadStaticAndSpeed() reads it, and an old
            // value would flip the box back.
            item->Check_BB = checked ? 1 : 0;
            enable(EC::SpeedTrack, !checked);
            if (code == ContentCode::Date) {
                if (checked) {
                    enable(EC::PauseTrack);
                    enable(EC::SpeedTrack, false);
                    setEffectIndex(0);
                    applyEffect();
                    enable(EC::EffectChoice, false);
                } else {
                    // A date that is no longer static gets the effect at index 2. Its effect
                    // choice stays locked in both states.
                    setEffectIndex(2);
                    applyEffect();
                    enable(EC::EffectChoice, false);
                    enable(EC::PauseTrack, false);
                    enable(EC::SpeedTrack);
                }
                // A date does not stay at size code 0x40 here; it moves to the codes of the middle
                // size button.
                if (item->showlab_1 == 0x40)
                    chooseMediumSize();
                reload();
            }
        } else if (code != ContentCode::Text5x7 && (checked || item->inmode == 1)) {
            // When unticked with effect code 1 still set, the effect choice is opened but the
            // speed track stays off until a moving effect is chosen.
            if (checked) {
                setEffectIndex(0);
                applyEffect();
                enable(EC::EffectChoice, false);
            } else {
                enable(EC::EffectChoice);
            }
            enable(EC::SpeedTrack, false);
            item->Check_BB = checked ? 1 : 0;
        } else {
            enable(EC::SpeedTrack);
            // The two-line kind ends here whether ticked or not and does not keep the static flag.
            // Other kinds arrive only when unticked with a moving effect.
            item->Check_BB = 0;
            if (checked) {
                enable(EC::EffectChoice, false);
                setEffectIndex(0);
            } else {
                enable(EC::EffectChoice);
            }
        }
    }
    statics(item->name, item->Check_BB);
    // The list needs both an open effect choice and a font size other than 16. Choice 0 stands for
    // ticked and 1 for unticked.
    enable(EC::EffectList, m_view[EC::EffectChoice].enabled && item->fontsize != 16);
    m_view.staticChoice = m_view.staticChecked ? 0 : 1;
}

void ItemEditor::setCrossOption(bool checked)
{
    if (checked == m_view.crossOption)
        return;
    Batch batch(*this);
    m_view.crossOption = checked;
    ProgramItem* item = currentItem();
    if (!item)
        return;
    // Replaces the low half only, so the size in the high half survives: 0x20 becomes 0x21 when
    // ticked. No reload is needed, as the mask can be redrawn by itself.
    item->showlab = quint8((item->showlab & 0xF0) | (checked ? 1 : 0));
    m_view.crossOptionChoice = checked ? 0 : 1;
    if (m_view[EC::SimulatedCross].visible)
        m_preview.DrawCrossMask(checked);
}

// Stores the flag in the high half of fontbold and keeps bold in the low half: 0x01 becomes 0x11
// when ticked and returns to 0x01 when cleared. The item is updated before reload(), whose
// prepareLoad() derives the same state and so ends the recursion.
void ItemEditor::setInverse(bool checked)
{
    if (checked == m_view.inverse)
        return;
    Batch batch(*this);
    m_view.inverse = checked;
    ProgramItem* item = currentItem();
    if (!item)
        return;
    if (checked) {
        item->fontbold = (item->fontbold & 0x0F) + 0x10;
        m_lists.data().InverseDisplay = 1;
    } else {
        item->fontbold = item->fontbold & 0x0F;
        m_lists.data().InverseDisplay = 0;
    }
    m_view.inverseChoice = checked ? 0 : 1;
    reload();
}

// A group's box is checked exactly when the group's index minus 1 is not 0.
void ItemEditor::chooseStatic(int index)
{
    Batch batch(*this);
    m_view.staticChoice = index;
    // Index 0 gives -1 and ticks the box; index 1 gives 0 and clears it. The choice is stored
    // first because setStatic() returns early when the box already matches.
    setStatic(index - 1 != 0);
}

void ItemEditor::chooseCrossOption(int index)
{
    Batch batch(*this);
    m_view.crossOptionChoice = index;
    setCrossOption(index - 1 != 0);
}

void ItemEditor::chooseInverse(int index)
{
    Batch batch(*this);
    m_view.inverseChoice = index;
    setInverse(index - 1 != 0);
}

void ItemEditor::chooseSmallSize()
{
    applySize(0);
}

void ItemEditor::chooseMediumSize()
{
    applySize(1);
}

void ItemEditor::chooseLargeSize()
{
    applySize(2);
}

// Takes the button index, 0 to 2, and writes all three size fields together, since
// highlightSize(), the previews and the effect list each depend on a different one.
void ItemEditor::applySize(int button)
{
    Batch batch(*this);
    ProgramItem* item = currentItem();
    if (!item)
        return;
    const SizeButtonCodes s = sizeButtonCodes(button);
    // Multiplying by 16 moves the size into the high half while the cross option is kept: with a
    // nibble of 3, 0x21 becomes 0x31.
    item->showlab = quint8((item->showlab & 0x0F) + s.nibble * 16);
    item->showlab_1 = s.code;
    item->fontsize = s.fontSize;
    m_view.textFontSize = s.fontSize;
    changTsize();
    // The item is fetched again because changTsize() may load the row, and a load sets CurrentItem
    // anew.
    if (ProgramItem* now = currentItem())
        m_view.fixedTextFontSize = now->fontsize == 0 ? 9 : now->fontsize;
}

// Applies a new size to the page and preview. A date is loaded again in both states, a reading
// only when it is not static; a static reading just gets its buttons recoloured.
void ItemEditor::changTsize()
{
    Batch batch(*this);
    ProgramItem* item = currentItem();
    if (!item)
        return;
    const int code = item->name;
    if (item->Check_BB == 0) {
        enable(EC::EffectList, item->fontsize != 16);
        if (code == ContentCode::Date) {
            highlightSize(*item);
            reload();
        } else if (isReading(code)) {
            highlightSize(*item);
            ItemsVisable(m_lists.data().CurrentKind, item->showlab_1 == 0x40);
            reload();
        }
    } else {
        if (code == ContentCode::Date) {
            highlightSize(*item);
            reload();
        } else if (isReading(code)) {
            highlightSize(*item);
        }
    }
}

// Accepts indices 0 to 3. The item keeps the real font size while the memo shows 17 as 16, and the
// text is rendered because its bitmap depends on the size.
void ItemEditor::chooseTextSize(int index)
{
    Batch batch(*this);
    if (index < 0 || index > 3)
        return;
    m_view.textSizeIndex = index;
    ProgramItem* item = currentItem();
    if (!item)
        return;
    const TextSizeCodes s = textSizeCodes(index);
    item->fontsize = s.fontSize;
    item->showlab_1 = s.code;
    m_view.textFontSize = s.fontSize == 17 ? 16 : s.fontSize;
    m_links.renderText();
}

void ItemEditor::toggleBold()
{
    toggleStyle(&FontStyleToggles::bold);
}

void ItemEditor::toggleItalic()
{
    toggleStyle(&FontStyleToggles::italic);
}

void ItemEditor::toggleUnderline()
{
    toggleStyle(&FontStyleToggles::underline);
}

// The member pointer selects which toggle to flip, and the exclusive or switches it between 0 and
// 1. The text is rendered afterwards so that its bitmap follows the new style.
void ItemEditor::toggleStyle(quint8 FontStyleToggles::*toggle)
{
    Batch batch(*this);
    m_style.*toggle ^= 1;
    applyStyleToText();
    m_links.renderText();
}

// Refreshes what depends on the static flag: the animation file that plays, or the size colours
// for the date and readings. A flag other than 0 or 1 is ignored.
void ItemEditor::statics(int contentCode, int staticFlag)
{
    Batch batch(*this);
    ProgramItem* item = currentItem();
    if (!item || (staticFlag != 0 && staticFlag != 1))
        return;
    if (contentCode >= 1 && contentCode <= ContentCode::LastAnimation) {
        // Caught here because a click on the "Static" box reaches this point without passing
        // through the handler in loadWorkingRow().
        try {
            playGif(GetAnimationGifPath(m_lists.data(), m_settings, quint8(staticFlag), contentCode), item->inspeed);
        } catch (const PreviewFileError& e) {
            showError(e.message());
        }
    } else if (contentCode >= ContentCode::Date && contentCode <= ContentCode::Temperature) {
        highlightSize(*item);
    }
}

void ItemEditor::setFixedText(const QString& text)
{
    if (text == m_view.fixedText)
        return;
    Batch batch(*this);
    m_view.fixedText = text;
    ProgramItem* item = currentItem();
    // Text rows are left out because their fixed text is the bitmap file name, and storing it
    // would replace the typed text.
    if (item && item->name != ContentCode::Text)
        item->text = text;
}

// Only the view is changed here, followed by rendering. An unchanged text returns early, so
// loading the same row again does not render it once more.
void ItemEditor::setText(const QString& text)
{
    if (text == m_view.text)
        return;
    Batch batch(*this);
    m_view.text = text;
    m_links.renderText();
}

void ItemEditor::setFirstLine(const QString& text)
{
    if (text == m_view.firstLine)
        return;
    Batch batch(*this);
    m_view.firstLine = text;
    m_links.applyFirstLine();
}

void ItemEditor::setSecondLine(const QString& text)
{
    if (text == m_view.secondLine)
        return;
    Batch batch(*this);
    m_view.secondLine = text;
    m_links.applySecondLine();
}

// Sets the speed track and its caption after the layout, so that they reflect the item's effect
// whatever the layout chose.
void ItemEditor::layOutForText(bool textEmpty)
{
    Batch batch(*this);
    const TLedProgram kind = m_lists.data().CurrentKind;
    ItemsVisable(kind, textEmpty);
    const ProgramItem* item = currentItem();
    if (!item)
        return;
    // A static text has no speed; any other effect keeps its speed track usable while typing.
    const bool moving = item->inmode != 1;
    enable(EC::SpeedTrack, moving);
    colour(kind == TLedProgram::mbtext2 ? EC::TwoLineSpeedCaption : EC::TextSpeedCaption,
        moving ? CaptionColour::Black : CaptionColour::Grey);
}

void ItemEditor::showPreviewPanel()
{
    Batch batch(*this);
    show(EC::SimulatedCross);
}

// ---------------------------------------------------------------------------- adding

void ItemEditor::addAnimation()
{
    Batch batch(*this);
    m_lists.addFirstAnimation(); // the animation page through animationPageShown, then the add
}

void ItemEditor::kindStepsStart(int button)
{
    ChgBtnColr(button);
}

// A pending row is the last working row: with 4 working rows it is current when CurrentItem is 3.
bool ItemEditor::currentIsPending() const
{
    const ProgramList list = m_lists.activeList();
    if (!isProgramList(list))
        return false;
    const ProgramListRows& rows = m_lists.rows(list);
    return rows.hasPendingItem() && m_lists.data().CurrentItem == rows.working.size() - 1;
}

// Guards existing rows. If an add produced no pending row while a list is active, the current row
// keeps its own inverse flag.
void ItemEditor::setNewRowInverse(bool on)
{
    if (m_lists.activeList() != ProgramList::None && !currentIsPending())
        return;
    setInverse(on);
}

void ItemEditor::beginAdd(TLedProgram kind)
{
    // The new row renders its text while it loads: it is laid out as the kind being added,
    // not as the row shown before.
    if (isProgramList(m_lists.data().activeList()))
        m_lists.data().CurrentKind = kind;
}

// The kind must be set before addKind(), because the row loads during that call. Without a program
// list the method stops there, leaving only the button highlight changed.
void ItemEditor::addTime()
{
    Batch batch(*this);
    kindStepsStart(2);
    beginAdd(TLedProgram::mbtime);
    m_lists.addKind(ItemKind::Time);
    if (!isProgramList(m_lists.data().activeList()))
        return;
    m_lists.data().CurrentKind = TLedProgram::mbtime;
    fillEffects(-1, 0);
    m_view.page = EditorPage::Text;
    setNewRowInverse(true);
    // Fetched after the add, when CurrentItem refers to the new row.
    const ProgramItem* item = currentItem();
    m_view.fixedTextFontSize = item && item->fontsize ? item->fontsize : 9;
    setFixedText(QStringLiteral("12:30"));
    emit focusRequested(EC::EffectList);
    // setFixedText() stores the text without loading the row, so the preview is restarted here.
    reload();
}

void ItemEditor::addDate()
{
    Batch batch(*this);
    kindStepsStart(3);
    beginAdd(TLedProgram::mbdate);
    m_lists.addKind(ItemKind::Date);
    if (!isProgramList(m_lists.data().activeList()))
        return;
    m_lists.data().CurrentKind = TLedProgram::mbdate;
    m_view.page = EditorPage::Text;
    setNewRowInverse(true);
    const ProgramItem* item = currentItem();
    m_view.fixedTextFontSize = item && item->fontsize ? item->fontsize : 9;
    // setFixedText() also stores this date in the item, so it is the day of the add until
    // something writes the text again.
    setFixedText(m_clock.today().toString(QStringLiteral("dd/MM/yyyy")).replace(QLatin1Char('-'), QLatin1Char('/')));
    for (EC id : { EC::SmallSize, EC::MediumSize, EC::LargeSize })
        enable(id);
    emit okFocusRequested();
}

void ItemEditor::addTemperature()
{
    Batch batch(*this);
    kindStepsStart(4);
    beginAdd(TLedProgram::mbtemp);
    m_lists.addKind(ItemKind::Temperature);
    if (!isProgramList(m_lists.data().activeList()))
        return;
    fillEffects(-1, 0);
    enable(EC::EffectList);
    m_lists.data().CurrentKind = TLedProgram::mbtemp;
    m_view.page = EditorPage::Text;
    // Time, date and temperature rows start inverse, while both text kinds and animations start
    // normal.
    setNewRowInverse(true);
    const ProgramItem* item = currentItem();
    m_view.fixedTextFontSize = item && item->fontsize ? item->fontsize : 9;
    setFixedText(DegreeText);
    emit focusRequested(EC::EffectList);
    reload();
}

void ItemEditor::addText() // text in a Windows font
{
    Batch batch(*this);
    kindStepsStart(5);
    beginAdd(TLedProgram::mbtext);
    m_lists.addKind(ItemKind::Text);
    // These steps do not depend on a list: they run without an active list too.
    m_lists.data().CurrentKind = TLedProgram::mbtext;
    m_view.page = EditorPage::Text;
    setNewRowInverse(false);
    emit focusRequested(EC::TextMemo);
    // Offers the first four effects with the third preselected. This selects in the list only; the
    // item's effect code is not written.
    fillEffects(4, 2);
    m_preview.ClearCrossPreview();
}

void ItemEditor::addTwoLineText() // two-line text in the 5 x 7 font
{
    Batch batch(*this);
    kindStepsStart(6);
    beginAdd(TLedProgram::mbtext2);
    m_lists.addKind(ItemKind::TwoLineText);
    if (!isProgramList(m_lists.data().activeList()))
        return;
    m_lists.data().CurrentKind = TLedProgram::mbtext2;
    // Only the first two effects are offered for this kind, matching the row click path.
    fillEffects(2, 0);
    m_view.page = EditorPage::Text;
    setNewRowInverse(false);
    emit focusRequested(EC::FirstLine);
}

void ItemEditor::chooseAnimation(int index)
{
    Batch batch(*this);
    m_view.page = EditorPage::Animation;
    // An index outside the name list keeps the earlier selection, but addAnimation() still
    // receives the index as given.
    m_view.animationIndex = index >= 0 && index < m_view.animationNames.size() ? index : m_view.animationIndex;
    m_lists.addAnimation(index);
    emit focusRequested(EC::AnimationList);
}

void ItemEditor::commit()
{
    Batch batch(*this);
    // When the lists report the commit, the handler connected in the constructor reloads the
    // brightness for that list.
    m_lists.commitPending();
}
