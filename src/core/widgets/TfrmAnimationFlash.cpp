/*
 * Shows the animation picker dialog as a view over an attached AnimationPicker, which holds the
 * state. User input goes through a handler into the model, and refresh() then redraws ticks,
 * colours, controls and preview from it. While code itself writes to the widgets, m_syncing is
 * raised so that the signals this causes do not run back into the model. attach() has to come
 * before opening; FormShow() then sets texts, opens the model and fills the lists.
 */
#include "core/widgets/TfrmAnimationFlash.h"

#include "core/AnimationPicker.h"
#include "kit/ControlKind.h"
#include "kit/LeftPressWatcher.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QMovie>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

namespace {

constexpr int EntryRole = Qt::UserRole + 1; // the entry's 0-based catalogue position

// The lists are used with the mouse: every key is swallowed.
class KeylessList : public QListWidget
{
public:
    using QListWidget::QListWidget;

protected:
    // An accepted key event does not travel on to the dialog, so Escape or Enter pressed in a list
    // neither closes the window nor presses a button.
    void keyPressEvent(QKeyEvent* event) override { event->accept(); }
};

QSlider* track(QWidget* parent, const char* name)
{
    auto* s = markControl(new QSlider(Qt::Horizontal, parent), ControlKind::None, name);
    // There is no position 0, so refresh() skips a model position of 0 or below instead of letting
    // the slider clamp it to 1.
    s->setRange(1, 5);
    s->setPageStep(1);
    s->setTickPosition(QSlider::TicksBelow);
    return s;
}

} // namespace

// Lays out the window with built-in captions, which remain wherever SetVCLProperties() later
// receives an empty text.
TfrmAnimationFlash::TfrmAnimationFlash(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAnimationFlash"));
    setWindowTitle(QStringLiteral("Animations"));
    setFixedSize(850, 561);

    cxgrpbxA = markControl(new QGroupBox(this), ControlKind::None, "cxgrpbxA");
    cxgrpbxA->setGeometry(8, 8, 300, 545);
    imgGif = markControl(new QLabel(cxgrpbxA), ControlKind::None, "imgGif");
    imgGif->setGeometry(54, 14, 192, 192);
    imgGif->setAlignment(Qt::AlignCenter);
    imgGif->setStyleSheet(QStringLiteral("background: black;"));

    Pstatic = markControl(new QGroupBox(QStringLiteral("Statique"), cxgrpbxA), ControlKind::None, "Pstatic");
    Pstatic->setGeometry(8, 216, 284, 60);
    rgYes = new QRadioButton(QStringLiteral("OUI"), Pstatic);
    rgNo = new QRadioButton(QStringLiteral("NON"), Pstatic);
    rgYes->setGeometry(20, 26, 120, 24);
    rgNo->setGeometry(150, 26, 120, 24);
    auto* rg1 = new QButtonGroup(this);
    // The ids carry meaning: the idClicked handler takes 0 as static and 1 as animated.
    rg1->addButton(rgYes, 0);
    rg1->addButton(rgNo, 1);
    rgNo->setChecked(true);

    pnlSpeed
        = markControl(new QGroupBox(QStringLiteral("Vitesse de l'animation"), cxgrpbxA), ControlKind::None, "pnlSpeed");
    pnlSpeed->setGeometry(8, 286, 284, 80);
    auto* minus = new QLabel(QStringLiteral("-"), pnlSpeed);
    minus->setGeometry(10, 34, 14, 20);
    trckbrSpeed = track(pnlSpeed, "trckbrSpeed");
    trckbrSpeed->setGeometry(28, 30, 228, 30);
    auto* plus = new QLabel(QStringLiteral("+"), pnlSpeed);
    plus->setGeometry(262, 34, 14, 20);

    pnlStop = markControl(new QGroupBox(QStringLiteral("Temps de pause"), cxgrpbxA), ControlKind::None, "pnlStop");
    pnlStop->setGeometry(8, 376, 284, 80);
    trckbrstop = track(pnlStop, "trckbrstop");
    trckbrstop->setGeometry(28, 30, 228, 30);

    btnOk = markControl(new QPushButton(QStringLiteral("OK"), cxgrpbxA), ControlKind::None, "btnOk");
    btnOk->setGeometry(75, 480, 150, 40);

    cxgrpbxB = markControl(new QGroupBox(this), ControlKind::None, "cxgrpbxB");
    cxgrpbxB->setGeometry(316, 8, 526, 545);
    // Labels for the translation template; the picker takes their texts from the language file
    // when it is shown (SetVCLProperties), since it is not among the windows translated at once.
    Panel1 = markControl(new QLabel(QStringLiteral("Classic"), cxgrpbxB), ControlKind::Label, "Panel1");
    Panel2 = markControl(new QLabel(QStringLiteral("Specific"), cxgrpbxB), ControlKind::Label, "Panel2");
    ListView1 = markControl(new KeylessList(cxgrpbxB), ControlKind::None, "ListView1");
    ListView2 = markControl(new KeylessList(cxgrpbxB), ControlKind::None, "ListView2");
    Panel1->setGeometry(8, 10, 250, 28);
    Panel2->setGeometry(268, 10, 250, 28);
    for (QLabel* heading : { Panel1, Panel2 }) {
        heading->setAlignment(Qt::AlignCenter);
        heading->setFrameShape(QFrame::Panel);
        heading->setFrameShadow(QFrame::Raised);
    }
    ListView1->setGeometry(8, 42, 250, 494);
    ListView2->setGeometry(268, 42, 250, 494);

    gif = new QMovie(this);
    imgGif->setMovie(gif);

    connect(btnOk, &QPushButton::clicked, this, &TfrmAnimationFlash::btnOkClick);
    connect(rg1, &QButtonGroup::idClicked, this, [this](int id) {
        if (!m_picker || m_syncing)
            return;
        m_picker->setStatic(id == 0);
        refresh();
    });
    // Unlike idClicked, valueChanged also fires when code calls setValue(), so without the
    // m_syncing test refresh() would write the slider back into the model and call itself.
    connect(trckbrSpeed, &QSlider::valueChanged, this, [this](int position) {
        if (!m_picker || m_syncing)
            return;
        m_picker->setSpeedPosition(position);
        refresh();
    });
    connect(trckbrstop, &QSlider::valueChanged, this, [this](int position) {
        if (!m_picker || m_syncing)
            return;
        m_picker->setStopPosition(position);
        refresh();
    });
    // Both lists can share the handlers because each item carries its catalogue position under
    // EntryRole.
    for (QListWidget* view : { ListView1, ListView2 }) {
        connect(view, &QListWidget::itemChanged, this, &TfrmAnimationFlash::itemChanged);
        connect(view, &QListWidget::itemClicked, this, &TfrmAnimationFlash::itemClicked);
    }
}

