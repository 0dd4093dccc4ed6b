#include "kit/HandlerGuard.h"

#include <QCoreApplication>
#include <QVariant>

#include <exception>

namespace {

const char* const InForce = "qv_handlerErrors";

const HandlerErrors* errorsInForce()
{
    const QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return nullptr;
    return reinterpret_cast<const HandlerErrors*>(application->property(InForce).value<quintptr>());
}

void report(const QString& text)
{
    if (const HandlerErrors* errors = errorsInForce())
        errors->show(text);
    else
        qWarning("%s", qPrintable(text));
}

} // namespace

HandlerErrorsInForce::HandlerErrorsInForce(QCoreApplication& application, const HandlerErrors& errors)
    : m_application(application)
{
    m_application.setProperty(InForce, QVariant::fromValue(reinterpret_cast<quintptr>(&errors)));
}

HandlerErrorsInForce::~HandlerErrorsInForce()
{
    m_application.setProperty(InForce, QVariant());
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
