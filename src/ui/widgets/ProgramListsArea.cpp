/*
 * Builds a fixed-size panel with two tickable programme lists and their buttons, and keeps it in
 * step with a ProgramLists model. User input goes one way: clicks, ticks, selections and keys are
 * turned into calls on the model, while preview and send presses leave as signals. Changes come
 * back the other way, through the model's rowsChanged and controlsChanged signals, which refill
 * the list widgets and enable or disable the controls. The m_refreshing flag separates the two
 * directions, so that a refill is not taken for user input. The model also gets callbacks here for
 * its questions, messages and tick warning.
 */
#include "ui/widgets/ProgramListsArea.h"

#include "core/MessageTexts.h"
#include "core/ProgramLists.h"
#include "kit/ControlKind.h"
#include "kit/FormRegistry.h"
#include "ui/widgets/TfrmMessage.h"

#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTimer>

namespace {

// A list view that knows where its rows' check boxes are drawn.
class CheckListView : public QListWidget
{
public:
    using QListWidget::QListWidget;

    // In viewport coordinates; empty for a row that does not exist.
    QRect checkBoxRect(int row) const
    {
        QListWidgetItem* it = item(row);
        if (!it)
            return {};
        QStyleOptionViewItem option;
        // The style is asked for the box using an option built like the one for painting the row,
        // so the rectangle follows the current style, font and row position instead of fixed
        // numbers.
        initViewItemOption(&option);
        option.rect = visualItemRect(it);
        option.index = indexFromItem(it);
        // Without HasCheckIndicator the style reserves no room for a box, and the rectangle would
        // be useless for hit testing.
        option.features |= QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
        option.checkState = it->checkState();
        option.text = it->text();
        return style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, this);
    }
};

QPushButton* makeButton(
    QWidget* parent, ControlKind kind, const char* name, const QString& caption, const QRect& geometry)
{
    auto* b = markControl(new QPushButton(caption, parent), kind, name);
    b->setGeometry(geometry);
    return b;
}

// Each list of the area is made here as a CheckListView, and ProgramListsArea::checkBoxRect()
// relies on that when it casts without a check. A list created any other way would break that
// cast.
QListWidget* makeList(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* l = markControl(new CheckListView(parent), ControlKind::None, name);
    l->setGeometry(geometry);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return l;
}

} // namespace

