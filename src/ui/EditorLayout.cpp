/*
 * Computes place, visibility, enabled state and caption colour for the editor's controls and
 * writes them into a view the caller supplies. ItemsVisable keeps that view in a member pointer
 * for the length of one call, hides the controls that differ between kinds, and hands over to the
 * layout method for the kind. Each layout sets the page height before it stacks controls, because
 * the stack starts at the page's bottom edge. The helpers that change controls go through the same
 * pointer, so they work only during that call.
 */
#include "ui/EditorLayout.h"

namespace {
using EC = EditorControl;
} // namespace

int EditorLayout::heightOf(EditorControl control)
{
    switch (control) {
    case EC::StaticPanel:
    case EC::CrossOptionPanel:
    case EC::InversePanel:
        return OptionPanelHeight;
    case EC::EffectList:
        return EffectListHeight;
    case EC::SpeedTrack:
    case EC::PauseTrack:
        return TrackHeight;
    case EC::EffectCaption:
        return EffectCaptionHeight;
    // Any control not named above counts as a 20-pixel caption, so one with another height needs
    // its own case before it is stacked, or the controls under it land in the wrong place.
    default:
        return CaptionHeight;
    }
}

void EditorLayout::place(EditorControl id, int left, int top)
{
    c(id).left = left;
    c(id).top = top;
}

int EditorLayout::stack(std::initializer_list<EditorControl> order)
{
    // The page height must already be set: with 80 the first control lands at 77 + 80 = 157, and a
    // 34-pixel option panel there puts the next one at 191.
    int top = PageTop + m_view->pageHeight;
    for (EC id : order) {
        place(id, PageLeft, top);
        c(id).visible = true;
        top += heightOf(id);
    }
    return top;
}

void EditorLayout::setEnabled(std::initializer_list<EditorControl> ids, bool on)
{
    for (EC id : ids)
        c(id).enabled = on;
}

void EditorLayout::setGrey(std::initializer_list<EditorControl> ids, bool grey)
{
    // False writes black instead of leaving the colour alone, which undoes the grey of an earlier
    // call.
    for (EC id : ids)
        c(id).colour = grey ? CaptionColour::Grey : CaptionColour::Black;
}

void EditorLayout::ItemsVisable(TLedProgram kind, bool flag, EditorView& view)
{
    m_view = &view;
    c(EC::PauseRule).visible = false;
    // Only visibility is reset here. Places, enabled flags and colours keep their values from the
    // kind shown before, unless the chosen layout sets them again.
    for (EC id : { EC::StaticPanel, EC::CrossOptionPanel, EC::InversePanel, EC::AnimationSpeedCaption,
             EC::TimeSpeedCaption, EC::DateSpeedCaption, EC::TemperatureSpeedCaption, EC::TextSpeedCaption,
             EC::TwoLineSpeedCaption, EC::AnimationPauseCaption, EC::TextPauseCaption, EC::EffectCaption,
             EC::EffectList, EC::SpeedTrack, EC::PauseTrack, EC::TypingHint, EC::FirstLine, EC::SecondLine })
        c(id).visible = false;
    switch (kind) {
    case TLedProgram::mbAnimination:
        layOutAnimation(flag);
        break;
    case TLedProgram::mbtime:
    case TLedProgram::mbtemp:
        layOutReading(kind, flag);
        break;
    case TLedProgram::mbdate:
        layOutDate(flag);
        break;
    case TLedProgram::mbtext:
        layOutText(flag);
        break;
    case TLedProgram::mbtext2:
        layOutTwoLineText(flag);
        break;
    }
    m_view = nullptr;
}

