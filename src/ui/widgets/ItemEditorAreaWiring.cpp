// The item editor area over its model: every user action goes to the model, and the controls
// show the model's view after each of its changes. Setting a control from the model blocks
// its signals, so only the user's own changes reach the handlers.
#include "kit/HandlerGuard.h"
#include "ui/widgets/ItemEditorArea.h"

#include "core/IniFile.h"
#include "core/ProgramLists.h"
#include "core/Settings.h"
#include "core/editor/ItemEditor.h"
#include "ui/widgets/EditorControls.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabWidget>
#include <QTextOption>
#include <QTimer>

#include <vector>

namespace {

using EC = EditorControl;

QColor colourOf(CaptionColour c)
{
    switch (c) {
    case CaptionColour::Grey:
        return QColor(0x80, 0x80, 0x80);
    case CaptionColour::Green:
        return QColor(0, 0x80, 0);
    case CaptionColour::Black:
        break;
    }
    return QColor(Qt::black);
}

void setTextColour(QWidget* w, const QColor& colour)
{
    QPalette p = w->palette();
    const QPalette::ColorRole role = qobject_cast<QPushButton*>(w) ? QPalette::ButtonText : QPalette::WindowText;
    if (p.color(QPalette::Active, role) == colour && p.color(QPalette::Inactive, role) == colour)
        return;
    // Only the active and inactive groups: a disabled control keeps the style's grey.
    p.setColor(QPalette::Active, role, colour);
    p.setColor(QPalette::Inactive, role, colour);
    w->setPalette(p);
}

void setItems(QListWidget* list, const QStringList& items)
{
    QStringList now;
    for (int i = 0; i < list->count(); ++i)
        now << list->item(i)->text();
    if (now != items) {
        list->clear();
        list->addItems(items);
    }
}

void setItems(QComboBox* combo, const QStringList& items)
{
    QStringList now;
    for (int i = 0; i < combo->count(); ++i)
        now << combo->itemText(i);
    if (now != items) {
        combo->clear();
        combo->addItems(items);
    }
}

QStringList itemsOf(const QComboBox* combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

// The text size list takes no typed character, closed or open (no search by letter); the
// arrows and Enter still choose.
class TypedKeysDiscarded : public QObject
{
public:
    explicit TypedKeysDiscarded(QComboBox* combo)
        : QObject(combo)
    {
        combo->installEventFilter(this);
        combo->view()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (!key->text().isEmpty() && key->text().at(0).isPrint()
                && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
                return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

// A key that moves a list's selection (arrows, Home, End, Page keys, a letter) picks that
// entry, as a click on it does: lst1 its animation, lst2 its effect.
class KeySelectionFilter : public QObject
{
public:
    KeySelectionFilter(QListWidget* list, std::function<void()> picked)
        : QObject(list)
        , m_list(list)
        , m_picked(std::move(picked))
    {
        list->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_list && event->type() == QEvent::KeyPress) {
            const int before = m_list->currentRow();
            // The view moves its selection after this filter: compare once it has.
            QTimer::singleShot(0, this, [this, before] {
                if (m_list->currentRow() >= 0 && m_list->currentRow() != before)
                    m_picked();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QListWidget* m_list;
    std::function<void()> m_picked;
};

} // namespace

QWidget* ItemEditorArea::widgetOf(EditorControl control) const
{
    switch (control) {
    case EC::AnimationList:
        return lst1;
    case EC::EffectList:
        return lst2;
    case EC::EffectChoice:
        return ComboBox1;
    case EC::SpeedTrack:
        return inTb;
    case EC::PauseTrack:
        return stoptb;
    case EC::StaticPanel:
        return Pstatic;
    case EC::StaticChoice:
        return rg1;
    case EC::StaticBox:
        return chk1;
    case EC::CrossOptionPanel:
        return CrossOp;
    case EC::CrossOptionChoice:
        return rg2;
    case EC::CrossOptionBox:
        return CheckBox1;
    case EC::InversePanel:
        return pnlInverSer;
    case EC::InverseChoice:
        return cxrdgrp1;
    case EC::InverseBox:
        return chk2;
    case EC::SmallSize:
        return Button7;
    case EC::MediumSize:
        return Button8;
    case EC::LargeSize:
        return Button9;
    case EC::FixedText:
        return memo1;
    case EC::TextMemo:
        return Memo2;
    case EC::TypingHint:
        return edt4;
    case EC::FirstLine:
        return edt5;
    case EC::SecondLine:
        return edt6;
    case EC::TextSize:
        return cbb1;
    case EC::Bold:
        return Button4;
    case EC::Italic:
        return Button10;
    case EC::Underline:
        return Button11;
    case EC::AnimationSpeedCaption:
        return pnl8;
    case EC::TimeSpeedCaption:
        return pnl15;
    case EC::DateSpeedCaption:
        return pnl16;
    case EC::TemperatureSpeedCaption:
        return pnl17;
    case EC::TextSpeedCaption:
        return pnl18;
    case EC::TwoLineSpeedCaption:
        return pnl19;
    case EC::AnimationPauseCaption:
        return pnl99;
    case EC::TextPauseCaption:
        return pnl9;
    case EC::EffectCaption:
        return pnl10;
    case EC::PauseRule:
        return bvl6;
    default:
        return nullptr; // Pnll2 and imgGif live on the home screen
    }
}

void ItemEditorArea::user(const std::function<void()>& action)
{
    if (m_syncing || !m_model)
        return;
    runHandler(action); // what the model throws goes to the error handler, not through Qt
    emit edited();
}

void ItemEditorArea::loadRow(ProgramList list)
{
    if (!m_model)
        return;
    m_model->loadWorkingRow(namedList(list));
}

ItemEditorArea::~ItemEditorArea()
{
    if (m_model)
        m_model->setLayout(nullptr); // the layout goes with the area
}

void ItemEditorArea::attach(ItemEditor& model)
{
    m_model = &model;
    model.setLayout(&m_layout);
    ItemEditor* m = &model;
    // The captions under the tracks are carried for the translation; the panels caption them.
    Label1->hide();
    Label3->hide();

    const std::array<QPushButton*, 6> kinds { btn1, btn2, btn3, btn4, btn5, btn6 };
    for (int number = 1; number <= 6; ++number)
        connect(kinds[size_t(number - 1)], &QPushButton::clicked, this, [this, number] { addKind(number); });
    connect(lst1, &QListWidget::itemClicked, this,
        [this, m] { user([this, m] { m->chooseAnimation(lst1->currentRow()); }); });
    new TypedKeysDiscarded(cbb1);
    new KeySelectionFilter(lst1, [this, m] { user([this, m] { m->chooseAnimation(lst1->currentRow()); }); });
    connect(OK, &QPushButton::clicked, this, [this, m] { user([m] { m->commit(); }); });
    connect(lst2, &QListWidget::itemClicked, this,
        [this, m] { user([this, m] { m->pickListedEffect(lst2->currentRow()); }); });
    new KeySelectionFilter(lst2, [this, m] { user([this, m] { m->pickListedEffect(lst2->currentRow()); }); });
    connect(ComboBox1, &QComboBox::activated, this, [this, m](int i) { user([m, i] { m->chooseEffect(i); }); });
    connect(inTb, &QSlider::valueChanged, this, [this, m](int v) { user([m, v] { m->setSpeed(v); }); });
    connect(stoptb, &QSlider::valueChanged, this, [this, m](int v) { user([m, v] { m->setPause(v); }); });
    connect(chk1, &QCheckBox::toggled, this, [this, m](bool on) { user([m, on] { m->setStatic(on); }); });
    connect(CheckBox1, &QCheckBox::toggled, this, [this, m](bool on) { user([m, on] { m->setCrossOption(on); }); });
    connect(chk2, &QCheckBox::toggled, this, [this, m](bool on) { user([m, on] { m->setInverse(on); }); });
    connect(rg1, &RadioGroup::clicked, this, [this, m] { user([this, m] { m->chooseStatic(rg1->itemIndex()); }); });
    connect(
        rg2, &RadioGroup::clicked, this, [this, m] { user([this, m] { m->chooseCrossOption(rg2->itemIndex()); }); });
    connect(cxrdgrp1, &RadioGroup::clicked, this,
        [this, m] { user([this, m] { m->chooseInverse(cxrdgrp1->itemIndex()); }); });
    connect(Button7, &QPushButton::clicked, this, [this, m] { user([m] { m->chooseSmallSize(); }); });
    connect(Button8, &QPushButton::clicked, this, [this, m] { user([m] { m->chooseMediumSize(); }); });
    connect(Button9, &QPushButton::clicked, this, [this, m] { user([m] { m->chooseLargeSize(); }); });
    connect(cbb1, &QComboBox::activated, this, [this, m](int i) { user([m, i] { m->chooseTextSize(i); }); });
    connect(Button4, &QPushButton::clicked, this, [this, m] { user([m] { m->toggleBold(); }); });
    connect(Button10, &QPushButton::clicked, this, [this, m] { user([m] { m->toggleItalic(); }); });
    connect(Button11, &QPushButton::clicked, this, [this, m] { user([m] { m->toggleUnderline(); }); });
    connect(Memo2, &QPlainTextEdit::textChanged, this, [this, m] {
        // The item keeps its lines apart with a carriage return and line feed.
        user([this, m] { m->setText(Memo2->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"))); });
    });
    connect(edt5, &QLineEdit::textChanged, this, [this, m](const QString& t) { user([m, t] { m->setFirstLine(t); }); });
    connect(
        edt6, &QLineEdit::textChanged, this, [this, m](const QString& t) { user([m, t] { m->setSecondLine(t); }); });

    // The effect names live in the model and ComboBox1 shows them; the translation renames
    // them in ComboBox1, which hands the new names back.
    auto effectsChanged = [this, m] {
        if (!m_syncing && itemsOf(ComboBox1) != m->view().effectNames)
            m->setEffectNames(itemsOf(ComboBox1));
    };
    QAbstractItemModel* effects = ComboBox1->model();
    connect(effects, &QAbstractItemModel::rowsInserted, this, effectsChanged);
    connect(effects, &QAbstractItemModel::rowsRemoved, this, effectsChanged);
    connect(effects, &QAbstractItemModel::dataChanged, this, effectsChanged);
    connect(effects, &QAbstractItemModel::modelReset, this, effectsChanged);
    if (ComboBox1->count() > 0 && m->view().effectNames.isEmpty())
        m->setEffectNames(itemsOf(ComboBox1)); // names given before the model was attached

    connect(m, &ItemEditor::changed, this, &ItemEditorArea::sync);
    connect(m, &ItemEditor::focusRequested, this, [this](EditorControl c) {
        // The box is shown by the very change that asks for the focus: show it first. A line
        // takes the focus with its text selected, so typing replaces the example text.
        sync();
        QWidget* w = widgetOf(c);
        if (!w || !w->isVisible() || !w->isEnabled())
            return;
        w->setFocus();
        if (auto* line = qobject_cast<QLineEdit*>(w))
            line->selectAll();
    });
    connect(m, &ItemEditor::okFocusRequested, this, [this] {
        if (OK->isEnabled())
            OK->setFocus();
    });
    connect(&m->lists(), &ProgramLists::controlsChanged, this, [this, m] { OK->setEnabled(m->lists().okEnabled()); });
    OK->setEnabled(m->lists().okEnabled());
    sync();
}

void ItemEditorArea::sync()
{
    if (!m_model)
        return;
    m_syncing = true;
    const EditorView& v = m_model->view();
    std::vector<QSignalBlocker> blockers;
    blockers.reserve(20);
    for (QObject* o : std::initializer_list<QObject*> { lst1, cbb2, lst2, ComboBox1, inTb, stoptb, rg1, chk1, rg2,
             CheckBox1, cxrdgrp1, chk2, memo1, Memo2, edt5, edt6, cbb1 })
        blockers.emplace_back(o);
    showPlaces(v);
    placeTrackLabels();
    showChoices(v);
    showLists(v);
    showTexts(v);
    blockers.clear();
    m_syncing = false;
}

// The page, and every control shown, enabled, placed and coloured as the view says.
void ItemEditorArea::showPlaces(const EditorView& v)
{
    // Pages first: a control's visibility counts only on the page shown.
    QWidget* page = v.page == EditorPage::Animation ? ts1 : v.page == EditorPage::Text ? ts2 : ts3;
    pgc1->setCurrentWidget(page);
    pgc1->resize(pgc1->width(), v.pageHeight);

    for (int i = 0; i < EditorControlCount; ++i) {
        const EC id = static_cast<EC>(i);
        QWidget* w = widgetOf(id);
        if (!w)
            continue;
        const ControlState& s = v[id];
        // ComboBox1 is never visible; chk1 and CheckBox1 sit outside their panels.
        if (id != EC::EffectChoice)
            w->setVisible(s.visible);
        w->setEnabled(s.enabled);
        if (s.left >= 0 || s.top >= 0 || s.width >= 0 || s.height >= 0) {
            QRect g = w->geometry();
            if (s.left >= 0)
                g.moveLeft(s.left);
            if (s.top >= 0)
                g.moveTop(s.top);
            if (s.width >= 0)
                g.setWidth(s.width);
            if (s.height >= 0)
                g.setHeight(s.height);
            w->setGeometry(g);
        }
        if (qobject_cast<Panel*>(w) || w == Button7 || w == Button8 || w == Button9)
            setTextColour(w, colourOf(s.colour));
    }
}

// The "-" and "+" of each track under its ends, shown and enabled with it.
void ItemEditorArea::placeTrackLabels()
{
    const QList<QPair<QSlider*, QPair<QLabel*, QLabel*>>> tracks
        = { { inTb, { lblSpeedMin, lblSpeedMax } }, { stoptb, { lblStopMin, lblStopMax } } };
    for (const auto& t : tracks) {
        for (QLabel* l : { t.second.first, t.second.second }) {
            // Under the ends of the track, in the band of its tick marks.
            l->move(l == t.second.first ? t.first->x() + 1 : t.first->x() + t.first->width() - l->width() - 1,
                t.first->y() + t.first->height() - l->height());
            l->raise();
            l->setVisible(t.first->isVisibleTo(this));
            l->setEnabled(t.first->isEnabled());
        }
    }
}

// The kind buttons' highlight, the boxes, the YES/NO groups and the tracks' positions.
void ItemEditorArea::showChoices(const EditorView& v)
{
    const QPushButton* kinds[] = { btn1, btn2, btn3, btn4, btn5, btn6 };
    for (int i = 0; i < 6; ++i)
        setTextColour(const_cast<QPushButton*>(kinds[i]),
            i + 1 == v.highlightedKind ? colourOf(CaptionColour::Green) : colourOf(CaptionColour::Black));

    chk1->setChecked(v.staticChecked);
    CheckBox1->setChecked(v.crossOption);
    chk2->setChecked(v.inverse);
    rg1->setItemIndex(v.staticChoice);
    rg2->setItemIndex(v.crossOptionChoice);
    cxrdgrp1->setItemIndex(v.inverseChoice);
    inTb->setValue(v.speed);
    stoptb->setValue(v.pause);
}

// The effect lists and the animation lists with their choices.
void ItemEditorArea::showLists(const EditorView& v)
{
    setItems(lst2, v.listedEffects);
    lst2->setCurrentRow(v.listedEffectIndex);
    if (v.listedEffectIndex < 0)
        lst2->clearSelection();
    setItems(ComboBox1, v.effectNames);
    if (v.effectIndex < ComboBox1->count())
        ComboBox1->setCurrentIndex(v.effectIndex);
    setItems(lst1, v.animationNames);
    setItems(cbb2, v.animationNames);
    lst1->setCurrentRow(v.animationIndex);
    cbb2->setCurrentIndex(v.animationIndex);
}

// The text boxes, their fonts and the text size.
void ItemEditorArea::showTexts(const EditorView& v)
{
    if (memo1->toPlainText() != v.fixedText)
        memo1->setPlainText(v.fixedText);
    QFont f1 = memo1->font();
    f1.setPointSize(qMax(1, v.fixedTextFontSize));
    memo1->setFont(f1);

    QFont f2(v.textFontName);
    f2.setStyleHint(v.textFontName == QLatin1String("Fixedsys") ? QFont::TypeWriter : QFont::SansSerif);
    f2.setPointSize(qMax(1, v.textFontSize));
    f2.setBold(v.textBold);
    f2.setItalic(v.textItalic);
    f2.setUnderline(v.textUnderline);
    Memo2->setFont(f2);
    // A text goes into its box only when the model's text changed since the last showing:
    // what the user is typing (and the text entry already put there) is never overwritten.
    if (v.text != m_shownMemo2) {
        m_shownMemo2 = v.text;
        QString memo2 = v.text;
        memo2.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        if (Memo2->toPlainText() != memo2)
            Memo2->setPlainText(memo2);
    }
    Memo2->document()->setDefaultTextOption(QTextOption(v.textCentred ? Qt::AlignHCenter : Qt::AlignLeft));
    if (v.firstLine != m_shownEdt5) {
        m_shownEdt5 = v.firstLine;
        if (edt5->text() != v.firstLine)
            edt5->setText(v.firstLine);
    }
    if (v.secondLine != m_shownEdt6) {
        m_shownEdt6 = v.secondLine;
        if (edt6->text() != v.secondLine)
            edt6->setText(v.secondLine);
    }
    if (v.textSizeIndex < cbb1->count())
        cbb1->setCurrentIndex(v.textSizeIndex);
}
