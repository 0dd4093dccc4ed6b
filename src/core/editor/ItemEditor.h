#pragma once
#include "core/ProgramData.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>

class EditorPreview;
class Clock;
class ProgramLists;
class Settings;

// The parts of the item editor whose state the model decides, named by what they are for; the
// window layer knows which of its controls shows each one.
enum class EditorControl {
    AnimationList, // the animations to choose from
    EffectList, // the entry effects the current kind offers
    EffectChoice, // the full list of entry effects behind it (never shown)
    SpeedTrack,
    PauseTrack,
    StaticPanel, // "Static": its panel, its YES/NO choice and its box
    StaticChoice,
    StaticBox,
    CrossOptionPanel, // the cross option: panel, YES/NO choice and box
    CrossOptionChoice,
    CrossOptionBox,
    InversePanel, // the inverse display: panel, YES/NO choice and box
    InverseChoice,
    InverseBox,
    SmallSize, // the size buttons of a date, time or temperature
    MediumSize,
    LargeSize,
    FixedText, // the fixed text of a date, time or temperature
    TextMemo, // the text of a text item
    TypingHint, // the hint over the text boxes
    FirstLine, // the two lines of a two-line text
    SecondLine,
    TextSize, // the size of a text in a Windows font
    Bold, // the style buttons of a text in a Windows font
    Italic,
    Underline,
    AnimationSpeedCaption, // the speed caption of each kind
    TimeSpeedCaption,
    DateSpeedCaption,
    TemperatureSpeedCaption,
    TextSpeedCaption,
    TwoLineSpeedCaption,
    AnimationPauseCaption, // the pause caption of an animation and a date
    TextPauseCaption, // the pause caption of a time, a temperature and the texts
    EffectCaption, // the caption over the effect list
    SimulatedCross, // the preview of the cross
    AnimationPicture, // the animation's picture, in the place of the cross
    PauseRule, // the rule under the pause track of a time or temperature
    AddHiddenPanel, // a panel of the editor that an add hides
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

// The pages of the item editor.
enum class EditorPage { Animation = 0, Text = 1, Title = 2 };

// Everything the editor area shows.
struct EditorView {
    std::array<ControlState, EditorControlCount> controls {};
    EditorPage page = EditorPage::Animation;
    int pageHeight = 140;
    int highlightedKind = 0; // the kind button shown in green, 1..6 by number, 0 none

    bool staticChecked = false, crossOption = false, inverse = false;
    bool staticBoxShown = false; // "Static" box shown by the layout (it sits outside its panel)
    // The YES/NO choices start on NO, as their boxes start unchecked.
    int staticChoice = 1, crossOptionChoice = 1, inverseChoice = 1;
    int speed = 3, pause = 3; // track positions 1..5

    QStringList effectNames; // every entry effect
    int effectIndex = -1; // the chosen one among them
    QStringList listedEffects; // the effects the effect list shows
    int listedEffectIndex = -1;
    QStringList animationNames; // the animation lists
    int animationIndex = -1;

    QString fixedText; // of a date, time or temperature
    int fixedTextFontSize = 9;
    QString text; // of a text item
    bool textCentred = false;
    QString textFontName = QStringLiteral("Arial");
    int textFontSize = 9;
    bool textBold = false, textItalic = false, textUnderline = false;
    QString firstLine, secondLine; // of a two-line text
    int textSizeIndex = 0;
    int scratchWidth = 48; // width of the scratch picture holding the row's bitmap

    const ControlState& operator[](EditorControl c) const { return controls[size_t(c)]; }
};

// Which controls a kind's page shows, where, and which are greyed while `flag` is false; the
// window layer provides it (EditorLayout), the item editor calls it. Without one the item
// editor edits the item and leaves the places of the controls alone.
class EditorPageLayout
{
public:
    virtual ~EditorPageLayout() = default;
    virtual void ItemsVisable(TLedProgram kind, bool flag, EditorView& view) = 0;
};

// What the item editor reaches outside its model: the steps of the text editor (renderText draws
// the text anew; applyFirstLine and applySecondLine write the line just typed into the text),
// the error box and the brightness model, which reloads the level of a list after a commit.
class ItemEditorLinks
{
public:
    virtual ~ItemEditorLinks() = default;
    virtual void renderText() = 0;
    virtual void applyFirstLine() = 0;
    virtual void applySecondLine() = 0;
    virtual void showError(const QString& message) = 0;
    virtual void reloadBrightness(ProgramList list) = 0;
};

// The bold, italic and underline toggles of the text editor.
struct FontStyleToggles {
    quint8 bold = 0, italic = 0, underline = 0;
};

// The item editor of the main window without its widgets: loading a row into the controls,
// the layout of each kind, what the effect, speed, pause, size, "Static", cross option,
// inverse and style controls and the kind buttons do. Setting a box, track, edit or memo
// from code applies the new value when it changes, as the window's controls do; setting a
// list index applies nothing. The area shows view() after every changed().
class ItemEditor : public QObject
{
    Q_OBJECT
public:
    // The settings give the animations' preview files (folder and language); the clock the
    // date a new date row shows.
    ItemEditor(ProgramLists& lists, EditorPreview& preview, const Settings& settings, const Clock& clock,
        ItemEditorLinks& links, QObject* parent = nullptr);
    ~ItemEditor() override;

