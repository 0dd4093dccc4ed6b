/*
 * Turns exceptions into a message for the user: guarded runs a callback and passes what it throws
 * to show, which uses the presenter if one was given and a blocking box otherwise.
 */
#include "app/widgets/ErrorReporter.h"

#include "core/ProcessState.h"

#include <QMessageBox>

#include <exception>

ErrorReporter::ErrorReporter(const ProcessState& state, Presenter presenter)
    : m_state(state)
    , m_presenter(std::move(presenter))
{
}

bool ErrorReporter::guarded(const std::function<bool()>& deliver) const
{
    try {
        return deliver();
    } catch (const std::exception& e) {
        // IniWriteError's message is "Unable to write to <file>".
        show(QString::fromUtf8(e.what()));
    } catch (...) {
        show(QStringLiteral("Unknown error"));
    }
    // Callers cannot tell an exception from a callback that itself returned false.
    return false;
}

void ErrorReporter::show(const QString& text) const
{
    const QString caption = m_state.ApplicationTitle;
    if (m_presenter) {
        m_presenter(caption, text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok);
    box.exec();
}
