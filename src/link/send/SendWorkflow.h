#pragma once
#include "core/ProgramList.h"
#include "core/SendKind.h"
#include "core/SendRequest.h"
#include "link/CommPort.h"

#include <QList>
#include <QString>

#include <optional>

class CrossRegistry;
class ProgramLists;
class ProgramSender;
class SendLog;
struct ProcessState;
struct TargetChoice;

// What the road of a send needs from the windows: the dialogs and questions, the status
// window, the preview and the list views. The main window implements it; tests record it.
class SendWorkflowUi
{
public:
    virtual ~SendWorkflowUi() = default;
    virtual QString messageText(const QString& key) = 0; // of the current language
    virtual void message(const QString& key) = 0; // a plain box with a message text
    virtual bool ask(const QString& key) = 0; // Yes/No, No the default
    virtual bool askRandomPlay() = 0; // the random-play question
    virtual void stopPreviewTimers() = 0;
    // The modal dialogs of a send: each completes the request with what the user chose (the
    // target chooser its crosses and master, the brightness dialog its brightness, the
    // opening-hours or special-periods editor of the request's list its schedule strings), or
    // gives nothing when the user closed it without confirming.
    virtual std::optional<SendRequest> chooseTargets(const SendRequest& request) = 0;
    virtual std::optional<SendRequest> chooseBrightness(const SendRequest& request) = 0;
    virtual std::optional<SendRequest> chooseSchedule(const SendRequest& request) = 0;
    // The dialog of a menu send, without a modal wait: the brightness dialog or the
    // opening-hours editor, whose confirmation then sends its value alone.
    virtual void openMenuSendDialog(SendKind kind) = 0;
    virtual void saveActiveList() = 0; // the list as a program table
    virtual void showStatus(const QString& text, bool okEnabled) = 0; // green text
    virtual void endStatus() = 0; // close allowed, OK enabled
    virtual void reloadFirstRow(ProgramList list) = 0; // load row 0 into the editor
    virtual bool listHasRows(ProgramList list) = 0;
    virtual void discoverPortFor(const QString& serial) = 0; // unless the port is set by hand
};

// What came of one send: how it ended, the request as it ran (its crosses, brightness, schedule
// and master filled in) and, for each cross it went to, the steps that failed and why.
struct SendResult {
    enum class End {
        Refused, // no cross is paired: the "Registerfirst" message, nothing else
        Cancelled, // the target chooser or a dialog was closed without confirming
        NotSent, // the user did not want it sent after all
        RecordedOnly, // recorded in the history; only the placeholder cross is paired
        Sent, // recorded and sent to every target
    };
    // The steps of a send to one cross, in their order.
    enum class Step { Master, Clock, Brightness, Schedule, SwitchOff, SwitchOn, RandomList, RandomPlay, Items };
    struct FailedStep {
        Step step;
        CommPort::Failure failure;
    };
    struct Target {
        QString serial;
        QList<FailedStep> failed; // empty when every step was acknowledged
        bool sent() const { return failed.isEmpty(); }
    };

    End end = End::Refused;
    SendRequest request;
    QList<Target> targets; // a sent request's crosses, in send order
};

// The road of one send: run takes the request a command built, settles its crosses (the single
// paired cross, the standing choice or the target chooser), completes it with the dialogs of a
// full send and sends everything to every target in order. All exchanges go through the sender
// and the port; a failed exchange ends only its step. The end (the next send a full one, the
// status window closable) comes after every ending, errors included.
class SendWorkflow
{
public:
    struct Services {
        ProgramLists& lists; // and their data; a send makes its list the active one
        TargetChoice& choice; // the standing choice of crosses and the chooser's flags
        CrossRegistry& registry;
        CommPort& port;
        ProgramSender& sender;
        SendWorkflowUi& ui;
        SendLog& log; // written before the first frame
        const ProcessState& pairing; // whether a send is allowed, whether only the placeholder is paired
        NextSendKind& next; // put back to a full send at the end of every send
        const SendValues& values; // what the history record keeps of the dialogs
    };

    explicit SendWorkflow(Services services);

    // The send of a command: a list's send button (a full send, or the value a menu entry chose
    // while its dialog is open), the clock, or a menu dialog's confirmed value.
    SendResult run(const SendRequest& request);

private:
    SendResult confirmAndSend(const SendRequest& request, bool chooserCancelled);
    SendResult sendRecord(SendRequest request);
    CommPort::Failure sendMasterFrame(const QString& serial, const MasterChoice& master);
    CommPort::Failure sendBrightnessFrame(const QString& serial, const QString& brightness);
    void finish();

    Services m;
};
