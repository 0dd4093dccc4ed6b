#pragma once
#include "core/ItemKind.h"
#include "core/ProgramData.h"
#include "core/ProgramFolder.h"

#include <QObject>
#include <QString>
#include <QVector>

#include <array>
#include <functional>

// One row as a list view shows it: its caption and its tick.
struct ListRow {
    QString caption;
    bool checked = true;
    bool operator==(const ListRow& o) const { return caption == o.caption && checked == o.checked; }
};

// The rows of one program list: the visible list the user sees and the never-visible
// WorkingList that mirrors it row for row and may hold one row more, the PendingItem.
struct ProgramListRows {
    QVector<ListRow> visible; // listview2 / ListView3
    QVector<ListRow> working; // ListView1 / ListView4
    int visibleSelected = -1; // -1: no row selected
    int workingSelected = -1;

    bool hasPendingItem() const { return working.size() > visible.size(); }
};

// Caption rules of a row "<window text><number>:<name>".
namespace RowCaption {
// The text before the first ":" (the whole caption when there is none).
QString numberPart(const QString& caption);
// The text from the first ":" on, the ":" included (empty when there is none).
QString namePart(const QString& caption);
// The window text: the number part without the decimal digits directly before the ":".
QString windowText(const QString& caption);
// windowText + number + namePart: the caption renumbered.
QString renumbered(const QString& caption, int number);
} // namespace RowCaption

// Controls of the list area that the enable sets switch, in the order they are switched.
enum class ListControl {
    // The normal list: the list, delete, up, down, clear, preview run, send.
    NormalList,
    NormalDelete,
    NormalUp,
    NormalDown,
    NormalClear,
    NormalPreview,
    NormalSend,
    // The special list: the list, clear, down, up, delete, send, preview run.
    SpecialList,
    SpecialClear,
    SpecialDown,
    SpecialUp,
    SpecialDelete,
    SpecialSend,
    SpecialPreview
};
constexpr int ListControlCount = 14;

// The two program lists at work: their rows kept in step with the item tables and the
// validity windows of ProgramData, and every operation that adds, commits, moves, deletes
// and clears rows. Windows show this model and call it; they hold no list data of their own.
class MessageTexts;

class ProgramLists : public QObject
{
    Q_OBJECT
public:
    // The message texts give the questions' words; the folder receives the text bitmaps.
    ProgramLists(ProgramData& data, const MessageTexts& texts, const ProgramFolder& folder, QObject* parent = nullptr);

    ProgramData& data() { return m_data; }
    const ProgramData& data() const { return m_data; }
    // A list's rows; None gives the normal list's.
    ProgramListRows& rows(ProgramList list);
    const ProgramListRows& rows(ProgramList list) const;
    static int maxRows(ProgramList list) { return list == ProgramList::Special ? SpecialMaxRows : NormalMaxRows; }

    // The list being edited or sent (ActiveProgram); only these operations and setActiveList
    // change it, and activeListChanged follows every change.
    ProgramList activeList() const { return m_data.activeList(); }
    void setActiveList(ProgramList list);

    // --- state of the list area's controls ---
    bool okEnabled() const { return m_okEnabled; } // the editor's OK button
    void setOkEnabled(bool enabled); // disabling drops any row being added
    bool areaEnabled() const { return m_areaEnabled; } // Area_C
    void setAreaEnabled(bool enabled);
    bool controlEnabled(ListControl c) const { return m_controls[static_cast<int>(c)]; }
    void setControlEnabled(ListControl c, bool enabled);
    // A row has been committed: the lists' caption is drawn as active (black).
    bool listsCaptionActive() const { return m_listsCaptionActive; }

    // --- injectable user interaction (headless tests answer without blocking) ---
    // A Yes/No question with No as the default; true means Yes. Unset: No.
    std::function<bool(const QString& text, const QString& caption)> askYesNo;
    // A plain message box. Unset: nothing is shown.
    std::function<void(const QString& text)> showMessage;
    // The tick-box warning TfrmMessage, shown modally; true when closed with its OK button.
    std::function<bool()> showTickWarning;

    // --- adding items ---
    // Row names of the kinds, in ItemKind order (the add form's ComboBox1).
    QStringList kindNames() const { return m_kindNames; }
    void setKindNames(const QStringList& names);
    QString kindName(ItemKind kind) const { return m_kindNames.value(static_cast<int>(kind)); }
    // The add form's Edit1: base name of the last text row made.
    QString baseName() const { return m_baseName; }

