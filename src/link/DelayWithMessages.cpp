#include "link/DelayWithMessages.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QSocketNotifier>
#include <QThread>

#include <cerrno>
#include <ctime>
#include <sys/timerfd.h>
#include <unistd.h>

namespace {

// The last stretch of a wait is slept in one piece, after the events waiting by then were
// dispatched: a wake of the event loop costs several times the processor time of a sleep (a
// text full of F0 bytes has hundreds of 5 ms pauses), and ends tens of microseconds later. For
// 5 ms nothing needs the event loop: a screen refresh takes 16 ms.
constexpr qint64 FinalSleepNs = 5000000;

qint64 monotonicNs()
{
    timespec ts {};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

timespec toTimespec(qint64 ns)
{
    return { time_t(ns / 1000000000), long(ns % 1000000000) };
}

// The last stretch is slept on a timer file of the thread's own: unlike a plain sleep it gets
// no timer slack (50 us by default, which the kernel may add to every sleep).
class StretchTimer
{
public:
    StretchTimer()
        : m_fd(timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC))
    {
    }
    ~StretchTimer()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    StretchTimer(const StretchTimer&) = delete;
    StretchTimer& operator=(const StretchTimer&) = delete;

    void sleepUntil(qint64 deadlineNs) const
    {
        const itimerspec at { {}, toTimespec(deadlineNs) };
        if (m_fd >= 0 && timerfd_settime(m_fd, TFD_TIMER_ABSTIME, &at, nullptr) == 0) {
            quint64 expirations = 0;
            while (::read(m_fd, &expirations, sizeof expirations) < 0 && errno == EINTR) { }
            return;
        }
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at.it_value, nullptr) == EINTR) { }
    }

private:
    int m_fd;
};

void sleepUntil(qint64 deadlineNs)
{
    static thread_local const StretchTimer timer;
    timer.sleepUntil(deadlineNs);
}

// Runs the event loop until the absolute time: a timer file that becomes readable then wakes
// it within microseconds, where Qt's own timers count whole milliseconds. False when no event
// loop can run here (no application, or one that is quitting).
bool runEventsUntil(qint64 untilNs)
{
    if (!QAbstractEventDispatcher::instance(QThread::currentThread()))
        return false;
    const int fd = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (fd < 0)
        return false;
    const itimerspec at { {}, toTimespec(untilNs) };
    bool ran = false;
    if (timerfd_settime(fd, TFD_TIMER_ABSTIME, &at, nullptr) == 0) {
        QEventLoop loop;
        QSocketNotifier expired(fd, QSocketNotifier::Read);
        QObject::connect(&expired, &QSocketNotifier::activated, &loop, &QEventLoop::quit);
        ran = loop.exec() >= 0;
    }
    ::close(fd);
    return ran;
}

} // namespace

void DelayWithMessages(int milliseconds)
{
    if (milliseconds <= 0)
        return;
    DelayWithMessagesUntil(monotonicNs() + qint64(milliseconds) * 1000000);
}

void DelayWithMessagesUntil(qint64 deadline)
{
    // An absolute deadline on the monotonic clock: the wait is never shorter than asked, even
    // when a nested loop wakes it early, and late wakes do not add up.
    if (monotonicNs() >= deadline)
        return;
    const qint64 sleepFrom = deadline - FinalSleepNs;
    if (monotonicNs() < sleepFrom) {
        while (monotonicNs() < sleepFrom && runEventsUntil(sleepFrom)) { }
    } else if (QAbstractEventDispatcher::instance(QThread::currentThread())) {
        QCoreApplication::processEvents(); // a short wait: what is waiting goes first
    }
    if (monotonicNs() < deadline)
        sleepUntil(deadline);
}