// Keeps a reference to the model, which must therefore outlive the area. The widgets are created
// first, then the signals are connected, then the model's callbacks are set, and the first fill
// comes last. The forms registry may be null.
ProgramListsArea::ProgramListsArea(ProgramLists& model, const FormRegistry* forms, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    setObjectName(QStringLiteral("Area_C"));
    // The lists are 222 wide with a margin of 2 on each side, which gives 226. The last buttons
    // end at 468 + 28 = 496, and 2 more give 498.
    setFixedSize(226, 498);

    pnl12 = markControl(new QLabel(QStringLiteral("Programmes"), this), ControlKind::Panel, "pnl12");
    pnl12->setGeometry(2, 2, 222, 22);
    pnl12->setAlignment(Qt::AlignCenter);
    pnl12->setFrameShape(QFrame::Panel);
    pnl12->setFrameShadow(QFrame::Raised);

    listview2 = makeList(this, "listview2", QRect(2, 26, 222, 236));
    // The four row buttons are 54 wide with gaps of 2, starting at x = 2, 58, 114 and 170. The
    // last one ends at 224, flush with the list above. The lower list repeats the same columns.
    Button3 = makeButton(this, ControlKind::Button, "Button3", QStringLiteral("Supprimer"), QRect(2, 264, 54, 26));
    BitBtn1 = makeButton(this, ControlKind::BitBtn, "BitBtn1", QStringLiteral("Monter"), QRect(58, 264, 54, 26));
    BitBtn2 = makeButton(this, ControlKind::BitBtn, "BitBtn2", QStringLiteral("Descendre"), QRect(114, 264, 54, 26));
    BitBtn3 = makeButton(this, ControlKind::BitBtn, "BitBtn3", QStringLiteral("Effacer"), QRect(170, 264, 54, 26));

    Bringh = markControl(new QLabel(this), ControlKind::Panel, "Bringh");
    Bringh->setGeometry(2, 292, 222, 30);
    Bringh->setFrameShape(QFrame::Panel);
    // These two buttons are children of Bringh, so their geometry counts from its corner: (2, 2)
    // here is (4, 294) in the area.
    button16 = makeButton(Bringh, ControlKind::Button, "button16", QStringLiteral("Aperçu"), QRect(2, 2, 108, 26));
    button6 = makeButton(Bringh, ControlKind::Button, "button6", QStringLiteral("Envoyer"), QRect(112, 2, 108, 26));

    // The on-duty list's caption, in small print between the normal list's buttons and the list.
    pnl14 = markControl(new QLabel(QStringLiteral("Programme de garde"), this), ControlKind::Panel, "pnl14");
    pnl14->setGeometry(2, 324, 222, 14);
    pnl14->setAlignment(Qt::AlignCenter);
    QFont small = pnl14->font();
    small.setPointSize(6);
    pnl14->setFont(small);

    ListView3 = makeList(this, "ListView3", QRect(2, 340, 222, 96));
    cxButton4
        = makeButton(this, ControlKind::CxButton, "cxButton4", QStringLiteral("Supprimer"), QRect(2, 438, 54, 26));
    cxButton3 = makeButton(this, ControlKind::CxButton, "cxButton3", QStringLiteral("Monter"), QRect(58, 438, 54, 26));
    cxButton2
        = makeButton(this, ControlKind::CxButton, "cxButton2", QStringLiteral("Descendre"), QRect(114, 438, 54, 26));
    cxButton1
        = makeButton(this, ControlKind::CxButton, "cxButton1", QStringLiteral("Effacer"), QRect(170, 438, 54, 26));
    cxButton6 = makeButton(this, ControlKind::CxButton, "cxButton6", QStringLiteral("Aperçu"), QRect(2, 468, 110, 28));
    cxButton5
        = makeButton(this, ControlKind::CxButton, "cxButton5", QStringLiteral("Envoyer"), QRect(114, 468, 110, 28));

    // The row buttons are narrow: their captions take the window's small 7-point font.
    for (QPushButton* b : { Button3, BitBtn1, BitBtn2, BitBtn3, cxButton4, cxButton3, cxButton2, cxButton1 }) {
        QFont f = b->font();
        f.setPointSize(7);
        b->setFont(f);
    }

    // The WorkingLists mirror the visible lists and are never shown.
    ListView1 = makeList(this, "ListView1", QRect(0, 0, 10, 10));
    ListView4 = makeList(this, "ListView4", QRect(0, 0, 10, 10));
    ListView1->hide();
    ListView4->hide();

    connect(Button3, &QPushButton::clicked, this, &ProgramListsArea::Button3Click);
    connect(BitBtn1, &QPushButton::clicked, this, &ProgramListsArea::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &ProgramListsArea::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &ProgramListsArea::BitBtn3Click);
    // Preview and send do not go to the model from here. Whoever listens to the signals learns
    // from the argument which list was meant.
    connect(button16, &QPushButton::clicked, this, [this] { emit previewPressed(ProgramList::Normal); });
    connect(cxButton6, &QPushButton::clicked, this, [this] { emit previewPressed(ProgramList::Special); });
    connect(button6, &QPushButton::clicked, this, [this] { emit sendPressed(ProgramList::Normal); });
    connect(cxButton5, &QPushButton::clicked, this, [this] { emit sendPressed(ProgramList::Special); });
    connect(cxButton4, &QPushButton::clicked, this, &ProgramListsArea::cxButton4Click);
    connect(cxButton3, &QPushButton::clicked, this, &ProgramListsArea::cxButton3Click);
    connect(cxButton2, &QPushButton::clicked, this, &ProgramListsArea::cxButton2Click);
    connect(cxButton1, &QPushButton::clicked, this, &ProgramListsArea::cxButton1Click);

    for (ProgramList list : BothProgramLists) {
        QListWidget* view = visibleView(list);
        connect(view, &QListWidget::itemSelectionChanged, this, [this, list] { userSelected(list); });
        connect(view, &QListWidget::itemChanged, this, [this, list, view](QListWidgetItem* item) {
            userTicked(list, view->row(item), item->checkState() == Qt::Checked);
        });
        // Key events arrive at the list widget itself, mouse events at its viewport, so the two
        // need separate filters.
        view->installEventFilter(this);
    }
    // The tick-box warning follows the mouse, not the keyboard's Space.
    listview2->viewport()->installEventFilter(this);
    connect(listview2, &QListWidget::itemClicked, this, &ProgramListsArea::listview2Click);
    connect(ListView3, &QListWidget::itemClicked, this, &ProgramListsArea::ListView3Click);
    // A press lands after the selection moved to the pressed row: the Ctrl-click copies onto it.
    connect(listview2, &QListWidget::itemPressed, this, [this] {
        userSelected(ProgramList::Normal);
        m_model.syncTicksAndCopyWindow();
    });

    connect(&m_model, &ProgramLists::rowsChanged, this, &ProgramListsArea::refresh);
    connect(&m_model, &ProgramLists::controlsChanged, this, &ProgramListsArea::applyControls);

    // The call blocks until the box is closed. Only Yes returns true, and No is the default
    // button, so pressing Enter straight away declines.
    m_model.askYesNo = [this](const QString& text, const QString& caption) {
        QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, window());
        box.setDefaultButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes;
    };
    m_model.showMessage = [this](const QString& text) {
        // A plain message: the program title, the text and OK, without an icon.
        QMessageBox box(
            QMessageBox::NoIcon, messageTitle ? messageTitle() : QString(), text, QMessageBox::Ok, window());
        box.exec();
    };
    // The registered frmMessage form is used when there is one. With no registry, or no such form
    // in it, a temporary form is shown that lives only until the call returns.
    m_model.showTickWarning = [forms] {
        TfrmMessage* warning = forms ? forms->get<TfrmMessage>(QStringLiteral("frmMessage")) : nullptr;
        if (warning)
            return warning->showWarning();
        TfrmMessage local;
        return local.showWarning();
    };

    // The signals connected above only report later changes, so the state the model already has
    // must be fetched once by hand.
    refresh(ProgramList::Normal);
    refresh(ProgramList::Special);
    applyControls();
}

