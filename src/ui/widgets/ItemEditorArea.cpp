/*
 * Builds the item editor's controls by hand at fixed pixel positions and offers the calls through
 * which a window sets its language, titles and buttons. The constructor makes the controls group
 * by group in their starting state, roughly that of the animation kind. Once a model is attached,
 * sync() shows, enables and moves them from the model's view, so many positions set here last only
 * until then. User actions go the other way: addKind() passes a button's kind through user() to
 * the model. Most setters write straight to a control, but the effect names belong to the model as
 * soon as there is one.
 */
#include "ui/widgets/ItemEditorArea.h"
#include "core/Languages.h"

#include "core/IniFile.h"
#include "core/Settings.h"
#include "core/WindowTexts.h"
#include "core/editor/ItemEditor.h"
#include "kit/ControlKind.h"
#include "ui/widgets/EditorControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>

#include <array>

namespace {

// Works on its own copy of the font, so the caller's font keeps its size and only the returned one
// changes.
QFont withPointSize(QFont f, int points)
{
    f.setPointSize(points);
    return f;
}

QSlider* makeTrack(QWidget* parent)
{
    auto* t = new QSlider(Qt::Horizontal, parent);
    // A new slider stands at 0, so this range also moves it to 1. The model's speed and pause are
    // shown on this same 1 to 5 scale.
    t->setRange(1, 5);
    // Qt's default page step of 10 would jump from one end to the other on a click beside the
    // handle; with 1 it moves a single mark.
    t->setPageStep(1);
    t->setTickPosition(QSlider::TicksBelow);
    t->setTickInterval(1);
    return t;
}

} // namespace

ItemEditorArea::ItemEditorArea(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Area_B"));
    // Set before any child exists: the children inherit this font, and the parts below derive
    // theirs from font() with another point size.
    setFont(QFont(QStringLiteral("Comic Sans MS"), 7));
    resize(259, 498);

    pnl13 = markControl(new Panel(QStringLiteral("Ajouter une information"), this), ControlKind::Panel, "pnl13");
    pnl13->setGeometry(2, 2, 255, 18);
    pnl13->setAlignment(Qt::AlignCenter);

    // Order matters here: makePageControl() creates ts1, ts2 and ts3, which the three page makers
    // after it use as parents.
    makeKindButtons();
    makePageControl();
    makeAnimationPage();
    makeTextPage();
    makeTitlePage();
    makeOptionPanels();
    makeEffectList();
    makeTrackCaptions();
    makeTracks();
    makeCommitButton();
}

// The kind buttons, in two rows of three under the title.
void ItemEditorArea::makeKindButtons()
{
    // Holds the address of the member to fill, so one loop can both create a button and store it
    // in its own field.
    struct Kind {
        QPushButton** button;
        const char* name;
        const char* caption;
    };
    const Kind kinds[] = {
        { &btn1, "btn1", "Animation" },
        { &btn2, "btn2", "Heure" },
        { &btn3, "btn3", "Date" },
        { &btn4, "btn4", "Température" },
        { &btn5, "btn5", "Texte" },
        { &btn6, "btn6", "Texte 2 lignes" },
    };
    for (int i = 0; i < 6; ++i) {
        auto* b = markControl(
            new QPushButton(QString::fromUtf8(kinds[i].caption), this), ControlKind::Button, kinds[i].name);
        // Column is i % 3 and row is i / 3. For btn5, i is 4, giving column 1 and row 1, so it
        // stands at x = 3 + 85 = 88 and y = 22 + 27 = 49.
        b->setGeometry(3 + (i % 3) * 85, 22 + (i / 3) * 27, 83, 26);
        *kinds[i].button = b;
    }
}

// The page control with its animation, text and title pages, tabs hidden.
void ItemEditorArea::makePageControl()
{
    pgc1 = new QTabWidget(this);
    pgc1->setObjectName(QStringLiteral("pgc1"));
    pgc1->tabBar()->hide();
    pgc1->setDocumentMode(true); // no frame: a page is as wide as pgc1
    // The height of 140 is a starting value; showPlaces() resizes the control to the view's page
    // height.
    pgc1->setGeometry(EditorLayout::PageLeft, EditorLayout::PageTop, EditorLayout::PageWidth, 140);
    ts1 = new QWidget;
    ts1->setObjectName(QStringLiteral("ts1"));
    ts2 = new QWidget;
    ts2->setObjectName(QStringLiteral("ts2"));
    ts3 = new QWidget;
    ts3->setObjectName(QStringLiteral("ts3"));
    // The page control takes ownership of the parentless pages here. The first page added becomes
    // the current one, so the editor starts on ts1.
    pgc1->addTab(ts1, QString());
    pgc1->addTab(ts2, QString());
    pgc1->addTab(ts3, QString());
}

