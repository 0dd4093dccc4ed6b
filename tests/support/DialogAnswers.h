#pragma once
#include <QApplication>
#include <QEvent>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>

// Answers the modal windows as they come up, the way the user would: each one is named (by the
// test's namer: a form name, a message key...) and handled by the next step of the script when
// the names agree; any other window is recorded as unexpected and closed, so that a wrong road
// fails the test instead of hanging it. For window tests (they link Qt Widgets).
class DialogAnswers : public QObject
{
public:
    using Action = std::function<void(QWidget*)>;

    explicit DialogAnswers(std::function<QString(QWidget*)> namer)
        : m_namer(std::move(namer))
    {
        connect(&m_poll, &QTimer::timeout, this, &DialogAnswers::poll);
        m_poll.start(5);
    }

    void expect(const QString& name, Action action) { m_script.append({ name, std::move(action) }); }
    bool allAnswered() const { return m_script.isEmpty(); }
    QString pending() const { return m_script.isEmpty() ? QString() : m_script.first().name; }

    QStringList seen; // the modal windows in the order they came up

private:
    struct Step {
        QString name;
        Action action;
    };

    // A window that hides is answered again when it shows again, even when no poll ran while it
    // was hidden (a window closed and reopened between two polls).
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide)
            m_open.removeAll(QPointer<QWidget>(static_cast<QWidget*>(watched)));
        return false;
    }

    void poll()
    {
        // A window answered once stays answered while it is up (its answer may still run,
        // behind a box it opened); shown again later, it is new.
        m_open.removeIf([](const QPointer<QWidget>& w) { return !w || !w->isVisible(); });
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible() || m_open.contains(w))
            return;
        m_open.append(w);
        w->installEventFilter(this);
        const QString name = m_namer(w);
        if (!m_script.isEmpty() && m_script.first().name == name) {
            seen << name;
            // Answered from the event loop, so that a window the answer opens is answered too.
            QTimer::singleShot(0, w, [w, action = m_script.takeFirst().action] { action(w); });
        } else {
            seen << QStringLiteral("unexpected ") + name;
            w->close();
        }
    }

    std::function<QString(QWidget*)> m_namer;
    QList<Step> m_script;
    QList<QPointer<QWidget>> m_open;
    QTimer m_poll;
};
