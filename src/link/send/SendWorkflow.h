#pragma once
#include "core/ProgramList.h"
#include "core/SendKind.h"
#include "link/CommPort.h"

#include <QString>

class CrossRegistry;
class ProgramLists;
class ProgramSender;
class SendLog;
struct ProcessState;
struct SendDatabase;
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
    virtual void showTargetChooser() = 0; // modal; may set SendCancelled
    virtual void showBrightnessDialog() = 0; // modal; may set SendCancelled
    virtual void showScheduleDialog(ProgramList list) = 0; // opening hours / special periods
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

// The road of one send: send (the send button of a list), confirmAndSend with
// the dialogs of the send kind, and SendRecord with every frame to every target in order. All
// exchanges go through the sender and the port; a failed exchange ends only its step. The end
// (SendKind back to 0, the status window closable) comes after every ending, errors included.
class SendWorkflow
{
public:
    struct Services {
        ProgramLists& lists; // and their data; a send makes its list the active one
        SendDatabase& job;
        TargetChoice& choice;
        CrossRegistry& registry;
        CommPort& port;
        ProgramSender& sender;
        SendWorkflowUi& ui;
        SendLog& log; // written before the first frame
        const ProcessState& pairing; // whether a send is allowed, whether only the placeholder is paired
    };

    explicit SendWorkflow(Services services);

    // The send of a list's send button, of the kind the job holds.
    void send(ProgramList list);
    void confirmAndSend();
    void SendRecord();

    // The master frame of one target (A0): names the master or "00000-0000".
    CommPort::Failure sendMasterFrame(const QString& serial);
    CommPort::Failure sendBrightnessFrame(const QString& serial);

private:
    void finish();

    Services m;
};