// ts1: the built-in animations.
void ItemEditorArea::makeAnimationPage()
{
    // Animation page.
    lst1 = markControl(new QListWidget(ts1), ControlKind::ListBox, "lst1");
    lst1->setGeometry(0, 0, 249, 136);
    cbb2 = markControl(new QComboBox(ts1), ControlKind::ComboBox, "cbb2");
    cbb2->hide();
}

// ts2: the text boxes, the hint, the size list and the size and style buttons.
void ItemEditorArea::makeTextPage()
{
    // Text page.
    QFont arial(QStringLiteral("Arial"), 9);
    memo1 = new QPlainTextEdit(ts2);
    memo1->setObjectName(QStringLiteral("memo1"));
    memo1->setFont(arial);
    memo1->setGeometry(14, 28, 220, 48);
    // Disabled because it shows an example text set from the model, not something to type into.
    memo1->setEnabled(false);
    Memo2 = new TypedTextEdit(ts2);
    Memo2->setObjectName(QStringLiteral("Memo2"));
    Memo2->setFont(arial);
    Memo2->setGeometry(14, 48, 220, 60);
    Memo2->hide();
    edt4 = new QLineEdit(ts2);
    edt4->setObjectName(QStringLiteral("edt4"));
    edt4->setGeometry(14, 28, 220, 18);
    edt4->setReadOnly(true); // a hint: it takes no edit
    edt4->hide();
    // edt5 and edt6 get no geometry here. They stay hidden until the view shows them, and
    // showPlaces() moves them wherever the view gives a position.
    edt5 = new QLineEdit(ts2);
    edt5->setObjectName(QStringLiteral("edt5"));
    edt5->setAlignment(Qt::AlignCenter);
    edt5->hide();
    edt6 = new QLineEdit(ts2);
    edt6->setObjectName(QStringLiteral("edt6"));
    edt6->setAlignment(Qt::AlignCenter);
    edt6->hide();
    // Stands on the same spot as the three size buttons below, so the two ways of choosing a size
    // cannot be shown together; this one starts hidden.
    cbb1 = markControl(new QComboBox(ts2), ControlKind::ComboBox, "cbb1");
    cbb1->addItems({ QStringLiteral("小"), QStringLiteral("中"), QStringLiteral("大"), QStringLiteral("1") });
    cbb1->setGeometry(14, 3, 70, 20);
    cbb1->hide();
    struct Small {
        QPushButton** button;
        const char* name;
        const char* caption;
        int left;
    };
    // The first style button begins at x = 89 while Button9 reaches 68 + 26 = 94. The two rows
    // overlap, which is why the style buttons start hidden and the size buttons visible.
    const Small styles[] = { { &Button4, "Button4", "B", 89 }, { &Button10, "Button10", "/", 114 },
        { &Button11, "Button11", "U", 140 } };
    for (const auto& s : styles) {
        *s.button = markControl(new QPushButton(QString::fromLatin1(s.caption), ts2), ControlKind::Button, s.name);
        (*s.button)->setGeometry(s.left, 2, 24, 22);
        (*s.button)->hide();
    }
    const Small sizes[]
        = { { &Button7, "Button7", "A", 14 }, { &Button8, "Button8", "A", 40 }, { &Button9, "Button9", "A", 68 } };
    for (const auto& s : sizes) {
        *s.button = markControl(new QPushButton(QString::fromLatin1(s.caption), ts2), ControlKind::Button, s.name);
        (*s.button)->setGeometry(s.left, 2, 26, 24);
    }
    // All three captions are the letter "A", so the growing point size is what tells small, medium
    // and large apart.
    Button7->setFont(withPointSize(font(), 7));
    Button8->setFont(withPointSize(font(), 10));
    Button9->setFont(withPointSize(font(), 12));
}

// ts3: the program title and the logo.
void ItemEditorArea::makeTitlePage()
{
    // Title page.
    // The first showing puts the program title of the settings here.
    lbl4 = markControl(new QLabel(ts3), ControlKind::Label, "lbl4");
    lbl4->setAlignment(Qt::AlignCenter);
    lbl4->setGeometry(0, 8, 249, 48);
    lbl4->setFont(withPointSize(font(), 20));
    pnlLogo = new QLabel(ts3);
    pnlLogo->setObjectName(QStringLiteral("pnlLogo"));
    pnlLogo->setGeometry(60, 60, 128, 72);
    pnlLogo->setAlignment(Qt::AlignCenter);
    pnlLogo->hide();
    // Connected after pnlLogo exists, because the slot uses it. Adding the first tab has already
    // changed the current page by now, so the logo is hidden by hand above to match ts1.
    connect(pgc1, &QTabWidget::currentChanged, this, &ItemEditorArea::pgc1Change);
}