void EditorLayout::layOutAnimation(bool flag)
{
    m_view->page = EditorPage::Animation;
    m_view->pageHeight = 140;
    // Fixed tops are used instead of stack(), which would leave no gaps: the page ends at 77 + 140
    // = 217, the panel starts at 220, and each track sits 38 below the top of its caption.
    place(EC::StaticPanel, PageLeft, 220);
    place(EC::AnimationSpeedCaption, PageLeft, 255);
    place(EC::SpeedTrack, PageLeft, 293);
    place(EC::AnimationPauseCaption, PageLeft, 339);
    place(EC::PauseTrack, PageLeft, 377);
    for (EC id :
        { EC::StaticPanel, EC::AnimationSpeedCaption, EC::SpeedTrack, EC::AnimationPauseCaption, EC::PauseTrack })
        show(id);
    show(EC::SimulatedCross, false);
    setEnabled({ EC::StaticBox, EC::StaticChoice, EC::SpeedTrack, EC::PauseTrack, EC::StaticPanel,
                   EC::AnimationSpeedCaption, EC::AnimationPauseCaption },
        flag);
    setGrey({ EC::StaticPanel, EC::AnimationSpeedCaption, EC::AnimationPauseCaption }, !flag);
}

void EditorLayout::layOutReading(TLedProgram kind, bool flag)
{
    // The speed caption is all that differs between time and temperature here.
    const EC speedCaption = kind == TLedProgram::mbtime ? EC::TimeSpeedCaption : EC::TemperatureSpeedCaption;
    m_view->page = EditorPage::Text;
    m_view->pageHeight = 80;
    // From 157 the eight heights 34, 34, 18, 60, 20, 30, 20 and 30 add up to 403, so the rule goes
    // directly under the pause track.
    const int bottom = stack({ EC::CrossOptionPanel, EC::InversePanel, EC::EffectCaption, EC::EffectList, speedCaption,
        EC::SpeedTrack, EC::TextPauseCaption, EC::PauseTrack });
    place(EC::PauseRule, PageLeft, bottom);
    show(EC::PauseRule);
    show(EC::SimulatedCross);
    place(EC::FixedText, -1, 28);
    for (EC id : { EC::SmallSize, EC::MediumSize, EC::LargeSize })
        c(id).top = 2;
    setEnabled(
        { EC::CrossOptionPanel, EC::CrossOptionChoice, EC::CrossOptionBox, EC::InversePanel, EC::InverseChoice,
            EC::InverseBox, EC::EffectCaption, EC::EffectList, EC::SpeedTrack, speedCaption, EC::TextPauseCaption },
        true);
    // Among the enabled states set here, only the pause track's depends on the flag; the two
    // captions follow it in colour.
    enable(EC::PauseTrack, flag);
    setGrey({ speedCaption, EC::TextPauseCaption }, !flag);
    setGrey({ EC::CrossOptionPanel, EC::InversePanel, EC::EffectCaption }, false);
}

void EditorLayout::layOutDate(bool flag)
{
    m_view->page = EditorPage::Text;
    m_view->pageHeight = 80;
    // A date shares the static panel and the pause caption with the animation layout, and it shows
    // no effect list.
    stack({ EC::StaticPanel, EC::CrossOptionPanel, EC::InversePanel, EC::DateSpeedCaption, EC::SpeedTrack,
        EC::AnimationPauseCaption, EC::PauseTrack });
    show(EC::SimulatedCross);
    place(EC::FixedText, -1, 28);
    for (EC id : { EC::SmallSize, EC::MediumSize, EC::LargeSize })
        c(id).top = 2;
    setEnabled({ EC::StaticPanel, EC::StaticChoice, EC::StaticBox, EC::CrossOptionPanel, EC::CrossOptionChoice,
                   EC::CrossOptionBox, EC::InversePanel, EC::InverseChoice, EC::InverseBox, EC::DateSpeedCaption,
                   EC::AnimationPauseCaption },
        true);
    enable(EC::SpeedTrack, flag);
    enable(EC::PauseTrack, false); // disabled even with flag
    setGrey({ EC::AnimationPauseCaption }, !flag);
    setGrey({ EC::StaticPanel, EC::CrossOptionPanel, EC::InversePanel, EC::DateSpeedCaption }, false);
}

