// A whole send of the normal list (44 rows: animations, date, time, temperature and four texts
// of four pieces) to one cross, from the send button to "Startdisplay", against a fake
// transmitter that answers at once. The protocol's own time is what the line asks for: the
// 200 ms pause before each of the ten exchanges (A0, DA, DC, DB, A5, A6, F8, AC, the items,
// "Startdisplay"), the 5 ms pause before every F0 byte, and every byte written and answered at
// 9600 baud (ten bits a byte), counted from what the fake received. A pseudo-terminal does not
// pace the bytes, so the run takes the pauses plus the program's own cost (overhead_ms); on the
// line the send takes the protocol time plus that cost. "ratio" = (protocol + overhead) /
// protocol, the goal is at most 1.02; "ratio_pauses_only" holds the overhead against the pauses
// alone, the strictest reading. "max_event_gap_ms" is the longest stretch in which a 10 ms
// timer of the window could not run: the window stays responsive while it is small.
#include "core/BmpFile.h"
#include "core/Clock.h"
#include "core/MessageTexts.h"
#include "core/ProcessState.h"
#include "core/ProgramLists.h"
#include "core/Settings.h"
#include "link/CommPort.h"
#include "link/CommStatus.h"
#include "link/registry/CrossRegistry.h"
#include "link/send/ProgramSender.h"
#include "link/send/SendLog.h"
#include "link/send/SendWorkflow.h"
#include "link/send/TargetChoice.h"
#include "schedule/SendDatabase.h"
#include "support/FakeTransmitter.h"
#include "support/TempProgramFolder.h"

#include <QElapsedTimer>
#include <QImage>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

const QByteArray kSerial("ZN012-3456");
constexpr int kExchanges = 10; // one cross: A0, DA, DC, DB, A5, A6, F8, AC, the items, Startdisplay

// Every dialog confirmed, the list not saved, the send confirmed, random play yes.
struct ConfirmingUi : SendWorkflowUi, SendLog {
    QString messageText(const QString& key) override { return key; }
    void message(const QString&) override { }
    bool ask(const QString& key) override { return key == QLatin1String("Sendhint"); }
    bool askRandomPlay() override { return true; }
    void stopPreviewTimers() override { }
    void showTargetChooser() override { }
    void showBrightnessDialog() override { }
    void showScheduleDialog(ProgramList) override { }
    void openMenuSendDialog(SendKind) override { }
    void saveActiveList() override { }
    void record(const Entry&) override { }
    void showStatus(const QString&, bool) override { }
    void endStatus() override { }
    void reloadFirstRow(ProgramList) override { }
    bool listHasRows(ProgramList) override { return true; }
    void discoverPortFor(const QString&) override { }
};

