/*
 * Lists the crosses of a CrossDeletion model and passes the user's deletions to it. Showing the
 * window has the model list its crosses, and refresh copies the entries into the list widget, also
 * whenever the model reports a change. The window keeps no list of its own, so what it shows comes
 * from the model.
 */
#include "link/widgets/Tfrmdel.h"

#include "kit/ControlKind.h"
#include "link/registry/CrossDeletion.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>

Tfrmdel::Tfrmdel(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmdel"));
    setWindowTitle(QStringLiteral("Supprimer"));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    m_lv1 = markControl(new QListWidget(this), ControlKind::None, "lv1");
    m_lv1->setViewMode(QListView::ListMode);
    m_lv1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_button1 = markControl(new QPushButton(QStringLiteral("Del"), this), ControlKind::None, "Button1");
    connect(m_button1, &QPushButton::clicked, this, &Tfrmdel::Button1Click);
    // Invisible and transparent: only a double click there shows it is there.
    m_img1 = markControl(new QLabel(this), ControlKind::None, "img1");
    m_img1->setFixedSize(105, 105);
    // QLabel has no double-click signal, so the click is caught in eventFilter.
    m_img1->installEventFilter(this);

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_lv1, 0, 0, 1, 2);
    layout->addWidget(m_button1, 1, 0, Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(m_img1, 1, 1, Qt::AlignRight | Qt::AlignBottom);
    resize(320, 360);
}

void Tfrmdel::attach(CrossDeletion* model)
{
    m_model = model;
    if (model)
        connect(model, &CrossDeletion::entriesChanged, this, &Tfrmdel::refresh);
}

void Tfrmdel::refresh()
{
    m_lv1->clear();
    if (m_model)
        m_lv1->addItems(m_model->entries());
}

void Tfrmdel::FormShow()
{
    if (m_model)
        m_model->listCrosses();
    // Fills the list even if listCrosses emitted no change, and empties it when there is no model.
    refresh();
}

void Tfrmdel::Button1Click()
{
    setWindowTitle(QString());
    // The texts are copied before anything is deleted: entriesChanged runs refresh, whose clear()
    // destroys the list items during the deletion.
    QStringList selected;
    for (const QListWidgetItem* item : m_lv1->selectedItems())
        selected.append(item->text());
    if (m_model)
        m_model->deleteSelected(selected);
    refresh();
}

void Tfrmdel::img1DblClick()
{
    if (m_model)
        m_model->broadcastDelete();
}

void Tfrmdel::showEvent(QShowEvent* event)
{
    // The list is filled before the base class handles the event; a restore by the window system
    // does not list the crosses again.
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

// accept(), reject() and the close box of a visible dialog all end here. The model is told at
// every closing, with no test for remaining crosses on this side.
void Tfrmdel::done(int result)
{
    if (m_model)
        m_model->resetPairingWhenEmpty();
    QDialog::done(result);
}

bool Tfrmdel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_img1 && event->type() == QEvent::MouseButtonDblClick) {
        img1DblClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
