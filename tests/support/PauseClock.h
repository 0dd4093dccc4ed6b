#pragma once
#include <QCoreApplication>

#include <functional>

// The protocol's pauses (before each exchange, before an F0 byte) taken on a clock of the test's
// own instead of the wall clock: a pause adds its length to elapsedMs and dispatches the waiting
// events, as the real pause does, without sleeping. For tests that check what goes on the wire
// and what the windows show, where the pauses only wait; hand pause() to CommPort::setPause().
struct PauseClock {
    qint64 elapsedMs = 0;

    std::function<void(int)> pause()
    {
        return [this](int ms) {
            elapsedMs += ms;
            QCoreApplication::processEvents();
        };
    }
};