void EditorLayout::layOutText(bool flag)
{
    m_view->page = EditorPage::Text;
    m_view->pageHeight = 142;
    stack({ EC::CrossOptionPanel, EC::InversePanel, EC::EffectCaption, EC::EffectList, EC::TextSpeedCaption,
        EC::SpeedTrack });
    // The hidden pause caption and track wait in the places of the speed ones; the
    // static and blinking effects swap them.
    place(EC::TextPauseCaption, PageLeft, c(EC::TextSpeedCaption).top);
    // Both tops are copied from the speed controls, so the stack must be built first: starting at
    // 219, it puts the caption at 365 and the track at 385.
    place(EC::PauseTrack, PageLeft, c(EC::SpeedTrack).top);
    show(EC::SimulatedCross);
    place(EC::TypingHint, 14, 28);
    c(EC::TypingHint).width = WindowsMemoWidth;
    show(EC::TypingHint);
    place(EC::TextMemo, 14, 48);
    place(EC::TextSize, 14, 3);
    c(EC::Bold).left = 89;
    c(EC::Italic).left = 114;
    c(EC::Underline).left = 140;
    for (EC id : { EC::Bold, EC::Italic, EC::Underline })
        c(id).top = 2;
    setEnabled({ EC::CrossOptionPanel, EC::CrossOptionChoice, EC::InversePanel, EC::InverseChoice, EC::InverseBox,
                   EC::EffectCaption, EC::TextSpeedCaption },
        true);
    // Here the effect list depends on the flag, unlike the reading and two-line layouts, which
    // always enable it.
    setEnabled({ EC::CrossOptionBox, EC::SpeedTrack, EC::EffectList }, flag);
    setGrey({ EC::TextSpeedCaption }, !flag);
    setGrey({ EC::CrossOptionPanel, EC::InversePanel, EC::EffectCaption }, false);
}

void EditorLayout::layOutTwoLineText(bool flag)
{
    m_view->page = EditorPage::Text;
    m_view->pageHeight = 90;
    stack({ EC::CrossOptionPanel, EC::InversePanel, EC::EffectCaption, EC::EffectList, EC::TwoLineSpeedCaption,
        EC::SpeedTrack, EC::TextPauseCaption, EC::PauseTrack });
    place(EC::TypingHint, 0, 0);
    c(EC::TypingHint).width = PageWidth;
    show(EC::TypingHint);
    place(EC::TextMemo, 58, 30);
    // No other layout here writes the font fields, so these values stay in the view when another
    // kind is laid out.
    m_view->textFontName = QStringLiteral("Fixedsys");
    m_view->textFontSize = 14;
    place(EC::FirstLine, 59, 31);
    // The two boxes fill the 120 by 54 memo inside a one-pixel edge: each is 118 wide and 54 / 2 -
    // 1 = 26 high, the first from 31 to 57, the second from 57 to 83, and the memo ends at 84.
    place(EC::SecondLine, 59, 31 + TwoLineMemoHeight / 2 - 1);
    for (EC id : { EC::FirstLine, EC::SecondLine }) {
        c(id).width = TwoLineMemoWidth - 2;
        c(id).height = TwoLineMemoHeight / 2 - 1;
        show(id);
    }
    setEnabled({ EC::CrossOptionPanel, EC::InversePanel, EC::InverseChoice, EC::InverseBox, EC::CrossOptionChoice,
                   EC::EffectCaption, EC::EffectList, EC::TwoLineSpeedCaption, EC::TextPauseCaption },
        true);
    setEnabled({ EC::CrossOptionBox, EC::SpeedTrack, EC::PauseTrack, EC::StaticChoice }, flag);
    setGrey({ EC::TwoLineSpeedCaption, EC::TextPauseCaption }, !flag);
    setGrey({ EC::CrossOptionPanel, EC::InversePanel, EC::EffectCaption }, false);
}
