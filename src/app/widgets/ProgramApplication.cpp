/*
 * Event delivery runs through notify, inside the reporter's guard once one is set; before that, a
 * caught exception is logged.
 */
#include "app/widgets/ProgramApplication.h"

#include "app/widgets/ErrorReporter.h"

#include <QtGlobal>

#include <exception>

ProgramApplication::ProgramApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

bool ProgramApplication::notify(QObject* receiver, QEvent* event)
{
    if (m_reporter)
        return m_reporter->guarded([&] { return QApplication::notify(receiver, event); });
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        qWarning("%s", e.what());
    } catch (...) {
        qWarning("Unknown error");
    }
    // Reached only after a throw: the event counts as not handled.
    return false;
}
