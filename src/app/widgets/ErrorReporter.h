#pragma once
#include "kit/HandlerGuard.h"

#include <QString>

#include <functional>

struct ProcessState;

// How an error meant for the application's error handler reaches the user: a modal box with
// the program title as caption. guarded() stops an exception there, so none crosses Qt's
// event loop. The start-up code builds one over the process state; tests build their own with
// a presenter that does not block.
class ErrorReporter : public HandlerErrors
{
public:
    using Presenter = std::function<void(const QString& caption, const QString& text)>;

    explicit ErrorReporter(const ProcessState& state, Presenter presenter = {});

    // Runs `deliver` and reports what it throws; returns false after an exception.
    bool guarded(const std::function<bool()>& deliver) const;
    void show(const QString& text) const override;

private:
    const ProcessState& m_state;
    Presenter m_presenter;
};
