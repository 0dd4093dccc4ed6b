/*
 * Takes a request from a command to the wire in three stages: run settles the crosses,
 * confirmAndSend leads a full send through its dialogs, and sendRecord writes the history record
 * and then sends the frames. The request is handed on by copy, each stage filling in more of it,
 * and comes back in the SendResult. The standing choice of crosses, the list data and the kind of
 * the next send are shared with the rest of the program, so the endings that follow the pairing
 * check go through finish. A failed exchange is noted against its cross and the frames after it
 * still go out.
 */
#include "link/send/SendWorkflow.h"

#include "core/ProcessState.h"
#include "core/ProgramLists.h"
#include "link/CommStatus.h"
#include "link/WireBytes.h"
#include "link/registry/CrossRegistry.h"
#include "link/send/ProgramSender.h"
#include "link/send/SendLog.h"
#include "link/send/TargetChoice.h"

namespace {

const QString PleaseWait = QStringLiteral("patientez svp...");

// The request with the crosses and the master of the standing choice.
SendRequest withStandingChoice(SendRequest request, const TargetChoice& choice)
{
    // Both come from the same choice, so the master always belongs to the crosses it is sent with;
    // master() gives "00000-0000" unless synchronisation was offered and accepted.
    request.targets = choice.targets;
    request.master = choice.master();
    return request;
}

SendResult ended(SendResult::End end, const SendRequest& request)
{
    SendResult result;
    result.end = end;
    result.request = request;
    return result;
}

} // namespace

SendWorkflow::SendWorkflow(Services services)
    : m(services)
{
}

// Must bear being called twice: an exception inside confirmAndSend passes its catch block and then
// the one in run, and both call this. Without the reset, a kind chosen from a menu would carry
// over to the next send of a list.
void SendWorkflow::finish()
{
    m.ui.endStatus();
    m.next.reset();
}

SendResult SendWorkflow::run(const SendRequest& request)
{
    const ProgramList list = request.list;
    m.lists.setActiveList(list);
    // Tested before the timers stop and the crosses are listed, so a refused send changes only the
    // active list and the next kind.
    if (!m.pairing.sendAllowed()) {
        m.ui.message(QStringLiteral("Registerfirst"));
        // A menu send refused here must not turn the next send of the list into its kind.
        m.next.reset();
        return ended(SendResult::End::Refused, request);
    }
    m.ui.stopPreviewTimers();
    // Listed anew for each send, because the number of paired crosses decides below whether a
    // chooser is needed.
    m.choice.TargetSerials = m.registry.serialNumbers();
    SendResult result;
    try {
        std::optional<SendRequest> chosen;
        bool chooserCancelled = false;
        if (m.choice.TargetSerials.size() == 1) {
            // A single paired cross is the target, unless a forced chooser says otherwise.
            const QString serial = m.choice.TargetSerials.first();
            m.choice.targets = QStringList { serial };
            m.ui.discoverPortFor(serial);
            if (serial.startsWith(QLatin1String("VR")) && list == ProgramList::Normal)
                m.lists.data().TargetModelClass = 0;
            chosen = withStandingChoice(request, m.choice);
            if (m.choice.TargetChooserForced) {
                chosen = m.ui.chooseTargets(request);
                if (!chosen) {
                    // The send goes on to the crosses the chooser left (none: listing a restored
                    // record's crosses emptied the choice), and a full send stops after its
                    // first dialog.
                    chooserCancelled = true;
                    chosen = withStandingChoice(request, m.choice);
                }
            }
        } else if (m.choice.TargetChooserForced || !m.choice.TargetChooserShown) {
            chosen = m.ui.chooseTargets(request);
            if (!chosen) {
                finish();
                return ended(SendResult::End::Cancelled, request);
            }
        } else {
            chosen = withStandingChoice(request, m.choice); // a choice made on the home screen stands
        }
        result = confirmAndSend(*chosen, chooserCancelled);
    } catch (...) {
        finish();
        throw;
    }
    // Row 0 is loaded again only while the list of this send is still the active one and has rows.
    if (m.lists.activeList() == list && m.ui.listHasRows(list))
        m.ui.reloadFirstRow(list);
    return result;
}

