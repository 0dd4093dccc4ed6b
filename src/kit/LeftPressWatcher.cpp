/*
 * Filters a button's events and runs the action on a left press. The action's result becomes the
 * filter's result: true stops the press before the button sees it, false lets it through.
 */
#include "kit/LeftPressWatcher.h"

#include <QAbstractButton>
#include <QMouseEvent>

void LeftPressWatcher::watch(QAbstractButton* button, std::function<bool()> action)
{
    if (button)
        new LeftPressWatcher(button, std::move(action)); // owned by the button
}

LeftPressWatcher::LeftPressWatcher(QAbstractButton* button, std::function<bool()> action)
    : QObject(button)
    , m_button(button)
    , m_action(std::move(action))
{
    button->installEventFilter(this);
}

bool LeftPressWatcher::eventFilter(QObject* watched, QEvent* event)
{
    // A disabled button or an empty action falls through to the default filter, which lets the
    // event pass.
    if (watched == m_button && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && m_button->isEnabled() && m_action)
        return m_action();
    return QObject::eventFilter(watched, event);
}
