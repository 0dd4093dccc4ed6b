/*
 * Holds the state of the status window and signals when to redraw or hide it. Closing needs both a
 * permission, such as operationEnded gives and requestClose uses up, and no running exchange.
 */
#include "link/CommStatus.h"

#include "core/MessageTexts.h"

const QColor CommStatus::Green(0, 128, 0);
const QColor CommStatus::Red(255, 0, 0);

CommStatus::CommStatus(const MessageTexts& texts, QObject* parent)
    : QObject(parent)
    , m_texts(texts)
{
}

void CommStatus::setText(const QString& text, const QColor& colour)
{
    if (text == m_text && colour == m_colour)
        return;
    m_text = text;
    m_colour = colour;
    emit changed();
}

void CommStatus::showSendingOk()
{
    // The help panel of an earlier failure stays until the window is shown anew.
    setText(m_texts.text(QStringLiteral("SendingOk")), Green);
}

void CommStatus::showAnswerError()
{
    const QString text = m_texts.text(QStringLiteral("AnswerError"));
    // setText stays silent when this red text already stands, even with the help panel still
    // hidden, so all three values are compared here.
    if (m_helpVisible && text == m_text && m_colour == Red)
        return;
    m_helpVisible = true;
    m_text = text;
    m_colour = Red;
    emit changed();
}

void CommStatus::setProgress(int percent)
{
    // Bounded before comparing, so 120 after 100 changes nothing.
    const int bounded = qBound(0, percent, 100);
    if (bounded == m_progress)
        return;
    m_progress = bounded;
    emit changed();
}

void CommStatus::setOkEnabled(bool enabled)
{
    if (enabled == m_okEnabled)
        return;
    m_okEnabled = enabled;
    emit changed();
}

void CommStatus::addNote(const SkippedRowNote& note)
{
    m_notes.append(note);
    emit changed();
}

void CommStatus::clearNotes()
{
    if (m_notes.isEmpty())
        return;
    m_notes.clear();
    emit changed();
}

void CommStatus::operationEnded()
{
    m_closeAllowed = true;
    setOkEnabled(true);
}

bool CommStatus::requestClose()
{
    // A refusal keeps the permission, so one given during an exchange still counts after it.
    if (!m_closeAllowed || exchangeRunning())
        return false;
    m_closeAllowed = false;
    return true;
}

void CommStatus::prepareShow()
{
    // OK is only turned off here; when closing is allowed it keeps its state.
    if (!m_closeAllowed)
        m_okEnabled = false;
    m_helpVisible = false;
    m_notes.clear();
    emit changed();
}

void CommStatus::forceHide()
{
    emit hideRequested();
}
