#pragma once
#include <QString>

#include <stdexcept>

// A value of the schedule that does not convert (an hour that is not a number, a flag that is
// not a digit, a date that is not a date). Thrown to the caller, which reports it; the message
// is the one the user sees.
class ScheduleConversionError : public std::runtime_error
{
public:
    explicit ScheduleConversionError(const QString& message)
        : std::runtime_error(message.toStdString())
    {
    }
    QString message() const { return QString::fromStdString(what()); }
};

// The integer value of a field text ("09" and "9" give 9); throws ScheduleConversionError
// "'<text>' is not a valid integer value" for an empty or non-numeric text.
int scheduleInteger(const QString& text);
// A flag text read as a number: 0 false, any other number true; throws like scheduleInteger.
bool scheduleFlag(const QString& text);
