// Where the item editor's controls stand for each kind, and what a false flag greys.
#include "ui/EditorLayout.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

using EC = EditorControl;

const std::initializer_list<EC> Managed
    = { EC::Pstatic, EC::CrossOp, EC::pnlInverSer, EC::pnl8, EC::pnl15, EC::pnl16, EC::pnl17, EC::pnl18, EC::pnl19,
          EC::pnl99, EC::pnl9, EC::pnl10, EC::lst2, EC::inTb, EC::stoptb, EC::edt4, EC::edt5, EC::edt6 };

struct KindRow {
    TLedProgram kind;
    EditorPage page;
    int pageHeight;
    std::vector<EC> stacked; // top to bottom
    QSet<EC> alsoShown;
    QSet<EC> greyedByFalse; // disabled while flag is false
};

const KindRow Kinds[] = {
    { TLedProgram::mbAnimination, EditorPage::Animation, 140, {},
        { EC::Pstatic, EC::pnl8, EC::inTb, EC::pnl99, EC::stoptb }, { EC::chk1, EC::rg1, EC::inTb, EC::stoptb } },
    { TLedProgram::mbtime, EditorPage::Text, 80,
        { EC::CrossOp, EC::pnlInverSer, EC::pnl10, EC::lst2, EC::pnl15, EC::inTb, EC::pnl9, EC::stoptb }, { EC::bvl6 },
        { EC::stoptb } },
    { TLedProgram::mbtemp, EditorPage::Text, 80,
        { EC::CrossOp, EC::pnlInverSer, EC::pnl10, EC::lst2, EC::pnl17, EC::inTb, EC::pnl9, EC::stoptb }, { EC::bvl6 },
        { EC::stoptb } },
    { TLedProgram::mbdate, EditorPage::Text, 80,
        { EC::Pstatic, EC::CrossOp, EC::pnlInverSer, EC::pnl16, EC::inTb, EC::pnl99, EC::stoptb }, {},
        { EC::inTb } }, // its pause track is greyed even when enabled
    { TLedProgram::mbtext, EditorPage::Text, 142,
        { EC::CrossOp, EC::pnlInverSer, EC::pnl10, EC::lst2, EC::pnl18, EC::inTb }, { EC::edt4 },
        { EC::CheckBox1, EC::inTb, EC::lst2 } },
    { TLedProgram::mbtext2, EditorPage::Text, 90,
        { EC::CrossOp, EC::pnlInverSer, EC::pnl10, EC::lst2, EC::pnl19, EC::inTb, EC::pnl9, EC::stoptb },
        { EC::edt4, EC::edt5, EC::edt6 }, { EC::CheckBox1, EC::inTb, EC::stoptb, EC::rg1 } },
};

} // namespace

TEST(EditorLayout, EachKindStacksItsControlsUnderThePageWithoutGaps)
{
    EditorLayout layout;
    for (const KindRow& row : Kinds) {
        for (const bool flag : { true, false }) {
            SCOPED_TRACE(std::to_string(int(row.kind)) + (flag ? " enabled" : " greyed"));
            EditorView view;
            // What the kind before left shown is hidden again.
            for (EC id : Managed)
                view.controls[size_t(id)].visible = true;
            layout.ItemsVisable(row.kind, flag, view);
            EXPECT_EQ(view.page, row.page);
            EXPECT_EQ(view.pageHeight, row.pageHeight);

            QSet<EC> expected = row.alsoShown;
            int top = EditorLayout::PageTop + view.pageHeight;
            for (EC id : row.stacked) {
                expected.insert(id);
                EXPECT_EQ(view[id].left, EditorLayout::PageLeft) << int(id);
                EXPECT_EQ(view[id].top, top) << int(id);
                top += EditorLayout::heightOf(id);
            }
            for (EC id : Managed)
                EXPECT_EQ(view[id].visible, expected.contains(id)) << int(id);
            for (EC id : row.greyedByFalse)
                EXPECT_EQ(view[id].enabled, flag) << int(id);
        }
    }
}

TEST(EditorLayout, FixedPlacesOfTheAnimationPageAndTheTextBoxes)
{
    EditorLayout layout;
    EditorView view;
    layout.ItemsVisable(TLedProgram::mbAnimination, true, view);
    EXPECT_EQ(view[EC::Pstatic].top, 220);
    EXPECT_EQ(view[EC::inTb].top, 293);
    EXPECT_EQ(view[EC::stoptb].top, 377);
    EXPECT_EQ(view[EC::inTb].left, view[EC::Pstatic].left);

    // A text in a Windows font: the pause track waits in the place of the speed track.
    layout.ItemsVisable(TLedProgram::mbtext, true, view);
    EXPECT_EQ(view[EC::stoptb].top, view[EC::inTb].top);
    EXPECT_EQ(view[EC::pnl9].top, view[EC::pnl18].top);
    EXPECT_EQ(view[EC::edt4].width, EditorLayout::WindowsMemoWidth);

    // A two-line text: the hint as wide as the page, the two lines over the memo.
    layout.ItemsVisable(TLedProgram::mbtext2, true, view);
    EXPECT_EQ(view[EC::edt4].width, EditorLayout::PageWidth);
    EXPECT_EQ(view[EC::edt6].top, view[EC::edt5].top + view[EC::edt5].height);
    EXPECT_EQ(view.Memo2FontName, QStringLiteral("Fixedsys"));
}
