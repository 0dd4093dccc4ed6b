// Where the item editor's controls stand for each kind, and what a false flag greys.
#include "ui/EditorLayout.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

using EC = EditorControl;

// The controls whose visibility the layout decides. The stacking test shows them all before each
// layout and compares each one afterwards, so a new control has to be added here as well, or its
// visibility goes unchecked.
const std::initializer_list<EC> Managed = { EC::StaticPanel, EC::CrossOptionPanel, EC::InversePanel,
    EC::AnimationSpeedCaption, EC::TimeSpeedCaption, EC::DateSpeedCaption, EC::TemperatureSpeedCaption,
    EC::TextSpeedCaption, EC::TwoLineSpeedCaption, EC::AnimationPauseCaption, EC::TextPauseCaption, EC::EffectCaption,
    EC::EffectList, EC::SpeedTrack, EC::PauseTrack, EC::TypingHint, EC::FirstLine, EC::SecondLine };

// The expected result for one kind. Controls in stacked are checked for place and visibility,
// those in alsoShown have no place checked, and those in greyedByFalse must have an enabled state
// equal to the flag.
struct KindRow {
    TLedProgram kind;
    EditorPage page;
    int pageHeight;
    // The order matters: each control's expected top is the sum of the heights before it, so
    // swapping two entries of different height changes the places below them.
    std::vector<EC> stacked; // top to bottom
    QSet<EC> alsoShown;
    QSet<EC> greyedByFalse; // disabled while flag is false
};

// The animation page has an empty stack because its controls stand at fixed places, which the
// second test checks. In the text row the pause track is not expected to show, since it shares the
// speed track's place.
const KindRow Kinds[] = {
    { TLedProgram::mbAnimination, EditorPage::Animation, 140, {},
        { EC::StaticPanel, EC::AnimationSpeedCaption, EC::SpeedTrack, EC::AnimationPauseCaption, EC::PauseTrack },
        { EC::StaticBox, EC::StaticChoice, EC::SpeedTrack, EC::PauseTrack } },
    { TLedProgram::mbtime, EditorPage::Text, 80,
        { EC::CrossOptionPanel, EC::InversePanel, EC::EffectCaption, EC::EffectList, EC::TimeSpeedCaption,
            EC::SpeedTrack, EC::TextPauseCaption, EC::PauseTrack },
        { EC::PauseRule }, { EC::PauseTrack } },
    { TLedProgram::mbtemp, EditorPage::Text, 80,
        { EC::CrossOptionPanel, EC::InversePanel, EC::EffectCaption, EC::EffectList, EC::TemperatureSpeedCaption,
            EC::SpeedTrack, EC::TextPauseCaption, EC::PauseTrack },
        { EC::PauseRule }, { EC::PauseTrack } },
    { TLedProgram::mbdate, EditorPage::Text, 80,
        { EC::StaticPanel, EC::CrossOptionPanel, EC::InversePanel, EC::DateSpeedCaption, EC::SpeedTrack,
            EC::AnimationPauseCaption, EC::PauseTrack },
        {}, { EC::SpeedTrack } }, // its pause track is greyed even when enabled
    { TLedProgram::mbtext, EditorPage::Text, 142,
        { EC::CrossOptionPanel, EC::InversePanel, EC::EffectCaption, EC::EffectList, EC::TextSpeedCaption,
            EC::SpeedTrack },
        { EC::TypingHint }, { EC::CrossOptionBox, EC::SpeedTrack, EC::EffectList } },
    { TLedProgram::mbtext2, EditorPage::Text, 90,
        { EC::CrossOptionPanel, EC::InversePanel, EC::EffectCaption, EC::EffectList, EC::TwoLineSpeedCaption,
            EC::SpeedTrack, EC::TextPauseCaption, EC::PauseTrack },
        { EC::TypingHint, EC::FirstLine, EC::SecondLine },
        { EC::CrossOptionBox, EC::SpeedTrack, EC::PauseTrack, EC::StaticChoice } },
};

} // namespace

