// A whole send of the normal list (44 rows: animations, date, time, temperature and four texts
// of four pieces) to one cross, through the program's own road: the process objects and the
// windows built as a start builds them (offscreen), START pressed, the 44 rows loaded as an
// opened table loads them, the real send button pressed and the real dialogs answered
// (brightness, opening hours, "save the list?" no, "send?" yes, random play yes), the real status
// window, the real history database (each send records itself and its copy of the list), and
// port discovery through a serial-port map that names the fake transmitter's pseudo-terminal.
//
// The floor is what the line asks for: the 200 ms pause before each of the ten exchanges (A0,
// DA, DC, DB, A5, A6, F8, AC, the items, "Startdisplay"), the 5 ms pause before every F0 byte,
// every byte written and answered at 9600 baud (ten bits a byte, counted from what the fake
// received), and the time the fake cross took to answer (a real cross takes its own). A
// pseudo-terminal does not pace the bytes, so on the line the send takes the run's time plus the
// bytes' time; "ratio" = that ÷ the floor (goals: 1.01 for ordinary text, 1.02 for text whose
// picture bytes are a third F0). The dialogs count from their showing to their hiding as the
// user's time, not the program's ("ratio_with_dialogs" counts them too).
// "cpu_ms" is the processor time of the send, the fake transmitter's thread left out;
// "before_first_byte_ms" runs from the press to the first byte (the first 200 ms pause included,
// the dialogs left out), "after_last_byte_ms" from the last byte to the end of the send;
// "max_event_gap_ms" the longest stretch in which a 10 ms timer could not run.
// The gap before an F0 byte (from the write of the bytes before it to the write of the F0: their
// drain, the 5 ms pause and what the program adds) is held against a bare sender's in the same
// run: while each send runs, a minimal sender on a thread of its own writes the bytes of a send to
// a pseudo-terminal of its own again and again, with a drain and a 5 ms sleep on a timer file
// before each F0 and nothing else. "max_event_gap_ms" comes from a first, untimed send.
// "f0_gap_p99_us" and "bare_f0_gap_p99_us" are the two 99th percentiles, "f0_gap_p99_over_bare_us"
// their difference (goal: at most 300 us).
#include "app/ProcessObjects.h"
#include "app/widgets/ProgramWindows.h"
#include "core/BmpFile.h"
#include "kit/PictureSparingStyle.h"
#include "link/CommPort.h"
#include "link/SerialTransport.h"
#include "support/FakeTransmitter.h"
#include "support/TempProgramFolder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <sys/timerfd.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

double processCpuMs()
{
    timespec ts {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

const QByteArray kSerial("ZN012-3456");
constexpr int kExchanges = 10; // one cross: A0, DA, DC, DB, A5, A6, F8, AC, the items, Startdisplay

// Answers every modal window as soon as it shows, as the user of a full send does, and adds
// up the time the modal windows were up.
class Answerer : public QObject
{
public:
    explicit Answerer(QString saveQuestion)
        : m_saveQuestion(std::move(saveQuestion))
    {
        qApp->installEventFilter(this);
    }
    ~Answerer() override { qApp->removeEventFilter(this); }
    Answerer(const Answerer&) = delete;
    Answerer& operator=(const Answerer&) = delete;

    double modalMs = 0;
    QStringList unexpected;

private:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || !w->isWindow() || !w->isModal())
            return false;
        if (event->type() == QEvent::Show && !m_shown.contains(w)) {
            m_shown.insert(w, QElapsedTimer());
            m_shown[w].start();
            QTimer::singleShot(0, w, [this, w] { answer(w); });
        } else if (event->type() == QEvent::Hide && m_shown.contains(w)) {
            modalMs += double(m_shown.take(w).nsecsElapsed()) / 1e6;
        }
        return false;
    }

    void press(QWidget* w, const char* name)
    {
        auto* button = w->findChild<QPushButton*>(QLatin1String(name));
        if (button)
            QTest::mouseClick(button, Qt::LeftButton);
        else
            unexpected << w->objectName() + QLatin1Char('.') + QLatin1String(name);
    }

    void answer(QWidget* w)
    {
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            // "Save the list?" no; "send?" and the random-play question yes.
            const bool save = box->text() == m_saveQuestion;
            QAbstractButton* b = box->button(save ? QMessageBox::No : QMessageBox::Yes);
            if (!b)
                b = box->button(QMessageBox::Ok);
            if (b)
                QTest::mouseClick(b, Qt::LeftButton);
            else
                unexpected << QStringLiteral("box ") + box->text();
            return;
        }
        if (w->objectName() == QLatin1String("frmNewBright"))
            press(w, "Button1");
        else if (w->objectName() == QLatin1String("timeForm"))
            press(w, "Button9");
        else {
            unexpected << w->objectName();
            w->close();
        }
    }

    QString m_saveQuestion;
    QHash<QWidget*, QElapsedTimer> m_shown;
};