// Sets the same caption on both preview buttons. An empty caption leaves the present texts as they
// are.
void ProgramListsArea::showStartCaption(const QString& caption)
{
    if (caption.isEmpty())
        return;
    button16->setText(caption);
    cxButton6->setText(caption);
}

void ProgramListsArea::setPreviewCaption(ProgramList list, const QString& caption)
{
    (list == ProgramList::Special ? cxButton6 : button16)->setText(caption);
}

// Like the seven handlers after it, this one only passes the command and its list to the model and
// changes no widget itself. The rows on screen change when rowsChanged leads to refresh().
void ProgramListsArea::Button3Click()
{
    m_model.deleteSelected(ProgramList::Normal);
}
void ProgramListsArea::BitBtn1Click()
{
    m_model.moveUp(ProgramList::Normal);
}
void ProgramListsArea::BitBtn2Click()
{
    m_model.moveDown(ProgramList::Normal);
}
void ProgramListsArea::BitBtn3Click()
{
    m_model.clearAsking(ProgramList::Normal);
}
void ProgramListsArea::cxButton4Click()
{
    m_model.deleteSelected(ProgramList::Special);
}
void ProgramListsArea::cxButton3Click()
{
    m_model.moveUp(ProgramList::Special);
}
void ProgramListsArea::cxButton2Click()
{
    m_model.moveDown(ProgramList::Special);
}
void ProgramListsArea::cxButton1Click()
{
    m_model.clearAsking(ProgramList::Special);
}