    const Settings& settings() const { return m_settings; }

    const EditorView& view() const { return m_view; }
    // The layout of the pages (the window's); null lays nothing out.
    void setLayout(EditorPageLayout* layout) { m_layout = layout; }
    const FontStyleToggles& fontStyle() const { return m_style; }
    ProgramLists& lists() { return m_lists; }

    // The entry effects of [mode], read at the first showing, and in the language in force.
    void setEffectNames(const QStringList& names);
    // The animation list shows the catalogue's names again (after they were rebuilt).
    void refreshAnimationNames();

    // An error for the error box (a missing animation preview, a text that cannot be written).
    void showError(const QString& message) { m_links.showError(message); }

    // --- loading ------------------------------------------------------------------------
    // A row of a visible list (0 normal, 1 special) was chosen: the page of its kind, its
    // effect list, then the loaded row.
    void selectRow(ProgramList list);
    // Loads the WorkingList's selected row of the list into the controls and the preview.
    void loadWorkingRow(ProgramList list);
    void ItemsVisable(TLedProgram kind, bool flag);
    void ChgBtnColr(int flag);

    // --- controls -----------------------------------------------------------------------
    // An entry of the effect list was chosen: the page is laid out again and the effect applied.
    void pickListedEffect(int index);
    // Gives the current item the chosen entry effect and restarts its preview.
    void applyEffect();
    // An entry of the full effect list was chosen: its index, then the effect applied.
    void chooseEffect(int index);
    // Setting a value from code applies it when it changes, as a user's change does.
    void setSpeed(int position); // speed track position 1..5: the item's speed code
    void setPause(int position); // pause track position 1..5: the item's pause code
    void setStatic(bool on); // runs applyStatic when it changes
    void applyStatic(); // applies the present "Static" state to the item and the controls
    void setCrossOption(bool on);
    void setInverse(bool on);
    // The YES/NO groups of "Static", the cross option and the inverse display.
    void chooseStatic(int index);
    void chooseCrossOption(int index);
    void chooseInverse(int index);
    // The size buttons of the date, time and temperature.
    void chooseSmallSize();
    void chooseMediumSize();
    void chooseLargeSize();
    void changTsize();
    void chooseTextSize(int index); // the text size entry for a text in a Windows font
    void toggleBold();
    void toggleItalic();
    void toggleUnderline();
    void statics(int contentCode, int staticFlag);
    // The texts as the user types them: the fixed text of a date, time or temperature, the text
    // of a text item, the two lines of a two-line text; each applies itself when it changes.
    void setFixedText(const QString& text);
    void setText(const QString& text);
    void setFirstLine(const QString& text);
    void setSecondLine(const QString& text);
    // Before a text is rendered: the page of the current kind (its controls greyed once the
    // text is not empty), then the speed track usable unless the effect is static.
    void layOutForText(bool textEmpty);
    // The renderer starts a picture preview: the cross panel shows.
    void showPreviewPanel();

    // --- adding -------------------------------------------------------------------------
    // The kind buttons: a new pending row of that kind and the editor page to fill it.
    void addAnimation();
    void addTime();
    void addDate();
    void addTemperature();
    void addText(); // in a Windows font
    void addTwoLineText(); // in the 5 x 7 font
    // The pending animation becomes entry `index` of the animation list.
    void chooseAnimation(int index);
    // Commits the pending row into the visible list.
    void commit();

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

    void onRowClickPreparing(ProgramList list);
    void onRowClickDone(ProgramList list);
    void onWorkingRowClicked(ProgramList list, int row);
    bool prepareLoad(ProgramItem& item);
    void loadKind(ProgramItem& item, bool crossopt);
    void loadStaticAndSpeed(ProgramItem& item);
    void loadAnimation(ProgramItem& item);
    void loadDate(ProgramItem& item, bool crossopt);
    void loadReading(ProgramItem& item, bool crossopt, bool temperature);
    void loadWindowsText(ProgramItem& item, bool crossopt);
    void loadTwoLineText(ProgramItem& item, bool crossopt);
    void reload();
    void highlightSize(const ProgramItem& item);
    void fillEffects(int count, int selected);
    void setEffectIndex(int index) { m_view.effectIndex = index; }
    void applySize(int button);
    void applyStyleToText();
    void toggleStyle(quint8 FontStyleToggles::*toggle); // one of the three style toggles
    void playGif(const QString& path, int speedCode);
    void kindStepsStart(int button);
    void beginAdd(TLedProgram kind);
    // The inverse choice of a kind button: it goes to the row the button added, never to a row
    // already committed (a full list or a refused animation adds none).
    void setNewRowInverse(bool on);
    bool currentIsPending() const;
    QString textLine(int line) const;

    ProgramLists& m_lists;
    EditorPreview& m_preview;
    const Settings& m_settings;
    const Clock& m_clock;
    ItemEditorLinks& m_links;
    EditorView m_view;
    EditorPageLayout* m_layout = nullptr;
    FontStyleToggles m_style;
    int m_batchDepth = 0;
    int m_rowClickDepth = 0;
    int m_rowClickEntry = 0;
};