// The program's own serial line, which notes when each byte was handed to it: a frame's answer
// time runs from its last byte's write to the fake's answer.
class TimedLine : public Transport
{
public:
    TimedLine()
    {
        connect(&m_line, &Transport::readyRead, this, &Transport::readyRead);
        connect(&m_line, &Transport::lineLost, this, &Transport::lineLost);
    }
    OpenError open(const QString& path) override { return m_line.open(path); }
    void close() override { m_line.close(); }
    bool isOpen() const override { return m_line.isOpen(); }
    bool writeByte(quint8 b) override
    {
        written.push_back(std::chrono::steady_clock::now());
        bytes.append(char(b));
        return m_line.writeByte(b);
    }
    bool writeBytes(const QByteArray& run) override
    {
        written.insert(written.end(), std::size_t(run.size()), std::chrono::steady_clock::now());
        bytes.append(run);
        return m_line.writeBytes(run);
    }
    bool drainOutput(DrainThen then) override { return m_line.drainOutput(then); }
    qint64 drainedAtNs() const override { return m_line.drainedAtNs(); }
    qint64 queuedBytes() override { return m_line.queuedBytes(); }
    QByteArray read(qint64 n) override { return m_line.read(n); }
    void purgeReceive() override { m_line.purgeReceive(); }
    QString errorText() const override { return m_line.errorText(); }

    std::vector<std::chrono::steady_clock::time_point> written;
    QByteArray bytes; // what was written, byte for byte beside `written`

private:
    SerialTransport m_line;
};

// The gap before each F0 byte but a first one, in microseconds: from the write of the byte
// before it to the write of the F0.
void addF0Gaps(const QByteArray& bytes, const std::vector<std::chrono::steady_clock::time_point>& written,
    std::vector<double>* gaps)
{
    for (qsizetype i = 1; i < bytes.size() && std::size_t(i) < written.size(); ++i)
        if (quint8(bytes[i]) == 0xF0)
            gaps->push_back(double(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                written[std::size_t(i)] - written[std::size_t(i - 1)])
                                       .count())
                / 1e3);
}

double threadCpuMs()
{
    timespec ts {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// A minimal sender: bytes on a pseudo-terminal of its own, one write per run, and before each F0
// a drain of the line and a 5 ms sleep on a timer file to a deadline counted from the drain's end
// (no event loop, no timer slack). On a thread of its own it sends the bytes again and again
// until stopped, so that its gaps before the F0 bytes are measured beside the program's, while
// the machine is as loaded for both.
class BareSender
{
public:
    explicit BareSender(QByteArray bytes)
        : m_bytes(std::move(bytes))
        , m_fd(::open(QFile::encodeName(m_sink.devicePath()).constData(), O_RDWR | O_NOCTTY | O_CLOEXEC))
        , m_timer(timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC))
    {
        termios t {};
        m_ok = m_fd >= 0 && m_timer >= 0 && ::tcgetattr(m_fd, &t) == 0;
        if (m_ok) {
            ::cfmakeraw(&t);
            ::cfsetispeed(&t, B9600);
            ::cfsetospeed(&t, B9600);
            m_ok = ::tcsetattr(m_fd, TCSANOW, &t) == 0;
        }
    }
    ~BareSender()
    {
        stop();
        if (m_timer >= 0)
            ::close(m_timer);
        if (m_fd >= 0)
            ::close(m_fd);
    }
    BareSender(const BareSender&) = delete;
    BareSender& operator=(const BareSender&) = delete;

    void start()
    {
        m_stop = false;
        m_thread = std::thread([this] { run(); });
    }
    void stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    bool ok() const { return m_ok; }
    std::vector<double> gaps; // before each F0 byte, in microseconds
    // The processor time of the sender and of the pseudo-terminal's reader, to leave out of the
    // program's.
    double cpuMs() const { return m_cpuMs + double(m_sink.cpuTime().count()) / 1e6; }

private:
    void run()
    {
        if (m_bytes.isEmpty())
            return;
        const double cpuBefore = threadCpuMs();
        std::chrono::steady_clock::time_point lastRun;
        bool first = true;
        const auto writeRun = [&](qsizetype from, qsizetype end) {
            const auto now = std::chrono::steady_clock::now();
            if (!first && quint8(m_bytes[from]) == 0xF0)
                gaps.push_back(
                    double(std::chrono::duration_cast<std::chrono::nanoseconds>(now - lastRun).count()) / 1e3);
            first = false;
            lastRun = now;
            for (qsizetype at = from; m_ok && at < end;) {
                const ssize_t n = ::write(m_fd, m_bytes.constData() + at, std::size_t(end - at));
                m_ok = n > 0;
                at += n > 0 ? n : 0;
            }
        };
        while (m_ok && !m_stop) {
            qsizetype runStart = 0;
            for (qsizetype i = 1; m_ok && !m_stop && i <= m_bytes.size(); ++i) {
                if (i < m_bytes.size() && quint8(m_bytes[i]) != 0xF0)
                    continue;
                writeRun(runStart, i);
                runStart = i;
                if (i == m_bytes.size())
                    break;
                m_ok = ::tcdrain(m_fd) == 0;
                timespec now {};
                clock_gettime(CLOCK_MONOTONIC, &now);
                const qint64 ns = qint64(now.tv_sec) * 1000000000 + now.tv_nsec + qint64(CommPort::F0PauseMs) * 1000000;
                const itimerspec at { {}, { time_t(ns / 1000000000), long(ns % 1000000000) } };
                quint64 expirations = 0;
                if (m_ok && timerfd_settime(m_timer, TFD_TIMER_ABSTIME, &at, nullptr) == 0)
                    while (::read(m_timer, &expirations, sizeof expirations) < 0 && errno == EINTR) { }
            }
            first = true; // the next pass starts afresh: its first F0 follows no pause of its own
        }
        m_cpuMs += threadCpuMs() - cpuBefore;
    }

    QByteArray m_bytes;
    FakeTransmitter m_sink; // no cross behind it: it reads everything and answers nothing
    int m_fd;
    int m_timer;
    bool m_ok = false;
    std::atomic<bool> m_stop { false };
    std::thread m_thread;
    double m_cpuMs = 0;
};

double percentile(std::vector<double> v, double q)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[std::min(v.size() - 1, std::size_t(double(v.size()) * q))];
}