SendResult SendWorkflow::confirmAndSend(const SendRequest& request, bool chooserCancelled)
{
    // Cancelled is the starting value, so a dialog closed early only has to break out of the
    // switch.
    SendResult result = ended(SendResult::End::Cancelled, request);
    try {
        switch (request.kind) {
        case SendKind::Full: {
            // After a cancelled forced chooser this dialog still opens, but its answer is dropped
            // and the send ends as Cancelled.
            const std::optional<SendRequest> bright = m.ui.chooseBrightness(request);
            if (!bright || chooserCancelled)
                break;
            const std::optional<SendRequest> scheduled = m.ui.chooseSchedule(*bright);
            if (!scheduled) {
                // The brightness was already confirmed, so the cancelled result keeps it.
                result.request = *bright;
                break;
            }
            // Saving and sending are separate questions: a list saved here stays saved when the
            // next answer is no and the send ends as NotSent.
            if (m.ui.ask(QStringLiteral("Savehint")))
                m.ui.saveActiveList();
            if (m.ui.ask(QStringLiteral("Sendhint"))) {
                m.ui.showStatus(PleaseWait, false);
                result = sendRecord(*scheduled);
            } else {
                result = ended(SendResult::End::NotSent, *scheduled);
            }
            break;
        }
        case SendKind::Brightness:
            m.ui.showStatus(PleaseWait, true);
            result = sendRecord(request);
            break;
        case SendKind::Clock:
        case SendKind::OpeningHours:
            m.ui.showStatus(PleaseWait, false);
            result = sendRecord(request);
            break;
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
    return result;
}

// Tells the cross `serial` which serial is master. The data is that serial followed by the sum of
// its bytes modulo 256: for "00000-0000" in ASCII, nine times 48 plus 45 is 477, so the last byte
// is 221 (0xDD).
CommPort::Failure SendWorkflow::sendMasterFrame(const QString& serial, const MasterChoice& master)
{
    const QByteArray named = lowBytes(master.frameSerial);
    quint8 sum = 0;
    for (char c : named)
        sum = quint8(sum + quint8(c));
    return m.port.SendFrameAwaitAck(0, CommPort::payload(lowBytes(serial), 0xA0, named + char(sum)));
}

// The first byte of the brightness string takes the command's place in the payload and the second
// is its only data byte; further characters are ignored. With fewer than two bytes nothing is
// sent, and the step still counts as free of failure.
CommPort::Failure SendWorkflow::sendBrightnessFrame(const QString& serial, const QString& brightness)
{
    const QByteArray command = lowBytes(brightness);
    if (command.size() < 2)
        return CommPort::Failure::None; // no brightness was chosen for this send
    return m.port.SendFrameAwaitAck(0, CommPort::payload(lowBytes(serial), quint8(command.at(0)), command.mid(1, 1)));
}

SendResult SendWorkflow::sendRecord(SendRequest request)
{
    using Step = SendResult::Step;
    m.port.status().clearNotes();
    m.ui.showStatus(m.ui.messageText(QStringLiteral("SendingOk")), false);
    // Cut before the record is written, so that the history and the frames name the same crosses.
    request.targets = request.targets.mid(0, MaxSendTargets);
    request.record = m.values.recordValues();
    // Has to precede the first frame: when it throws, nothing has been sent. It also precedes the
    // placeholder test, so a send with only the placeholder cross paired still enters the history.
    m.log.record(request);
    if (m.pairing.placeholderOnly()) {
        m.next.reset();
        return ended(SendResult::End::RecordedOnly, request);
    }

    // Gets one target entry for each cross, in the same order, because step finds the entry by the
    // cross's index in request.targets.
    SendResult result = ended(SendResult::End::Sent, request);
    for (const QString& serial : request.targets)
        result.targets.append({ serial, {} });
    // Every target's style byte is 0: no target leaves out two-line 5x7 texts.
    constexpr int style = 0;
    const bool normal = request.list != ProgramList::Special;
    const auto step = [&](int target, Step which, CommPort::Failure failure) {
        if (failure != CommPort::Failure::None)
            result.targets[target].failed.append({ which, failure });
    };
    // Shared by the full send and the opening-hours send. A special list sends only its timeness
    // string; the stop and start times go with the other lists. A failure in one of the three does
    // not hold back the next.
    const auto schedule = [&](int target) {
        const QString& serial = request.targets.at(target);
        step(target, Step::Schedule, m.sender.SendProgramFrames(2, request.schedule.timeness, serial, style));
        if (normal) {
            step(target, Step::SwitchOff, m.sender.SendProgramFrames(10, request.schedule.timeStop, serial, style));
            step(target, Step::SwitchOn, m.sender.SendProgramFrames(11, request.schedule.timeStart, serial, style));
        }
    };
    const int count = int(request.targets.size());
    switch (request.kind) {
    case SendKind::Full:
        // A pass of its own: every cross is told its master before the first one receives any
        // content.
        for (int i = 0; i < count; ++i)
            step(i, Step::Master, sendMasterFrame(request.targets.at(i), request.master));
        for (int i = 0; i < count; ++i) {
            const QString& serial = request.targets.at(i);
            m.port.status().setProgress(0); // each cross starts with an empty bar
            step(i, Step::Clock, m.sender.SendClockFrame(serial));
            step(i, Step::Brightness, sendBrightnessFrame(serial, request.brightness));
            schedule(i);
            if (normal) {
                // 0 means not answered yet. The question comes up at the first cross and the
                // answer (1 yes, 2 no) is kept in the list data, so the following crosses do not
                // ask again. It has to be settled before SendRandomPlayFlag, which is handed only
                // the serial.
                ProgramData& data = m.lists.data();
                if (data.RandomPlayAnswer == 0)
                    data.RandomPlayAnswer = m.ui.askRandomPlay() ? 1 : 2;
                step(i, Step::RandomList, m.sender.SendRandomAnimationList(serial));
                step(i, Step::RandomPlay, m.sender.SendRandomPlayFlag(serial));
            }
            step(i, Step::Items, m.sender.SendProgramFrames(1, QString(), serial, style));
        }
        // Written once, after the last cross has had its items, and not entered as a step of any
        // target.
        m.port.WriteRawCommandText(QByteArrayLiteral("Startdisplay"));
        break;
    case SendKind::Clock:
        for (int i = 0; i < count; ++i)
            step(i, Step::Clock, m.sender.SendClockFrame(request.targets.at(i)));
        break;
    case SendKind::Brightness:
        for (int i = 0; i < count; ++i)
            step(i, Step::Brightness, sendBrightnessFrame(request.targets.at(i), request.brightness));
        break;
    case SendKind::OpeningHours:
        for (int i = 0; i < count; ++i)
            schedule(i);
        break;
    }
    m.next.reset();
    return result;
}
