/*
 * Checks the operations that change existing rows of ProgramLists: deleting, moving, clearing and
 * copying a validity window. Such a change has to reach the visible rows, the working rows, the
 * item slots in data and the window rows in TheDateAndTime, which are matched by index. Both lists
 * use the same window record, so an operation on the special list also changes windows at those
 * indexes for the normal list. The tests build rows through the fixture, set selections directly
 * and compare these stores afterwards. The last test exercises the window functions on a record of
 * their own.
 */
#include "ListsFixture.h"

#include "core/DateAndTime.h"

#include <QSignalSpy>

namespace {

// A window from 15/1 to 20/2 of 2024, 08:30 to 18:00, on row `row`.
void giveWindow(TheDateAndTimeRecord& record, int row, quint8 startDay = 0x15)
{
    DateAndTimeRow& w = record.rows[row];
    w.flag = 1;
    // The bytes are start year, month and day, end year, month and day, then start and end time as
    // hour and minute. The hex digits read as the decimal value, so 0x15 is the 15th.
    w.date_time = { 0x24, 0x01, startDay, 0x24, 0x02, 0x20, 0x08, 0x30, 0x18, 0x00, 0, 0, 0, 0 };
    // These texts are fixed, so a different startDay changes only the byte at index 2. Tests use
    // that byte to tell two windows apart.
    w.dates = "15/01/2024";
    w.datee = "20/02/2024";
    // Tanswer is a copy of the flag followed by the 14 bytes, so it has to be rebuilt after both
    // are set. The byte at index n stands at position n + 1.
    w.rebuildAnswer();
}

class ListOperations : public ListsFixture
{
protected:
    // Five committed normal rows named by their kind; row 3 (index 3) carries a window.
    void fiveRows()
    {
        for (ItemKind kind : { ItemKind::Date, ItemKind::Time, ItemKind::Temperature, ItemKind::Date, ItemKind::Time })
            add(ProgramList::Normal, kind);
        giveWindow(data.TheDateAndTime, 3);
        // giveWindow() changes only the record, so the window text is put in front of the caption
        // by hand in both lists: "4:Date" becomes "15/1 To 20/2  4:Date".
        for (QVector<ListRow>* rows :
            { &lists.rows(ProgramList::Normal).visible, &lists.rows(ProgramList::Normal).working })
            (*rows)[3].caption = windowCaptionText(data.TheDateAndTime.rows[3]) + (*rows)[3].caption;
        // Marks each slot so that a test can see what travels: the text shows which row an item
        // came from, while the other two values show the slot's original position.
        for (int i = 0; i < 5; ++i) {
            data.normal[i].text = QString::number(i);
            data.normal[i].english_arabe = static_cast<quint8>(10 + i);
            data.normal[i].MK_QXID = 20 + i;
        }
    }
    // Sets both selections because the operations do not all read the same one. Passing -1 means
    // that no row is selected.
    void select(ProgramList list, int row)
    {
        lists.rows(list).visibleSelected = row;
        lists.rows(list).workingSelected = row;
    }
    // Reads the item slots directly, so the result does not depend on the captions.
    QStringList texts(int count) const
    {
        QStringList out;
        for (int i = 0; i < count; ++i)
            out.append(data.normal[i].text);
        return out;
    }
};

TEST_F(ListOperations, DeleteRenumbersAndKeepsTheWindowTextInFront)
{
    fiveRows();
    // Row 4 gets a window but no window text in its caption. The expected "4:Heure" shows that
    // deleting keeps the caption's own text and does not build it anew from the window.
    giveWindow(data.TheDateAndTime, 4, 0x01);
    select(ProgramList::Normal, 2);
    lists.deleteSelected(ProgramList::Normal);
    const QStringList expected = { "1:Date", "2:Heure", "15/1 To 20/2  3:Date", "4:Heure" };
    EXPECT_EQ(captions(ProgramList::Normal), expected);
    EXPECT_EQ(workingCaptions(ProgramList::Normal), expected);
    // The temperature row with text 2 is gone, and the later items have moved up one slot.
    EXPECT_EQ(texts(4), QStringList({ "0", "1", "3", "4" }));
    // english_arabe and MK_QXID stay with the position.
    EXPECT_EQ(data.normal[2].english_arabe, 12);
    EXPECT_EQ(data.normal[2].MK_QXID, 22);
    // The windows shift with the rows, Tanswer with them.
    EXPECT_EQ(data.TheDateAndTime.rows[2].flag, 1);
    // The window with start day 1 came from row 4. In Tanswer the day stands at position 3, behind
    // the flag, the year and the month.
    EXPECT_EQ(data.TheDateAndTime.rows[3].date_time[2], 0x01);
    EXPECT_EQ(data.TheDateAndTime.rows[3].Tanswer.at(3).unicode(), 0x01);
    // The selection stays at index 2, which is now the row that moved up.
    EXPECT_EQ(lists.rows(ProgramList::Normal).visibleSelected, 2);
    EXPECT_TRUE(lists.areaEnabled());
}

TEST_F(ListOperations, DeleteAtTheEndAndOfTheOnlyRow)
{
    fiveRows();
    select(ProgramList::Normal, 4);
    lists.deleteSelected(ProgramList::Normal);
    EXPECT_EQ(captions(ProgramList::Normal).size(), 4);
    // The last row was deleted, so the selection has to step back to the new last row.
    EXPECT_EQ(lists.rows(ProgramList::Normal).visibleSelected, 3);
    EXPECT_EQ(data.TheDateAndTime.rows[3].flag, 1); // nothing shifted

    add(ProgramList::Special, ItemKind::Date);
    select(ProgramList::Special, 0);
    lists.deleteSelected(ProgramList::Special);
    EXPECT_TRUE(lists.rows(ProgramList::Special).visible.isEmpty());
    EXPECT_FALSE(lists.areaEnabled());
}

TEST_F(ListOperations, DeleteDropsThePendingRowAndAsksForASelection)
{
    fiveRows();
    lists.addKind(ItemKind::Text);
    // Removes the visible selection, so the call has no row to delete and shows the message
    // instead. The pending sixth working row is dropped all the same.
    lists.rows(ProgramList::Normal).visibleSelected = -1;
    lists.deleteSelected(ProgramList::Normal);
    EXPECT_EQ(messages, QStringList({ "Select a row" }));
    EXPECT_EQ(lists.rows(ProgramList::Normal).working.size(), 5);
    EXPECT_FALSE(lists.okEnabled());
}

TEST_F(ListOperations, DeletingASpecialRowShiftsTheSharedWindows)
{
    add(ProgramList::Special, ItemKind::Date);
    add(ProgramList::Special, ItemKind::Time);
    giveWindow(data.TheDateAndTime, 1);
    select(ProgramList::Special, 0);
    lists.deleteSelected(ProgramList::Special);
    // The window was at row 1 and follows the time row to index 0, just as it does for the normal
    // list.
    EXPECT_EQ(data.TheDateAndTime.rows[0].flag, 1);
}

TEST_F(ListOperations, MoveUpSwapsNamesItemsTicksAndWindows)
{
    fiveRows();
    // Unticks the row in both lists so that the tick can be followed as it moves.
    lists.rows(ProgramList::Normal).visible[3].checked = false;
    lists.rows(ProgramList::Normal).working[3].checked = false;
    select(ProgramList::Normal, 3);
    lists.moveUp(ProgramList::Normal);
    // Only the name parts of the captions change places. The row number and the window text stay
    // with the position, while the texts, ticks and window rows below are exchanged.
    EXPECT_EQ(captions(ProgramList::Normal).mid(2, 2), QStringList({ "3:Date", "15/1 To 20/2  4:Temperature" }));
    EXPECT_EQ(workingCaptions(ProgramList::Normal).mid(2, 2), captions(ProgramList::Normal).mid(2, 2));
    EXPECT_EQ(texts(5), QStringList({ "0", "1", "3", "2", "4" }));
    // MK_QXID keeps to its slot in a move, as it does in a deletion.
    EXPECT_EQ(data.normal[2].MK_QXID, 22);
    EXPECT_FALSE(lists.rows(ProgramList::Normal).visible[2].checked);
    EXPECT_TRUE(lists.rows(ProgramList::Normal).visible[3].checked);
    EXPECT_EQ(data.TheDateAndTime.rows[2].flag, 1);
    EXPECT_EQ(data.TheDateAndTime.rows[3].flag, 0);
    EXPECT_EQ(data.TheDateAndTime.rows[2].dates, "15/01/2024");
    EXPECT_EQ(lists.rows(ProgramList::Normal).visibleSelected, 2);
    EXPECT_EQ(lists.rows(ProgramList::Normal).workingSelected, 2);
}

TEST_F(ListOperations, MoveDownFollowsTheWorkingSelection)
{
    fiveRows();
    select(ProgramList::Normal, 1);
    lists.moveDown(ProgramList::Normal);
    // The first call moved the working selection from 1 to 2 and left the visible one at 1. This
    // call continues from 2, so item 1 ends up in slot 3. Following the visible selection would
    // have moved another row.
    lists.moveDown(ProgramList::Normal);
    EXPECT_EQ(texts(5), QStringList({ "0", "2", "3", "1", "4" }));
    EXPECT_EQ(lists.rows(ProgramList::Normal).workingSelected, 3);
    EXPECT_EQ(lists.rows(ProgramList::Normal).visibleSelected, 1);
}

TEST_F(ListOperations, MovesWithoutAUsableRowDoNothing)
{
    fiveRows();
    struct Case {
        int selected;
        bool up;
    };
    // The first row cannot go up, the last one cannot go down, and -1 means no selection. In each
    // case the items must keep their order.
    for (const Case c : { Case { 0, true }, Case { -1, true }, Case { 4, false }, Case { -1, false } }) {
        select(ProgramList::Normal, c.selected);
        c.up ? lists.moveUp(ProgramList::Normal) : lists.moveDown(ProgramList::Normal);
        EXPECT_EQ(texts(5), QStringList({ "0", "1", "2", "3", "4" }));
    }
    // A selected pending row moves neither way.
    lists.addKind(ItemKind::Text);
    lists.moveUp(ProgramList::Normal);
    lists.moveDown(ProgramList::Normal);
    EXPECT_EQ(texts(5), QStringList({ "0", "1", "2", "3", "4" }));
}

TEST_F(ListOperations, ClearButtonsAskResetTheirWindowsAndLoadTheFirstAnimation)
{
    add(ProgramList::Normal, ItemKind::Date);
    add(ProgramList::Special, ItemKind::Date);
    // Row 6 is the last one that clearing the special list resets and row 7 the first that it
    // spares. Row 44 is the last row of the record and is reset only with the normal list.
    for (int row : { 0, 6, 7, 44 })
        giveWindow(data.TheDateAndTime, row);
    data.RandomPlayAnswer = 2;

    answerYes = false;
    lists.clearAsking(ProgramList::Special);
    // The answer was no, so the row has to survive.
    EXPECT_EQ(captions(ProgramList::Special).size(), 1);

    answerYes = true;
    lists.setActiveList(ProgramList::Special);
    lists.clearAsking(ProgramList::Special);
    EXPECT_EQ(questions, QStringList({ "Delete all?", "Delete all?" }));
    EXPECT_TRUE(captions(ProgramList::Special).isEmpty());
    EXPECT_EQ(data.TheDateAndTime.rows[6].flag, 0);
    EXPECT_EQ(data.TheDateAndTime.rows[7].flag, 1); // beyond the special list's rows
    // The bytes stay, Tanswer carries flag 0.
    EXPECT_EQ(data.TheDateAndTime.rows[0].date_time[0], 0x24);
    EXPECT_EQ(data.TheDateAndTime.rows[0].Tanswer.at(0).unicode(), 0);
    EXPECT_EQ(data.TheDateAndTime.rows[0].Tanswer.at(1).unicode(), 0x24);
    // btn1 made the first animation the pending row; OK commits it.
    EXPECT_EQ(workingCaptions(ProgramList::Special), QStringList({ "1:Heart" }));
    lists.commitPending();
    EXPECT_EQ(captions(ProgramList::Special), QStringList({ "1:Heart" }));

    lists.setActiveList(ProgramList::Normal);
    lists.clearAsking(ProgramList::Normal);
    EXPECT_EQ(data.TheDateAndTime.rows[44].flag, 0);
    // Clearing either list this way keeps the random play answer, unlike DelFive(), which sets it
    // to 0.
    EXPECT_EQ(data.RandomPlayAnswer, 2);
}

TEST_F(ListOperations, DelFiveAndDelSix)
{
    add(ProgramList::Normal, ItemKind::Date);
    add(ProgramList::Special, ItemKind::Date);
    giveWindow(data.TheDateAndTime, 44);
    data.RandomPlayAnswer = 1;

    answerYes = false;
    lists.DelFive(false);
    EXPECT_EQ(captions(ProgramList::Normal).size(), 1);
    // The controls switch to the normal list even though the question was answered with no.
    EXPECT_TRUE(lists.controlEnabled(ListControl::NormalList));
    EXPECT_FALSE(lists.controlEnabled(ListControl::SpecialList));
    lists.DelSix(false);
    EXPECT_EQ(captions(ProgramList::Special).size(), 1);
    EXPECT_TRUE(lists.controlEnabled(ListControl::SpecialList));

    // With true the list is cleared without a question: answerYes is still false here, and the
    // count below remains at the two questions of the calls with false.
    lists.DelSix(true);
    EXPECT_TRUE(captions(ProgramList::Special).isEmpty());
    // Clearing the special list this way resets the windows up to row 44, whereas clearAsking()
    // stops at row 6.
    EXPECT_EQ(data.TheDateAndTime.rows[44].flag, 0);
    EXPECT_EQ(data.RandomPlayAnswer, 1);
    EXPECT_EQ(questions.size(), 2);

    answerYes = true;
    lists.DelFive(false);
    EXPECT_TRUE(captions(ProgramList::Normal).isEmpty());
    EXPECT_TRUE(lists.rows(ProgramList::Normal).working.isEmpty());
    // Only clearing the normal list resets the random play answer. DelSix() above left it at 1.
    EXPECT_EQ(data.RandomPlayAnswer, 0);
    EXPECT_FALSE(lists.okEnabled());
    EXPECT_FALSE(lists.areaEnabled());
}

TEST_F(ListOperations, EnableSets)
{
    // Starts with every control off, so the special controls found on below must have been
    // switched on by setEnableof() itself.
    lists.setEnableALL(false);
    for (int i = 0; i < ListControlCount; ++i)
        EXPECT_FALSE(lists.controlEnabled(static_cast<ListControl>(i)));
    lists.setEnableof(false);
    EXPECT_FALSE(lists.controlEnabled(ListControl::NormalSend));
    EXPECT_TRUE(lists.controlEnabled(ListControl::SpecialClear));
}

TEST_F(ListOperations, CtrlClickCopiesTheWindowOfTheRowSelectedWhenCtrlWentDown)
{
    fiveRows();
    select(ProgramList::Normal, 3);
    lists.markCopySource(true);
    lists.markCopySource(true); // held: the first row stays the source
    // The copy source was remembered when the mark was set, so selecting the target row afterwards
    // does not change it.
    select(ProgramList::Normal, 0);
    lists.syncTicksAndCopyWindow();
    EXPECT_EQ(captions(ProgramList::Normal)[0], "15/1 To 20/2  1:Date");
    EXPECT_EQ(workingCaptions(ProgramList::Normal)[0], "15/1 To 20/2  1:Date");
    EXPECT_EQ(data.TheDateAndTime.rows[0].flag, 1);
    // Tanswer has to be copied together with the flag, or the row would show one window and store
    // another.
    EXPECT_EQ(data.TheDateAndTime.rows[0].Tanswer, data.TheDateAndTime.rows[3].Tanswer);

    // Released once, then pressed again with no row selected: Ctrlindex stays -1.
    lists.clearCopySource(false);
    EXPECT_EQ(lists.Ctrlindex(), -1);
    select(ProgramList::Normal, -1);
    lists.markCopySource(true);
    // A row is selected now, but the mark was set without one, so there is no source and row 1
    // must stay without a window.
    select(ProgramList::Normal, 1);
    lists.syncTicksAndCopyWindow();
    EXPECT_EQ(captions(ProgramList::Normal)[1], "2:Heure");
    EXPECT_EQ(data.TheDateAndTime.rows[1].flag, 0);
}

TEST(ValidityWindows, RowOperationsKeepTanswerInStep)
{
    TheDateAndTimeRecord record;
    EXPECT_EQ(record.Ctimeflag, 1);
    initDateAndTimeAnswers(record);
    // One flag and 14 bytes make 15 characters, all zero but still present, so the string may
    // contain null characters and must not be treated as ending at the first one.
    EXPECT_EQ(record.rows[0].Tanswer, QString(15, QChar(0)));

    giveWindow(record, 2);
    EXPECT_EQ(windowCaptionText(record.rows[2]), "15/1 To 20/2  ");
    // Row 2 gives its window to row 5 and takes the empty one in return.
    exchangeDateAndTimeRows(record, 2, 5);
    EXPECT_EQ(record.rows[5].Tanswer.size(), 15);
    EXPECT_EQ(record.rows[5].Tanswer.at(0).unicode(), 1);
    // Position 9 is the byte at index 8, the hour at which the window ends.
    EXPECT_EQ(record.rows[5].Tanswer.at(9).unicode(), 0x18);
    copyDateAndTimeRow(record, 5, 44);
    EXPECT_EQ(record.rows[44].datee, "20/02/2024");
    // The two numbers are the first and last rows that receive a window, each from the row below
    // it. Row 4 takes the window of row 5, and row 43 reads row 44, so 43 is the highest usable
    // end.
    shiftDateAndTimeRows(record, 4, 43);
    EXPECT_EQ(record.rows[4].flag, 1);
    EXPECT_EQ(record.rows[43].flag, 1); // took row 44's window; row 44 keeps its own
    // Resetting only switches the flag off, in the row and in Tanswer. The bytes and date texts
    // stay, so the flag alone decides whether a window applies.
    resetDateAndTimeRow(record, 4);
    EXPECT_EQ(record.rows[4].Tanswer.at(0).unicode(), 0);
    EXPECT_EQ(record.rows[4].Tanswer.at(3).unicode(), 0x15);
    EXPECT_EQ(record.rows[4].dates, "15/01/2024");
    // Rows outside 0..44 change nothing and do not crash.
    exchangeDateAndTimeRows(record, -1, 45);
    copyDateAndTimeRow(record, 45, 0);
    resetDateAndTimeRow(record, 99);
    EXPECT_EQ(record.rows[0].flag, 0);
}

} // namespace
