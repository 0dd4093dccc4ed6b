#pragma once
#include "core/ProgramData.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class EditorPreview;
class ProgramLists;
class Settings;

// The controls of the item editor whose state the model decides. The names are the
// window's component names; the area shows each one as the model says.
enum class EditorControl {
    lst1,
    lst2,
    ComboBox1,
    inTb,
    stoptb,
    Pstatic,
    rg1,
    chk1,
    CrossOp,
    rg2,
    CheckBox1,
    pnlInverSer,
    cxrdgrp1,
    chk2,
    Button7,
    Button8,
    Button9,
    memo1,
    Memo2,
    edt4,
    edt5,
    edt6,
    cbb1,
    Button4,
    Button10,
    Button11,
    pnl8,
    pnl15,
    pnl16,
    pnl17,
    pnl18,
    pnl19,
    pnl99,
    pnl9,
    pnl10,
    Pnll2,
    imgGif,
    bvl6,
    pnl1, // a panel of the editor that an add hides
    Count
};
constexpr int EditorControlCount = static_cast<int>(EditorControl::Count);

enum class CaptionColour { Black, Grey, Green };

// Shown, enabled, placed (in its parent; -1 leaves a coordinate as it is) and caption colour.
struct ControlState {
    bool visible = false;
    bool enabled = true;
    int left = -1;
    int top = -1;
    int width = -1;
    int height = -1;
    CaptionColour colour = CaptionColour::Black;
};

// Editor pages of pgc1.
enum class EditorPage { Animation = 0, Text = 1, Title = 2 };

// Everything the editor area shows.
struct EditorView {
    std::array<ControlState, EditorControlCount> controls {};
    EditorPage page = EditorPage::Animation;
    int pageHeight = 140;
    int greenKindButton = 0; // btn1..btn6 by number, 0 none

    bool chk1 = false, CheckBox1 = false, chk2 = false;
    bool chk1OwnVisible = false; // "Static" box shown by the layout (it sits outside its panel)
    // The YES/NO groups start on NO, as their boxes start unchecked.
    int rg1 = 1, rg2 = 1, cxrdgrp1 = 1;
    int inTb = 3, stoptb = 3;

    QStringList effectNames; // ComboBox1's entries
    int ComboBox1Index = -1;
    QStringList lst2Items;
    int lst2Index = -1;
    QStringList animationNames; // lst1 and cbb2
    int lst1Index = -1;

    QString memo1Text;
    int memo1FontSize = 9;
    QString Memo2Text;
    bool Memo2Centred = false;
    QString Memo2FontName = QStringLiteral("Arial");
    int Memo2FontSize = 9;
    bool Memo2Bold = false, Memo2Italic = false, Memo2Underline = false;
    QString edt5Text, edt6Text;
    int cbb1Index = 0;
    int scratchWidth = 48; // width of the scratch picture holding the row's bitmap

    const ControlState& operator[](EditorControl c) const { return controls[size_t(c)]; }
};

// The bold, italic and underline toggles of the text editor.
struct FontStyleToggles {
    quint8 bold = 0, italic = 0, underline = 0;
};

// The item editor of the main window without its widgets: loading a row into the controls,
// the layout of each kind, the handlers of the effect, speed, pause, size, "Static", cross
// option, inverse and style controls, and the kind buttons. Setting a box, track, edit or
// memo from code runs its handler when the value changes, as the window's controls do;
// setting a list index runs none. The area shows view() after every changed().
class ItemEditorModel : public QObject
{
    Q_OBJECT
public:
    // The settings give the animations' preview files (folder and language).
    ItemEditorModel(ProgramLists& lists, EditorPreview& preview, const Settings& settings, QObject* parent = nullptr);
    ~ItemEditorModel() override;

    const Settings& settings() const { return m_settings; }

    const EditorView& view() const { return m_view; }
    const FontStyleToggles& fontStyle() const { return m_style; }
    ProgramLists& lists() { return m_lists; }

    // The entry effects of [mode], read at the first showing.
    void setEffectNames(const QStringList& names);

