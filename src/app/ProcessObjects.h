#pragma once
#include "app/ProgramTablesLinks.h"
#include "core/AnimationCatalogue.h"
#include "core/AnimationPicker.h"
#include "core/Clock.h"
#include "core/MessageTexts.h"
#include "core/ProcessState.h"
#include "core/ProfileReadings.h"
#include "core/ProgramData.h"
#include "core/ProgramFolder.h"
#include "core/ProgramLists.h"
#include "core/ProgramTables.h"
#include "core/SendKind.h"
#include "core/Settings.h"
#include "core/WindowTexts.h"
#include "history/HistoryBrowser.h"
#include "history/HistoryDatabase.h"
#include "link/CommPort.h"
#include "link/CommStatus.h"
#include "link/discovery/DetectedPortList.h"
#include "link/discovery/DiagnosticLog.h"
#include "link/discovery/PortDiscovery.h"
#include "link/registry/CrossRegistry.h"
#include "link/send/TargetChoice.h"
#include "link/upgrade/UpgradeOptions.h"
#include "preview/CrossPreviewEngine.h"
#include "schedule/Schedule.h"
#include "translation/LanguageSession.h"
#include "translation/QtStandardTexts.h"
#include "ui/HistoryRestoreTarget.h"

#include <QString>

// The composition root: every process-wide object, built once by the start-up code (after the
// application object) and handed to the windows and to one another. Nothing reaches them
// through a global; tests build their own set over a folder of their own.
//
// Members are built in declaration order and destroyed in reverse; a new process-wide object
// (the schedule options, the kind of the next send, the pairing state, the history) joins here
// after the objects it depends on and is handed on by reference.
class ProcessObjects
{
public:
    // Without a clock of its own the program runs on the computer's clock.
    explicit ProcessObjects(
        const ProgramFolder& folder, const QString& startCommand = QString(), const Clock* clock = nullptr);

    ProcessObjects(const ProcessObjects&) = delete;
    ProcessObjects& operator=(const ProcessObjects&) = delete;

private:
    SystemClock m_systemClock;

public:
    const ProgramFolder folder;
    const QString startCommand; // the first command-line argument ("Restar", "HistoryShow", ...)
    const Clock& clock; // the one clock: sends, history, editors, preview, logs
    // The last reading of the settings file, the language files and the crosses' files, shared
    // by every object made on an unchanged one; handed in through the settings, to the cross
    // registry and to the upgrade.
    ProfileReadings profileReadings;
    Settings settings; // tiaoping.ini and the current language
    ProcessState state;
    ProgramData data; // both program lists' items and the shared values
    MessageTexts texts; // of the current language
    QtStandardTexts qtTexts; // Qt's own texts (message-box buttons) in the current language
    WindowTexts windowTexts; // the windows' texts that other parts read, in the current language
    ProgramLists lists { data, texts, folder };
    AnimationCatalogue catalogue { data, settings };
    // The language in force: the texts above and the animation names follow it.
    LanguageSession language { settings, texts, windowTexts, catalogue, data, &qtTexts };
    CommStatus status { texts };
    const SerialPortMapSource serialPorts { folder }; // this machine's /sys and the folder's map file
    CommPort port { status, serialPorts }; // its number is read by the start-up sequence
    DetectedPortList detectedPorts; // before any window can probe a port
    DiagnosticLog log; // "log" of the program folder
    // Finds the transmitter's port; a port it selects becomes the port of the next exchanges.
    PortDiscovery discovery { PortDiscovery::Services::standard(detectedPorts, log, settings, serialPorts) };
    CrossPreviewEngine preview { PreviewServices::standard(data, clock) };
    NextSendKind nextSend; // a full send, unless a menu entry chose to send a value alone
    PendingScheduleHistory pendingSchedule; // the pending history record's schedule fields
    Schedule schedule { settings, nextSend, pendingSchedule, data, clock };
    UpgradeObjects upgrade; // the package and animation options
    CrossRegistry registry { folder.file(QStringLiteral("Regedit")), &profileReadings }; // the paired crosses
    TargetChoice targetChoice; // the crosses a send goes to, and the chooser's flags
    TargetChooserModel chooser { targetChoice, registry, data };
    HistoryDatabase history { folder.path() }; // "history.mdb": the sends made
    HistoryBrowser historyBrowser { history };
    // Saved lists: the tables of the two program lists and the history copies, with the
    // schedule, the synchronisation answer and the brightness that travel with them.
    ProgramTablesLinks tableLinks { schedule, targetChoice, texts };
    ProgramTables programTables { lists, folder.path(), settings, tableLinks };
    HistoryRestoreTarget restoreTarget { lists, programTables, schedule, targetChoice };
    // The animation picker's record of attributes; it shares the home screen's GuidedStart
    // through the program data.
    AnimationPickerData animationData;
    AnimationPicker animationPicker { data, lists, settings, animationData };
};

// Masks the floating-point traps (invalid, division by zero, overflow, underflow, inexact) and
// clears the pending flags, so that arithmetic faults give infinities or not-a-number values
// instead of a signal. True when no trap is left enabled.
bool maskFloatingPointExceptions();