// "Static", the cross option and the inverse display, each a YES/NO group on its panel.
void ItemEditorArea::makeOptionPanels()
{
    // Option panels; the layout routine of the editor moves them per item kind.
    auto optionPanel = [this](Panel** panel, const char* name, const char* caption, RadioGroup** group,
                           const char* groupName, QCheckBox** box, const char* boxName, const char* boxCaption) {
        *panel = markControl(new Panel(QString::fromUtf8(caption), this), ControlKind::Panel, name);
        (*panel)->resize(EditorLayout::PageWidth, EditorLayout::OptionPanelHeight);
        *group = markControl(new RadioGroup({ QStringLiteral("YES"), QStringLiteral("NO") }, *panel),
            ControlKind::RadioGroup, groupName);
        (*group)->setGeometry(130, 1, 120, 32);
        *box = markControl(new QCheckBox(QString::fromUtf8(boxCaption), *panel), ControlKind::CheckBox, boxName);
        (*box)->setGeometry(4, 135, 120, 18); // outside the panel: only the YES/NO group is seen
    };
    // Each call creates a panel, its YES/NO group and its check box and stores them through the
    // addresses given. The group and the box of a panel both report to the model, and
    // showChoices() sets both from the view.
    optionPanel(&Pstatic, "Pstatic", "Statique", &rg1, "rg1", &chk1, "chk1", "Static");
    optionPanel(&CrossOp, "CrossOp", "Option croix", &rg2, "rg2", &CheckBox1, "CheckBox1", "Option croix");
    optionPanel(&pnlInverSer, "pnlInverSer", "Inverser", &cxrdgrp1, "cxrdgrp1", &chk2, "chk2", "Inverser");
    // Pstatic and CrossOp share one place, so just the first starts visible; the inverse panel has
    // its own place 34 pixels lower.
    Pstatic->move(3, 220);
    CrossOp->move(3, 220);
    pnlInverSer->move(3, 254);
    CrossOp->hide();
    pnlInverSer->hide();
}

// The effect list the user picks from, and the full list behind it.
void ItemEditorArea::makeEffectList()
{
    pnl10 = markControl(new Panel(QStringLiteral("Effet d'arrivée"), this), ControlKind::Panel, "pnl10");
    pnl10->setGeometry(EditorLayout::PageLeft, 288, EditorLayout::PageWidth, EditorLayout::EffectCaptionHeight);
    pnl10->hide();
    lst2 = markControl(new QListWidget(this), ControlKind::ListBox, "lst2");
    lst2->setGeometry(EditorLayout::PageLeft, 306, EditorLayout::PageWidth, EditorLayout::EffectListHeight);
    lst2->hide();
    // A view of the editor model's entry effects; the translation renames them here.
    ComboBox1 = markControl(new QComboBox(this), ControlKind::ComboBox, "ComboBox1");
    // Stays hidden for good: showPlaces() applies the view's visibility to the other controls but
    // skips this one. It still matters, since a translation that renames its entries is passed on
    // to the model from here.
    ComboBox1->hide();
}

// The speed caption of each kind and the two pause captions.
void ItemEditorArea::makeTrackCaptions()
{
    struct Caption {
        Panel** panel;
        const char* name;
        const char* caption;
    };
    const Caption captions[] = {
        { &pnl8, "pnl8", "Vitesse de l'animation" },
        { &pnl15, "pnl15", "Vitesse de l'heure" },
        { &pnl16, "pnl16", "Vitesse de la date" },
        { &pnl17, "pnl17", "Vitesse de la température" },
        { &pnl18, "pnl18", "Vitesse du texte" },
        { &pnl19, "pnl19", "Vitesse du texte" },
        { &pnl99, "pnl99", "Temps de pause" },
        { &pnl9, "pnl9", "Temps de pause" },
    };
    // All captions start hidden and without a position of their own. The two for the animation
    // kind are then placed and shown below, to match the starting page.
    for (const auto& c : captions) {
        *c.panel = markControl(new Panel(QString::fromUtf8(c.caption), this), ControlKind::Panel, c.name);
        (*c.panel)->resize(EditorLayout::PageWidth, EditorLayout::CaptionHeight);
        (*c.panel)->hide();
    }
    pnl8->move(3, 255);
    pnl8->show();
    pnl99->move(3, 339);
    pnl99->show();
}

