#pragma once
#include "core/ProgramList.h"
#include "ui/EditorLayout.h"

#include <QPointer>
#include <QWidget>

#include <QStringList>

#include <functional>

class Panel;
class RadioGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class TypedTextEdit;
class QPushButton;
class QSlider;
class QTabWidget;
class ItemEditor;
class WindowTexts;
enum class EditorControl;
struct EditorView;

// The item editor of the main window (Area_B, 259 x 498): kind buttons, the page control
// with the animation list, the text editor and the title page, the option panels, the
// effect list, the speed and pause tracks and the commit button. It shows an ItemEditor
// and calls it. Its controls are its own: the window reaches them through the few calls
// below, the translation and the tests by their component names.
class ItemEditorArea : public QWidget
{
    Q_OBJECT
public:
    explicit ItemEditorArea(QWidget* parent = nullptr);
    ~ItemEditorArea() override;

    // Shows the editor model and hands every user action to it (ItemEditorAreaWiring.cpp).
    // The main window attaches its model once.
    void attach(ItemEditor& model);
    ItemEditor* model() const { return m_model; }
    // Loads the selected row of a list's WorkingList (0 normal, 1 special) into the editor.
    void loadRow(ProgramList list);
    // Shows the model's view now (before a handler that reads the controls runs).
    void sync();

    // --- what the main window sets and reads --------------------------------------------
    // The full entry-effect list (ComboBox1) from the settings' effect names.
    void setEffectNames(const QStringList& names);
    // The program title on the title page (lbl4) and whether it is enabled.
    void setTitle(const QString& title);
    QString title() const;
    void setTitleEnabled(bool enabled);
    // What a language gives the editor beyond its controls' own translation: the commit
    // button's font (the point size of the language's descriptor), the captions of the YES/NO groups
    // as the window texts hold them, and the typing hint over the text boxes (edt4).
    void showLanguage(const QString& language, const WindowTexts& texts, const QString& typingHint);
    // The captions of the speed, pause, entry and exit labels (Label1, Label3, Label4, Label5).
    void setTrackLabels(const QString& speed, const QString& pause, const QString& entry, const QString& exit);
    // The kind buttons btn1 (animation) to btn6 (two-line text): enabled state, and the kind
    // a button adds (what its press does, also for the home screen whatever the button shows).
    void setKindButtonEnabled(int number, bool enabled);
    void addKind(int number);
    // The animation button, whose mouse press opens the animation picker.
    QPushButton* animationButton() const;
    // The text boxes whose keys the text entry filters.
    struct TextBoxes {
        QPlainTextEdit* Memo2;
        QLineEdit* edt4;
        QLineEdit* edt5;
        QLineEdit* edt6;
    };
    TextBoxes textBoxes() const;
    // Puts the caret into line 1 or 2 of a two-line text at a position, when that box is
    // shown and enabled.
    void focusLine(int line, int caret);

    // The logo panel shows with the title page only.
    void pgc1Change();

signals:
    // The user changed the current item through one of the editor's controls.
    void edited();

private:
    // The constructor's parts, each making one group of controls.
    void makeKindButtons();
    void makePageControl();
    void makeAnimationPage();
    void makeTextPage();
    void makeTitlePage();
    void makeOptionPanels();
    void makeEffectList();
    void makeTrackCaptions();
    void makeTracks();
    void makeCommitButton();

    // sync()'s parts.
    void showPlaces(const EditorView& v);
    void placeTrackLabels();
    void showChoices(const EditorView& v);
    void showLists(const EditorView& v);
    void showTexts(const EditorView& v);

    void user(const std::function<void()>& action);
    QWidget* widgetOf(EditorControl control) const;

    // The controls carry the program's component names (objectName) for the translation.
    Panel* pnl13; // title panel
    QPushButton *btn1, *btn2, *btn3, *btn4, *btn5, *btn6; // kind buttons

    QTabWidget* pgc1; // page control, tabs hidden
    QWidget *ts1, *ts2, *ts3; // animation, text and title pages
    QListWidget* lst1; // ts1: the built-in animations
    QComboBox* cbb2; // ts1: the same names (hidden)
    QPlainTextEdit* memo1; // ts2: text of animation, date, time, temperature
    TypedTextEdit* Memo2; // ts2: text of text items
    QLineEdit* edt4; // ts2: typing hint
    QLineEdit *edt5, *edt6; // ts2: the two lines of a 5 x 7 text
    QComboBox* cbb1; // ts2: text size
    QPushButton *Button4, *Button10, *Button11; // ts2: bold, italic, underline
    QPushButton *Button7, *Button8, *Button9; // ts2: small, medium, large
    QLabel* lbl4; // ts3: the program title
    QLabel* pnlLogo; // ts3: the logo, shown with ts3 only

    Panel* Pstatic; // "Static" panel
    RadioGroup* rg1;
    QCheckBox* chk1;
    Panel* CrossOp; // cross-option panel
    RadioGroup* rg2;
    QCheckBox* CheckBox1;
    Panel* pnlInverSer; // inverse panel
    RadioGroup* cxrdgrp1;
    QCheckBox* chk2;

    Panel* pnl10; // caption of the effect list
    QListWidget* lst2; // the entry effects offered to the user
    QComboBox* ComboBox1; // the full entry-effect list, never visible

    Panel *pnl8, *pnl15, *pnl16, *pnl17, *pnl18, *pnl19; // speed captions per kind
    Panel *pnl99, *pnl9; // pause captions
    QSlider* inTb; // speed track, 1..5
    QSlider* stoptb; // pause track, 1..5
    QLabel *Label1, *Label3, *Label4, *Label5; // speed, pause, entry, exit captions
    QLabel *lblSpeedMin, *lblSpeedMax, *lblStopMin, *lblStopMax; // "-" and "+" at the tracks
    QFrame* bvl6; // bevel under the pause track

    QPushButton* OK; // commits the item being added

    QPointer<ItemEditor> m_model;
    EditorLayout m_layout; // where the controls of each kind stand
    bool m_syncing = false;
    QString m_shownMemo2, m_shownEdt5, m_shownEdt6;
};
