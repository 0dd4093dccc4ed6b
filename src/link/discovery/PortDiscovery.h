#pragma once
#include "link/SerialPortMap.h"

#include <QObject>
#include <QString>
#include <QThreadPool>

#include <functional>
#include <memory>
#include <optional>

class DetectedPortList;
class DiagnosticLog;
class Settings;
class Transport;

// Finds the port of the radio transmitter. The serial-port map lists the ports; those of the
// transmitter's virtual-COM driver (a value name whose third "\" part holds "VCP") are the
// candidates. One candidate is taken directly; two or more are probed in parallel with a
// version query to the cross in question, and the ports that answered go into DetectedPorts.
// The first pair of DetectedPorts becomes the program's port and is stored in the settings.
// Runs on the user-interface thread; only the probe jobs run on worker threads.
class PortDiscovery : public QObject
{
    Q_OBJECT
public:
    static constexpr int GroupTimeLimitMs = 1000; // the probe group
    static constexpr int GroupWaitMs = 1200; // the wait for the group
    static constexpr int ProbeRetryCount = 3;
    static constexpr int ProbeTimeoutMs = 300; // per attempt, from the frame's last byte
    static constexpr int AnswerBufferSize = 48;
    static constexpr int MinAnswerBytes = 22; // the size of a version reply
    static constexpr int PortDialogChoices = 6; // Com1..Com6

    // What discovery works with. The list, the log, the map and the settings are required;
    // standard() gives the program's, tests replace parts.
    struct Services {
        DetectedPortList* detected = nullptr;
        DiagnosticLog* log = nullptr;
        std::function<SerialPortMapSnapshot()> portMap; // required
        std::function<std::unique_ptr<Transport>()> makeTransport; // default: the serial port
        std::function<bool()> clearSettingsReadOnly; // default: ClearSettingsReadOnly
        const Settings* settings = nullptr; // required: where the port is stored

        // The serial-port map of the machine and the program's settings.
        static Services standard(
            DetectedPortList& detected, DiagnosticLog& log, const Settings& settings, const SerialPortMapSource& ports);
    };

    enum class Outcome {
        NoCandidate, // nothing changed
        KnownPort, // a candidate was already in DetectedPorts with the same port
        SingleCandidate, // taken without a probe
        Probed, // probes ran and DetectedPorts had a pair afterwards
        NoAnswer, // probes ran and DetectedPorts stayed empty
    };

    // The result of SelectDetectedPort.
    struct Selection {
        QString portName; // DetectedPortName, e.g. "COM12"
        int number = 0; // CommPortNumber; 0 when the name holds no number (left as it was)
        int choice = -1; // the Port dialog's port choice: number - 1, at most the last
        bool saved = false; // [system] commport was written
    };

    // Throws std::invalid_argument when a required service is missing.
    explicit PortDiscovery(Services services, QObject* parent = nullptr);
    // Waits for probe jobs that are still running.
    ~PortDiscovery() override;

    // The serial number that probe frames address.
    void SetDeviceSN(const QString& serialNumber) { FDeviceSN = serialNumber; }
    QString deviceSN() const { return FDeviceSN; }

    // The discovery. Callers skip it when the port is set by hand.
    Outcome discover();
    // Makes the first pair of DetectedPorts the program's port; nothing when the list is empty.
    std::optional<Selection> SelectDetectedPort();
    // Probes one candidate on the calling thread: true when the port answered (its pair is then
    // in DetectedPorts). discover runs it as a job on a worker thread.
    bool ProbePort(const QString& valueName, const QString& portName);

    // The last selection (for callers that were not connected to portSelected).
    std::optional<Selection> lastSelection() const { return m_lastSelection; }
    // The value names the last discovery listed (the hidden list box of the window).
    QStringList listedValueNames() const { return m_listed; }

    // "com12" -> 12 by the rule of the selection: lower-case, every "com" removed, the rest
    // read as an integer; 0 when that is no positive number.
    static int portNumberOf(const QString& portName);
    // Candidate rule: the third part of the value name split at "\" contains "VCP".
    static bool isCandidate(const QString& valueName);

signals:
    // A port was selected: the caller sets DetectedPortName, CommPortNumber (when the number
    // is not 0) and the Port dialog's choice.
    void portSelected(const PortDiscovery::Selection& selection);
    // The value names of the map, listed at the start of every discovery.
    void valueNamesListed(const QStringList& names);

private:
    struct ProbeContext;
    static bool runProbe(const ProbeContext& ctx, const QString& valueName, const QString& portName);
    std::shared_ptr<ProbeContext> makeContext(const SerialPortMapSnapshot& map, qint64 deadlineMs) const;

    Services m_services;
    QString FDeviceSN;
    QThreadPool m_pool;
    std::optional<Selection> m_lastSelection;
    QStringList m_listed;
};

Q_DECLARE_METATYPE(PortDiscovery::Selection)
