#pragma once
#include "kit/FormRegistry.h"
#include "translation/widgets/Translator.h"
#include "ui/widgets/Ttpform.h"

#include <QPointer>

#include <functional>

#include <memory>
#include <vector>

class CrossDeletion;
class GlobalHotKey;
class HomeScreenModel;
class HomeScreenWindows;
class PairingModel;
class ProcessObjects;
class ProgramSender;
class SendRoadWindows;
class SendWorkflow;
class TDataModule1;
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

// The program's windows over one set of process objects: the main window first, every dialog
// owned by it (so that dialogs stay above it and open centred on it), each registered under its
// form name. Windows nobody holds on to are registered with the function that makes them and
// are made, wired and translated at their first use. Destroyed in the reverse order of making.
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

private:
    // A window owned by the main window, hidden, destroyed with the others.
    template <typename T, typename... Args> T* make(Args&&... args);
    // ...and registered under its form name.
    template <typename T, typename... Args> T* create(Args&&... args);
    // A window registered by name and made (then translated) on its first use.
    void createOnDemand(const QString& formName, std::function<QWidget*()> makeWired);
    void wireOnDemandWindows(TForm1& discovery);
    // The send road, the home screen and their links to the main window.
    void wireRoads();
    void wireAnimationPicker();

    ProcessObjects& m_objects;
    Ttpform::Services m_services;
    FormRegistry m_forms;
    Translator m_translation;
    Ttpform* m_tpform = nullptr;
    std::vector<QPointer<QWidget>> m_windows;
    std::unique_ptr<TDataModule1> m_dataModule;
    // The roads over the windows: the send, the home screen, pairing and deleting crosses.
    // Made after the windows and gone before them.
    std::unique_ptr<ProgramSender> m_sender;
    std::unique_ptr<SendRoadWindows> m_sendUi;
    std::unique_ptr<SendWorkflow> m_sendRoad;
    std::unique_ptr<HomeScreenWindows> m_homeUi;
    std::unique_ptr<HomeScreenModel> m_home;
    std::unique_ptr<PairingModel> m_pairing;
    std::unique_ptr<CrossDeletion> m_deletion;
    std::unique_ptr<GlobalHotKey> m_hotKey; // Ctrl+0: the translation template
};
