#include "link/DelayWithMessages.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

namespace {
// The event loop wakes a fraction of a millisecond late; the last stretch of a wait is slept
// instead, so the wait ends on time. Blocking for so short a time is not noticeable.
constexpr qint64 FinalSleepNs = 1500000;
} // namespace

void DelayWithMessages(int milliseconds)
{
    if (milliseconds <= 0)
        return;
    const qint64 totalNs = qint64(milliseconds) * 1000000;
    QElapsedTimer clock;
    clock.start();
    // Loop on the monotonic clock so the wait is never shorter than asked, even when a
    // nested loop or a coarse timer wakes it early.
    for (qint64 left = totalNs; left > 0; left = totalNs - clock.nsecsElapsed()) {
        if (left <= FinalSleepNs) {
            QThread::usleep(quint64((left + 999) / 1000));
            continue;
        }
        QEventLoop loop;
        QTimer::singleShot(int((left - FinalSleepNs) / 1000000), Qt::PreciseTimer, &loop, &QEventLoop::quit);
        if (loop.exec() < 0) // no loop may run any more (the application is quitting)
            QThread::usleep(quint64(left / 1000));
    }
}