// Keeps only a pointer to the picker, which must outlive its use here. The texts function is
// called again at each opening, so a changed language shows the next time.
void TfrmAnimationFlash::attach(AnimationPicker& picker, std::function<Texts()> texts)
{
    m_picker = &picker;
    m_texts = std::move(texts);
}

void TfrmAnimationFlash::watchButton(QPushButton* button, QWidget* owner)
{
    // Only the mouse opens the picker; keyboard and code still run the button's own click.
    LeftPressWatcher::watch(button, [this, owner] { return openCentredOn(owner); });
}

bool TfrmAnimationFlash::openCentredOn(QWidget* owner)
{
    if (!m_picker)
        return false;
    // Works for a top-level owner, whose geometry is in screen coordinates. An owner at (100, 100)
    // sized 1000 x 800 has its centre at (599, 499); less this window's (424, 280), the picker
    // goes to (175, 219).
    if (owner)
        move(owner->geometry().center() - rect().center());
    FormShow();
    // Blocks until the window closes. The result is dropped, so the true returned below means "was
    // shown", not "was confirmed".
    exec();
    return true;
}

// Needs an attached picker, which FormShow() checks first. An empty caption leaves the present
// one, and the two radio texts change only as a pair.
void TfrmAnimationFlash::SetVCLProperties()
{
    const Texts t = m_texts ? m_texts() : Texts {};
    if (!t.staticCaption.isEmpty())
        Pstatic->setTitle(t.staticCaption);
    if (!t.speedCaption.isEmpty())
        pnlSpeed->setTitle(t.speedCaption);
    if (!t.stopCaption.isEmpty())
        pnlStop->setTitle(t.stopCaption);
    if (t.yesNo.size() >= 2) {
        rgYes->setText(t.yesNo.at(0));
        rgNo->setText(t.yesNo.at(1));
    }
    if (!t.okCaption.isEmpty())
        btnOk->setText(t.okCaption);
    if (!t.caption.isEmpty())
        setWindowTitle(t.caption);
    if (!t.classicHeading.isEmpty())
        Panel1->setText(t.classicHeading);
    if (!t.specificHeading.isEmpty())
        Panel2->setText(t.specificHeading);
    // Unlike the captions, these texts are handed over even when empty.
    m_picker->limitMessageTemplate = t.limitMessage;
    m_picker->randomCaption = t.randomCaption;
    m_picker->randomText = t.randomText;
    m_programTitle = t.programTitle;
    // The limit message is a plain message: the program's title, the text and OK, no icon.
    if (!m_picker->showMessage)
        m_picker->showMessage = [this](const QString& text) {
            QMessageBox box(QMessageBox::NoIcon, m_programTitle, text, QMessageBox::Ok, this);
            box.exec();
        };
    if (!m_picker->askYesNo)
        m_picker->askYesNo = [this](const QString& text, const QString& caption) {
            QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, this);
            box.setDefaultButton(QMessageBox::No);
            box.setWindowFlag(Qt::WindowStaysOnTopHint);
            return box.exec() == QMessageBox::Yes;
        };
    // Locked until refresh() finds a selected entry. The casts give the braced list a single
    // element type.
    for (QWidget* w : { static_cast<QWidget*>(Pstatic), static_cast<QWidget*>(pnlSpeed), static_cast<QWidget*>(pnlStop),
             static_cast<QWidget*>(btnOk) })
        w->setEnabled(false);
}

