#include "kit/WindowOwner.h"

#include <QWidget>
#include <QWindow>

void setWindowOwner(QWidget* window, QWidget* opener, bool alwaysOnTop)
{
    if (!window || !opener || !window->isWindow())
        return;
    QWidget* owner = opener->window();
    if (owner == window)
        return;
    const bool onTop = alwaysOnTop || owner->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    const bool shown = window->isVisible();
    const bool newFlags = window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) != onTop;
    // New flags hide the window, which would end a modal run.
    if (shown && window->isModal() && newFlags)
        return;
    if (newFlags)
        window->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    // The owner is the native window's transient parent; the widget keeps its parent, which
    // decides its lifetime.
    window->winId();
    owner->winId();
    QWindow* native = window->windowHandle();
    if (native && native->transientParent() != owner->windowHandle()) {
        native->setTransientParent(owner->windowHandle());
        // The desktop learns a new owner when the window is shown.
        if (shown && !window->isModal())
            window->hide();
    }
    if (shown && !window->isVisible())
        window->show();
}