// Runs on an item click and also, through eventFilter(), after a key. The selection is reported
// first so that the model opens the row the view shows now, not one it remembered earlier.
void ProgramListsArea::listview2Click()
{
    userSelected(ProgramList::Normal);
    m_model.openSelectedRow(ProgramList::Normal);
}

void ProgramListsArea::ListView3Click()
{
    userSelected(ProgramList::Special);
    m_model.openSelectedRow(ProgramList::Special);
}

// Tells the two visible lists apart from everything else that eventFilter() watches. A viewport or
// a working list gives None, which keeps such objects out of the key handling.
ProgramList ProgramListsArea::listOf(const QObject* view) const
{
    if (view == listview2)
        return ProgramList::Normal;
    if (view == ListView3)
        return ProgramList::Special;
    return ProgramList::None;
}

// Reports the view's selected row to the model, or -1 when nothing is selected. The lists use
// single selection, so the first selected item is the only one. During a refill nothing is
// reported, because the selection then comes from the model.
void ProgramListsArea::userSelected(ProgramList list)
{
    if (m_refreshing)
        return;
    const QList<QListWidgetItem*> selected = visibleView(list)->selectedItems();
    m_model.selectVisibleRow(list, selected.isEmpty() ? -1 : visibleView(list)->row(selected.first()));
}

void ProgramListsArea::userTicked(ProgramList list, int row, bool checked)
{
    // QListWidget::row() gives -1 for an item that is not in the view, and such a row must not
    // reach the model.
    if (m_refreshing || row < 0)
        return;
    m_model.setVisibleTick(list, row, checked);
}

QRect ProgramListsArea::checkBoxRect(ProgramList list, int row) const
{
    return static_cast<const CheckListView*>(visibleView(list))->checkBoxRect(row);
}

// Observes mouse and key events before the lists handle them. No event is swallowed: each path
// ends in the base class, so the view still selects, ticks and scrolls as usual. Work that needs
// the view's result is put off with a zero timer, which fires only after the current event has
// been dealt with.
bool ProgramListsArea::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == listview2->viewport() && event->type() == QEvent::MouseButtonPress) {
        // Whether Ctrl is held comes from the press and from the keyboard itself: with an
        // assistive technology's bridge the press can arrive without its Ctrl flag, and the
        // Ctrl key's own press and release need not reach the list. The row selected before
        // the press is the copy source when Ctrl was not seen going down; a press without
        // Ctrl ends a copy whose Ctrl release the list never saw.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const bool ctrl = mouse->modifiers().testFlag(Qt::ControlModifier)
            || QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
        // The model still holds the old selection at this point. With row 2 selected and a
        // Ctrl-press on row 5, the source is marked while row 2 is selected; the view then moves
        // to row 5, and the itemPressed handler reports row 5 and calls syncTicksAndCopyWindow().
        if (ctrl)
            m_model.markCopySource(true);
        else
            m_model.clearCopySource(false);
        return QWidget::eventFilter(watched, event);
    }
    if (watched == listview2->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The release position, itemAt() and checkBoxRect() all use viewport coordinates, so they
        // can be compared directly, even when the list is scrolled.
        const QPoint at = mouse->position().toPoint();
        const QListWidgetItem* item = listview2->itemAt(at);
        // The warning comes once the view has taken the release (and changed the tick).
        if (mouse->button() == Qt::LeftButton && item
            && checkBoxRect(ProgramList::Normal, listview2->row(item)).contains(at))
            QTimer::singleShot(0, this, [this] { m_model.warnAboutTicksOnce(); });
        return QWidget::eventFilter(watched, event);
    }
    const ProgramList list = listOf(watched);
    if (isProgramList(list) && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Platforms differ on whether releasing Ctrl still reports it held: its own release
        // counts as a release without Ctrl.
        const bool ctrl = key->modifiers().testFlag(Qt::ControlModifier)
            && !(event->type() == QEvent::KeyRelease && key->key() == Qt::Key_Control);
        // Only the normal list takes part in Ctrl copying. Keys in the other list skip this and
        // just load their row.
        if (list == ProgramList::Normal) {
            if (event->type() == QEvent::KeyPress)
                m_model.markCopySource(ctrl);
            else
                m_model.clearCopySource(ctrl);
        }
        // Every key in a list loads the row it leaves selected, once the view has moved it.
        QTimer::singleShot(0, this, [this, list] {
            // The count is read when the timer fires, not when the key arrived, so a list emptied
            // in the meantime loads nothing.
            if (visibleView(list)->count() > 0) {
                if (list == ProgramList::Normal)
                    listview2Click();
                else
                    ListView3Click();
            }
        });
    }
    return QWidget::eventFilter(watched, event);
}