// The speed and pause tracks with their "-" and "+" and the captions kept for the translation.
void ItemEditorArea::makeTracks()
{
    // Both tracks are direct children of the area, not of a page, so they stay in place when the
    // page changes.
    inTb = makeTrack(this);
    inTb->setObjectName(QStringLiteral("inTb"));
    inTb->setGeometry(EditorLayout::PageLeft, 293, EditorLayout::PageWidth, EditorLayout::TrackHeight);
    stoptb = makeTrack(this);
    stoptb->setObjectName(QStringLiteral("stoptb"));
    stoptb->setGeometry(EditorLayout::PageLeft, 377, EditorLayout::PageWidth, EditorLayout::TrackHeight);

    // Creates a label and stores it in the member given. With ControlKind::None it bypasses
    // markControl() and sets the object name alone, which is the path the "-" and "+" signs take.
    auto smallLabel = [this](QLabel** label, const char* name, const QString& text, ControlKind kind) {
        *label = new QLabel(text, this);
        if (kind != ControlKind::None)
            markControl(*label, kind, name);
        else
            (*label)->setObjectName(QString::fromLatin1(name));
    };
    smallLabel(&lblSpeedMin, "lblSpeedMin", QStringLiteral("-"), ControlKind::None);
    smallLabel(&lblSpeedMax, "lblSpeedMax", QStringLiteral("+"), ControlKind::None);
    smallLabel(&lblStopMin, "lblStopMin", QStringLiteral("-"), ControlKind::None);
    smallLabel(&lblStopMax, "lblStopMax", QStringLiteral("+"), ControlKind::None);
    // Starting positions: placeTrackLabels() puts the signs under the ends of their track again on
    // every sync().
    lblSpeedMin->setGeometry(4, 312, 8, 12);
    lblSpeedMax->setGeometry(247, 312, 8, 12);
    lblStopMin->setGeometry(4, 396, 8, 12);
    lblStopMax->setGeometry(247, 396, 8, 12);

    // These four captions carry translated text but are not shown beside the tracks: Label4 and
    // Label5 are hidden below, Label1 and Label3 when a model is attached.
    smallLabel(&Label1, "Label1", QStringLiteral("Defilement"), ControlKind::Label);
    smallLabel(&Label3, "Label3", QStringLiteral("Pause"), ControlKind::Label);
    smallLabel(&Label4, "Label4", QStringLiteral("Arrivee"), ControlKind::Label);
    smallLabel(&Label5, "Label5", QStringLiteral("Depart"), ControlKind::Label);
    Label1->setGeometry(18, 322, 100, 14);
    Label3->setGeometry(18, 406, 100, 14);
    Label4->setGeometry(160, 290, 90, 14);
    Label5->setGeometry(160, 406, 90, 14);
    Label4->hide();
    Label5->hide();
}

// The bevel under the pause track and the commit button.
void ItemEditorArea::makeCommitButton()
{
    bvl6 = new QFrame(this);
    bvl6->setObjectName(QStringLiteral("bvl6"));
    bvl6->setFrameShape(QFrame::HLine);
    bvl6->setGeometry(3, 420, 253, 4);
    bvl6->hide();

    OK = markControl(new QPushButton(QStringLiteral("OK"), this), ControlKind::Button, "OK");
    OK->setGeometry(2, 456, 254, 40);
    OK->setFont(withPointSize(font(), 8));
    // Stays disabled until a model is attached; from then on it follows okEnabled() of the model's
    // lists.
    OK->setEnabled(false);
}

void ItemEditorArea::pgc1Change()
{
    // Compares the page itself, not its index, so the order of the tabs does not matter. sync()
    // does not block this control's signals, so a page chosen by the model updates the logo too.
    pnlLogo->setVisible(pgc1->currentWidget() == ts3);
}

void ItemEditorArea::setEffectNames(const QStringList& names)
{
    // The names live in the model; before it is attached ComboBox1 keeps them for it.
    if (m_model) {
        // ComboBox1 is not touched here; it takes the names from the view at a later sync().
        m_model->setEffectNames(names);
        return;
    }
    // Names stored here are handed over by attach(), provided the model has none of its own at
    // that moment.
    ComboBox1->clear();
    ComboBox1->addItems(names);
}