    // Adds a row of a kind to the active list as its PendingItem, in place of any earlier
    // one (an animation adds the first animation). Date, time and temperature rows start at
    // the middle size.
    void addKind(ItemKind kind);
    // Makes the animation kind current, shows the animation page and adds the first animation.
    void addFirstAnimation();
    // Replaces the PendingItem by animation `index`, unless the list holds its most animations.
    void addAnimation(int index);
    // Appends a row of a kind (and animation) to the active list's WorkingList with its defaults.
    void addToActiveList(ItemKind kind, int animationIndex = 0);
    // Commits the PendingItem into the visible list.
    void commitPending();

    // --- list operations (list 0 normal, 1 special) ---
    void moveUp(ProgramList list); // BitBtn1Click / cxButton3Click
    void moveDown(ProgramList list); // BitBtn2Click / cxButton2Click
    void deleteSelected(ProgramList list); // Button3Click / cxButton4Click
    void clearAsking(ProgramList list); // BitBtn3Click / cxButton1Click
    void DelFive(bool strong);
    void DelSix(bool strong);
    void setEnableALL(bool enable);
    void setEnableof(bool enable);

    // Which rows a replacement touches.
    enum class RowsReplaced {
        Both, // the visible list and its WorkingList alike, no row selected
        WorkingOnly // the WorkingList alone; the visible list keeps its rows and selection
    };
    // Replaces the rows of a list (opening a table, a history restore). A table that breaks
    // off while it is read leaves the WorkingList replaced (cleared, or partly filled) and the
    // visible list untouched. The items and windows are the caller's to fill.
    void replaceRows(ProgramList list, const QVector<ListRow>& rows, RowsReplaced which = RowsReplaced::Both);

    // The user selects a row of a visible list (selection only, no handler).
    void selectVisibleRow(ProgramList list, int row);
    // Makes the selected row of a visible list current, drops a PendingItem and has the row
    // loaded into the editor (through workingRowClicked).
    void openSelectedRow(ProgramList list);
    // A tick of a visible row changed by the user; special rows are ticked again.
    void setVisibleTick(ProgramList list, int row, bool checked);
    // Copies the normal list's ticks to its WorkingList; while Ctrl is held, also copies the
    // copy source's validity window onto the selected row.
    void syncTicksAndCopyWindow();
    // The tick-box warning, until the user closes it with OK.
    void warnAboutTicksOnce();
    // A key goes down in the normal list: with Ctrl newly held, the selected row becomes the
    // copy source. A key goes up without Ctrl: the copy source is cleared.
    void markCopySource(bool ctrlHeld);
    void clearCopySource(bool ctrlHeld);
    bool Ctrlpress() const { return m_ctrlpress; }
    int Ctrlindex() const { return m_ctrlindex; }

signals:
    void activeListChanged(ProgramList list);
    void rowsChanged(ProgramList list); // captions, ticks, selection or row count
    void controlsChanged(); // OK, Area_C, the list controls, pnl12
    // Hook for the WorkingList's click handler (ListView1Click / ListView4Click), which loads
    // the selected WorkingList row into the item editor.
    void workingRowClicked(ProgramList list, int row);
    // Around that load when a row is opened: the editor prepares the row's kind before it and
    // selects the row's effect after it.
    void rowOpening(ProgramList list);
    void rowOpened(ProgramList list);
    // btn1 was pressed: the editor shows its animation page with lst1 on `index`.
    void animationPageShown(int index);
    // A row was committed: the brightness level of the list is to be reloaded.
    void committed(ProgramList list);
    // An add is about to write the new row's defaults: the editor closes the scratch form and
    // hides pnl1 and the text size list.
    void addPreparing(ProgramList list);
    // The placeholder picture of a new text row was written: it goes into the scratch form.
    void placeholderWritten(const QString& file);

private:
    void dropPendingItem(ProgramList list);
    void addToList(ProgramList list, ItemKind kind, int animationIndex);
    void writeDefaults(ProgramList list, int row, ItemKind kind, int animationIndex);
    void pressMiddleSizeButton(ProgramList list, int row);
    void resetWindows(int lastRow);
    void clearRows(ProgramList list);
    bool ask(const QString& textKey);

    ProgramData& m_data;
    const MessageTexts& m_texts;
    ProgramFolder m_folder;
    std::array<ProgramListRows, 2> m_rows;
    QStringList m_kindNames;
    QString m_baseName;
    bool m_okEnabled = false;
    bool m_areaEnabled = false;
    bool m_listsCaptionActive = false;
    std::array<bool, ListControlCount> m_controls;
    bool m_ctrlpress = false;
    int m_ctrlindex = 0;
};

// Built-in kind names of the add form, in ItemKind order.
QStringList defaultKindNames();
