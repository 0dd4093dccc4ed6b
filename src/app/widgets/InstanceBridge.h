#pragma once
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class SingleInstance;
class QMessageBox;
class QWindow;

// Carries the messages of later instances and other programs to the windows: a restore request
// brings the main window and its last active dialog forward, a copy-data text goes to the main
// window's handler. Messages that arrive while the windows are still being created wait until
// the message loop has shown the main window.
class InstanceBridge : public QObject
{
    Q_OBJECT
public:
    using CopyDataHandler = std::function<void(const QString& text)>;

    InstanceBridge(SingleInstance& instance, QObject* parent = nullptr);

    void setMainWindow(QWidget* mainWindow, CopyDataHandler copyData);
    // All windows exist and the main window is shown: deliver what has waited.
    void setReady();

    void restore();
    void deliverCopyData(const QString& text);

    QWidget* lastActiveDialog() const { return m_lastActive; }

private:
    void noteFocusWindow(QWindow* window);

    QPointer<QWidget> m_main;
    QPointer<QWidget> m_lastActive;
    CopyDataHandler m_copyData;
    bool m_ready = false;
    bool m_restorePending = false;
    QStringList m_pendingTexts;
};

// Restores `mainWindow` (un-minimised, raised, active) and then brings `dialog` in front of it
// when it is another window, visible and enabled.
void bringProgramForward(QWidget* mainWindow, QWidget* dialog);

// The warning box of a later start whose request the running instance did not take
// (handOverRefusedText), over no window and not yet shown: the start shows it and waits for OK.
std::unique_ptr<QMessageBox> handOverRefusedBox();
