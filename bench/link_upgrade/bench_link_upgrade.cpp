// A firmware upgrade of 64 KB to one cross against a fake transmitter that answers at once,
// held against the protocol's own time: a 200 ms pause before each of its exchanges (E1, the
// 65 blocks of 1020 bytes, E3) and the bytes of the frames and answers at 9600 baud, ten bits a
// byte. A pseudo-terminal does not pace the bytes, so what the run measures beyond the pauses is
// the program's own cost (overhead_ms); on the line the upgrade takes the protocol time plus that
// cost. "ratio" = (protocol time + overhead) / protocol time; the goal is at most 1.02.
// "ratio_pauses_only" holds the overhead against the pauses alone, the strictest reading.
#include "core/MessageTexts.h"
#include "link/CommPort.h"
#include "link/CommStatus.h"
#include "link/UpgradeFrame.h"
#include "link/upgrade/PackageFiles.h"
#include "link/upgrade/UpgradeLink.h"
#include "support/FakeTransmitter.h"
#include <QDir>

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

const QByteArray kSerial("ZN123-4567");

void BM_FirmwareUpgrade64K(benchmark::State& state)
{
    FakeTransmitter fake({ kSerial });
    MessageTexts texts;
    CommStatus status(texts);
    CommPort port(status, ProgramFolder(QDir::tempPath()));
    port.DetectedPortName = fake.devicePath();
    UpgradeLink link(port);

    QByteArray firmware(64 * 1024, '\0');
    for (int i = 0; i < firmware.size(); ++i)
        firmware[i] = char((i * 31 + 7) & 0xFF); // every byte value, escapes included
    UpgradeBlocks blocks;
    blocks.blocks = SplitIntoBlocks(firmware, UpgradeFrame::FirmwareBlockSize);
    blocks.fileSize = firmware.size();
    const QString serial = QString::fromLatin1(kSerial);
    const int exchanges = int(blocks.blocks.size()) + 2;
    const double pausesMs = double(exchanges) * CommPort::ExchangePauseMs;
    qint64 wireBytes = 0;
    wireBytes += BuildUpgradeFrame(1, serial, UpgradeFrame::StartFirmware).size();
    wireBytes += BuildUpgradeFrame(1, serial, UpgradeFrame::EndFirmware).size();
    for (int b = 0; b < blocks.blocks.size(); ++b)
        wireBytes
            += BuildUpgradeFrame(1, serial, UpgradeFrame::FirmwareBlock, FirmwareBlockBody(b, blocks.blocks[b])).size();
    wireBytes += qint64(exchanges) * UpgradeFrame::StatusReplySize;
    const double wireMs = double(wireBytes) * 10 * 1000 / 9600;
    const double protocolMs = pausesMs + wireMs;

    std::vector<double> overheads;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        bool ok = link.SendUpgradeCommand(serial, UpgradeFrame::StartFirmware);
        for (int b = 0; ok && b < blocks.blocks.size(); ++b)
            ok = link.SendFirmwareBlock(serial, blocks, b);
        ok = link.SendUpgradeCommand(serial, UpgradeFrame::EndFirmware) && ok;
        const double ms = clock.nsecsElapsed() / 1e6;
        if (!ok) {
            state.SkipWithError("the upgrade failed");
            break;
        }
        overheads.push_back(ms - pausesMs);
    }
    if (overheads.empty())
        return;
    std::sort(overheads.begin(), overheads.end());
    const double overhead = overheads[overheads.size() / 2];
    state.counters["exchanges"] = exchanges;
    state.counters["protocol_ms"] = protocolMs;
    state.counters["overhead_ms"] = overhead;
    state.counters["ratio"] = (protocolMs + overhead) / protocolMs;
    state.counters["ratio_pauses_only"] = (pausesMs + overhead) / pausesMs;
}

} // namespace

BENCHMARK(BM_FirmwareUpgrade64K)->Unit(benchmark::kMillisecond)->Iterations(3);
