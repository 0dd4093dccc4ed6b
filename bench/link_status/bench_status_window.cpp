// The communication status window through a full send of a 44-row list to one cross: the
// status changes that send makes, in its order, with the event loop running wherever the send
// waits (pauses and answers). "cpu_ms" is the processor time of one such send, arg 0 without a
// window (what the waits cost alone), arg 1 with the window shown; "paints" how often the
// window painted. "in_status_calls_ms" is the time the send spent inside its status calls: the
// send stands still meanwhile (between a frame's answer and the next frame), so the window is
// to draw on the event loop, while the send waits anyway, not at each change.
#include "core/MessageTexts.h"
#include "core/Settings.h"
#include "link/CommStatus.h"
#include "link/widgets/Tformerror.h"
#include "support/PaintCount.h"
#include "support/TempProgramFolder.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <ctime>
#include <functional>
#include <memory>

namespace {

double threadCpuMs()
{
    timespec ts {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// Where the send waits, the event loop runs (long enough for a paint that was asked for).
void wait()
{
    QEventLoop loop;
    QTimer::singleShot(6, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// The status calls of a send, timed: what they take is time the send itself stands still.
class TimedStatus
{
public:
    explicit TimedStatus(CommStatus& status)
        : m_status(status)
    {
    }
    void progress(int percent)
    {
        timed([&] { m_status.setProgress(percent); });
    }
    void sendingOk()
    {
        timed([&] { m_status.showSendingOk(); });
    }
    void okEnabled(bool enabled)
    {
        timed([&] { m_status.setOkEnabled(enabled); });
    }
    void text(const QString& text)
    {
        timed([&] { m_status.setText(text, CommStatus::Green); });
    }
    void ended()
    {
        timed([&] { m_status.operationEnded(); });
    }
    double ms = 0;

private:
    template <typename F> void timed(F call)
    {
        QElapsedTimer clock;
        clock.start();
        call();
        ms += double(clock.nsecsElapsed()) / 1e6;
    }
    CommStatus& m_status;
};

// The status changes of one full send of the normal list to one cross, as its senders make them.
void sendToOneCross(TimedStatus& status, int itemFrames)
{
    status.text(QStringLiteral("patientez svp..."));
    status.okEnabled(false);
    status.sendingOk();
    status.okEnabled(false);
    const auto frame = [&](std::initializer_list<int> progressBeforeAnswer, std::initializer_list<int> progressAfter) {
        wait(); // the 200 ms pause
        for (int p : progressBeforeAnswer)
            status.progress(p);
        wait(); // the answer
        for (int p : progressAfter)
            status.progress(p);
        status.sendingOk();
    };
    frame({ 100 }, {}); // A0
    status.progress(0);
    frame({ 100 }, {}); // DA
    frame({ 100 }, {}); // DC
    for (int i = 0; i < 3; ++i)
        frame({ 20 }, { 100 }); // DB, A5, A6
    for (int i = 0; i < 2; ++i) { // F8, AC: success leaves the status as it is
        wait();
        wait();
    }
    wait();
    status.progress(0);
    const int step = 100 / 44;
    for (int k = 1; k <= itemFrames; ++k) {
        wait();
        status.progress(step * k);
    }
    status.progress(100);
    status.sendingOk();
    wait(); // "Startdisplay"
    status.ended();
}

void BM_StatusWindowThroughASend(benchmark::State& state)
{
    TempProgramFolder folder;
    Settings settings(folder.folder());
    MessageTexts texts;
    texts.setText(QStringLiteral("SendingOk"), QStringLiteral("Sending OK"));
    CommStatus status(texts);
    std::unique_ptr<Tformerror> window;
    PaintCount counter;
    if (state.range(0) != 0) {
        window = std::make_unique<Tformerror>(status, settings, texts);
        window->installEventFilter(&counter);
        for (QObject* child : window->findChildren<QWidget*>())
            child->installEventFilter(&counter);
        window->show();
    }
    wait();
    double cpu = 0;
    double inCalls = 0;
    int paints = 0;
    for (auto _ : state) {
        status.setProgress(0);
        wait();
        counter.paints = 0;
        TimedStatus timed(status);
        const double before = threadCpuMs();
        sendToOneCross(timed, 56);
        cpu = threadCpuMs() - before;
        inCalls = timed.ms;
        paints = counter.paints;
    }
    state.counters["cpu_ms"] = cpu;
    state.counters["in_status_calls_ms"] = inCalls;
    state.counters["paints"] = paints;
}

} // namespace

BENCHMARK(BM_StatusWindowThroughASend)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
