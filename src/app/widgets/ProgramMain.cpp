#include "app/ProgramMain.h"

#include "app/ProcessObjects.h"
#include "app/ShutdownStarts.h"
#include "app/SingleInstance.h"
#include "app/StartupClock.h"
#include "app/widgets/InstanceBridge.h"
#include "app/widgets/ProgramApplication.h"
#include "app/widgets/ProgramTablesWiring.h"
#include "app/widgets/TfrmStart.h"
#include "core/AnimationCatalogue.h"
#include "core/IniFile.h"
#include "core/MessageTexts.h"
#include "core/ProcessState.h"
#include "core/ProgramData.h"
#include "core/ProgramFolder.h"
#include "core/ProgramList.h"
#include "core/ProgramTable.h"
#include "core/StartCommand.h"
#include "link/CommPort.h"
#include "link/CommStatus.h"
#include "link/DelayWithMessages.h"
#include "link/discovery/PortForCross.h"
#include "link/discovery/SettingsWriteGate.h"
#include "link/registry/CrossRegistry.h"
#include "link/registry/Pairing.h"
#include "link/send/ProgramSender.h"
#include "link/send/SendWorkflow.h"
#include "link/send/TargetChoice.h"
#include "link/upgrade/UpgradeOptions.h"
#include "preview/DisplayModels.h"
#include "schedule/Schedule.h"
#include "schedule/SendDatabase.h"
#include "schedule/SpecialPeriods.h"
#include "schedule/WeeklySchedule.h"
#include "ui/HistoryRestoreTarget.h"
#include "ui/HomeScreenModel.h"
#include "ui/kit/FormRegistry.h"
#include "ui/widgets/HomeScreenWindows.h"
#include "ui/widgets/SendRoadWindows.h"

#include "core/AnimationPicker.h"
#include "core/widgets/TfiletypeForm.h"
#include "core/widgets/TfrmAnimationFlash.h"
#include "history/DataModule1.h"
#include "history/HistoryBrowser.h"
#include "history/HistoryDatabase.h"
#include "history/widgets/TfrmHistory.h"
#include "link/widgets/TFRegeditShow.h"
#include "link/widgets/TForm1.h"
#include "link/widgets/TRER.h"
#include "link/widgets/TRegisterFail.h"
#include "link/widgets/Tformerror.h"
#include "link/widgets/TfrmDataMonitorWnd.h"
#include "link/widgets/TfrmImageViewer.h"
#include "link/widgets/TfrmPortErr.h"
#include "link/widgets/TfrmUpgrade.h"
#include "link/widgets/Tfrmdel.h"
#include "link/widgets/Tsetform.h"
#include "preview/widgets/Ttextscr.h"
#include "schedule/widgets/Tbrightform.h"
#include "schedule/widgets/TfrmNewBright.h"
#include "schedule/widgets/TfrmNonStopMsg.h"
#include "schedule/widgets/TnewTime.h"
#include "schedule/widgets/TtimeForm.h"
#include "ui/widgets/EditorControls.h"
#include "ui/widgets/ItemEditorArea.h"
#include "ui/widgets/ProgramListsArea.h"
#include "ui/widgets/TTovrane.h"
#include "ui/widgets/TfrmAskOpen.h"
#include "ui/widgets/TfrmMessage.h"
#include "ui/widgets/TlanguageForm.h"
#include "ui/widgets/Ttpform.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <exception>
#include <memory>
#include <vector>

Q_LOGGING_CATEGORY(lcStartup, "quorvantel.startup", QtInfoMsg)

namespace {
constexpr int kSplashMs = 3500;

// Read at start-up only. QV_PROGRAM_FOLDER points the program at another folder and
// QV_SPLASH_MS shortens the splash: both for the tests and the start-up benchmark.
// QV_BENCH_EXIT_AFTER_SHOW=1 prints how long the start took and ends the program.
int splashMilliseconds()
{
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("QV_SPLASH_MS", &ok);
    return ok && ms >= 0 ? ms : kSplashMs;
}

// The windows in their creation order; they live until the end of the process and are
// destroyed in the reverse order.
class ProgramWindows
{
public:
    ~ProgramWindows()
    {
        for (auto it = m_windows.rbegin(); it != m_windows.rend(); ++it)
            delete it->data();
        m_dataModule.reset();
        forms().clear();
    }