void ItemEditorArea::setTitle(const QString& title)
{
    lbl4->setText(title);
}

QString ItemEditorArea::title() const
{
    return lbl4->text();
}

void ItemEditorArea::setTitleEnabled(bool enabled)
{
    lbl4->setEnabled(enabled);
}

void ItemEditorArea::showLanguage(const QString& language, const WindowTexts& texts, const QString& typingHint)
{
    const LanguageDescriptor* shipped = shippedLanguage(language);
    // A language without a shipped descriptor gives a null pointer and falls back to the common
    // point size. Family and style are kept, as the new font is derived from the button's current
    // one.
    OK->setFont(withPointSize(OK->font(), shipped ? shipped->okPointSize : OtherLanguageOkPointSize));
    // The groups' texts are kept under the window the editor stands in, as their keys are.
    const QString form = window()->objectName();
    // The lookup key is the top-level window's object name plus the group's, so the editor must
    // already stand in its window when this runs. A group with no stored texts keeps its present
    // captions.
    for (RadioGroup* group : { rg1, rg2, cxrdgrp1 })
        if (const QStringList items = texts.items(form, group->objectName()); !items.isEmpty())
            group->setItems(items);
    // Read-only stops the user's typing, not a change from code.
    edt4->setText(typingHint);
}

void ItemEditorArea::setTrackLabels(
    const QString& speed, const QString& pause, const QString& entry, const QString& exit)
{
    Label1->setText(speed);
    Label3->setText(pause);
    Label4->setText(entry);
    Label5->setText(exit);
}

namespace {

QPushButton* kindButtonOf(const std::array<QPushButton*, 6>& buttons, int number)
{
    // Button numbers start at 1 and array indexes at 0: number 6 gives buttons[5]. Numbers such as
    // 0 or 7 give null, which the caller ignores.
    return number >= 1 && number <= 6 ? buttons[size_t(number - 1)] : nullptr;
}

} // namespace

void ItemEditorArea::setKindButtonEnabled(int number, bool enabled)
{
    if (QPushButton* b = kindButtonOf({ btn1, btn2, btn3, btn4, btn5, btn6 }, number))
        b->setEnabled(enabled);
}

void ItemEditorArea::addKind(int number)
{
    // A plain pointer taken from the guarded one, so the actions below can capture it by value.
    // Without a model the call does nothing.
    ItemEditor* m = m_model;
    if (!m)
        return;
    switch (number) {
    case 1:
        // Like the other kinds, this goes through user(), which drops the action while sync() is
        // setting controls, sends exceptions to the error handler and then emits edited().
        user([m] { m->addAnimation(); });
        break;
    case 2:
        user([m] { m->addTime(); });
        break;
    case 3:
        user([m] { m->addDate(); });
        break;
    case 4:
        user([m] { m->addTemperature(); });
        break;
    case 5:
        // The fourth text size has no built-in name: it comes from the current language file.
        if (cbb1->count() == 3) {
            // A count of three means entries 0 to 2 are present, so the new one lands at index 3,
            // the number its key ends in. The count is then 4 and the next call skips this. It is
            // added before addText() because showTexts() ignores a size index that the list does
            // not reach.
            const IniFile languageFile = m->settings().profile(m->settings().languageFile());
            cbb1->addItem(languageFile.readString(
                QStringLiteral("Translations"), QStringLiteral("tpform.cbb1Items.3"), QString()));
        }
        user([m] { m->addText(); });
        break;
    case 6:
        user([m] { m->addTwoLineText(); });
        break;
    default:
        break;
    }
}

QPushButton* ItemEditorArea::animationButton() const
{
    return btn1;
}

ItemEditorArea::TextBoxes ItemEditorArea::textBoxes() const
{
    // The area keeps ownership of these boxes; callers get plain pointers that are valid as long
    // as it lives.
    return { Memo2, edt4, edt5, edt6 };
}

void ItemEditorArea::focusLine(int line, int caret)
{
    sync(); // the box may have been shown by the very change that moves the caret
    // Any number other than 2 means the first line.
    QLineEdit* box = line == 2 ? edt6 : edt5;
    // A box on a page that is not current, or in a window not yet shown, counts as not visible,
    // and the focus then stays where it is.
    if (!box->isVisible() || !box->isEnabled())
        return;
    // This reason does not select the text, as moving in with Tab would. The caret is set after
    // the focus, so it ends at the wanted position and typing inserts there instead of replacing
    // the line.
    box->setFocus(Qt::OtherFocusReason);
    box->setCursorPosition(caret);
}
