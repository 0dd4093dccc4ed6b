#include "ui/EditorLayout.h"

namespace {
using EC = EditorControl;
} // namespace

int EditorLayout::heightOf(EditorControl control)
{
    switch (control) {
    case EC::Pstatic:
    case EC::CrossOp:
    case EC::pnlInverSer:
        return OptionPanelHeight;
    case EC::lst2:
        return EffectListHeight;
    case EC::inTb:
    case EC::stoptb:
        return TrackHeight;
    case EC::pnl10:
        return EffectCaptionHeight;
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
    for (EC id : ids)
        c(id).colour = grey ? CaptionColour::Grey : CaptionColour::Black;
}

void EditorLayout::ItemsVisable(TLedProgram kind, bool flag, EditorView& view)
{
    m_view = &view;
    c(EC::bvl6).visible = false;
    for (EC id : { EC::Pstatic, EC::CrossOp, EC::pnlInverSer, EC::pnl8, EC::pnl15, EC::pnl16, EC::pnl17, EC::pnl18,
             EC::pnl19, EC::pnl99, EC::pnl9, EC::pnl10, EC::lst2, EC::inTb, EC::stoptb, EC::edt4, EC::edt5, EC::edt6 })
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
    place(EC::Pstatic, PageLeft, 220);
    place(EC::pnl8, PageLeft, 255);
    place(EC::inTb, PageLeft, 293);
    place(EC::pnl99, PageLeft, 339);
    place(EC::stoptb, PageLeft, 377);
    for (EC id : { EC::Pstatic, EC::pnl8, EC::inTb, EC::pnl99, EC::stoptb })
        show(id);
    show(EC::Pnll2, false);
    setEnabled({ EC::chk1, EC::rg1, EC::inTb, EC::stoptb, EC::Pstatic, EC::pnl8, EC::pnl99 }, flag);
    setGrey({ EC::Pstatic, EC::pnl8, EC::pnl99 }, !flag);
}

void EditorLayout::layOutReading(TLedProgram kind, bool flag)
{
    const EC speedCaption = kind == TLedProgram::mbtime ? EC::pnl15 : EC::pnl17;
    m_view->page = EditorPage::Text;
    m_view->pageHeight = 80;
    const int bottom
        = stack({ EC::CrossOp, EC::pnlInverSer, EC::pnl10, EC::lst2, speedCaption, EC::inTb, EC::pnl9, EC::stoptb });
    place(EC::bvl6, PageLeft, bottom);
    show(EC::bvl6);
    show(EC::Pnll2);
    place(EC::memo1, -1, 28);
    for (EC id : { EC::Button7, EC::Button8, EC::Button9 })
        c(id).top = 2;
    setEnabled({ EC::CrossOp, EC::rg2, EC::CheckBox1, EC::pnlInverSer, EC::cxrdgrp1, EC::chk2, EC::pnl10, EC::lst2,
                   EC::inTb, speedCaption, EC::pnl9 },
        true);
    enable(EC::stoptb, flag);
    setGrey({ speedCaption, EC::pnl9 }, !flag);
    setGrey({ EC::CrossOp, EC::pnlInverSer, EC::pnl10 }, false);
}

void EditorLayout::layOutDate(bool flag)
{
    m_view->page = EditorPage::Text;
    m_view->pageHeight = 80;
    stack({ EC::Pstatic, EC::CrossOp, EC::pnlInverSer, EC::pnl16, EC::inTb, EC::pnl99, EC::stoptb });
    show(EC::Pnll2);
    place(EC::memo1, -1, 28);
    for (EC id : { EC::Button7, EC::Button8, EC::Button9 })
        c(id).top = 2;
    setEnabled({ EC::Pstatic, EC::rg1, EC::chk1, EC::CrossOp, EC::rg2, EC::CheckBox1, EC::pnlInverSer, EC::cxrdgrp1,
                   EC::chk2, EC::pnl16, EC::pnl99 },
        true);
    enable(EC::inTb, flag);
    enable(EC::stoptb, false); // disabled even with flag
    setGrey({ EC::pnl99 }, !flag);
    setGrey({ EC::Pstatic, EC::CrossOp, EC::pnlInverSer, EC::pnl16 }, false);
}

void EditorLayout::layOutText(bool flag)
{
    m_view->page = EditorPage::Text;
    m_view->pageHeight = 142;
    stack({ EC::CrossOp, EC::pnlInverSer, EC::pnl10, EC::lst2, EC::pnl18, EC::inTb });
    // The hidden pause caption and track wait in the places of the speed ones; the
    // static and blinking effects swap them.
    place(EC::pnl9, PageLeft, c(EC::pnl18).top);
    place(EC::stoptb, PageLeft, c(EC::inTb).top);
    show(EC::Pnll2);
    place(EC::edt4, 14, 28);
    c(EC::edt4).width = WindowsMemoWidth;
    show(EC::edt4);
    place(EC::Memo2, 14, 48);
    place(EC::cbb1, 14, 3);
    c(EC::Button4).left = 89;
    c(EC::Button10).left = 114;
    c(EC::Button11).left = 140;
    for (EC id : { EC::Button4, EC::Button10, EC::Button11 })
        c(id).top = 2;
    setEnabled({ EC::CrossOp, EC::rg2, EC::pnlInverSer, EC::cxrdgrp1, EC::chk2, EC::pnl10, EC::pnl18 }, true);
    setEnabled({ EC::CheckBox1, EC::inTb, EC::lst2 }, flag);
    setGrey({ EC::pnl18 }, !flag);
    setGrey({ EC::CrossOp, EC::pnlInverSer, EC::pnl10 }, false);
}

void EditorLayout::layOutTwoLineText(bool flag)
{
    m_view->page = EditorPage::Text;
    m_view->pageHeight = 90;
    stack({ EC::CrossOp, EC::pnlInverSer, EC::pnl10, EC::lst2, EC::pnl19, EC::inTb, EC::pnl9, EC::stoptb });
    place(EC::edt4, 0, 0);
    c(EC::edt4).width = PageWidth;
    show(EC::edt4);
    place(EC::Memo2, 58, 30);
    m_view->Memo2FontName = QStringLiteral("Fixedsys");
    m_view->Memo2FontSize = 14;
    place(EC::edt5, 59, 31);
    place(EC::edt6, 59, 31 + TwoLineMemoHeight / 2 - 1);
    for (EC id : { EC::edt5, EC::edt6 }) {
        c(id).width = TwoLineMemoWidth - 2;
        c(id).height = TwoLineMemoHeight / 2 - 1;
        show(id);
    }
    setEnabled(
        { EC::CrossOp, EC::pnlInverSer, EC::cxrdgrp1, EC::chk2, EC::rg2, EC::pnl10, EC::lst2, EC::pnl19, EC::pnl9 },
        true);
    setEnabled({ EC::CheckBox1, EC::inTb, EC::stoptb, EC::rg1 }, flag);
    setGrey({ EC::pnl19, EC::pnl9 }, !flag);
    setGrey({ EC::CrossOp, EC::pnlInverSer, EC::pnl10 }, false);
}