void BM_FullSendOf44Rows(benchmark::State& state)
{
    FakeTransmitter fake({ kSerial });
    if (!fake.isValid()) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    TempProgramFolder folder;
    folder.write(QStringLiteral("tiaoping.ini"),
        "[Language]\r\nLanguage=ENGLISH\r\n[AnimationList]\r\nRandomList=1,2,3,4,5,6,7,8\r\n");
    MessageTexts texts;
    CommStatus status(texts);
    CommPort port(status, folder.folder());
    port.DetectedPortName = fake.devicePath();
    ProgramData data;
    ProgramLists lists(data, texts, folder.folder());
    data.AnimationNumbers.resize(200);
    for (int i = 0; i < 200; ++i)
        data.AnimationNumbers[i] = quint8(i + 1);

    // Texts 192 columns wide: four pieces of 96 bytes each. Arg 0: about a third of the dots
    // lit in a fixed scatter, a few F0 bytes as in ordinary text; arg 1: a third of the picture
    // bytes are F0, each with its 5 ms pause (the worst case for the pauses' precision).
    const bool f0Heavy = state.range(0) != 0;
    QImage text(192, 16, QImage::Format_RGB32);
    text.fill(Qt::black);
    quint32 seed = 12345;
    for (int x = 0; x < text.width(); ++x)
        for (int y = 0; y < 16; ++y) {
            seed = seed * 1103515245u + 12345u;
            const bool lit = f0Heavy ? (x / 8 + y) % 3 == 0 && x % 8 < 4 : (seed >> 16) % 100 < 35;
            if (lit)
                text.setPixel(x, y, qRgb(255, 0, 0));
        }
    const QByteArray bmp = encodeBmp(text, BmpFormat::Palette4);
    QVector<ListRow> rows;
    for (int r = 0; r < NormalMaxRows; ++r) {
        ProgramItem& item = data.normal[r];
        const bool isText = r % 11 == 5;
        switch (r % 11) {
        case 1:
            item.name = ContentCode::Date;
            break;
        case 2:
            item.name = ContentCode::Time;
            break;
        case 3:
            item.name = ContentCode::Temperature;
            break;
        default:
            item.name = isText ? ContentCode::Text : quint8(r % 30 + 1);
        }
        item.inmode = 2;
        item.inspeed = 5;
        item.stoptime = 3;
        item.dirtext = folder.file(QStringLiteral("text%1.txt").arg(r));
        if (isText)
            folder.write(QStringLiteral("text%1_ZN0.bmp").arg(r), bmp);
        rows.append({ QStringLiteral("%1:row").arg(r + 1), r % 7 != 6 });
    }
    lists.setActiveList(ProgramList::Normal);
    lists.replaceRows(ProgramList::Normal, rows);

    Settings settings(folder.folder());
    SystemClock clock;
    ProgramSender sender(port, lists, settings, clock);
    CrossRegistry registry(folder.file(QStringLiteral("Regedit")));
    registry.registerCross(QString::fromLatin1(kSerial), 1);
    SendDatabase job;
    job.Brightness = QString(QChar(0xDC)) + QLatin1Char('2');
    job.Timeness = QString(112, QLatin1Char('1'));
    job.TimeStop = QStringLiteral("2200");
    job.TimeStart = QStringLiteral("0700");
    TargetChoice choice;
    ConfirmingUi ui;
    ProcessState pairing; // paired
    SendWorkflow road({ lists, job, choice, registry, port, sender, ui, ui, pairing });

    std::vector<double> overheads;
    std::vector<double> gaps;
    double protocolMs = 0;
    double pausesMs = 0;
    qint64 wireBytes = 0;
    qint64 f0Bytes = 0;
    for (auto _ : state) {
        fake.clearReceived();
        data.RandomPlayAnswer = 0;
        QElapsedTimer tick;
        double gap = 0;
        QTimer timer;
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            gap = std::max(gap, tick.nsecsElapsed() / 1e6);
            tick.restart();
        });
        QElapsedTimer clock;
        clock.start();
        tick.start();
        timer.start(10);
        road.send(ProgramList::Normal);
        const double ms = clock.nsecsElapsed() / 1e6;
        timer.stop();
        gap = std::max(gap, tick.nsecsElapsed() / 1e6);

        // The fake reads the last bytes on its own thread.
        for (int i = 0; i < 200 && !fake.receivedBytes().endsWith("Startdisplay"); ++i)
            QThread::msleep(1);
        if (!fake.receivedBytes().endsWith("Startdisplay") || fake.frames().size() < NormalMaxRows + 7) {
            state.SkipWithError("the send did not go through");
            break;
        }
        // What the line asks for, from what actually went out.
        const QByteArray written = fake.receivedBytes();
        const qint64 f0 = f0Bytes = written.count(char(0xF0));
        const qint64 answers = fake.frames().size(); // every frame got its one-byte answer
        wireBytes = written.size() + answers;
        pausesMs = double(kExchanges) * CommPort::ExchangePauseMs + double(f0) * CommPort::F0PauseMs;
        protocolMs = pausesMs + double(wireBytes) * 10 * 1000 / 9600;
        overheads.push_back(ms - pausesMs);
        gaps.push_back(gap);
    }
    if (overheads.empty())
        return;
    std::sort(overheads.begin(), overheads.end());
    const double overhead = overheads[overheads.size() / 2];
    state.counters["f0_bytes"] = double(f0Bytes);
    state.counters["overhead_ms_best"] = overheads.front();
    state.counters["frames"] = double(fake.frames().size());
    state.counters["wire_bytes"] = double(wireBytes);
    state.counters["protocol_ms"] = protocolMs;
    state.counters["overhead_ms"] = overhead;
    state.counters["ratio"] = (protocolMs + overhead) / protocolMs;
    state.counters["ratio_pauses_only"] = (pausesMs + overhead) / pausesMs;
    state.counters["max_event_gap_ms"] = *std::max_element(gaps.begin(), gaps.end());
}

} // namespace

BENCHMARK(BM_FullSendOf44Rows)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
