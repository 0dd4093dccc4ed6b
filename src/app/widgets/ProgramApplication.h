#pragma once
#include <QApplication>

class ErrorReporter;

// The application object. An exception that escapes an event handler stops at the event loop:
// the error reporter shows it (caption the program title, text the exception's message) and
// the loop goes on, so no exception ever crosses Qt's event loop.
class ProgramApplication : public QApplication
{
    Q_OBJECT
public:
    ProgramApplication(int& argc, char** argv);

    // Set once the process objects exist; until then an escaping exception is only logged.
    void setErrorReporter(const ErrorReporter* reporter) { m_reporter = reporter; }

    bool notify(QObject* receiver, QEvent* event) override;

private:
    const ErrorReporter* m_reporter = nullptr;
};
