/*
 * Picks a serial port by reading the port map, filtering its entries and, only when several
 * remain, sending each a version query. discover() stays on the calling thread and gives all probe
 * jobs one shared ProbeContext; the jobs report through the DetectedPortList, as discover never
 * reads their return values. Each path that finds a port ends in SelectDetectedPort, which takes
 * the first pair of that list, tries to store its number and emits portSelected. The serial number
 * has to be set beforehand, because makeContext copies it.
 */
#include "link/discovery/PortDiscovery.h"

#include "core/IniFile.h"
#include "core/ProgramFolder.h"
#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "link/SerialTransport.h"
#include "link/UpgradeFrame.h"
#include "link/discovery/DetectedPortList.h"
#include "link/discovery/DiagnosticLog.h"
#include "link/discovery/SettingsWriteGate.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QThread>
#include <QTimer>

#include <QtConcurrent/QtConcurrentRun>
#include <stdexcept>

// Everything a probe job needs, copied for it, so that it never reaches back into the
// window's objects from its worker thread.
struct PortDiscovery::ProbeContext {
    // Borrowed, not owned: jobs write through these two pointers, so the list and the log must
    // outlive the last job.
    DetectedPortList* detected = nullptr;
    DiagnosticLog* log = nullptr;
    std::function<std::unique_ptr<Transport>()> makeTransport;
    SerialPortMapSnapshot map;
    QString serial;
    QDeadlineTimer deadline; // the group's time limit
};

PortDiscovery::Services PortDiscovery::Services::standard(
    DetectedPortList& detected, DiagnosticLog& log, const Settings& settings, const SerialPortMapSource& ports)
{
    Services s;
    s.detected = &detected;
    s.log = &log;
    // The lambda captures a copy of ports, whereas the list, the log and the settings are kept as
    // addresses and must outlive the discovery.
    s.portMap = [ports] { return ports.read(); };
    s.settings = &settings;
    return s;
}

PortDiscovery::PortDiscovery(Services services, QObject* parent)
    : QObject(parent)
    , m_services(std::move(services))
{
    // Qt needs the type registered before a Selection can pass through a queued connection.
    qRegisterMetaType<PortDiscovery::Selection>();
    // These four have no default and are used later without another test; the two services filled
    // in below may be left empty.
    if (!m_services.detected || !m_services.log || !m_services.portMap || !m_services.settings)
        throw std::invalid_argument("port discovery needs its port list, log, port map and settings file");
    if (!m_services.makeTransport)
        m_services.makeTransport = [] { return std::unique_ptr<Transport>(new SerialTransport); };
    if (!m_services.clearSettingsReadOnly)
        m_services.clearSettingsReadOnly = [] { return ClearSettingsReadOnly(); };
}

PortDiscovery::~PortDiscovery()
{
    // discover can return while jobs are still running, and those use the list and the log through
    // raw pointers, so destruction blocks until they end.
    m_pool.waitForDone();
}

bool PortDiscovery::isCandidate(const QString& valueName)
{
    // "\Device\VCP0" splits into "", "Device" and "VCP0": the leading backslash yields an empty
    // first part, so index 2 is the device name. The match on "VCP" is case-sensitive.
    const QStringList parts = valueName.split(QLatin1Char('\\'));
    return parts.size() >= 3 && parts.at(2).contains(QLatin1String("VCP"));
}

int PortDiscovery::portNumberOf(const QString& portName)
{
    bool ok = false;
    // "COM12" becomes "12" and gives 12; "ttyUSB0" fails to convert and "COM0" is not positive, so
    // both give 0.
    const int n = portName.toLower().remove(QLatin1String("com")).toInt(&ok);
    return ok && n > 0 ? n : 0;
}

