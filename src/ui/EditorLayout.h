#pragma once
#include "core/ProgramData.h"
#include "core/editor/ItemEditor.h"

#include <initializer_list>

// Where the item editor's controls stand for each item kind, widget-free: which option panels,
// captions, effect list, tracks, hint and line boxes a kind shows, where (in pixels of the
// editor area), and which of them are greyed while the kind's `flag` is false. The item editor
// calls ItemsVisable; the editor area builds its controls with the sizes given here.
class EditorLayout : public EditorPageLayout
{
public:
    // Sizes of the stacked controls and the page control, shared with the area.
    static constexpr int PageLeft = 3; // pgc1, the panels and the tracks
    static constexpr int PageTop = 77; // pgc1's top in the editor area
    static constexpr int PageWidth = 253; // pgc1 draws no frame: its pages are as wide as it
    static constexpr int OptionPanelHeight = 34; // Pstatic, CrossOp, pnlInverSer
    static constexpr int CaptionHeight = 20; // the speed and pause captions
    static constexpr int EffectCaptionHeight = 18; // pnl10
    static constexpr int EffectListHeight = 60; // lst2
    static constexpr int TrackHeight = 30; // inTb, stoptb
    static constexpr int WindowsMemoWidth = 193; // Memo2 of a text in a Windows font
    static constexpr int WindowsMemoHeight = 89;
    static constexpr int TwoLineMemoWidth = 120; // Memo2 of a two-line text
    static constexpr int TwoLineMemoHeight = 54;

    // Height of a stacked control.
    static int heightOf(EditorControl control);

    void ItemsVisable(TLedProgram kind, bool flag, EditorView& view) override;

private:
    void layOutAnimation(bool flag);
    void layOutReading(TLedProgram kind, bool flag); // time and temperature
    void layOutDate(bool flag);
    void layOutText(bool flag); // in a Windows font
    void layOutTwoLineText(bool flag); // in the 5 x 7 font

    ControlState& c(EditorControl id) { return m_view->controls[size_t(id)]; }
    void show(EditorControl id, bool visible = true) { c(id).visible = visible; }
    void enable(EditorControl id, bool on = true) { c(id).enabled = on; }
    void place(EditorControl id, int left, int top);
    // Each control under the one before it, from pgc1's bottom; the bottom of the last.
    int stack(std::initializer_list<EditorControl> order);
    void setEnabled(std::initializer_list<EditorControl> ids, bool on);
    void setGrey(std::initializer_list<EditorControl> ids, bool grey);

    EditorView* m_view = nullptr;
};
