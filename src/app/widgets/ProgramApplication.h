#pragma once
#include <QApplication>

#include <functional>

// The application object. An exception that escapes an event handler stops at the event loop:
// it is shown in a message box (caption the program title, text the exception's message) and
// the loop goes on, so no exception ever crosses Qt's event loop.
class ProgramApplication : public QApplication
{
    Q_OBJECT
public:
    ProgramApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // Runs `deliver` and reports what it throws; returns false after an exception.
    static bool guarded(const std::function<bool()> &deliver);

    // How an error reaches the user; tests replace the modal box. An empty function restores it.
    using ErrorPresenter = std::function<void(const QString &caption, const QString &text)>;
    static void setErrorPresenter(ErrorPresenter presenter);
    static void showError(const QString &text);
};
