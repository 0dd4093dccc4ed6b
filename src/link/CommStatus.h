#pragma once
#include <QColor>
#include <QList>
#include <QObject>
#include <QString>

// A text row of a send that was left out because its picture cannot be sent to the cross.
struct SkippedRowNote {
    QString serial; // the cross
    int row = 0; // 1 for the first row of the list
    QString picture; // the text bitmap the row would have been cut from
    QString reason; // why it cannot be used, as the file or the decoder said it
};

// What the communication status window shows: the status line with its colour, the progress,
// the help panel and the OK button, and the close gate that keeps the window up while an
// operation talks to a cross. The window (Tformerror) draws it; exchanges and senders set it.
class MessageTexts;

class CommStatus : public QObject
{
    Q_OBJECT
public:
    static const QColor Green; // RGB 0, 128, 0
    static const QColor Red; // RGB 255, 0, 0

    // The texts give the words of the success and failure lines.
    explicit CommStatus(const MessageTexts& texts, QObject* parent = nullptr);

    QString text() const { return m_text; }
    QColor colour() const { return m_colour; }
    int progress() const { return m_progress; }
    bool helpPanelVisible() const { return m_helpVisible; }
    bool okEnabled() const { return m_okEnabled; }

    void setText(const QString& text, const QColor& colour);
    void showSendingOk(); // the message "SendingOk" in green
    void showAnswerError(); // the message "AnswerError" in red with the help panel
    void setProgress(int percent);
    void setOkEnabled(bool enabled);
    // The rows of a send that were left out, listed under the status text; cleared when the
    // window is shown anew.
    QList<SkippedRowNote> notes() const { return m_notes; }
    void addNote(const SkippedRowNote& note);
    // A new send starts its own list, also while the window stays up from the last one.
    void clearNotes();

    // StatusCloseAllowed: an operation sets it when it ends; one close uses it up.
    bool statusCloseAllowed() const { return m_closeAllowed; }
    void setStatusCloseAllowed(bool allowed) { m_closeAllowed = allowed; }
    // The end of an operation that showed the window: it may close, OK is enabled.
    void operationEnded();

    // The close gate: true when the window may close now (the permission is then used up).
    // Refused as well while an exchange with a cross runs, whatever the flag says.
    bool requestClose();
    bool exchangeRunning() const { return m_exchanges > 0; }
    void beginExchange() { ++m_exchanges; }
    void endExchange()
    {
        if (m_exchanges > 0)
            --m_exchanges;
    }

    // The window's show handler: OK disabled unless closing is allowed; help panel hidden.
    void prepareShow();
    // Hides the window without passing the gate (a port that cannot be opened).
    void forceHide();

signals:
    // Something shown changed (a call that changes nothing signals nothing).
    void changed();
    void hideRequested();

private:
    QString m_text;
    QList<SkippedRowNote> m_notes;
    const MessageTexts& m_texts;
    QColor m_colour = Green;
    int m_progress = 0;
    bool m_helpVisible = false;
    bool m_okEnabled = true;
    bool m_closeAllowed = false;
    int m_exchanges = 0;
};
