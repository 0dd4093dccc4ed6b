#pragma once
#include "link/send/SendWorkflow.h"

#include <QString>

#include <functional>

class CommStatus;
class CrossPreviewEngine;
class MessageTexts;
class ProgramLists;
class ProgramTables;
class QWidget;
class Schedule;
class Settings;
class TargetChooserModel;
class TFRegeditShow;
class TfrmNewBright;
class TnewTime;
class TtimeForm;
struct ProgramData;

// The windows of the send road: the send workflow's questions, dialogs and status window as the
// main window shows them.
class SendRoadWindows : public SendWorkflowUi
{
public:
    struct Parts {
        std::function<QWidget*()> owner; // the main window: the boxes' owner
        MessageTexts& texts;
        CrossPreviewEngine& preview;
        std::function<TFRegeditShow*()> chooser; // made when first shown
        const TargetChooserModel& chooserModel; // what the chooser chose
        // The brightness and schedule windows, made when a send first needs them, and their
        // models (what the user chose in them).
        std::function<TfrmNewBright*()> brightness;
        std::function<TtimeForm*()> hours;
        std::function<TnewTime*()> periods;
        const Schedule& schedule;
        ProgramTables& tables;
        ProgramLists& lists; // and their data
        CommStatus& status;
        std::function<QWidget*()> statusWindow; // Tformerror, made when first shown
        std::function<void(const QString& serial)> discover; // port discovery unless set by hand
        const Settings& settings; // the language of the random-play question
    };

    explicit SendRoadWindows(Parts parts);

    QString messageText(const QString& key) override;
    void message(const QString& key) override;
    bool ask(const QString& key) override;
    bool askRandomPlay() override;
    void stopPreviewTimers() override;
    std::optional<SendRequest> chooseTargets(const SendRequest& request) override;
    std::optional<SendRequest> chooseBrightness(const SendRequest& request) override;
    std::optional<SendRequest> chooseSchedule(const SendRequest& request) override;
    void openMenuSendDialog(SendKind kind) override;
    void saveActiveList() override;
    void showStatus(const QString& text, bool okEnabled) override;
    void endStatus() override;
    void reloadFirstRow(ProgramList list) override;
    bool listHasRows(ProgramList list) override;
    void discoverPortFor(const QString& serial) override;

private:
    Parts m;
};