// From each answered frame's last byte, as the program wrote it, to the fake's answer: what a
// cross takes on its own clock. The bytes the fake read in one go share one time; a frame's
// last byte is the last of its read, since the program then waits for the answer.
double answeringMs(const FakeTransmitter& fake, const TimedLine& line)
{
    const QList<FakeTransmitter::TimedByte> received = fake.received();
    double total = 0;
    qsizetype from = 0;
    for (const FakeTransmitter::Frame& f : fake.frames()) {
        if (f.answeredAt == FakeTransmitter::Clock::time_point())
            continue;
        qsizetype last = -1;
        for (qsizetype i = from; i < received.size() && received[i].at <= f.at; ++i)
            if (received[i].at == f.at)
                last = i;
        if (last < 0 || std::size_t(last) >= line.written.size())
            continue;
        from = last + 1;
        total += double(std::chrono::duration_cast<std::chrono::nanoseconds>(
                     f.answeredAt - line.written[std::size_t(last)])
                            .count())
            / 1e6;
    }
    return total;
}

// The text rows' pictures, 192 columns wide: four pieces of 96 bytes each. Ordinary text: about
// a third of the dots lit in a fixed scatter, a few F0 bytes as in any text; F0-heavy: a third
// of the picture bytes are F0, each with its 5 ms pause (the worst case for the pauses).
QByteArray textPicture(bool f0Heavy)
{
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
    return encodeBmp(text, BmpFormat::Palette4);
}

// 44 rows as an opened table leaves them: the items in the program data, the rows in the list.
void load44Rows(ProcessObjects& objects, const TempProgramFolder& folder, bool f0Heavy)
{
    const QByteArray bmp = textPicture(f0Heavy);
    const int animations = qMax(1, int(objects.data.AnimationNumbers.size()));
    QVector<ListRow> rows;
    for (int r = 0; r < NormalMaxRows; ++r) {
        ProgramItem& item = objects.data.normal[r];
        item = ProgramItem();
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
            item.name = isText ? ContentCode::Text : quint8(r % qMin(30, animations) + 1);
        }
        item.inmode = 2;
        item.inspeed = 5;
        item.stoptime = 3;
        item.dirtext = folder.file(QStringLiteral("text%1.txt").arg(r));
        if (isText)
            folder.write(QStringLiteral("text%1_ZN0.bmp").arg(r), bmp);
        rows.append({ QStringLiteral("%1:row").arg(r + 1), r % 7 != 6 });
    }
    objects.lists.replaceRows(ProgramList::Normal, rows);
}

