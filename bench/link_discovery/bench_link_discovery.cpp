// Port discovery with several candidates must finish within about 1.2 s: all ports are
// probed at once, three 300 ms attempts each inside the group's 1000 ms. The figures:
//   - two ports, one silent: bounded by the silent port's attempts (goal: under 1200 ms);
//   - eight ports that all answer at once: the program's own cost of a parallel probe;
//   - building a firmware-block frame (1020 data bytes): CRC and escaping per block.
#include "core/Clock.h"
#include "core/Settings.h"
#include "link/UpgradeFrame.h"
#include "link/discovery/DetectedPortList.h"
#include "link/discovery/DiagnosticLog.h"
#include "link/discovery/PortDiscovery.h"
#include "support/FakeTransmitter.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

const QByteArray kSerial("ZN123-4567");

void discover(benchmark::State& state, int answering, int silent)
{
    std::vector<std::unique_ptr<FakeTransmitter>> fakes;
    SerialPortMapSnapshot map;
    for (int i = 0; i < answering + silent; ++i) {
        fakes.push_back(
            std::make_unique<FakeTransmitter>(i < answering ? QList<QByteArray> { kSerial } : QList<QByteArray> {}));
        const QString port = QStringLiteral("COM%1").arg(i + 1);
        map.entries.append({ QStringLiteral("\\Device\\VCP%1").arg(i), port, fakes.back()->devicePath() });
        map.ports.append({ port, fakes.back()->devicePath() });
    }
    QTemporaryDir dir;
    SystemClock clock;
    DiagnosticLog log(dir.path(), clock);
    const Settings settings { ProgramFolder(dir.path()) };
    double worst = 0;
    for (auto _ : state) {
        DetectedPortList detected; // empty each time, so that every run probes
        PortDiscovery::Services s;
        s.detected = &detected;
        s.log = &log;
        s.portMap = [&map] { return map; };
        s.clearSettingsReadOnly = [] { return false; };
        s.settings = &settings;
        PortDiscovery discovery(s);
        discovery.SetDeviceSN(QString::fromLatin1(kSerial));
        QElapsedTimer clock;
        clock.start();
        const PortDiscovery::Outcome outcome = discovery.discover();
        worst = qMax(worst, clock.nsecsElapsed() / 1e6);
        if (outcome != PortDiscovery::Outcome::Probed || detected.count() != answering) {
            state.SkipWithError("not every answering port was detected");
            break;
        }
    }
    state.counters["worst_ms"] = worst;
}

void BM_TwoPortsOneSilent(benchmark::State& state)
{
    discover(state, 1, 1);
}
void BM_EightPortsAllAnswering(benchmark::State& state)
{
    discover(state, 8, 0);
}

void BM_FirmwareBlockFrame(benchmark::State& state)
{
    QByteArray block(UpgradeFrame::FirmwareBlockSize, '\0');
    for (int i = 0; i < block.size(); ++i)
        block[i] = char(i * 31);
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildUpgradeFrame(UpgradeFrame::FromPc, QString::fromLatin1(kSerial),
            UpgradeFrame::FirmwareBlock, FirmwareBlockBody(7, block)));
}

} // namespace

BENCHMARK(BM_TwoPortsOneSilent)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EightPortsAllAnswering)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_FirmwareBlockFrame)->Unit(benchmark::kMicrosecond);
