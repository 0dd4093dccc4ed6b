#include "link/DelayWithMessages.h"

#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <ctime>
#include <sys/prctl.h>

namespace {
// The event loop wakes a fraction of a millisecond late; the last stretch of a wait is slept
// instead, so the wait ends on time. Blocking for so short a time is not noticeable.
constexpr qint64 FinalSleepNs = 2000000;
// The sleep itself ends some tens of microseconds late even with the timer slack at its least,
// and hundreds when other programs keep the processors busy; it ends this early and the rest
// is spun on the clock (on a loaded machine a quarter of this left twice the overshoot).
constexpr qint64 FinalSpinNs = 1000000;

qint64 monotonicNs()
{
    timespec ts {};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// Sleeps until the absolute deadline and spins the last few microseconds, with the thread's
// timer slack (50 us by default, which the kernel may add to every sleep) at its least.
void sleepUntil(qint64 deadlineNs)
{
    const int savedSlack = prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0);
    prctl(PR_SET_TIMERSLACK, 1UL, 0, 0, 0);
    const qint64 wakeNs = deadlineNs - FinalSpinNs;
    if (wakeNs > monotonicNs()) {
        timespec at { time_t(wakeNs / 1000000000), long(wakeNs % 1000000000) };
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) { }
    }
    while (monotonicNs() < deadlineNs) { }
    if (savedSlack > 0)
        prctl(PR_SET_TIMERSLACK, static_cast<unsigned long>(savedSlack), 0, 0, 0);
}
} // namespace

void DelayWithMessages(int milliseconds)
{
    if (milliseconds <= 0)
        return;
    // An absolute deadline on the monotonic clock: the wait is never shorter than asked, even
    // when a nested loop or a coarse timer wakes it early, and late wakes do not add up.
    const qint64 deadline = monotonicNs() + qint64(milliseconds) * 1000000;
    for (qint64 left = deadline - monotonicNs(); left > 0; left = deadline - monotonicNs()) {
        if (left <= FinalSleepNs) {
            sleepUntil(deadline);
            break;
        }
        QEventLoop loop;
        QTimer::singleShot(int((left - FinalSleepNs) / 1000000), Qt::PreciseTimer, &loop, &QEventLoop::quit);
        if (loop.exec() < 0) { // no loop may run any more (the application is quitting)
            sleepUntil(deadline);
            break;
        }
    }
}
