#pragma once
#include <QAbstractNativeEventFilter>
#include <QObject>

// The hot key Ctrl+0. Under X11 it is grabbed on the root window, so it fires whichever
// program has the focus; when the grab is refused (another program holds the key) or the
// display server offers no grab (Wayland, offscreen), it fires only while a window of this
// program has the keyboard focus. `activated` is always delivered through the event queue.
class GlobalHotKey : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT
public:
    explicit GlobalHotKey(QObject* parent = nullptr);
    ~GlobalHotKey() override;

    // True when the key is grabbed for the whole display.
    bool isSystemWide() const { return m_keycode != 0; }

signals:
    void activated();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void grabSystemWide();
    void ungrabSystemWide();
    void fire();

    quint8 m_keycode = 0; // X11 key code of "0" while grabbed, 0 otherwise
    QList<quint32> m_roots; // root windows the key is grabbed on
};
