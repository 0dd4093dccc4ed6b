/*
 * Small Qt widgets for the editor. In the radio group a button's place in the list equals its id
 * in the button group, so one index serves both. A new number of captions goes through rebuild,
 * which ends in the hand-made layout that each resize repeats.
 */
#include "ui/widgets/EditorControls.h"

#include <QButtonGroup>
#include <QMimeData>
#include <QRadioButton>

Panel::Panel(const QString& caption, QWidget* parent)
    : QLabel(caption, parent)
{
    setFrameShape(QFrame::NoFrame);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setIndent(4);
}

RadioGroup::RadioGroup(const QStringList& items, QWidget* parent)
    : QGroupBox(parent)
    , m_group(new QButtonGroup(this))
{
    m_group->setExclusive(true);
    // idClicked follows clicks and not setChecked, which is why setItemIndex emits nothing.
    connect(m_group, &QButtonGroup::idClicked, this, [this](int) { emit clicked(); });
    setItems(items);
}

QStringList RadioGroup::items() const
{
    QStringList out;
    for (const auto* b : m_buttons)
        out << b->text();
    return out;
}

void RadioGroup::setItems(const QStringList& items)
{
    // New buttons start unchecked, so a changed number drops the choice and itemIndex gives -1;
    // with the same number the choice survives.
    if (items.size() != m_buttons.size())
        rebuild(int(items.size()));
    for (int i = 0; i < items.size(); ++i)
        m_buttons[i]->setText(items[i]);
}

int RadioGroup::itemIndex() const
{
    return m_group->checkedId();
}

void RadioGroup::setItemIndex(int index)
{
    if (index >= 0 && index < m_buttons.size()) {
        m_buttons[index]->setChecked(true);
        return;
    }
    // An exclusive group cannot uncheck its last button; lift exclusivity for a moment.
    m_group->setExclusive(false);
    for (auto* b : m_buttons)
        b->setChecked(false);
    m_group->setExclusive(true);
}

void RadioGroup::rebuild(int count)
{
    for (auto* b : m_buttons) {
        m_group->removeButton(b);
        delete b;
    }
    m_buttons.clear();
    for (int i = 0; i < count; ++i) {
        auto* b = new QRadioButton(this);
        m_group->addButton(b, i);
        m_buttons << b;
        // A child added to a parent already on screen stays hidden until it is shown.
        b->show();
    }
    placeButtons();
}

void RadioGroup::placeButtons()
{
    // Items side by side across the group, below its title.
    const int n = int(m_buttons.size());
    if (n == 0)
        return;
    const int top = title().isEmpty() ? 2 : 14;
    // Four pixels stay free at each side: a width of 208 with 4 items gives w = 50 and left edges
    // 4, 54, 104 and 154.
    const int w = qMax(1, (width() - 8) / n);
    for (int i = 0; i < n; ++i)
        m_buttons[i]->setGeometry(4 + i * w, top, w, qMax(14, height() - top - 2));
}

void RadioGroup::resizeEvent(QResizeEvent* event)
{
    QGroupBox::resizeEvent(event);
    placeButtons();
}

TypedTextEdit::TypedTextEdit(QWidget* parent)
    : QPlainTextEdit(parent)
{
}

void TypedTextEdit::insertFromMimeData(const QMimeData* source)
{
    if (typeText && source && source->hasText())
        typeText(source->text());
    else
        QPlainTextEdit::insertFromMimeData(source);
}
