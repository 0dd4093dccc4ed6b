#include "link/DelayWithMessages.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

void DelayWithMessages(int milliseconds)
{
    if (milliseconds <= 0)
        return;
    QElapsedTimer clock;
    clock.start();
    // Loop on the monotonic clock so the wait is never shorter than asked, even when a
    // nested loop or a coarse timer wakes it early.
    for (qint64 left = milliseconds; left > 0; left = milliseconds - clock.elapsed()) {
        QEventLoop loop;
        QTimer::singleShot(int(left), Qt::PreciseTimer, &loop, &QEventLoop::quit);
        if (loop.exec() < 0) // no loop may run any more (the application is quitting)
            QThread::msleep(quint64(left));
    }
}
