// The program's own cost of one command-frame exchange, beyond what the protocol itself
// takes (the 200 ms pause before the exchange, the bytes, the F0 pauses and the device's
// answer). The fake transmitter answers at once, so the "extra_ms" counters is the time the
// program adds: opening and setting up the port, the byte writes, the wait and the close.
// Goal: under 2 ms per exchange.
#include "core/MessageTexts.h"
#include "link/CommPort.h"
#include "link/CommStatus.h"
#include "link/DelayWithMessages.h"
#include "link/SerialTransport.h"
#include "support/FakeTransmitter.h"

#include <QDir>
#include <QElapsedTimer>
#include <QThread>

#include <optional>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <ctime>
#include <sys/timerfd.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

const QByteArray kSerial("ZN123-4567");

double threadCpuUs()
{
    timespec ts {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e6 + double(ts.tv_nsec) / 1e3;
}

void exchange(benchmark::State& state, bool viaAck)
{
    FakeTransmitter fake({ kSerial });
    MessageTexts texts;
    CommStatus status(texts);
    CommPort port(status, ProgramFolder(QDir::tempPath()));
    port.DetectedPortName = fake.devicePath();
    // The DA clock frame: 31 bytes on the wire, no F0.
    const QByteArray payload = CommPort::payload(kSerial, 0xDA,
        QByteArray("\x24"
                   "024061561234",
            13));
    std::vector<double> extras;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const CommPort::Failure result
            = viaAck ? port.SendFrameAwaitAck(1, payload) : port.SendFrameAwaitEcho(1, payload);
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

void BM_ExchangeAwaitEcho(benchmark::State& state)
{
    exchange(state, false);
}
void BM_ExchangeAwaitAck(benchmark::State& state)
{
    exchange(state, true);
}

// An item frame whose data carry twenty F0 bytes (a picture piece of a text): every F0 costs a
// 5 ms pause by protocol; what the program adds beyond those pauses is counted as extra.
void BM_ItemFrameWithF0(benchmark::State& state)
{
    constexpr int F0Count = 20;
    FakeTransmitter fake({ kSerial });
    MessageTexts texts;
    CommStatus status(texts);
    CommPort port(status, ProgramFolder(QDir::tempPath()));
    port.DetectedPortName = fake.devicePath();
    QByteArray piece(96, '\x11');
    for (int i = 0; i < F0Count; ++i)
        piece[i * 4] = char(0xF0);
    quint8 sum = 0;
    for (char c : piece)
        sum = quint8(sum + quint8(c));
    QByteArray frame = QByteArray::fromHex("FF00") + kSerial + QByteArray(1, '\x01') + QByteArray(15, '\0')
        + QByteArray::fromHex("0100000000000101C30111F5") + QByteArray(1, '\x20') + piece + QByteArray(1, char(sum))
        + QByteArray::fromHex("FF27");
    fake.setResponder([sum](const FakeTransmitter::Frame&, const std::optional<QByteArray>&) {
        return std::optional<QByteArray>(QByteArray(1, char(sum)));
    });
    std::vector<double> extras;
    std::vector<double> writeExtras; // of the frame's writes and F0 pauses alone
    double writeCpuUs = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        CommExchange exchange(port);
        QElapsedTimer writing;
        writing.start();
        const double cpuBefore = threadCpuUs();
        CommPort::Failure result = exchange.write(QByteArray::fromHex("55FF55") + frame);
        writeCpuUs += threadCpuUs() - cpuBefore;
        writeExtras.push_back(writing.nsecsElapsed() / 1e6 - F0Count * CommPort::F0PauseMs);
        if (result == CommPort::Failure::None)
            result = exchange.await(sum);
        exchange.close();
        const double extra = clock.nsecsElapsed() / 1e6 - CommPort::ExchangePauseMs - F0Count * CommPort::F0PauseMs;
        if (result != CommPort::Failure::None) {
            state.SkipWithError("the exchange failed");
            break;
        }
        extras.push_back(extra);
    }
    if (extras.empty())
        return;
    std::sort(writeExtras.begin(), writeExtras.end());
    state.counters["write_extra_ms_median"] = writeExtras[writeExtras.size() / 2];
    // The processor time of the frame's writes on the program's thread, per F0 byte: each F0 is
    // a drain of the line and a pause, that is two sleeps and two wakes.
    state.counters["write_cpu_us_per_f0"] = writeCpuUs / double(state.iterations()) / F0Count;
    std::sort(extras.begin(), extras.end());
    state.counters["extra_ms_median"] = extras[extras.size() / 2];
    state.counters["extra_ms_best"] = extras.front();
    state.counters["extra_ms_worst"] = extras.back();
}

// Busy threads that keep the processors loaded while they live, as other programs do.
class BusyThreads
{
public:
    explicit BusyThreads(int count)
    {
        for (int i = 0; i < count; ++i)
            m_threads.emplace_back([this] {
                unsigned x = 1;
                while (!m_stop.load(std::memory_order_relaxed))
                    x = x * 1103515245u + 12345u;
                benchmark::DoNotOptimize(x);
            });
    }
    ~BusyThreads()
    {
        m_stop = true;
        for (std::thread& t : m_threads)
            t.join();
    }
    BusyThreads(const BusyThreads&) = delete;
    BusyThreads& operator=(const BusyThreads&) = delete;

private:
    std::atomic<bool> m_stop { false };
    std::vector<std::thread> m_threads;
};

// How far past 5 ms each of a run of waits ends, and what it costs the waiting thread.
template <typename Wait> void measurePauses(benchmark::State& state, Wait wait)
{
    const BusyThreads load(state.range(0) != 0 ? QThread::idealThreadCount() : 0);
    std::vector<double> over;
    const double cpuBefore = threadCpuUs();
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        wait();
        over.push_back(clock.nsecsElapsed() / 1e3 - CommPort::F0PauseMs * 1000.0);
    }
    const double cpu = threadCpuUs() - cpuBefore;
    std::sort(over.begin(), over.end());
    // The mean is what a frame's pauses add up to; the tail what a loaded machine does to them.
    double sum = 0;
    for (double o : over)
        sum += o;
    const auto at = [&over](double q) { return over[std::min(over.size() - 1, size_t(double(over.size()) * q))]; };
    state.counters["overshoot_us_mean"] = sum / double(over.size());
    state.counters["overshoot_us_median"] = at(0.5);
    state.counters["overshoot_us_p99"] = at(0.99);
    state.counters["overshoot_us_max"] = over.back();
    state.counters["cpu_us"] = cpu / double(over.size());
}

