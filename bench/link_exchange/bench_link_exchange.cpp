// The program's own cost of one command-frame exchange, beyond what the protocol itself
// takes (the 200 ms pause before the exchange, the bytes, the F0 pauses and the device's
// answer). The fake transmitter answers at once, so the "extra_ms" counters is the time the
// program adds: opening and setting up the port, the byte writes, the wait and the close.
// Goal: under 2 ms per exchange.
#include "core/MessageTexts.h"
#include "link/CommPort.h"
#include "link/CommStatus.h"
#include "support/FakeTransmitter.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

const QByteArray kSerial("ZN123-4567");

void exchange(benchmark::State &state, bool viaAck)
{
    FakeTransmitter fake({kSerial});
    CommStatus status;
    CommPort port(status);
    port.DetectedPortName = fake.devicePath();
    // The DA clock frame: 31 bytes on the wire, no F0.
    const QByteArray payload = CommPort::payload(kSerial, 0xDA, QByteArray("\x24" "024061561234", 13));
    std::vector<double> extras;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const CommPort::Failure result = viaAck ? port.SendFrameAwaitAck(1, payload)
                                                : port.SendFrameAwaitEcho(1, payload);
        const double extra = clock.nsecsElapsed() / 1e6 - CommPort::ExchangePauseMs;
        if (result != CommPort::Failure::None) {
            state.SkipWithError("the exchange failed");
            break;
        }
        extras.push_back(extra);
    }
    if (extras.empty())
        return;
    // The median is the figure to hold against the goal: a loaded machine adds scheduling
    // delays to single runs that are not the program's cost.
    std::sort(extras.begin(), extras.end());
    state.counters["extra_ms_median"] = extras[extras.size() / 2];
    state.counters["extra_ms_best"] = extras.front();
    state.counters["extra_ms_worst"] = extras.back();
}

void BM_ExchangeAwaitEcho(benchmark::State &state) { exchange(state, false); }
void BM_ExchangeAwaitAck(benchmark::State &state) { exchange(state, true); }

BENCHMARK(BM_ExchangeAwaitEcho)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExchangeAwaitAck)->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace
