#pragma once
#include <QString>

#include <functional>
#include <type_traits>
#include <utility>

class QCoreApplication;
class QObject;

// The application's error handler as the windows' handlers reach it. Qt leaves an exception
// that crosses its signal-slot mechanism undefined: a handler's exception stops where the
// handler runs (runHandler, guarded) and is reported here. The event loop's own net stays as
// the last one.
class HandlerErrors
{
public:
    virtual ~HandlerErrors() = default;
    virtual void show(const QString& text) const = 0;
};

// Puts `errors` in force on the application object for the lifetime of this object (the
// start-up code, with its error reporter; a test, with one that records).
class HandlerErrorsInForce
{
public:
    HandlerErrorsInForce(QCoreApplication& application, const HandlerErrors& errors);
    ~HandlerErrorsInForce();
    HandlerErrorsInForce(const HandlerErrorsInForce&) = delete;
    HandlerErrorsInForce& operator=(const HandlerErrorsInForce&) = delete;

private:
    QObject* m_holder; // a child of the application that names `errors`
};

// Runs one handler; what it throws goes to the error handler in force ("Unknown error" for an
// exception that is no std::exception), or to the log when none is. False after an exception.
bool runHandler(const std::function<void()>& handler);

// A handler for connect() that runs through runHandler. The handler takes the signal's
// arguments, or none.
template <typename Handler> auto guarded(Handler handler)
{
    return [handler = std::move(handler)](auto&&... args) -> void {
        runHandler([&] {
            if constexpr (std::is_invocable_v<const Handler&, decltype(args)...>)
                handler(std::forward<decltype(args)>(args)...);
            else if constexpr (std::is_invocable_v<const Handler&>)
                handler();
        });
    };
}