std::shared_ptr<PortDiscovery::ProbeContext> PortDiscovery::makeContext(
    const SerialPortMapSnapshot& map, qint64 deadlineMs) const
{
    auto ctx = std::make_shared<ProbeContext>();
    ctx->detected = m_services.detected;
    ctx->log = m_services.log;
    ctx->makeTransport = m_services.makeTransport;
    ctx->map = map;
    ctx->serial = FDeviceSN;
    // A negative value means no limit. Otherwise the countdown starts here, before the jobs are
    // queued, and is shared by all of them.
    ctx->deadline = deadlineMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(deadlineMs);
    return ctx;
}

PortDiscovery::Outcome PortDiscovery::discover()
{
    DiagnosticLog& log = *m_services.log;
    DetectedPortList& detected = *m_services.detected;
    // Read once, so that the listing, the candidates and the device paths of the probes all come
    // from the same state of the map.
    const SerialPortMapSnapshot map = m_services.portMap();
    for (const QString& warning : map.warnings)
        log.log(QStringLiteral("serial-port map line ignored: ") + warning, QStringLiteral("1_"));

    m_listed.clear();
    for (const SerialPortEntry& e : map.entries)
        m_listed.append(e.valueName);
    emit valueNamesListed(m_listed);
    log.log(m_listed.join(QLatin1Char('\n')), QStringLiteral("1_"));

    QList<SerialPortEntry> candidates;
    for (const SerialPortEntry& e : map.entries) {
        if (!isCandidate(e.valueName))
            continue;
        log.log(e.portName, QStringLiteral("1_"));
        const std::optional<QString> known = detected.portOf(e.valueName);
        // A value name remembered with COM5 but now mapped to COM7 does not match and stays a
        // candidate. A match returns at once, without probing or looking at later entries.
        if (known && known->compare(e.portName, Qt::CaseInsensitive) == 0) {
            SelectDetectedPort();
            log.log(e.valueName + QLatin1Char('=') + e.portName, QStringLiteral("1_"));
            return Outcome::KnownPort;
        }
        candidates.append(e);
    }

    if (candidates.isEmpty())
        return Outcome::NoCandidate;

    if (candidates.size() == 1) {
        // The pair has to be in the list first, since SelectDetectedPort looks nowhere else.
        detected.setPair(candidates.first().valueName, candidates.first().portName);
        SelectDetectedPort();
        return Outcome::SingleCandidate;
    }

    // All candidates at once, each job bounded by the group's time limit.
    const std::shared_ptr<ProbeContext> ctx = makeContext(map, GroupTimeLimitMs);
    // One thread per candidate, so that no job waits for a free thread while the shared deadline
    // runs: a maximum of 4 with 6 candidates rises to 6. The maximum is never lowered.
    m_pool.setMaxThreadCount(qMax(m_pool.maxThreadCount(), int(candidates.size())));
    QEventLoop loop;
    int running = int(candidates.size());
    QList<QFutureWatcher<bool>*> watchers;
    for (const SerialPortEntry& e : candidates) {
        auto* watcher = new QFutureWatcher<bool>(&loop);
        // Connected before setFuture, so that a job finishing at once is still counted. The
        // handler runs on this thread, so running needs no lock.
        connect(watcher, &QFutureWatcher<bool>::finished, &loop, [&running, &loop] {
            if (--running == 0)
                loop.quit();
        });
        const QString valueName = e.valueName;
        const QString portName = e.portName;
        watcher->setFuture(
            QtConcurrent::run(&m_pool, [ctx, valueName, portName] { return runProbe(*ctx, valueName, portName); }));
        watchers.append(watcher);
    }
    QTimer limit;
    limit.setSingleShot(true);
    connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    // The wait is 200 ms longer than the jobs' own limit, which gives those stopping at the
    // deadline time to finish; a job stuck in a port call cannot hold the loop beyond it.
    limit.start(GroupWaitMs);
    if (running > 0)
        loop.exec();
    // Jobs still running keep their context alive and may add their pair later.
    for (QFutureWatcher<bool>* w : watchers)
        w->disconnect(&loop);

    // The list decides, not the job results, so a pair that was there before the probes counts
    // too.
    if (detected.count() > 0) {
        SelectDetectedPort();
        return Outcome::Probed;
    }
    return Outcome::NoAnswer;
}