    // --- hooks ----------------------------------------------------------------------------
    // The text editor's change handlers: Memo2Change renders the text, edt5/edt6 feed Memo2.
    std::function<void()> Memo2Change;
    std::function<void()> edt5Change;
    std::function<void()> edt6Change;
    // An error for the error box (a missing animation preview).
    std::function<void(const QString& message)> showError;
    // The list's brightness is reloaded after a commit (Tbrightform.FormShow).
    std::function<void(int list)> reloadBrightness;

    // --- loading ------------------------------------------------------------------------
    void listview2Click();
    void ListView3Click();
    void ListView1Click();
    void ListView4Click();
    void ItemsVisable(TLedProgram kind, bool flag);
    void ChgBtnColr(int flag);

    // --- controls -----------------------------------------------------------------------
    void lst2Click(int index); // a click on an entry of the effect list
    void ComboBox1Change();
    // The user picked an entry of ComboBox1 itself: its index, then its change handler.
    void ComboBox1Activated(int index);
    void setInTb(int position); // the speed track moved (by the user or from code)
    void setStoptb(int position); // the pause track
    void setChk1(bool checked); // "Static": runs chk1Click when the state changes
    void chk1Click(); // the "Static" handler for the box's present state
    void setCheckBox1(bool checked); // "Option croix"
    void setChk2(bool checked); // "Inverser"
    void rg1Click(int index);
    void rg2Click(int index);
    void cxrdgrp1Click(int index);
    void Button7Click();
    void Button8Click();
    void Button9Click();
    void changTsize();
    void cbb1Change(int index);
    void Button4Click();
    void Button10Click();
    void Button11Click();
    void statics(int contentCode, int staticFlag);
    // The text editor sets these as the user types; each runs its change hook when it changes.
    void setMemo1Text(const QString& text);
    void setMemo2Text(const QString& text);
    void setEdt5Text(const QString& text);
    void setEdt6Text(const QString& text);
    // The renderer starts a picture preview: the cross panel shows.
    void showPreviewPanel();

    // --- adding -------------------------------------------------------------------------
    void btn1oClick();
    void btn2oClick();
    void btn3oClick();
    void btn4oClick();
    void btn5oClick();
    void btn6oClick();
    void lst1Click(int index);
    void OKClick();

    // The current item of the active list, nullptr while no list is active.
    ProgramItem* currentItem();
    // A text row's preview bitmap: the ZN0 bitmap beside its file.
    static QString previewBitmap(const ProgramItem& item);

signals:
    void changed();
    void focusRequested(EditorControl control);
    void okFocusRequested();

private:
    class Batch;
    struct LoadAbort {
    };

    ControlState& c(EditorControl id) { return m_view.controls[size_t(id)]; }
    void show(EditorControl id, bool visible = true) { c(id).visible = visible; }
    void enable(EditorControl id, bool enabled = true) { c(id).enabled = enabled; }
    void colour(EditorControl id, CaptionColour col) { c(id).colour = col; }

    void rowClick(int list);
    void onRowClickPreparing(int list);
    void onRowClickDone(int list);
    void onWorkingRowClicked(int list, int row);
    void load(int list);
    void loadAnimation(ProgramItem& item);
    void loadDate(ProgramItem& item, bool crossopt);
    void loadReading(ProgramItem& item, bool crossopt, bool temperature);
    void loadWindowsText(ProgramItem& item, bool crossopt);
    void loadTwoLineText(ProgramItem& item, bool crossopt);
    void reload();
    void highlightSize(const ProgramItem& item);
    void fillEffects(int count, int selected);
    void setComboIndex(int index) { m_view.ComboBox1Index = index; }
    void sizeButton(int button);
    void applyStyleToMemo2();
    void playGif(const QString& path, int speedCode);
    void kindStepsStart(int button);
    QString memo2Line(int line) const;

    ProgramLists& m_lists;
    EditorPreview& m_preview;
    const Settings& m_settings;
    EditorView m_view;
    FontStyleToggles m_style;
    int m_batchDepth = 0;
    int m_rowClickDepth = 0;
    int m_rowClickEntry = 0;
};