void TfrmAnimationFlash::FormShow()
{
    if (!m_picker)
        return;
    SetVCLProperties();
    m_picker->open();
    fillLists();
    refresh();
    showPreview();
}

void TfrmAnimationFlash::fillLists()
{
    // Setting data on an item already in its list emits itemChanged; unguarded, that would reach
    // the model as an untick of the entry.
    m_syncing = true;
    const auto fill = [this](QListWidget* view, const QVector<int>& entries) {
        view->clear();
        for (int i : entries) {
            auto* item = new QListWidgetItem(m_picker->name(i), view);
            item->setData(EntryRole, i);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        }
    };
    fill(ListView1, m_picker->classicEntries());
    fill(ListView2, m_picker->specificEntries());
    m_syncing = false;
}

// Updates the existing items in place and never rebuilds them. It ends by lowering m_syncing, a
// plain flag and no counter, so it must not be called inside another guarded stretch.
void TfrmAnimationFlash::refresh()
{
    m_syncing = true;
    const bool full = m_picker->limitReached();
    const int selected = m_picker->selected();
    for (QListWidget* view : { ListView1, ListView2 }) {
        for (int row = 0; row < view->count(); ++row) {
            QListWidgetItem* item = view->item(row);
            const int i = item->data(EntryRole).toInt();
            const bool ticked = m_picker->isChecked(i);
            item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
            // A ticked entry is blue in ListView1 and black in ListView2; an unticked one is
            // black, or gray once the limit is reached.
            QColor colour = view == ListView1 && ticked ? QColor(Qt::blue) : QColor(Qt::black);
            if (!ticked && full)
                colour = QColor(Qt::gray);
            item->setForeground(colour);
            // Both lists share one selection: choosing an entry in one clears the highlighted row
            // in the other.
            item->setSelected(i == selected);
        }
    }
    const bool haveEntry = selected >= 0;
    Pstatic->setEnabled(haveEntry);
    pnlStop->setEnabled(haveEntry);
    btnOk->setEnabled(haveEntry);
    if (haveEntry) {
        (m_picker->isStatic() ? rgYes : rgNo)->setChecked(true);
        pnlSpeed->setEnabled(!m_picker->isStatic());
        if (m_picker->speedPosition() > 0)
            trckbrSpeed->setValue(m_picker->speedPosition());
        if (m_picker->stopPosition() > 0)
            trckbrstop->setValue(m_picker->stopPosition());
    } else {
        pnlSpeed->setEnabled(false);
    }
    m_syncing = false;
    showPreview();
}

void TfrmAnimationFlash::showPreview()
{
    const QString path = m_picker->previewPath();
    // The file is changed only when the path differs, so a refresh does not restart a running
    // animation.
    if (gif->fileName() != path) {
        gif->stop();
        gif->setFileName(path);
    }
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        imgGif->clear();
        return;
    }
    // Needed each time, since clear() above detaches the movie from the label.
    imgGif->setMovie(gif);
    gif->setSpeed(AnimationPicker::GetGifSpeed(m_picker->entry(m_picker->selected()).inspeed));
    if (gif->state() != QMovie::Running)
        gif->start();
}

void TfrmAnimationFlash::itemChanged(QListWidgetItem* item)
{
    if (m_syncing || !m_picker)
        return;
    // The refresh afterwards shows what the model holds, even where that differs from the tick
    // just made.
    m_picker->setChecked(item->data(EntryRole).toInt(), item->checkState() == Qt::Checked);
    refresh();
}

// A click on a tick box arrives here after itemChanged(), so the entry is first ticked or unticked
// and then selected.
void TfrmAnimationFlash::itemClicked(QListWidgetItem* item)
{
    if (m_syncing || !m_picker)
        return;
    m_picker->SelectList(item->data(EntryRole).toInt());
    refresh();
}

// The handlers have already written each change to the model; only this path also calls ok(). The
// window then closes whatever ok() did.
void TfrmAnimationFlash::btnOkClick()
{
    if (m_picker)
        m_picker->ok();
    accept();
}