// One 5 ms pause before an F0 byte: how far past 5 ms it ends, on the machine as it is (arg 0)
// and with a busy thread on every processor besides (arg 1). Goal: mean and 99th percentile
// within 100 us, and the pause spends its time waiting, not computing ("cpu_us" per pause).
void BM_F0Pause(benchmark::State& state)
{
    measurePauses(state, [] { DelayWithMessages(CommPort::F0PauseMs); });
}

// The machine's own floor for the figures above: a bare 5 ms sleep on a timer file to an
// absolute deadline, with no event loop and no timer slack, measured the same way. What the
// kernel and the hypervisor take to wake a sleeping thread shows here, in its mean, its tail
// and its processor time.
void BM_BareTimerSleep(benchmark::State& state)
{
    const int fd = timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC);
    if (fd < 0) {
        state.SkipWithError("no timer file");
        return;
    }
    measurePauses(state, [fd] {
        timespec now {};
        clock_gettime(CLOCK_MONOTONIC, &now);
        const qint64 ns = qint64(now.tv_sec) * 1000000000 + now.tv_nsec + qint64(CommPort::F0PauseMs) * 1000000;
        const itimerspec at { {}, { time_t(ns / 1000000000), long(ns % 1000000000) } };
        quint64 expirations = 0;
        if (timerfd_settime(fd, TFD_TIMER_ABSTIME, &at, nullptr) == 0)
            while (::read(fd, &expirations, sizeof expirations) < 0 && errno == EINTR) { }
    });
    ::close(fd);
}

// What a drain of the output costs the program on a line that has sent everything already (the
// fake's pseudo-terminal): a few bytes are drained on the spot (arg 3), a longer run on a worker
// while the event loop runs (arg 40).
void BM_DrainOutput(benchmark::State& state)
{
    FakeTransmitter fake({ kSerial });
    SerialTransport line;
    if (line.open(fake.devicePath()) != Transport::OpenError::None) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    const int bytes = int(state.range(0));
    std::vector<double> us;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < bytes; ++i)
            line.writeByte(0x11);
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        line.drainOutput(Transport::DrainThen::Pause);
        us.push_back(double(clock.nsecsElapsed()) / 1e3);
    }
    std::sort(us.begin(), us.end());
    state.counters["us_median"] = us[us.size() / 2];
    state.counters["us_p90"] = us[us.size() * 9 / 10];
}

BENCHMARK(BM_DrainOutput)->Arg(3)->Arg(40)->Iterations(200);
BENCHMARK(BM_F0Pause)->Arg(0)->Arg(1)->Iterations(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareTimerSleep)->Arg(0)->Arg(1)->Iterations(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ItemFrameWithF0)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExchangeAwaitEcho)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExchangeAwaitAck)->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace
