// Adding items to the program lists: the kind buttons, the animation list and the commit.
#include "core/ProgramLists.h"

#include "core/SafeFile.h"

#include <QImage>

namespace {

// Animation is the kind that leaves the switch: its code is the catalogue index plus one, so index
// 0 gives code 1. The other kinds ignore animationIndex.
quint8 contentCodeOfKind(ItemKind kind, int animationIndex)
{
    switch (kind) {
    case ItemKind::Text:
        return ContentCode::Text;
    case ItemKind::TwoLineText:
        return ContentCode::Text5x7;
    case ItemKind::Date:
        return ContentCode::Date;
    case ItemKind::Time:
        return ContentCode::Time;
    case ItemKind::Temperature:
        return ContentCode::Temperature;
    case ItemKind::Animation:
        break;
    }
    return static_cast<quint8>(animationIndex + 1);
}

TLedProgram ledKindOf(ItemKind kind)
{
    switch (kind) {
    case ItemKind::Text:
        return TLedProgram::mbtext;
    case ItemKind::TwoLineText:
        return TLedProgram::mbtext2;
    case ItemKind::Date:
        return TLedProgram::mbdate;
    case ItemKind::Time:
        return TLedProgram::mbtime;
    case ItemKind::Temperature:
        return TLedProgram::mbtemp;
    case ItemKind::Animation:
        break;
    }
    return TLedProgram::mbAnimination;
}

// A black 48 x 16 picture that stands for a text row until its text is rendered.
// A failure to write it is ignored: the renderer writes the row's bitmaps again.
bool writePlaceholderBitmap(const QString& path)
{
    QImage image(48, 16, QImage::Format_RGB32);
    image.fill(Qt::black);
    try {
        writeImageWhole(path, image, "BMP");
        return true;
    } catch (const FileWriteError&) {
        return false;
    }
}

} // namespace

// Animations take their own path through addFirstAnimation. For the other kinds a row still
// waiting for its commit is dropped first if OK is enabled, so pressing a second kind button
// replaces that row instead of adding another behind it.
void ProgramLists::addKind(ItemKind kind)
{
    if (kind == ItemKind::Animation) {
        addFirstAnimation();
        return;
    }
    const ProgramList list = m_data.activeList();
    if (!isProgramList(list))
        return;
    ProgramListRows& r = rows(list);
    if (m_okEnabled && !r.working.isEmpty() && r.hasPendingItem())
        dropPendingItem(list);
    if (!m_okEnabled)
        setOkEnabled(true);
    // Taken after the pending row is dropped. addToList returns silently when the list is full, so
    // comparing sizes is how this method learns whether a row was added; without it the size
    // change below could hit an older row.
    const int before = r.working.size();
    addToActiveList(kind);
    m_data.CurrentKind = ledKindOf(kind);
    if (r.working.size() > before
        && (kind == ItemKind::Date || kind == ItemKind::Time || kind == ItemKind::Temperature))
        pressMiddleSizeButton(list, m_data.CurrentItem);
    // addToList has already emitted this signal, but before the size codes were changed. Time and
    // Temperature repeat it so that listeners see the final values.
    if (r.working.size() > before && (kind == ItemKind::Time || kind == ItemKind::Temperature))
        emit workingRowClicked(list, r.workingSelected);
}

void ProgramLists::pressMiddleSizeButton(ProgramList list, int row)
{
    ProgramItem& item = (*m_data.items(list))[row];
    // Replaces the upper four bits with 3 and keeps the lower four, where writeDefaults put its 0
    // or 1: 0x01 becomes 0x31 and 0x00 becomes 0x30.
    item.showlab = static_cast<quint8>((item.showlab & 0x0F) | 0x30);
    item.showlab_1 = 0x30;
    item.fontsize = 12;
}

