/*
 * Catches what a handler throws and passes its text to the error handler in force. That handler is
 * found through a named child of the application object, which HandlerErrorsInForce creates and
 * deletes, so runHandler needs no argument for it.
 */
#include "kit/HandlerGuard.h"

#include <QCoreApplication>

#include <exception>

namespace {

const char* const InForce = "qv_handlerErrors";

// The error handler in force, as a child of the application object.
class ErrorsHolder : public QObject
{
public:
    ErrorsHolder(QCoreApplication& application, const HandlerErrors& errors)
        : QObject(&application)
        , m_errors(errors)
    {
        setObjectName(QString::fromLatin1(InForce));
    }
    const HandlerErrors& errors() const { return m_errors; }

private:
    // Only a reference is kept: the error handler must outlive the holder.
    const HandlerErrors& m_errors;
};

void report(const QString& text)
{
    const QCoreApplication* application = QCoreApplication::instance();
    // The class has no Q_OBJECT macro, so the child is found by name and its type checked with
    // dynamic_cast.
    const auto* holder = application ? dynamic_cast<const ErrorsHolder*>(
                             application->findChild<QObject*>(QString::fromLatin1(InForce), Qt::FindDirectChildrenOnly))
                                     : nullptr;
    if (holder)
        holder->errors().show(text);
    else
        qWarning("%s", qPrintable(text));
}

} // namespace

HandlerErrorsInForce::HandlerErrorsInForce(QCoreApplication& application, const HandlerErrors& errors)
    : m_holder(new ErrorsHolder(application, errors))
{
}

HandlerErrorsInForce::~HandlerErrorsInForce()
{
    // Deleting the holder also takes it off the application's children. This must happen while the
    // application object still exists, as that deletes its remaining children itself.
    delete m_holder;
}

bool runHandler(const std::function<void()>& handler)
{
    try {
        handler();
        return true;
    } catch (const std::exception& e) {
        report(QString::fromUtf8(e.what()));
    } catch (...) {
        report(QStringLiteral("Unknown error"));
    }
    return false;
}