void BM_FullSendOf44RowsThroughTheWindows(benchmark::State& state)
{
    FakeTransmitter fake({ kSerial });
    if (!fake.isValid()) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    TempProgramFolder folder;
    folder.copyShipped(QStringLiteral("tiaoping.ini"));
    folder.copyShipped(QStringLiteral("language"));
    // Paired, on COM7, which the serial-port map opens on the fake transmitter.
    QByteArray ini = folder.read(QStringLiteral("tiaoping.ini"));
    ini.replace("check=0", "check=1");
    ini.replace("commport=1", "commport=7");
    folder.write(QStringLiteral("tiaoping.ini"), ini);
    folder.write(QStringLiteral("serialport.map"), "COM7=" + fake.devicePath().toUtf8() + "\n\\Device\\VCP0=COM7\n");
    QTemporaryDir fonts;
    // The application as the program's main sets it up: its style, one painting helper thread.
    QApplication::setStyle(new PictureSparingStyle);
    QThreadPool::globalInstance()->setMaxThreadCount(1);

    auto objects = std::make_unique<ProcessObjects>(folder.folder());
    auto timedLine = std::make_unique<TimedLine>();
    TimedLine* line = timedLine.get();
    objects->port.setTransport(std::move(timedLine));
    objects->registry.registerCross(QString::fromLatin1(kSerial), 1);
    Ttpform::Services services;
    services.fontFolder = fonts.path(); // the dot font is installed here, not for the user
    auto windows = std::make_unique<ProgramWindows>(*objects, services);
    windows->createAll();
    Ttpform* main = windows->mainWindow();
    main->show();
    if (!QTest::qWaitForWindowExposed(main)) {
        state.SkipWithError("the main window did not show");
        return;
    }
    Answerer answerer(objects->texts.text(QStringLiteral("Savehint")));
    auto* start = main->findChild<QPushButton*>(QStringLiteral("btn11"));
    auto* send = main->findChild<QPushButton*>(QStringLiteral("button6"));
    if (!start || !send) {
        state.SkipWithError("no START or send button");
        return;
    }
    // START: a text row waits in the editor; typed and committed, the list can be sent.
    QTest::mouseClick(start, Qt::LeftButton);
    auto* text = main->findChild<QPlainTextEdit*>(QStringLiteral("Memo2"));
    auto* ok = main->findChild<QPushButton*>(QStringLiteral("OK"));
    if (!text || !ok) {
        state.SkipWithError("no text box or OK button");
        return;
    }
    text->setFocus();
    QTest::keyClicks(text, QStringLiteral("PHARMACIE"));
    QTest::mouseClick(ok, Qt::LeftButton);
    const bool f0Heavy = state.range(0) != 0;
    load44Rows(*objects, folder, f0Heavy);
    QApplication::processEvents();

    std::vector<double> ratios;
    std::vector<double> withDialogs;
    std::vector<double> overheads;
    std::vector<double> cpus;
    // Where the program's time goes: before the first byte (the dialogs' time left out), after
    // the last one.
    std::vector<double> beforeFirstByte;
    std::vector<double> afterLastByte;
    double floorMs = 0;
    double answering = 0; // from the program's last byte of a frame to the fake's answer
    double fakeOwnMs = 0; // from the fake's reading of that byte to its answer
    qint64 wireBytes = 0;
    qint64 f0Bytes = 0;
    std::vector<double> f0Gaps; // before each F0 byte, in microseconds
    // One send as the user makes it; with `probe` a 10 ms timer notes the longest stretch in
    // which it could not run (its own wake-ups cost the send time, so the timed sends go
    // without it). False when the send did not go through.
    const auto sendOnce = [&](QTimer* probe, double* gap, double* ms) {
        fake.clearReceived();
        line->written.clear();
        line->bytes.clear();
        objects->data.RandomPlayAnswer = 0; // asked at every send, as after a new list
        answerer.modalMs = 0;
        QElapsedTimer tick;
        if (probe) {
            QObject::connect(probe, &QTimer::timeout, [&] {
                *gap = std::max(*gap, double(tick.nsecsElapsed()) / 1e6);
                tick.restart();
            });
            tick.start();
            probe->start(10);
        }
        QElapsedTimer clock;
        clock.start();
        const auto clicked = std::chrono::steady_clock::now();
        QTest::mouseClick(send, Qt::LeftButton);
        *ms = double(clock.nsecsElapsed()) / 1e6;
        const auto ended = std::chrono::steady_clock::now();
        if (!line->written.empty()) {
            const auto msBetween = [](auto a, auto b) {
                return double(std::chrono::duration_cast<std::chrono::microseconds>(b - a).count()) / 1e3;
            };
            beforeFirstByte.push_back(msBetween(clicked, line->written.front()) - answerer.modalMs);
            afterLastByte.push_back(msBetween(line->written.back(), ended));
        }
        if (probe) {
            probe->stop();
            *gap = std::max(*gap, double(tick.nsecsElapsed()) / 1e6);
        }
        // The fake reads the last bytes on its own thread.
        for (int i = 0; i < 200 && !fake.receivedBytes().endsWith("Startdisplay"); ++i)
            QThread::msleep(1);
        return fake.receivedBytes().endsWith("Startdisplay") && fake.frames().size() >= NormalMaxRows + 7;
    };
    // The first send goes with the probe: it gives the longest event gap, and the bytes the bare
    // sender sends beside the timed ones.
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    double gap = 0;
    double probeMs = 0;
    const bool probed = sendOnce(&probe, &gap, &probeMs);
    BareSender bare(line->bytes);
    if (!probed || !bare.ok()) {
        state.SkipWithError("the first send or the bare sender failed");
        return;
    }
    state.counters["max_event_gap_ms"] = gap;
    for (auto _ : state) {
        const double cpuBefore = processCpuMs() - double(fake.cpuTime().count()) / 1e6 - bare.cpuMs();
        double ms = 0;
        bare.start();
        const bool sent = sendOnce(nullptr, nullptr, &ms);
        bare.stop();
        cpus.push_back(processCpuMs() - double(fake.cpuTime().count()) / 1e6 - bare.cpuMs() - cpuBefore);
        if (!answerer.unexpected.isEmpty()) {
            const std::string names = answerer.unexpected.join(QStringLiteral(", ")).toStdString();
            state.SkipWithError(("unexpected window: " + names).c_str());
            break;
        }
        if (!sent) {
            state.SkipWithError("the send did not go through");
            break;
        }
        addF0Gaps(line->bytes, line->written, &f0Gaps);
        if (!bare.ok()) {
            state.SkipWithError("the bare sender could not write");
            break;
        }
        // What the line asks for, from what actually went out.
        const QByteArray written = fake.receivedBytes();
        f0Bytes = written.count(char(0xF0));
        wireBytes = written.size() + fake.frames().size(); // every frame got its one-byte answer
        answering = answeringMs(fake, *line);
        fakeOwnMs = double(fake.answeringTime().count()) / 1e6;
        const double pausesMs = double(kExchanges) * CommPort::ExchangePauseMs + double(f0Bytes) * CommPort::F0PauseMs;
        const double bytesMs = double(wireBytes) * 10 * 1000 / 9600;
        floorMs = pausesMs + bytesMs + answering;
        const double onTheLine = ms - answerer.modalMs + bytesMs;
        ratios.push_back(onTheLine / floorMs);
        withDialogs.push_back((ms + bytesMs) / floorMs);
        overheads.push_back(onTheLine - floorMs);
    }
    if (ratios.empty())
        return;
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    state.counters["f0_bytes"] = double(f0Bytes);
    state.counters["frames"] = double(fake.frames().size());
    state.counters["wire_bytes"] = double(wireBytes);
    state.counters["floor_ms"] = floorMs;
    state.counters["answering_ms"] = answering;
    state.counters["fake_own_ms"] = fakeOwnMs;
    state.counters["overhead_ms"] = median(overheads);
    state.counters["ratio"] = median(ratios);
    state.counters["ratio_worst"] = *std::max_element(ratios.begin(), ratios.end());
    state.counters["ratio_with_dialogs"] = median(withDialogs);
    state.counters["cpu_ms"] = median(cpus);
    state.counters["before_first_byte_ms"] = median(beforeFirstByte);
    state.counters["after_last_byte_ms"] = median(afterLastByte);
    state.counters["f0_gap_median_us"] = percentile(f0Gaps, 0.5);
    state.counters["f0_gap_p99_us"] = percentile(f0Gaps, 0.99);
    state.counters["bare_f0_gap_median_us"] = percentile(bare.gaps, 0.5);
    state.counters["bare_f0_gap_p99_us"] = percentile(bare.gaps, 0.99);
    state.counters["f0_gap_p99_over_bare_us"] = percentile(f0Gaps, 0.99) - percentile(bare.gaps, 0.99);
    windows.reset();
    objects.reset();
}

} // namespace

BENCHMARK(BM_FullSendOf44RowsThroughTheWindows)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