void ProgramLists::addFirstAnimation()
{
    m_data.CurrentKind = TLedProgram::mbAnimination;
    // The page is announced even when there are no names; just the adding of the first animation
    // depends on them.
    emit animationPageShown(0);
    if (!m_data.AnimationNames.isEmpty())
        addAnimation(0);
}

void ProgramLists::addAnimation(int index)
{
    const ProgramList list = m_data.activeList();
    if (!isProgramList(list))
        return;
    if (index < 0 || index >= m_data.AnimationNumbers.size())
        return;
    ProgramListRows& r = rows(list);
    const ProgramItems& items = *m_data.items(list);
    int animations = 0;
    // Counts committed rows only, since visible rows and items share their indexes and a pending
    // row is not in the visible list. With a limit of 3 and three committed animations the request
    // ends here, before the pending row is touched.
    for (int i = 0; i < r.visible.size(); ++i)
        if (items[i].name <= ContentCode::LastAnimation)
            ++animations;
    if (animations >= (list == ProgramList::Normal ? m_data.AniTotal : m_data.SpeAniTotal))
        return;
    if (!m_okEnabled)
        setOkEnabled(true);
    // Unlike addKind, this drops a pending row whatever the state of OK was on entry.
    if (!r.working.isEmpty() && r.hasPendingItem())
        dropPendingItem(list);
    m_data.CurrentKind = TLedProgram::mbAnimination;
    addToActiveList(ItemKind::Animation, index);
}

void ProgramLists::addToActiveList(ItemKind kind, int animationIndex)
{
    const ProgramList list = m_data.activeList();
    if (!isProgramList(list))
        return;
    addToList(list, kind, animationIndex);
}

// Appends one row to the working list and fills the item at the same index. It stays pending,
// absent from the visible list, until commitPending. A full list returns without a row or a
// signal, though InverseDisplay is already reset by then.
void ProgramLists::addToList(ProgramList list, ItemKind kind, int animationIndex)
{
    ProgramListRows& r = rows(list);
    m_data.InverseDisplay = 0;
    if (list == ProgramList::Normal && r.working.size() >= NormalMaxRows)
        return;
    // The special list holds 6 rows and one row being added; never more.
    if (list == ProgramList::Special && r.working.size() >= SpecialMaxRows + 1)
        return;

    // The old size is the new row's index, and one more is its label number. With two rows
    // present, a text row on the normal list gets index 2 and the label "3:Texte.2"; on the
    // special list it is "3:Texte_2".
    const int before = r.working.size();
    QString rowName;
    if (kind == ItemKind::Text || kind == ItemKind::TwoLineText) {
        const QString prefix = kind == ItemKind::Text ? QStringLiteral("Texte") : QStringLiteral("Text2");
        // Kept in a member because writeDefaults builds the bitmap's file name from it, so it must
        // be set before that call.
        m_baseName = prefix + (list == ProgramList::Normal ? QStringLiteral(".") : QStringLiteral("_"))
            + QString::number(before);
        rowName = m_baseName;
    } else if (kind == ItemKind::Animation) {
        rowName = m_data.AnimationNames.value(animationIndex);
    } else {
        rowName = kindName(kind);
    }

    r.working.append(ListRow { QString::number(before + 1) + QLatin1Char(':') + rowName, true });
    r.workingSelected = before;
    m_data.CurrentItem = before;
    emit addPreparing(list);
    // The item is filled before the two signals that follow, so a listener that reads the new row
    // finds its defaults and not what the slot held earlier.
    writeDefaults(list, before, kind, animationIndex);
    emit rowsChanged(list);
    emit workingRowClicked(list, before);
}