    // Each window hidden, registered under its form name; dialogs belong to the main window,
    // so that they stay above it and open centred on it.
    template <typename T, typename... Args> T* create(Args&&... args)
    {
        auto* w = new T(std::forward<Args>(args)..., m_main);
        w->hide();
        forms().add(w);
        m_windows.emplace_back(w);
        if (!m_main)
            m_main = w;
        return w;
    }

    void createDataModule() { m_dataModule = std::make_unique<TDataModule1>(); }

private:
    QWidget* m_main = nullptr;
    std::vector<QPointer<QWidget>> m_windows;
    std::unique_ptr<TDataModule1> m_dataModule;
};

void showSplash(int milliseconds)
{
    auto splash = std::make_unique<TfrmStart>();
    splash->show();
    splash->repaint();
    DelayWithMessages(milliseconds);
    splash->hide();
}

// The upgrade window works with the program's port, the upgrade's option objects, the data
// monitor, the paired crosses and port discovery; the main menu's UPGRADE entry shows it modally.
void wireUpgrade(
    UpgradeObjects& objects, Ttpform* tpform, TfrmUpgrade* upgrade, TfrmDataMonitorWnd* monitor, TForm1* form1)
{
    TfrmUpgrade::Services services;
    services.port = &commPort();
    services.packageOptions = &objects.packageOptions;
    services.animationOptions = &objects.animationOptions;
    services.monitor = monitor;
    services.programFolder = programFolder();
    services.pairedCrosses
        = [folder = programPath(QStringLiteral("Regedit"))] { return CrossRegistry(folder).serialNumbers(); };
    services.discoverPort = [form1] { form1->Button2Click(); };
    upgrade->attach(std::move(services));
    QObject::connect(tpform->UPGRADE1, &QAction::triggered, upgrade, [upgrade] { upgrade->exec(); });
}

// The animation picker opens on a mouse press on the editor's animation button and takes its
// texts from the main window, which carries them translated.
void wireAnimationPicker(Ttpform* tpform, TfrmAnimationFlash* window, AnimationPicker& picker)
{
    if (!tpform || !window)
        return;
    ItemEditorArea* editor = tpform->Area_B;
    window->attach(picker, [tpform, editor] {
        TfrmAnimationFlash::Texts t;
        t.staticCaption = editor->Pstatic->text();
        t.speedCaption = editor->pnl8->text();
        t.stopCaption = editor->pnl9->text();
        t.yesNo = editor->rg1->items();
        t.okCaption = tpform->lbl5->text();
        t.limitMessage = tpform->lbl9->text();
        const IniFile settings(settingsFileName());
        const QString language
            = settings.readString(QStringLiteral("Language"), QStringLiteral("Language"), QStringLiteral("Chinese"));
        const IniFile languageFile(programPath(QStringLiteral("language/") + language + QStringLiteral(".ini")));
        const auto message = [&languageFile](const char* key) {
            return languageFile.readString(QStringLiteral("Message"), QLatin1String(key), QString());
        };
        t.randomCaption = message("RandomEnable_Tip");
        t.randomText = message("RandomEnable_C1") + QStringLiteral("\n\n") + message("RandomEnable_C2")
            + QStringLiteral("\n") + message("RandomEnable_C3") + QStringLiteral("\n\n") + message("RandomEnable_C4");
        return t;
    });
    window->watchButton(editor->btn1, tpform);
}

// The Port dialog works with the program's port, the picture viewer, the status window and port
// discovery; the main menu's "Port Com" entry shows it without a modal wait.
void wirePortDialog(
    Ttpform* tpform, Tsetform* setform, TfrmImageViewer* viewer, Tformerror* statusWindow, TForm1* form1)
{
    Tsetform::Services services;
    services.port = &commPort();
    services.imageViewer = viewer;
    services.programFolder = programFolder();
    services.settingsFile = settingsFileName();
    services.pairedCrosses
        = [folder = programPath(QStringLiteral("Regedit"))] { return CrossRegistry(folder).entryNames(); };
    services.discoverPortFor
        = [form1](const QString& serial) { DiscoverPortFor(&form1->discovery(), commPort(), serial); };
    services.showStatus = [statusWindow] { statusWindow->show(); };
    services.clearSettingsReadOnly = [] { return ClearSettingsReadOnly(); };
    services.sendingText = [] { return messageTexts().text(QStringLiteral("Sending")); };
    setform->attach(std::move(services));
    QObject::connect(tpform->ReglerHeure1, &QAction::triggered, setform, [setform] {
        setform->show();
        setform->raise();
    });
}

// The registry of paired crosses and the models of the pairing and delete dialogs, made once
// the windows exist and kept until they are gone.
struct PairingObjects {
    explicit PairingObjects(PortDiscovery* discovery)
        : registry(programPath(QStringLiteral("Regedit")))
        , pairing(commPort(), registry, processState(), settingsFileName(), discovery)
        , deletion(commPort(), registry, processState(), settingsFileName())
    {
    }
    CrossRegistry registry;
    PairingModel pairing;
    CrossDeletion deletion;
};

void wirePairing(PairingObjects& objects, Ttpform* tpform, TRER* rer, TRegisterFail* registerFail, Tfrmdel* del)
{
    rer->attach(&objects.pairing, &messageTexts(), registerFail);
    del->attach(&objects.deletion);
    QObject::connect(tpform->RegAdd1, &QAction::triggered, rer, &QWidget::show);
    QObject::connect(tpform->RegDel, &QAction::triggered, del, &QWidget::show);
}

void reportStartupTime(qint64 splashMs)
{
    const qint64 sinceStart = millisecondsSinceProcessStart();
    std::printf("first-show-ms=%lld splash-ms=%lld\n", static_cast<long long>(sinceStart - splashMs),
        static_cast<long long>(splashMs));
    std::fflush(stdout);
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
}
} // namespace

