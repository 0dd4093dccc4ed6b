/*
 * Catches Ctrl+0 by two routes that both end in fire: a key grab on the X11 root windows, seen by
 * the native filter, and an application-wide Qt event filter for presses that reach a widget. The
 * constructor grabs first, because m_keycode decides whether the native filter is installed at
 * all. A press taken by the native filter goes no further, so it does not fire again through the
 * other route. The destructor removes both filters before it gives the grab back.
 */
#include "ui/widgets/GlobalHotKey.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMetaObject>

#if defined(QV_HAVE_XCB) && QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
// Without this define the grab steps compile to nothing, m_keycode stays 0 and the Qt route works
// alone.
#define QV_X11_HOTKEY 1
#endif

namespace {
#ifdef QV_X11_HOTKEY
constexpr xcb_keysym_t KeysymZero = 0x30; // XK_0
// Caps Lock and Num Lock must not stop the hot key, so it is grabbed with each of them.
constexpr quint16 LockMasks[] = { 0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2, XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2 };
// Caps Lock and Mod2 are left out, so Ctrl+0 with either one on still equals Control alone, while
// Ctrl+Shift+0 does not.
constexpr quint16 ModifierMasks
    = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_3 | XCB_MOD_MASK_4 | XCB_MOD_MASK_5;

xcb_connection_t* x11Connection()
{
    // nativeInterface gives null when Qt runs on another platform than X11, and the grab is then
    // skipped.
    auto* app = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return app ? app->connection() : nullptr;
}

// Returns the first key code that carries the keysym at any shift level, so a layout where 0 needs
// Shift is covered too; 0 means not found.
quint8 keycodeOf(xcb_connection_t* c, xcb_keysym_t keysym)
{
    const xcb_setup_t* setup = xcb_get_setup(c);
    // Both ends count: codes 8 to 255 make 248.
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* reply
        = xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, setup->min_keycode, count), nullptr);
    if (!reply)
        return 0;
    quint8 found = 0;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(reply);
    const int perCode = reply->keysyms_per_keycode;
    // The table is flat, perCode entries for each key code: with perCode 7, the entries of k = 2
    // start at 14.
    for (int k = 0; k < count && !found; ++k)
        for (int s = 0; s < perCode && !found; ++s)
            if (syms[k * perCode + s] == keysym)
                found = quint8(setup->min_keycode + k);
    free(reply);
    return found;
}
#endif
} // namespace

GlobalHotKey::GlobalHotKey(QObject* parent)
    : QObject(parent)
{
    grabSystemWide();
    if (m_keycode)
        QCoreApplication::instance()->installNativeEventFilter(this);
    QCoreApplication::instance()->installEventFilter(this);
}

GlobalHotKey::~GlobalHotKey()
{
    // When the application object is gone there are no filters to leave, and x11Connection gives
    // null, so no ungrab is sent either.
    if (QCoreApplication::instance()) {
        QCoreApplication::instance()->removeNativeEventFilter(this);
        QCoreApplication::instance()->removeEventFilter(this);
    }
    ungrabSystemWide();
}

void GlobalHotKey::fire()
{
    // Queued, so that whatever the handler raises reaches the application's error handler
    // through the normal event delivery.
    QMetaObject::invokeMethod(this, &GlobalHotKey::activated, Qt::QueuedConnection);
}

bool GlobalHotKey::eventFilter(QObject* watched, QEvent* event)
{
    // The same press also passes here on its way to the native window object, which is not a
    // widget and is let through.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_0 && (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
            // A held key is swallowed at each repeat but fires once.
            if (!key->isAutoRepeat())
                fire();
            return true;
        }
    }
    return false;
}

bool GlobalHotKey::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result)
{
    Q_UNUSED(result);
#ifdef QV_X11_HOTKEY
    if (m_keycode && eventType == "xcb_generic_event_t") {
        const auto* ev = static_cast<const xcb_generic_event_t*>(message);
        if ((ev->response_type & 0x7f) == XCB_KEY_PRESS) {
            const auto* key = static_cast<const xcb_key_press_event_t*>(message);
            // A grabbed press names the grabbing root window as its event window, unlike one
            // delivered to a window of the program.
            if (key->detail == m_keycode && m_roots.contains(key->event)
                && (key->state & ModifierMasks) == XCB_MOD_MASK_CONTROL) {
                fire();
                return true;
            }
        }
    }
#else
    Q_UNUSED(eventType);
    Q_UNUSED(message);
#endif
    return false;
}

void GlobalHotKey::grabSystemWide()
{
#ifdef QV_X11_HOTKEY
    xcb_connection_t* c = x11Connection();
    if (!c)
        return;
    const quint8 keycode = keycodeOf(c, KeysymZero);
    if (!keycode)
        return;
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(c)); it.rem; xcb_screen_next(&it)) {
        bool refused = false;
        // The checked request waits for the server's answer, so a refusal is known here and not
        // later as an error event.
        for (quint16 lock : LockMasks) {
            xcb_generic_error_t* error = xcb_request_check(c,
                xcb_grab_key_checked(c, 0, it.data->root, XCB_MOD_MASK_CONTROL | lock, keycode, XCB_GRAB_MODE_ASYNC,
                    XCB_GRAB_MODE_ASYNC));
            if (error) {
                refused = true;
                free(error);
            }
        }
        // One refused lock combination gives up the whole root; otherwise the key would work or
        // fail depending on Caps Lock.
        if (refused) { // another program holds Ctrl+0: leave it to that program
            for (quint16 lock : LockMasks)
                xcb_ungrab_key(c, keycode, it.data->root, XCB_MOD_MASK_CONTROL | lock);
            continue;
        }
        m_roots.append(it.data->root);
    }
    xcb_flush(c);
    if (!m_roots.isEmpty())
        m_keycode = keycode;
#endif
}

void GlobalHotKey::ungrabSystemWide()
{
#ifdef QV_X11_HOTKEY
    if (!m_keycode)
        return;
    if (xcb_connection_t* c = x11Connection()) {
        for (quint32 root : std::as_const(m_roots))
            for (quint16 lock : LockMasks)
                xcb_ungrab_key(c, m_keycode, root, XCB_MOD_MASK_CONTROL | lock);
        xcb_flush(c);
    }
    m_roots.clear();
    m_keycode = 0;
#endif
}