// Copies the model's rows for one list into its visible view and its hidden working view. Existing
// items are reused: the count is adjusted first, then text, tick and selection are written over
// every row.
void ProgramListsArea::refresh(ProgramList list)
{
    m_refreshing = true;
    const ProgramListRows& rows = m_model.rows(list);
    auto fill = [](QListWidget* view, const QVector<ListRow>& data, int selected) {
        // Setting a text or a tick would otherwise emit itemChanged for each row and look like the
        // user ticking it. The blocker ends with the lambda, so the view's signals work again
        // after each fill.
        const QSignalBlocker block(view);
        // Surplus rows go from the end: shrinking from 5 items to 3 removes index 4, then 3.
        // takeItem() hands ownership to the caller, hence the delete.
        while (view->count() > data.size())
            delete view->takeItem(view->count() - 1);
        while (view->count() < data.size()) {
            // Constructing the item with the view as parent already appends it, so the count grows
            // by one and the loop ends.
            auto* item = new QListWidgetItem(view);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        }
        for (int i = 0; i < data.size(); ++i) {
            QListWidgetItem* item = view->item(i);
            item->setText(data[i].caption);
            item->setCheckState(data[i].checked ? Qt::Checked : Qt::Unchecked);
        }
        view->clearSelection();
        // A selected index of -1, or one past the last row, leaves the list with no selection.
        if (selected >= 0 && selected < view->count()) {
            view->setCurrentRow(selected);
            view->item(selected)->setSelected(true);
        }
    };
    fill(visibleView(list), rows.visible, rows.visibleSelected);
    fill(workingView(list), rows.working, rows.workingSelected);
    visibleView(list)->viewport()->update();
    m_refreshing = false;
}

void ProgramListsArea::applyControls()
{
    // A disabled area greys out all its children whatever their own setting. The loop below still
    // stores each control's own state, which takes effect while the area is enabled.
    setEnabled(m_model.areaEnabled());
    // The loop casts the position to ListControl, so this order must match that enumeration: index
    // 0 is listview2, 7 is ListView3 and 8 is cxButton1. A new control needs its entry at the
    // matching place, since a missing one would leave a null pointer at the end of the array.
    QWidget* const controls[ListControlCount] = { listview2, Button3, BitBtn1, BitBtn2, BitBtn3, button16, button6,
        ListView3, cxButton1, cxButton2, cxButton3, cxButton4, cxButton5, cxButton6 };
    for (int i = 0; i < ListControlCount; ++i)
        controls[i]->setEnabled(m_model.controlEnabled(static_cast<ListControl>(i)));
    if (m_model.listsCaptionActive()) {
        // Black while enabled; the disabled area keeps its grey caption.
        QPalette p = pnl12->palette();
        p.setColor(QPalette::Active, QPalette::WindowText, Qt::black);
        p.setColor(QPalette::Inactive, QPalette::WindowText, Qt::black);
        pnl12->setPalette(p);
    }
}
