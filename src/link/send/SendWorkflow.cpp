#include "link/send/SendWorkflow.h"

#include "core/ProcessState.h"
#include "core/ProgramLists.h"
#include "link/CommStatus.h"
#include "link/WireBytes.h"
#include "link/registry/CrossRegistry.h"
#include "link/send/ProgramSender.h"
#include "link/send/SendLog.h"
#include "link/send/TargetChoice.h"
#include "schedule/SendDatabase.h"

namespace {

const QString PleaseWait = QStringLiteral("patientez svp...");

} // namespace

SendWorkflow::SendWorkflow(Services services)
    : m(services)
{
}

void SendWorkflow::finish()
{
    m.ui.endStatus();
    m.job.kind = SendKind::Full;
}

void SendWorkflow::send(ProgramList list)
{
    m.lists.setActiveList(list);
    if (!m.pairing.sendAllowed()) {
        m.ui.message(QStringLiteral("Registerfirst"));
        // A menu send refused here must not turn the next send of the list into its kind.
        m.job.kind = SendKind::Full;
        return;
    }
    m.ui.stopPreviewTimers();
    m.choice.TargetSerials = m.registry.serialNumbers();
    m.job.cancelled = false;
    try {
        if (m.choice.TargetSerials.size() == 1) {
            const QString serial = m.choice.TargetSerials.first();
            m.job.Number[0] = serial;
            m.ui.discoverPortFor(serial);
            if (serial.startsWith(QLatin1String("VR"))) {
                m.job.Style[0] = 0;
                if (list == ProgramList::Normal)
                    m.lists.data().TargetModelClass = 0;
            }
            m.job.Count = 1;
            if (m.choice.TargetChooserForced)
                m.ui.showTargetChooser();
            confirmAndSend();
        } else {
            if (m.choice.TargetChooserForced || !m.choice.TargetChooserShown)
                m.ui.showTargetChooser();
            if (m.job.cancelled) {
                finish();
                return;
            }
            confirmAndSend();
        }
    } catch (...) {
        finish();
        throw;
    }
    if (m.lists.activeList() == list && m.ui.listHasRows(list))
        m.ui.reloadFirstRow(list);
}

void SendWorkflow::confirmAndSend()
{
    try {
        switch (m.job.kind) {
        case SendKind::Full:
            m.ui.showBrightnessDialog();
            if (m.job.cancelled)
                break;
            m.ui.showScheduleDialog(namedList(m.lists.activeList()));
            if (m.job.cancelled)
                break;
            if (m.ui.ask(QStringLiteral("Savehint")))
                m.ui.saveActiveList();
            if (m.ui.ask(QStringLiteral("Sendhint"))) {
                m.ui.showStatus(PleaseWait, false);
                SendRecord();
            }
            break;
        case SendKind::Brightness:
            m.ui.showStatus(PleaseWait, true);
            SendRecord();
            break;
        case SendKind::Clock:
        case SendKind::OpeningHours:
            m.ui.showStatus(PleaseWait, false);
            SendRecord();
            break;
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

CommPort::Failure SendWorkflow::sendMasterFrame(const QString& serial)
{
    const QByteArray master = lowBytes(m.choice.masterFrameSerial());
    quint8 sum = 0;
    for (char c : master)
        sum = quint8(sum + quint8(c));
    return m.port.SendFrameAwaitAck(0, CommPort::payload(lowBytes(serial), 0xA0, master + char(sum)));
}

CommPort::Failure SendWorkflow::sendBrightnessFrame(const QString& serial)
{
    const QByteArray brightness = lowBytes(m.job.Brightness);
    if (brightness.size() < 2)
        return CommPort::Failure::None; // no brightness was chosen for this send
    return m.port.SendFrameAwaitAck(
        0, CommPort::payload(lowBytes(serial), quint8(brightness.at(0)), brightness.mid(1, 1)));
}

void SendWorkflow::SendRecord()
{
    m.port.status().clearNotes();
    m.ui.showStatus(m.ui.messageText(QStringLiteral("SendingOk")), false);
    SendLog::Entry entry;
    entry.kind = m.job.kind;
    entry.list = m.lists.activeList();
    for (int i = 0; i < qBound(0, m.job.Count, MaxSendTargets); ++i)
        entry.targets << m.job.Number[static_cast<size_t>(i)];
    entry.master = m.choice.isyesorno != 0;
    m.log.record(entry);
    if (m.pairing.placeholderOnly()) {
        m.job.kind = SendKind::Full;
        return;
    }
    const int count = qBound(0, m.job.Count, MaxSendTargets);
    const bool normal = m.lists.activeList() != ProgramList::Special;
    const auto schedule = [&](const QString& serial, int style) {
        m.sender.SendProgramFrames(2, m.job.Timeness, serial, style);
        if (normal) {
            m.sender.SendProgramFrames(10, m.job.TimeStop, serial, style);
            m.sender.SendProgramFrames(11, m.job.TimeStart, serial, style);
        }
    };
    switch (m.job.kind) {
    case SendKind::Full:
        for (int i = 0; i < count; ++i)
            sendMasterFrame(m.job.Number[i]);
        for (int i = 0; i < count; ++i) {
            const QString serial = m.job.Number[i];
            m.port.status().setProgress(0); // each cross starts with an empty bar
            m.sender.SendClockFrame(serial);
            sendBrightnessFrame(serial);
            schedule(serial, m.job.Style[i]);
            if (normal) {
                ProgramData& data = m.lists.data();
                if (data.RandomPlayAnswer == 0)
                    data.RandomPlayAnswer = m.ui.askRandomPlay() ? 1 : 2;
                m.sender.SendRandomAnimationList(serial);
                m.sender.SendRandomPlayFlag(serial);
            }
            m.sender.SendProgramFrames(1, QString(), serial, m.job.Style[i]);
        }
        m.port.WriteRawCommandText(QByteArrayLiteral("Startdisplay"));
        break;
    case SendKind::Clock:
        for (int i = 0; i < count; ++i)
            m.sender.SendClockFrame(m.job.Number[i]);
        break;
    case SendKind::Brightness:
        for (int i = 0; i < count; ++i)
            sendBrightnessFrame(m.job.Number[i]);
        break;
    case SendKind::OpeningHours:
        for (int i = 0; i < count; ++i)
            schedule(m.job.Number[i], m.job.Style[i]);
        break;
    }
    m.job.kind = SendKind::Full;
}