std::optional<PortDiscovery::Selection> PortDiscovery::SelectDetectedPort()
{
    const std::optional<DetectedPortList::Pair> first = m_services.detected->first();
    if (!first)
        return std::nullopt;

    Selection s;
    s.portName = first->second;
    s.number = portNumberOf(s.portName);
    if (s.number > 0) {
        // Number 3 gives index 2; number 12 is capped to 6 and gives index 5.
        s.choice = qMin(s.number, PortDialogChoices) - 1;
        // Storing is optional: if the file cannot be made writable or the write throws, saved
        // stays false and the selection is still announced.
        if (m_services.clearSettingsReadOnly()) {
            try {
                IniFile ini = m_services.settings->file();
                writeSetting(ini, SettingsKeys::CommPort, s.number);
                s.saved = true;
            } catch (const IniWriteError& e) {
                // The port chosen in memory is used all the same.
                m_services.log->log(e.message(), QStringLiteral("1_"));
            }
        }
    } else {
        m_services.log->log(QStringLiteral("no port number in ") + s.portName, QStringLiteral("1_"));
    }
    // Set before the signal, so that a slot calling lastSelection already sees this selection.
    m_lastSelection = s;
    emit portSelected(s);
    return s;
}

bool PortDiscovery::ProbePort(const QString& valueName, const QString& portName)
{
    // Without a deadline only the attempts bound the probe: 3 times 300 ms, about 900 ms of
    // waiting for answers.
    const std::shared_ptr<ProbeContext> ctx = makeContext(m_services.portMap(), -1);
    return runProbe(*ctx, valueName, portName);
}

// Static and limited to the context and its arguments, so it can run on a worker thread; each call
// makes a transport of its own.
bool PortDiscovery::runProbe(const ProbeContext& ctx, const QString& valueName, const QString& portName)
{
    ctx.log->log(valueName + QLatin1Char('-') + portName, QStringLiteral("2"));

    std::unique_ptr<Transport> line = ctx.makeTransport();
    if (line->open(ctx.map.devicePathFor(portName)) != Transport::OpenError::None) {
        ctx.log->log(portName + QStringLiteral(": ") + line->errorText(), QStringLiteral("2"));
        return false;
    }
    line->purgeReceive();
    const QByteArray frame = BuildUpgradeFrame(UpgradeFrame::FromPc, ctx.serial, UpgradeFrame::VersionQuery);

    bool answered = false;
    for (int attempt = 0; attempt < ProbeRetryCount && !answered && !ctx.deadline.hasExpired(); ++attempt) {
        // Purged for each attempt, so that late bytes of the previous one are not taken for the
        // answer to this query.
        line->purgeReceive();
        for (char c : frame) {
            if (!line->writeByte(quint8(c))) {
                line->close();
                return false;
            }
        }
        QElapsedTimer sinceWrite;
        sinceWrite.start();
        for (;;) {
            const qint64 queued = line->queuedBytes();
            // A lost port ends the whole probe, not just this attempt.
            if (!line->isOpen()) // the device went away
                return false;
            // Fewer than 22 bytes stay queued until more arrive or the attempt times out.
            if (queued >= MinAnswerBytes) {
                const QByteArray answer = line->read(AnswerBufferSize);
                if (IsProbeAnswer(answer)) {
                    ctx.detected->setPair(valueName, portName);
                    answered = true;
                }
                break; // an answer that does not count ends the attempt
            }
            if (sinceWrite.elapsed() > ProbeTimeoutMs || ctx.deadline.hasExpired())
                break;
            QThread::msleep(1);
        }
    }
    line->close();
    return answered;
}