int ProgramMain(int argc, char* argv[])
{
    createProcessObjects();
    // 4: the package and animation options of the upgrade
    auto upgradeObjects = std::make_unique<UpgradeObjects>();

    ProgramApplication app(argc, argv);
    const QString folder = qEnvironmentVariable("QV_PROGRAM_FOLDER");
    if (!folder.isEmpty())
        setProgramFolder(folder);
    // Names relative to the current folder (the history database) resolve in the program folder.
    QDir::setCurrent(programFolder());

    const QStringList arguments = app.arguments().mid(1);
    SingleInstance instance;
    if (instance.claim() == SingleInstance::Claim::OtherRuns) {
        sendToRunningInstance(instance.socketPath(), kSysCommandMessage, kRestoreCommand, {});
        if (arguments.isEmpty())
            return 0;
        // Going on beside the running instance; serve the name once that one has ended.
        instance.claimWhenFree();
    }
    InstanceBridge bridge(instance);

    setStartCommand(arguments.value(0));
    processState().ApplicationTitle = QStringLiteral(" "); // the first showing sets the caption

    // The schedule's process objects: the job record of a send (cleared), the pending history
    // record's schedule fields, the options of the restore and the editors' models.
    SendDatabase sendDatabase;
    sendDatabase.clear();
    PendingScheduleHistory pendingSchedule;
    Schedule schedule(
        settingsFileName(), sendDatabase, pendingSchedule, programData().ActiveProgram, processState().NonStopWarning);

    // The send road's objects: the paired crosses, the target choice, the history of sends and
    // the saved program tables.
    CrossRegistry registry(programPath(QStringLiteral("Regedit")));
    TargetChoice targetChoice;
    TargetChooserModel chooserModel(targetChoice, registry, sendDatabase, programData());
    HistoryDatabase history(programFolder());
    HistoryBrowser historyBrowser(history);
    ProgramTables programTables(programLists(), programFolder(), settingsFileName(),
        ProgramTables::Shared { &schedule.state.TimeSect, &targetChoice.isyesorno, nullptr });
    HistoryRestoreTarget restoreTarget(programData(), programLists(), programTables, schedule, settingsFileName());

    auto windows = std::make_unique<ProgramWindows>();
    Ttpform* tpform = nullptr;
    TfrmUpgrade* upgrade = nullptr;
    TfrmDataMonitorWnd* monitor = nullptr;
    TForm1* form1 = nullptr;
    TfrmImageViewer* imageViewer = nullptr;
    Tformerror* statusWindow = nullptr;
    Tsetform* setform = nullptr;
    TfrmAnimationFlash* animationFlash = nullptr;
    TRER* rer = nullptr;
    TRegisterFail* registerFail = nullptr;
    Tfrmdel* del = nullptr;
    qint64 splashMs = 0;
    TfrmHistory* historyWindow = nullptr;
    std::unique_ptr<ProgramSender> sender;
    std::unique_ptr<SendRoadWindows> sendUi;
    std::unique_ptr<SendWorkflow> sendRoad;
    std::unique_ptr<HomeScreenWindows> homeUi;
    std::unique_ptr<HomeScreenModel> home;
    try {
        tpform = windows->create<Ttpform>();
        windows->create<TnewTime>(schedule.periods);
        registerFail = windows->create<TRegisterFail>();
        auto* askOpen = windows->create<TfrmAskOpen>();
        historyWindow = windows->create<TfrmHistory>(historyBrowser, restoreTarget,
            TfrmHistory::Hooks { [](const QString& name) { return messageTexts().text(name); },
                [&targetChoice] { targetChoice.TargetChooserForced = true; },
                [&tpform, &historyWindow, &targetChoice](int style) {
                    // The send that follows offers the restored record's crosses.
                    targetChoice.forcedSerials = historyWindow->SysopenHistory.serialNumbers();
                    tpform->sendRestoredRecord(style);
                },
                [](const QString& text) { ProgramApplication::showError(text); } });
        windows->createDataModule();
        windows->create<TfrmPortErr>();
        animationFlash = windows->create<TfrmAnimationFlash>();
        upgrade = windows->create<TfrmUpgrade>();
        monitor = windows->create<TfrmDataMonitorWnd>();
        imageViewer = windows->create<TfrmImageViewer>();

        QElapsedTimer splashClock;
        splashClock.start();
        showSplash(splashMilliseconds());
        splashMs = splashClock.elapsed();

        auto* about = windows->create<TTovrane>(commPort(), settingsFileName());
        statusWindow = windows->create<Tformerror>();
        setform = windows->create<Tsetform>();
        auto* hours = windows->create<TtimeForm>(schedule.hours, messageTexts());
        windows->create<TfiletypeForm>();
        windows->create<Ttextscr>();
        windows->create<Tbrightform>(schedule.brightness);
        windows->create<TlanguageForm>();
        form1 = windows->create<TForm1>();
        rer = windows->create<TRER>();
        auto* chooser = windows->create<TFRegeditShow>(chooserModel, [] {
            animationCatalogue().GetAnimationList(programData().TargetModelClass, programData().TargetHasVR != 0);
        });
        auto* brightness = windows->create<TfrmNewBright>(schedule.brightnessDialog);
        del = windows->create<Tfrmdel>();
        windows->create<TfrmMessage>();
        hours->setWarningWindow(windows->create<TfrmNonStopMsg>());
        tpform->setSchedule(&schedule, hours, brightness);
        wireProgramTables(programTables, schedule, tpform);
        tpform->setProgramTables(&programTables);
        auto* periodsWindow = forms().get<TnewTime>(QStringLiteral("newTime"));
        sender = std::make_unique<ProgramSender>(commPort(), programLists(), settingsFileName(), &form1->discovery());
        sendUi = std::make_unique<SendRoadWindows>(
            SendRoadWindows::Parts { tpform, messageTexts(), *tpform->preview, *chooser, *brightness, *hours,
                *periodsWindow, programTables, programData(), programLists(), history, pendingSchedule, sendDatabase,
                targetChoice, commStatus(), statusWindow, [tpform] { return tpform->TimeMenu->text(); },
                [tpform](int list) { list == 1 ? tpform->ListView3Click() : tpform->listview2Click(); },
                [form1](const QString& serial) { DiscoverPortFor(&form1->discovery(), commPort(), serial); },
                settingsFileName() });
        sendRoad = std::make_unique<SendWorkflow>(SendWorkflow::Services { programData(), sendDatabase, targetChoice,
            registry, commPort(), *sender, *sendUi, processState().SystemCheck, processState().PlaceholderOnly });
        homeUi = std::make_unique<HomeScreenWindows>(HomeScreenWindows::Parts { *tpform, programData(), programLists(),
            programTables, animationCatalogue(), messageTexts(), *chooser, *askOpen });
        home = std::make_unique<HomeScreenModel>(
            HomeScreenModel::Services { programData(), targetChoice, sendDatabase, registry, *homeUi });
        tpform->setRoads(Ttpform::Roads { sendRoad.get(), home.get(), historyWindow, about });
        // A confirmed dialog of a menu send presses the normal list's send button.
        const auto pressSend = [tpform] { tpform->Area_C->button6->click(); };
        schedule.hours.setSendButton(pressSend);
        schedule.brightnessDialog.setSendButton(pressSend);
        // A committed item reloads the brightness of its list.
        QObject::connect(&programLists(), &ProgramLists::committed, &schedule.brightness,
            [&schedule] { schedule.brightness.FormShow(); });
    } catch (const std::exception& e) {
        // A window that cannot be made leaves the program without its parts: report and end.
        ProgramApplication::showError(QString::fromUtf8(e.what()));
        return 1;
    }

    wireUpgrade(*upgradeObjects, tpform, upgrade, monitor, form1);
    wirePortDialog(tpform, setform, imageViewer, statusWindow, form1);
    // The picker's record of animation attributes lives for the run; guidedStart is the home
    // screen's flag until the home screen hands in its own.
    AnimationPickerData animationData;
    bool guidedStart = false;
    AnimationPicker animationPicker(programData(), programLists(), animationData, guidedStart);
    wireAnimationPicker(tpform, animationFlash, animationPicker);
    auto pairingObjects = std::make_unique<PairingObjects>(&form1->discovery());
    wirePairing(*pairingObjects, tpform, rer, registerFail, del);

    bridge.setMainWindow(tpform, [tpform](const QString& text) { tpform->MyMessage(text); });
    if (qEnvironmentVariableIntValue("QV_BENCH_EXIT_AFTER_SHOW") == 1)
        QObject::connect(tpform, &Ttpform::firstShowDone, &app, [splashMs] { reportStartupTime(splashMs); });

    // The message loop shows the main window (its first showing), then serves the messages
    // that waited during the start.
    QTimer::singleShot(0, &app, [&bridge] {
        bridge.setReady();
        qCDebug(lcStartup) << "message loop running";
    });
    ProgramApplication::guarded([tpform] {
        tpform->show();
        return true;
    });
    const int rc = app.exec();

    // A restarted program takes over the name at once.
    instance.release();
    runDetachedStarts(shutdownStarts(rer && rer->restarRequested(), QCoreApplication::applicationFilePath(),
        upgrade && upgrade->UpGradeRestar, upgrade ? upgrade->Param : QString()));
    windows.reset();
    pairingObjects.reset();
    upgradeObjects.reset();
    releaseProcessObjects();
    return rc;
}