// The row must be a valid item index. Fields that a kind does not assign are left as they are: a
// two-line text, for example, sets neither fontsize nor showlab_1.
void ProgramLists::writeDefaults(ProgramList list, int row, ItemKind kind, int animationIndex)
{
    ProgramItem& item = (*m_data.items(list))[row];
    const quint8 code = contentCodeOfKind(kind, animationIndex);
    item.name = code;
    item.MK_QXID = m_data.TargetModelClass;
    item.fontbold = 0;
    item.Check_BB = 0;
    auto codes = [&item](quint8 in, quint8 out, quint8 speed, quint8 stop, quint8 outSpeed) {
        item.inmode = in;
        item.outmode = out;
        item.inspeed = speed;
        item.stoptime = stop;
        item.outspeed = outSpeed;
    };
    switch (kind) {
    case ItemKind::Text:
    case ItemKind::TwoLineText: {
        if (kind == ItemKind::Text) {
            codes(3, 3, 3, 5, 5);
            item.Font5x7 = 0;
            item.fontsize = 9;
            item.showlab_1 = 0x60;
            item.text = list == ProgramList::Normal ? QString() : QStringLiteral(" ");
        } else {
            codes(1, 1, 3, 5, 5);
            item.Font5x7 = 1;
            item.text = QStringLiteral(" ");
        }
        item.fontitalic = 0;
        item.fontunderline = 0;
        // Raised before use, so a base name that returns after a row was deleted still gets a new
        // file: a counter of 7 gives "Texte.2_8.bmp".
        ++m_data.PictureCounter;
        item.dirtext = m_folder.file(
            m_baseName + QLatin1Char('_') + QString::number(m_data.PictureCounter) + QStringLiteral(".bmp"));
        // The path stays in the item even if writing fails; only the signal is left out.
        if (writePlaceholderBitmap(item.dirtext))
            emit placeholderWritten(item.dirtext);
        break;
    }
    case ItemKind::Animation:
        // Number 144 starts with speed code 1, the others with 3. An index outside the list reads
        // as number 0 and so gets 3.
        codes(0, 0, m_data.AnimationNumbers.value(animationIndex) == 144 ? 1 : 3, 5, 5);
        item.text = m_data.AnimationNames.value(animationIndex);
        break;
    case ItemKind::Date:
        codes(3, 0, 3, 5, 1);
        item.showlab_1 = 0x30;
        item.text = kindName(ItemKind::Date);
        break;
    case ItemKind::Time:
        codes(1, 1, 3, 5, 5);
        item.showlab_1 = 0x30;
        item.text = list == ProgramList::Normal ? kindName(ItemKind::Time) : QStringLiteral("12:30");
        break;
    case ItemKind::Temperature:
        codes(1, 1, 3, 5, 5);
        item.showlab_1 = 0x30;
        item.text = kindName(ItemKind::Temperature);
        break;
    }
    item.showlab = code > 136 ? 1 : 0;
}

void ProgramLists::commitPending()
{
    const ProgramList list = m_data.activeList();
    if (!isProgramList(list))
        return;
    // Runs before the checks below, so it takes effect even when nothing is committed.
    setEnableof(list == ProgramList::Normal);
    ProgramListRows& r = rows(list);
    if (r.visible.size() >= maxRows(list))
        return;
    // Without a row being added there is nothing to commit; copying the last row again would
    // put the visible list out of step with its items.
    if (!r.hasPendingItem())
        return;
    // The row is copied and also stays in the working list, which makes both lists equally long
    // again; that is what ends the pending state.
    r.visible.append(r.working.last());
    m_okEnabled = false;
    m_areaEnabled = true;
    const bool normal = list == ProgramList::Normal;
    // Preview and send are enabled for the active list and disabled for the other one. The flags
    // are written directly and announced together by controlsChanged, once they agree with each
    // other.
    m_controls[static_cast<int>(ListControl::NormalPreview)] = normal;
    m_controls[static_cast<int>(ListControl::NormalSend)] = normal;
    m_controls[static_cast<int>(ListControl::SpecialSend)] = !normal;
    m_controls[static_cast<int>(ListControl::SpecialPreview)] = !normal;
    m_listsCaptionActive = true;
    r.visibleSelected = r.visible.size() - 1;
    emit controlsChanged();
    emit rowsChanged(list);
    emit committed(list);
}