TEST(EditorLayout, EachKindStacksItsControlsUnderThePageWithoutGaps)
{
    EditorLayout layout;
    for (const KindRow& row : Kinds) {
        // Both states use the same expected places and visibility. The flag may grey a control but
        // must neither hide nor move it.
        for (const bool flag : { true, false }) {
            // Names the kind and the state in a failure message, which the loops would otherwise
            // hide.
            SCOPED_TRACE(std::to_string(int(row.kind)) + (flag ? " enabled" : " greyed"));
            EditorView view;
            // What the kind before left shown is hidden again.
            for (EC id : Managed)
                view.controls[size_t(id)].visible = true;
            layout.ItemsVisable(row.kind, flag, view);
            EXPECT_EQ(view.page, row.page);
            EXPECT_EQ(view.pageHeight, row.pageHeight);

            QSet<EC> expected = row.alsoShown;
            // The stack begins right under the page, so a lower page pulls everything up: with a
            // height of 90 the two-line text starts 52 higher than the Windows text with 142.
            int top = EditorLayout::PageTop + view.pageHeight;
            for (EC id : row.stacked) {
                expected.insert(id);
                EXPECT_EQ(view[id].left, EditorLayout::PageLeft) << int(id);
                EXPECT_EQ(view[id].top, top) << int(id);
                // Adding the exact height allows no gap and no overlap; one wrong height shows up
                // in every control below it.
                top += EditorLayout::heightOf(id);
            }
            for (EC id : Managed)
                EXPECT_EQ(view[id].visible, expected.contains(id)) << int(id);
            // Checked for both flags, so a control that stays greyed when the flag is true fails
            // just like one that stays enabled when it is false.
            for (EC id : row.greyedByFalse)
                EXPECT_EQ(view[id].enabled, flag) << int(id);
        }
    }
}

// One view goes through three kinds in turn, so each layout also has to overwrite the places and
// widths left by the one before.
TEST(EditorLayout, FixedPlacesOfTheAnimationPageAndTheTextBoxes)
{
    EditorLayout layout;
    EditorView view;
    layout.ItemsVisable(TLedProgram::mbAnimination, true, view);
    EXPECT_EQ(view[EC::StaticPanel].top, 220);
    // The speed track stands 73 below the top of the static panel and the pause track another 84
    // below that; these numbers are fixed and do not come from heightOf.
    EXPECT_EQ(view[EC::SpeedTrack].top, 293);
    EXPECT_EQ(view[EC::PauseTrack].top, 377);
    EXPECT_EQ(view[EC::SpeedTrack].left, view[EC::StaticPanel].left);

    // A text in a Windows font: the pause track waits in the place of the speed track.
    layout.ItemsVisable(TLedProgram::mbtext, true, view);
    // Sharing one place works because the item editor shows one of the two tracks at a time: speed
    // for a scrolling text, pause for a standing one.
    EXPECT_EQ(view[EC::PauseTrack].top, view[EC::SpeedTrack].top);
    EXPECT_EQ(view[EC::TextPauseCaption].top, view[EC::TextSpeedCaption].top);
    EXPECT_EQ(view[EC::TypingHint].width, EditorLayout::WindowsMemoWidth);

    // A two-line text: the hint as wide as the page, the two lines over the memo.
    layout.ItemsVisable(TLedProgram::mbtext2, true, view);
    EXPECT_EQ(view[EC::TypingHint].width, EditorLayout::PageWidth);
    // The second line starts where the first one ends, so the pair covers the memo without a gap.
    EXPECT_EQ(view[EC::SecondLine].top, view[EC::FirstLine].top + view[EC::FirstLine].height);
    // The layout itself sets the memo's font for this kind.
    EXPECT_EQ(view.textFontName, QStringLiteral("Fixedsys"));
}
