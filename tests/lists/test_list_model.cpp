/*
 * Checks how ProgramLists adds, commits, opens and replaces rows, and how RowCaption takes a
 * caption apart. Adding works in two steps: addKind() or addAnimation() puts a pending row in the
 * working list and fills the item slot at its index, and commitPending() then carries the row over
 * to the visible list. A further press before the commit reuses the same slot. The item slots in
 * data must stay in step with the row indexes, so many checks look at the captions and the items
 * together. Both suites run on ListsFixture, whose add() leaves a committed row.
 */
#include "ListsFixture.h"

#include "core/ProgramFolder.h"

#include <QFile>
#include <QImage>
#include <QSignalSpy>

namespace {

using AddingItems = ListsFixture;

// One press of a kind on an empty list and the item fields it should leave behind. The caption
// also serves as the trace text of the case.
struct DefaultsCase {
    ProgramList list;
    ItemKind kind;
    const char* caption;
    quint8 code, inmode, outmode, inspeed, stoptime, outspeed, showlab, showlab_1;
    qint32 fontsize;
    const char* text;
};

TEST_F(AddingItems, EachKindGetsTheDefaultsOfItsKind)
{
    // The values 0x77 and 77 in the TwoLineText line are the ones planted in the item below, so
    // they state that this kind sets neither showlab_1 nor fontsize. The first two lines differ in
    // the separator, a dot for the normal list and an underscore for the special one, and in the
    // starting text.
    const DefaultsCase cases[] = {
        { ProgramList::Normal, ItemKind::Text, "1:Texte.0", 241, 3, 3, 3, 5, 5, 1, 0x60, 9, "" },
        { ProgramList::Special, ItemKind::Text, "1:Texte_0", 241, 3, 3, 3, 5, 5, 1, 0x60, 9, " " },
        { ProgramList::Normal, ItemKind::TwoLineText, "1:Text2.0", 246, 1, 1, 3, 5, 5, 1, 0x77, 77, " " },
        // date, time and temperature also press the middle size button (size 3, font 12)
        { ProgramList::Normal, ItemKind::Date, "1:Date", 238, 3, 0, 3, 5, 1, 0x31, 0x30, 12, "Date" },
        { ProgramList::Normal, ItemKind::Time, "1:Heure", 239, 1, 1, 3, 5, 5, 0x31, 0x30, 12, "Heure" },
        { ProgramList::Special, ItemKind::Time, "1:Heure", 239, 1, 1, 3, 5, 5, 0x31, 0x30, 12, "12:30" },
        { ProgramList::Normal, ItemKind::Temperature, "1:Temperature", 240, 1, 1, 3, 5, 5, 0x31, 0x30, 12,
            "Temperature" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        // New data for each case starts the picture counter afresh, which is why the text captions
        // all end in 0 and each row is numbered 1.
        ProgramData fresh;
        MessageTexts texts;
        ProgramLists model(fresh, texts, folder.folder());
        model.setActiveList(c.list);
        // This value is expected in the new item's MK_QXID further down.
        fresh.TargetModelClass = 2;
        // Starts at 1 so that the check for 0 proves that adding an item switches it off.
        fresh.InverseDisplay = 1;
        // The reference is taken before the row exists. The item slots are there from the start,
        // and addKind() fills slot 0 in place, so the planted values show which columns it writes.
        ProgramItem& item = (*fresh.items(c.list))[0];
        item.showlab_1 = 0x77; // columns a kind does not set keep their value
        item.fontsize = 77;
        item.fontbold = 0x11;
        item.Check_BB = 1;
        model.addKind(c.kind);

        ASSERT_EQ(model.rows(c.list).working.size(), 1);
        EXPECT_EQ(model.rows(c.list).working[0].caption, QString::fromUtf8(c.caption));
        EXPECT_TRUE(model.rows(c.list).working[0].checked);
        // Before the commit the row stands only in the working list, and the enabled OK tells that
        // it is waiting.
        EXPECT_TRUE(model.rows(c.list).visible.isEmpty());
        EXPECT_TRUE(model.okEnabled());
        EXPECT_EQ(item.name, c.code);
        EXPECT_EQ(item.inmode, c.inmode);
        EXPECT_EQ(item.outmode, c.outmode);
        EXPECT_EQ(item.inspeed, c.inspeed);
        EXPECT_EQ(item.stoptime, c.stoptime);
        EXPECT_EQ(item.outspeed, c.outspeed);
        EXPECT_EQ(item.showlab, c.showlab);
        EXPECT_EQ(item.showlab_1, c.showlab_1);
        EXPECT_EQ(item.fontsize, c.fontsize);
        EXPECT_EQ(item.text, QString::fromUtf8(c.text));
        EXPECT_EQ(item.MK_QXID, 2);
        EXPECT_EQ(item.fontbold, 0);
        EXPECT_EQ(item.Check_BB, 0);
        EXPECT_EQ(fresh.InverseDisplay, 0);
        EXPECT_EQ(fresh.CurrentItem, 0);
    }
}

TEST_F(AddingItems, FirstTextRowGetsPlaceholderZeroAsABlackBitmap)
{
    lists.setActiveList(ProgramList::Normal);
    lists.addKind(ItemKind::Text);
    const ProgramItem& item = data.normal[0];
    // The counter stands at -1 before the first text row, so the first number handed out is 0.
    EXPECT_EQ(data.PictureCounter, 0);
    EXPECT_EQ(item.dirtext, folder.file("Texte.0_0.bmp"));
    QImage image(item.dirtext);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(48, 16));
    // Pixel 47, 15 is the last one of a 48 by 16 image, counted from 0.
    EXPECT_EQ(image.pixelColor(47, 15), QColor(Qt::black));
    EXPECT_EQ(lists.baseName(), "Texte.0");

    // A second text row counts on, also across the two kinds of text.
    lists.commitPending();
    // The commit above is what moves this press on to slot 1. Without it the press would refill
    // slot 0.
    lists.addKind(ItemKind::TwoLineText);
    EXPECT_EQ(data.normal[1].dirtext, folder.file("Text2.1_1.bmp"));
    EXPECT_TRUE(QFile::exists(folder.file("Text2.1_1.bmp")));
}

TEST_F(AddingItems, KindPressesWithoutOkLeaveOnePendingRow)
{
    lists.setActiveList(ProgramList::Normal);
    add(ProgramList::Normal, ItemKind::Date);
    lists.addKind(ItemKind::Text);
    lists.addKind(ItemKind::Time);
    // Replaces the pending time row, which had itself replaced the text row. Only the last press
    // counts, and slot 1 ends up holding animation index 2, stored as name 3.
    lists.addAnimation(2);
    EXPECT_EQ(workingCaptions(ProgramList::Normal), QStringList({ "1:Date", "2:Cross" }));
    EXPECT_EQ(captions(ProgramList::Normal), QStringList({ "1:Date" }));
    EXPECT_EQ(data.CurrentItem, 1);
    EXPECT_EQ(data.normal[1].name, 3);

    lists.commitPending();
    EXPECT_EQ(captions(ProgramList::Normal), QStringList({ "1:Date", "2:Cross" }));
    EXPECT_FALSE(lists.okEnabled());
    EXPECT_TRUE(lists.areaEnabled());
    // The committed row becomes the selected one in the visible list.
    EXPECT_EQ(lists.rows(ProgramList::Normal).visibleSelected, 1);
}

TEST_F(AddingItems, AnimationNumber144GetsSpeedCodeOne)
{
    lists.setActiveList(ProgramList::Normal);
    lists.addAnimation(1); // AnimationNumbers[1] is 144
    EXPECT_EQ(data.normal[0].inspeed, 1);
    // The name is the catalogue index plus one, so index 1 gives 2, although its entry in
    // AnimationNumbers is 144. Code that needs the number has to look it up.
    EXPECT_EQ(data.normal[0].name, 2);
    EXPECT_EQ(data.normal[0].text, "Star");
    EXPECT_EQ(data.normal[0].showlab, 0);
    // Refills the same pending slot. The speed has to return to 3, so the code 1 of animation 144
    // must not linger in a reused slot.
    lists.addAnimation(0);
    EXPECT_EQ(data.normal[0].inspeed, 3);
}

TEST_F(AddingItems, LimitsEndSilently)
{
    // 44 normal rows: no pending row can be made.
    for (int i = 0; i < 44; ++i)
        add(ProgramList::Normal, ItemKind::Date);
    lists.addKind(ItemKind::Time);
    EXPECT_EQ(lists.rows(ProgramList::Normal).working.size(), 44);
    // With no pending row the commit must not copy the last row a second time.
    lists.commitPending();
    EXPECT_EQ(lists.rows(ProgramList::Normal).visible.size(), 44);

    // 6 special rows: a seventh is made and loaded, but not committed.
    QSignalSpy loads(&lists, &ProgramLists::workingRowClicked);
    for (int i = 0; i < 6; ++i)
        add(ProgramList::Special, ItemKind::Temperature);
    lists.addKind(ItemKind::Date);
    // The two lists treat a full state differently: the normal list refuses the press itself,
    // while the special list takes a seventh working row and refuses the commit.
    EXPECT_EQ(lists.rows(ProgramList::Special).working.size(), 7);
    // The second argument of the signal is the row index, so the seventh row reports 6.
    EXPECT_EQ(loads.last().at(1).toInt(), 6);
    lists.commitPending();
    EXPECT_EQ(lists.rows(ProgramList::Special).visible.size(), 6);
    // OK stays on because the refused row is still pending.
    EXPECT_TRUE(lists.okEnabled());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(AddingItems, AnimationLimitsCountCommittedAnimations)
{
    struct Case {
        ProgramList list;
        int limit;
    };
    // The loop reuses five catalogue entries, so 15 normal rows contain each of them three times.
    // The limit therefore counts rows and not different animations.
    for (const Case c : { Case { ProgramList::Normal, 15 }, Case { ProgramList::Special, 2 } }) {
        SCOPED_TRACE(static_cast<int>(c.list));
        for (int i = 0; i < c.limit; ++i)
            add(c.list, ItemKind::Animation, i % 5);
        add(c.list, ItemKind::Date); // other kinds still come
        const int rowsBefore = lists.rows(c.list).working.size();
        lists.addAnimation(0);
        // The date row was added after the limit was reached, so a row that does not appear now is
        // refused for being an animation and not because the list is full.
        EXPECT_EQ(lists.rows(c.list).working.size(), rowsBefore);
        EXPECT_EQ(lists.rows(c.list).visible.size(), c.limit + 1);
    }
}

TEST_F(AddingItems, NothingIsAddedWhileNoListIsActive)
{
    lists.addKind(ItemKind::Text);
    lists.addAnimation(0);
    lists.addFirstAnimation();
    lists.commitPending();
    EXPECT_TRUE(lists.rows(ProgramList::Normal).working.isEmpty());
    EXPECT_TRUE(lists.rows(ProgramList::Special).working.isEmpty());
    // The counter is still at its starting value, so the refused text press used up no picture
    // number.
    EXPECT_EQ(data.PictureCounter, -1);
}

TEST_F(AddingItems, OkWithoutPendingRowCommitsNothing)
{
    add(ProgramList::Normal, ItemKind::Date);
    // An enabled OK does not prove that a row is pending, so the commit has to find that out from
    // the rows. Otherwise the date would be committed twice.
    lists.setOkEnabled(true); // e.g. a kind press while the list was full
    lists.commitPending();
    EXPECT_EQ(captions(ProgramList::Normal), QStringList({ "1:Date" }));
}

TEST_F(AddingItems, CommitSwitchesTheListControls)
{
    add(ProgramList::Special, ItemKind::Time);
    // The controls follow the list of the latest commit: a commit to one list enables its own set
    // and disables the other's, as the second half shows in reverse.
    EXPECT_FALSE(lists.controlEnabled(ListControl::NormalList));
    EXPECT_FALSE(lists.controlEnabled(ListControl::NormalSend));
    EXPECT_TRUE(lists.controlEnabled(ListControl::SpecialList));
    EXPECT_TRUE(lists.controlEnabled(ListControl::SpecialSend));
    EXPECT_TRUE(lists.listsCaptionActive());
    add(ProgramList::Normal, ItemKind::Time);
    EXPECT_TRUE(lists.controlEnabled(ListControl::NormalPreview));
    EXPECT_FALSE(lists.controlEnabled(ListControl::SpecialPreview));
    EXPECT_FALSE(lists.controlEnabled(ListControl::SpecialClear));
}

TEST_F(AddingItems, NewItemWithoutTargetStoresMinusOne)
{
    add(ProgramList::Normal, ItemKind::Temperature);
    // TargetModelClass is not set in this test. The test of the defaults sets it to 2 and finds
    // that value here instead of -1.
    EXPECT_EQ(data.normal[0].MK_QXID, -1);
}

using ListModel = ListsFixture;

TEST_F(ListModel, RowClickMakesTheRowCurrentDropsThePendingRowAndFiresTheLoader)
{
    add(ProgramList::Normal, ItemKind::Date);
    add(ProgramList::Normal, ItemKind::Time);
    lists.addKind(ItemKind::Text);
    // Adding a row emits this signal too, so the spy is created after addKind() and counts the row
    // click alone.
    QSignalSpy loads(&lists, &ProgramLists::workingRowClicked);
    // Makes the other list active so that the click has to switch back to the normal list.
    lists.setActiveList(ProgramList::Special);
    // openSelectedRow() takes no row index and relies on the selection, so the row must be
    // selected first.
    lists.selectVisibleRow(ProgramList::Normal, 0);
    lists.openSelectedRow(ProgramList::Normal);
    EXPECT_EQ(data.activeList(), ProgramList::Normal);
    EXPECT_EQ(data.CurrentItem, 0);
    EXPECT_EQ(data.CurrentKind, TLedProgram::mbdate);
    EXPECT_FALSE(lists.okEnabled());
    // The text row was the third working row, and the click has dropped it.
    EXPECT_EQ(lists.rows(ProgramList::Normal).working.size(), 2);
    EXPECT_EQ(lists.rows(ProgramList::Normal).workingSelected, 0);
    ASSERT_EQ(loads.size(), 1);
    EXPECT_EQ(loads[0].at(0).toInt(), 0);
    EXPECT_EQ(loads[0].at(1).toInt(), 0);
}

TEST_F(ListModel, ARowLeftBeingAddedInTheOtherListIsDroppedWhenOkGoesOff)
{
    // A special row is being added when a history restore clears the normal list; adding
    // to the special list later must still number and commit in step with its items.
    add(ProgramList::Special, ItemKind::Date);
    lists.addKind(ItemKind::Time);
    // Clears the normal list only, yet the unfinished time row of the special list has to go as
    // well, because OK is switched off for both.
    lists.DelFive(true);
    EXPECT_EQ(workingCaptions(ProgramList::Special), QStringList({ "1:Date" }));

    lists.setActiveList(ProgramList::Special);
    lists.addKind(ItemKind::Temperature);
    lists.commitPending();
    EXPECT_EQ(captions(ProgramList::Special), QStringList({ "1:Date", "2:Temperature" }));
    // Row 2 and item slot 1 must belong together, which holds only if the dropped time row left no
    // gap in the numbering.
    EXPECT_EQ(data.special[1].name, ContentCode::Temperature);

    // The same through a row click of the other list.
    add(ProgramList::Normal, ItemKind::Date);
    lists.setActiveList(ProgramList::Special);
    lists.addKind(ItemKind::TwoLineText);
    lists.selectVisibleRow(ProgramList::Normal, 0);
    lists.openSelectedRow(ProgramList::Normal);
    EXPECT_EQ(lists.rows(ProgramList::Special).working.size(), 2);
}

TEST_F(ListModel, SpecialRowsStayTickedNormalRowsCopyToTheWorkingList)
{
    add(ProgramList::Normal, ItemKind::Date);
    add(ProgramList::Special, ItemKind::Date);
    // Unticking a special row is ignored, while the same call on a normal row changes the visible
    // and the working list.
    lists.setVisibleTick(ProgramList::Special, 0, false);
    EXPECT_TRUE(lists.rows(ProgramList::Special).visible[0].checked);
    lists.setVisibleTick(ProgramList::Normal, 0, false);
    EXPECT_FALSE(lists.rows(ProgramList::Normal).visible[0].checked);
    EXPECT_FALSE(lists.rows(ProgramList::Normal).working[0].checked);
}

TEST_F(ListModel, TickWarningComesUntilConfirmedWithOk)
{
    int shown = 0;
    bool confirm = false;
    // Captures by reference, so changing confirm below changes what the next warning returns.
    lists.showTickWarning = [&] {
        ++shown;
        return confirm;
    };
    lists.warnAboutTicksOnce();
    lists.warnAboutTicksOnce();
    EXPECT_EQ(shown, 2);
    confirm = true;
    lists.warnAboutTicksOnce();
    lists.warnAboutTicksOnce();
    // The first two calls show the warning without a confirmation, the third shows it and is
    // confirmed, and the fourth stays silent: three in all.
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(data.ListCheckWarning, 0);
}

TEST_F(ListModel, ReplacingRowsReachesBothListsOrTheWorkingListAlone)
{
    add(ProgramList::Normal, ItemKind::Date);
    add(ProgramList::Normal, ItemKind::Time);
    lists.selectVisibleRow(ProgramList::Normal, 1);
    QSignalSpy changed(&lists, &ProgramLists::rowsChanged);

    // A table that breaks off: the WorkingList is cleared, the visible list is untouched.
    lists.replaceRows(ProgramList::Normal, {}, ProgramLists::RowsReplaced::WorkingOnly);
    EXPECT_TRUE(lists.rows(ProgramList::Normal).working.isEmpty());
    EXPECT_EQ(captions(ProgramList::Normal), QStringList({ "1:Date", "2:Heure" }));
    EXPECT_EQ(lists.rows(ProgramList::Normal).visibleSelected, 1);
    // The signal comes even though only the working list was replaced.
    EXPECT_EQ(changed.size(), 1);

    lists.replaceRows(ProgramList::Normal, { { "1:A", false } });
    EXPECT_EQ(captions(ProgramList::Normal), QStringList({ "1:A" }));
    EXPECT_EQ(workingCaptions(ProgramList::Normal), QStringList({ "1:A" }));
    // Row 1 was selected, but a single row at index 0 is left, so the old selection would point
    // past the end and is reset to -1.
    EXPECT_EQ(lists.rows(ProgramList::Normal).visibleSelected, -1);
}

TEST(RowCaptionRules, NumberWindowAndName)
{
    struct Case {
        const char* caption;
        const char* window;
        const char* name;
        const char* renumbered7;
    };
    // A caption is an optional window text, the row number, a colon and the name. The first colon
    // divides it, so "3:a:b" keeps the second colon in its name. Without a colon the whole caption
    // counts as window text, the name is empty and the new number is simply appended.
    const Case cases[] = {
        { "12:Texte.3", "", ":Texte.3", "7:Texte.3" },
        { "15/1 To 20/2  4:Heure", "15/1 To 20/2  ", ":Heure", "15/1 To 20/2  7:Heure" },
        { "3:a:b", "", ":a:b", "7:a:b" },
        { "no colon", "no colon", "", "no colon7" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(RowCaption::windowText(c.caption), QString(c.window));
        EXPECT_EQ(RowCaption::namePart(c.caption), QString(c.name));
        EXPECT_EQ(RowCaption::renumbered(c.caption, 7), QString(c.renumbered7));
    }
}

} // namespace
