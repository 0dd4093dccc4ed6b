#include "link/DelayWithMessages.h"

#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(DelayWithMessages, NeverEndsEarlyAndKeepsTheEventsGoing)
{
    struct Case {
        int ms;
        int tickMs; // a repeating timer of the window
        int minTicks; // how often it must have run meanwhile
    };
    // A short pause dispatches what waits before it sleeps; a long one runs the event loop
    // for all but its last stretch.
    const Case cases[] = { { 5, 0, 1 }, { 60, 5, 4 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ms);
        int ticks = 0;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
        timer.start(c.tickMs);
        QElapsedTimer clock;
        clock.start();
        DelayWithMessages(c.ms);
        EXPECT_GE(clock.nsecsElapsed(), qint64(c.ms) * 1000000);
        EXPECT_GE(ticks, c.minTicks);
    }
}

} // namespace
