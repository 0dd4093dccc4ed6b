/*
 * Passes requests from other processes on to the windows. The signals of SingleInstance lead to
 * restore and deliverCopyData, which hold requests back until setReady has run and act at once
 * afterwards. Meanwhile noteFocusWindow follows the focus, so that restore knows which dialog to
 * put in front of the main window.
 */
#include "app/widgets/InstanceBridge.h"

#include "app/SingleInstance.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QWindow>

#include <utility>

Q_DECLARE_LOGGING_CATEGORY(lcInstance)

void bringProgramForward(QWidget* mainWindow, QWidget* dialog)
{
    if (!mainWindow)
        return;
    mainWindow->showNormal();
    mainWindow->raise();
    mainWindow->activateWindow();
    // The dialog comes after the main window so that it ends up on top; a hidden or disabled one
    // is left alone.
    if (dialog && dialog != mainWindow && dialog->isVisible() && dialog->isEnabled()) {
        dialog->raise();
        dialog->activateWindow();
    }
}

InstanceBridge::InstanceBridge(SingleInstance& instance, QObject* parent)
    : QObject(parent)
{
    connect(&instance, &SingleInstance::restoreRequested, this, &InstanceBridge::restore);
    connect(&instance, &SingleInstance::copyDataReceived, this, &InstanceBridge::deliverCopyData);
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &InstanceBridge::noteFocusWindow);
}

void InstanceBridge::setMainWindow(QWidget* mainWindow, CopyDataHandler copyData)
{
    m_main = mainWindow;
    m_copyData = std::move(copyData);
}

void InstanceBridge::setReady()
{
    // Set before the replay, because restore and deliverCopyData would otherwise queue the
    // requests again.
    m_ready = true;
    if (m_restorePending) {
        m_restorePending = false;
        restore();
    }
    const QStringList texts = std::exchange(m_pendingTexts, {});
    for (const QString& text : texts)
        deliverCopyData(text);
}

void InstanceBridge::restore()
{
    if (!m_ready) {
        // A flag is enough here: several early requests end in a single restore, while texts are
        // all kept in order.
        m_restorePending = true;
        return;
    }
    // An open modal dialog takes precedence over the remembered window, since it blocks input to
    // the others.
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog)
        dialog = m_lastActive;
    bringProgramForward(m_main, dialog);
    qCDebug(lcInstance) << "brought forward" << (m_main ? m_main->objectName() : QString())
                        << (dialog ? dialog->objectName() : QString());
}

void InstanceBridge::deliverCopyData(const QString& text)
{
    if (!m_ready) {
        m_pendingTexts.append(text);
        return;
    }
    qCDebug(lcInstance) << "copy-data delivered" << text;
    if (m_copyData)
        m_copyData(text);
}

void InstanceBridge::noteFocusWindow(QWindow* window)
{
    // No window has the focus when the user switches to another program; the remembered dialog
    // must survive that for a later restore.
    if (!window)
        return;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowHandle() == window) {
            // Activating the main window itself makes it the last active one again.
            m_lastActive = (w == m_main) ? nullptr : w;
            return;
        }
}

std::unique_ptr<QMessageBox> handOverRefusedBox()
{
    return std::make_unique<QMessageBox>(
        QMessageBox::Warning, QStringLiteral("Quorvantel"), handOverRefusedText(), QMessageBox::Ok);
}
