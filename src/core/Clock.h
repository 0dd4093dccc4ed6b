#pragma once
#include <QDateTime>

// The date and time of day as the program sees them: the clock sent to the crosses, the time of
// a history record, the dates of the editors and the preview, the time of a log line. The
// start-up code makes the one system clock and hands it in; tests hand in one they set.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    QDate today() const { return now().date(); }
    QTime timeOfDay() const { return now().time(); }
};

// The computer's own clock.
class SystemClock final : public Clock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

// A clock that shows what it is set to (tests, benchmarks).
class FixedClock final : public Clock
{
public:
    explicit FixedClock(QDateTime at = QDateTime(QDate(2024, 1, 1), QTime(12, 0)))
        : m_at(std::move(at))
    {
    }
    QDateTime now() const override { return m_at; }
    void set(const QDateTime& at) { m_at = at; }

private:
    QDateTime m_at;
};
