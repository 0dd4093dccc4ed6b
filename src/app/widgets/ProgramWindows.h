#pragma once
#include "app/StartupSequence.h"
#include "kit/FormRegistry.h"
#include "translation/widgets/Translator.h"
#include "ui/widgets/Ttpform.h"

#include <QPointer>

#include <functional>

#include <memory>
#include <vector>

class CrossDeletion;
class GlobalHotKey;
class HistoryRestore;
class HistorySendLog;
class PairingModel;
class ProcessObjects;
class ProgramSender;
class SendCommands;
class SendRoadCommands;
class SendRoadWindows;
class SendWorkflow;
class TFRegeditShow;
class TForm1;
class Tformerror;
class TfrmAnimationFlash;
class TfrmHistory;
class TfrmNewBright;
class TTovrane;
class TtimeForm;
class TfrmDataMonitorWnd;
class TfrmImageViewer;
class TfrmUpgrade;

// The program's windows over one set of process objects, and the start-up sequence around them:
// the settings are read before the first window is made, and the first showing's checks run
// when the main window has been shown. The send road and its commands come first, so that
// every window gets them when it is made; then the main window, every dialog owned by it (so
// that dialogs stay above it and open centred on it), each registered under its form name.
// Windows nobody holds on to are registered with the function that makes them and are made,
// wired and translated at their first use. Destroyed in the reverse order of making.
class ProgramWindows
{
public:
    // The main window's seams (message boxes, font folder) come with `services`.
    explicit ProgramWindows(ProcessObjects& objects, Ttpform::Services services = {});
    ~ProgramWindows();

    // The windows made before the splash (the main window and the first dialogs)...
    void createBeforeSplash();
    // ...and those made after it, then the links between them (schedule, upgrade).
    void createAfterSplash();
    void createAll()
    {
        createBeforeSplash();
        createAfterSplash();
    }

    Ttpform* mainWindow() const { return m_tpform; }
    FormRegistry& forms() { return m_forms; }
    Translator& translation() { return m_translation; }
    // What the menus, the dialogs and the history restore ask of the send road.
    SendCommands& commands();

private:
    // A window owned by the main window, hidden, destroyed with the others.
    template <typename T, typename... Args> T* make(Args&&... args);
    // ...and registered under its form name.
    template <typename T, typename... Args> T* create(Args&&... args);
    // A window registered by name and made (then translated) on its first use.
    void createOnDemand(const QString& formName, std::function<QWidget*()> makeWired);
    void wireOnDemandWindows();
    // The send road with its commands and the history's restores, before the windows.
    void makeSendRoad();
    // After the main window's first showing: the start-up checks and what they ask for.
    void runFirstShowing();
    void wireAnimationPicker();

    ProcessObjects& m_objects;
    Ttpform::Services m_services;
    StartupSequence m_startup;
    FormRegistry m_forms;
    Translator m_translation;
    Ttpform* m_tpform = nullptr;
    std::vector<QPointer<QWidget>> m_windows;
    // The send road and the history's restores, made before the windows and gone after them;
    // pairing and deleting crosses.
    std::unique_ptr<ProgramSender> m_sender;
    std::unique_ptr<SendRoadWindows> m_sendUi;
    std::unique_ptr<HistorySendLog> m_sendLog;
    std::unique_ptr<SendWorkflow> m_sendRoad;
    std::unique_ptr<SendRoadCommands> m_commands;
    std::unique_ptr<HistoryRestore> m_historyRestore;
    std::unique_ptr<PairingModel> m_pairing;
    std::unique_ptr<CrossDeletion> m_deletion;
    std::unique_ptr<GlobalHotKey> m_hotKey; // Ctrl+0: the translation template
};
