#include "app/widgets/ProgramWindows.h"

#include "app/ProcessObjects.h"
#include "core/IniFile.h"
#include "core/LanguageFiles.h"
#include "core/WindowTexts.h"

#include "core/widgets/TfiletypeForm.h"
#include "core/widgets/TfrmAnimationFlash.h"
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
#include "ui/widgets/ProgramListsArea.h"
#include "ui/widgets/TTovrane.h"
#include "ui/widgets/TfrmAskOpen.h"
#include "ui/widgets/TfrmMessage.h"
#include "ui/widgets/TlanguageForm.h"

#include "core/IniFile.h"
#include "history/HistoryRestore.h"
#include "link/CommPort.h"
#include "link/discovery/PortForCross.h"
#include "link/discovery/SettingsWriteGate.h"
#include "link/registry/CrossDeletion.h"
#include "link/registry/CrossRegistry.h"
#include "link/registry/PairingModel.h"
#include "link/send/ProgramSender.h"
#include "link/send/SendRoadCommands.h"
#include "link/send/SendWorkflow.h"
#include "ui/HistorySendLog.h"
#include "ui/widgets/EditorControls.h"
#include "ui/widgets/GlobalHotKey.h"
#include "ui/widgets/ItemEditorArea.h"
#include "ui/widgets/SendRoadWindows.h"

#include "kit/LeftPressWatcher.h"

#include <QAction>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include <memory>

ProgramWindows::ProgramWindows(ProcessObjects& objects, Ttpform::Services services)
    : m_objects(objects)
    , m_services(std::move(services))
    , m_startup(objects, m_services.fontFolder)
    , m_translation(objects.language, objects.folder, m_forms, objects.state)
{
}

ProgramWindows::~ProgramWindows()
{
    m_hotKey.reset();
    m_deletion.reset();
    m_pairing.reset();
    for (auto it = m_windows.rbegin(); it != m_windows.rend(); ++it)
        delete it->data();
    m_forms.clear();
    // The windows called the road's commands; the road goes after them.
    m_historyRestore.reset();
    m_commands.reset();
    m_sendRoad.reset();
    m_sendLog.reset();
    m_sendUi.reset();
    m_sender.reset();
}

SendCommands& ProgramWindows::commands()
{
    return *m_commands;
}

template <typename T, typename... Args> T* ProgramWindows::make(Args&&... args)
{
    auto* w = new T(std::forward<Args>(args)..., m_tpform);
    w->hide();
    m_windows.emplace_back(w);
    return w;
}

template <typename T, typename... Args> T* ProgramWindows::create(Args&&... args)
{
    T* w = make<T>(std::forward<Args>(args)...);
    m_forms.add(w);
    return w;
}

void ProgramWindows::createOnDemand(const QString& formName, std::function<QWidget*()> makeWired)
{
    m_forms.addOnDemand(formName, [this, makeWired = std::move(makeWired)] {
        QWidget* w = makeWired();
        m_translation.TranslateMadeWindow(w);
        return w;
    });
}

void ProgramWindows::createBeforeSplash()
{
    ProcessObjects& o = m_objects;
    // The settings before any window; a refused write is told once the main window stands.
    QString refusedWrite;
    try {
        m_startup.readSettings();
    } catch (const IniWriteError& e) {
        refusedWrite = e.message();
    }
    makeSendRoad();
    m_tpform = create<Ttpform>(Ttpform::Parts { o.lists, o.state, o.settings, o.texts, o.catalogue, o.preview,
        o.registry, m_forms, m_translation, o.language, o.schedule, o.programTables, *m_commands, o.targetChoice,
        o.clock, o.startCommand, m_services });
    if (!refusedWrite.isEmpty())
        m_tpform->errorBox(refusedWrite);
    QObject::connect(m_tpform, &Ttpform::firstShowDone, m_tpform, [this] { runFirstShowing(); });
    QObject::connect(&o.tableLinks, &ProgramTablesLinks::refused, m_tpform,
        [tpform = m_tpform](const QString& message) { tpform->errorBox(message); });
    // Ctrl+0 writes the translation template from every window, from the start on.
    m_hotKey = std::make_unique<GlobalHotKey>();
    QObject::connect(m_hotKey.get(), &GlobalHotKey::activated, m_tpform, [this] { m_translation.DumpAllFormTexts(); });
    // The schedule windows show models that live without them: each is made when first asked for.
    createOnDemand(QStringLiteral("newTime"), [this, &o] { return make<TnewTime>(o.schedule.periods); });
    createOnDemand(QStringLiteral("RegisterFail"), [this, &o] { return make<TRegisterFail>(o.settings, o.texts); });
    createOnDemand(QStringLiteral("frmAskOpen"), [this] { return make<TfrmAskOpen>(); });
    createOnDemand(QStringLiteral("frmHistory"), [this, &o] {
        // Its errors show above it while it shows.
        auto history = std::make_shared<QPointer<QWidget>>();
        auto* made = make<TfrmHistory>(o.historyBrowser, *m_historyRestore,
            TfrmHistory::Hooks { [&o](const QString& name) { return o.texts.text(name); },
                [this, history](const QString& text) { m_tpform->errorBox(text, *history); },
                [this] { m_tpform->stopPreviewRun(); } });
        *history = made;
        return made;
    });
    // The driver help comes with the first port that cannot be opened; once made, it listens
    // to the port itself.
    createOnDemand(QStringLiteral("frmPortErr"),
        [this, &o] { return make<TfrmPortErr>(o.port, o.settings, m_forms, [this] { m_tpform->menu_FAQClick(); }); });
    QObject::connect(&o.port, &CommPort::portOpenFailed, m_tpform, [this] {
        if (!m_forms.existing(QStringLiteral("frmPortErr")))
            m_forms.get<TfrmPortErr>(QStringLiteral("frmPortErr"))->showForPortFailure();
    });
    // The animation picker is made at the first press on its button (wireAnimationPicker); the
    // upgrade, the Port dialog and the pairing windows are registered by wireOnDemandWindows.
}

void ProgramWindows::createAfterSplash()
{
    ProcessObjects& o = m_objects;
    createOnDemand(QStringLiteral("Tovrane"), [this, &o] { return make<TTovrane>(o.port, o.settings, o.texts); });
    // The status window shows the link status, which lives without it.
    createOnDemand(QStringLiteral("formerror"), [this, &o] { return make<Tformerror>(o.status, o.settings, o.texts); });

    createOnDemand(QStringLiteral("timeForm"), [this, &o] {
        auto* hours = make<TtimeForm>(o.schedule.hours, o.texts, *m_commands);
        hours->setWarningWindow(m_forms.get<TfrmNonStopMsg>(QStringLiteral("frmNonStopMsg")));
        return hours;
    });
    create<TfiletypeForm>(o.lists, o.catalogue);
    create<Ttextscr>();
    create<Tbrightform>(o.schedule.brightness);
    createOnDemand(QStringLiteral("languageForm"), [this, &o] { return make<TlanguageForm>(o.language, o.settings); });
    create<TForm1>(o.discovery);

    createOnDemand(QStringLiteral("FRegeditShow"), [this, &o] {
        return make<TFRegeditShow>(
            o.chooser, [&o] { o.catalogue.GetAnimationList(o.data.TargetModelClass, o.data.TargetHasVR != 0); });
    });
    createOnDemand(QStringLiteral("frmNewBright"),
        [this, &o] { return make<TfrmNewBright>(o.schedule.brightnessDialog, o.texts, *m_commands); });
    createOnDemand(QStringLiteral("frmMessage"), [this] { return make<TfrmMessage>(); });
    createOnDemand(QStringLiteral("frmNonStopMsg"), [this] { return make<TfrmNonStopMsg>(); });

    Schedule& schedule = o.schedule;
    // A committed item reloads the brightness of its list.
    QObject::connect(
        &o.lists, &ProgramLists::committed, &schedule.brightness, [&schedule] { schedule.brightness.load(); });

    wireAnimationPicker();
    m_pairing = std::make_unique<PairingModel>(o.port, o.registry, o.state, o.settings, o.clock, &o.discovery);
    m_deletion = std::make_unique<CrossDeletion>(o.port, o.registry, o.state, o.settings);
    wireOnDemandWindows();
}

// Windows reached only through a menu entry or a lookup by name: each is made, wired and
// translated the first time it is asked for.
void ProgramWindows::wireOnDemandWindows()
{
    ProcessObjects& o = m_objects;

    createOnDemand(QStringLiteral("frmDataMonitorWnd"), [this] { return make<TfrmDataMonitorWnd>(); });
    createOnDemand(QStringLiteral("frmUpgrade"), [this, &o] {
        auto* monitor = m_forms.get<TfrmDataMonitorWnd>(QStringLiteral("frmDataMonitorWnd"));
        auto* upgrade = make<TfrmUpgrade>();
        TfrmUpgrade::Services services;
        services.port = &o.port;
        services.packageOptions = &o.upgrade.packageOptions;
        services.animationOptions = &o.upgrade.animationOptions;
        services.zipLibrary = &o.upgrade.zipLibrary;
        services.monitor = monitor;
        services.programFolder = o.folder.path();
        services.readings = &o.profileReadings;
        services.pairedCrosses = [&o] { return o.registry.serialNumbers(); };
        services.discoverPort = [&o] { o.discovery.discover(); };
        upgrade->attach(std::move(services));
        return upgrade;
    });

    // The Port dialog works with the program's port, the picture viewer, the status window and
    // port discovery; the main menu's "Port Com" entry shows it without a modal wait.
    createOnDemand(QStringLiteral("frmImageViewer"), [this] { return make<TfrmImageViewer>(); });
    createOnDemand(QStringLiteral("setform"), [this, &o] {
        auto* viewer = m_forms.get<TfrmImageViewer>(QStringLiteral("frmImageViewer"));
        auto* setform = make<Tsetform>();
        Tsetform::Services port;
        port.port = &o.port;
        port.imageViewer = viewer;
        port.programFolder = o.folder.path();
        port.settings = &o.settings;
        port.pairedCrosses = [&o] { return o.registry.entryNames(); };
        port.discoverPortFor = [&o](const QString& serial) { DiscoverPortFor(&o.discovery, o.port, serial); };
        port.showStatus = [this] { m_forms.find(QStringLiteral("formerror"))->show(); };
        port.clearSettingsReadOnly = [] { return ClearSettingsReadOnly(); };
        port.sendingText = [&o] { return o.texts.text(QStringLiteral("Sending")); };
        setform->attach(std::move(port));
        return setform;
    });

    // Pairing (shown by the first showing when no cross is paired) and deleting crosses.
    createOnDemand(QStringLiteral("RER"), [this, &o] {
        auto* rer = make<TRER>();
        // Its help window comes with the first pairing that fails.
        rer->attach(m_pairing.get(), &o.texts,
            [this]() -> QDialog* { return m_forms.get<TRegisterFail>(QStringLiteral("RegisterFail")); });
        return rer;
    });
    createOnDemand(QStringLiteral("frmdel"), [this] {
        auto* del = make<Tfrmdel>();
        del->attach(m_deletion.get());
        return del;
    });
}

void ProgramWindows::makeSendRoad()
{
    ProcessObjects& o = m_objects;
    m_sender = std::make_unique<ProgramSender>(o.port, o.lists, o.settings, o.clock, &o.discovery);
    m_sendUi = std::make_unique<SendRoadWindows>(SendRoadWindows::Parts { [this] { return m_tpform; }, o.texts,
        o.preview, [this] { return m_forms.get<TFRegeditShow>(QStringLiteral("FRegeditShow")); }, o.chooser,
        [this] { return m_forms.get<TfrmNewBright>(QStringLiteral("frmNewBright")); },
        [this] { return m_forms.get<TtimeForm>(QStringLiteral("timeForm")); },
        [this] { return m_forms.get<TnewTime>(QStringLiteral("newTime")); }, o.schedule, o.programTables, o.lists,
        o.status, [this] { return m_forms.find(QStringLiteral("formerror")); },
        [&o](const QString& serial) { DiscoverPortFor(&o.discovery, o.port, serial); }, o.settings });
    m_sendLog = std::make_unique<HistorySendLog>(HistorySendLog::Parts { o.history, o.historyBrowser, o.texts,
        // The menu entry's and the dialogs' texts in the language in force.
        [&o](HistoryKind kind) {
            switch (kind) {
            case HistoryKind::Clock:
                return o.windowTexts.text(QStringLiteral("tpform"), QStringLiteral("TimeMenu"));
            case HistoryKind::Brightness:
                return o.windowTexts.caption(QStringLiteral("frmNewBright"));
            default:
                return o.windowTexts.caption(QStringLiteral("timeForm"));
            }
        },
        o.programTables, o.clock });
    m_sendRoad = std::make_unique<SendWorkflow>(SendWorkflow::Services { o.lists, o.targetChoice, o.registry, o.port,
        *m_sender, *m_sendUi, *m_sendLog, o.state, o.nextSend, o.schedule });
    m_commands = std::make_unique<SendRoadCommands>(*m_sendRoad, o.nextSend, o.schedule, *m_sendUi);
    m_historyRestore = std::make_unique<HistoryRestore>(o.historyBrowser, o.restoreTarget, *m_commands);
}

void ProgramWindows::runFirstShowing()
{
    const StartupSequence::Outcome outcome = m_startup.firstShowing();
    if (outcome.registrationCorrupted)
        m_tpform->informationBox(QStringLiteral("Registration information has been corrupted, please try again! "));
    if (outcome.pairingNeeded) {
        if (auto* pairing = m_forms.get<TRER>(QStringLiteral("RER"))) {
            pairing->setWindowFlag(Qt::WindowStaysOnTopHint, true);
            if (const QScreen* screen = m_tpform->screen())
                pairing->move(screen->availableGeometry().center() - pairing->rect().center());
            pairing->show();
        }
    }
}

// The animation picker opens on a mouse press on the editor's animation button and takes its
// texts in the language in force: the main window's texts from the window texts, the rest from
// the language file as read when the language came into force.
void ProgramWindows::wireAnimationPicker()
{
    ProcessObjects& o = m_objects;
    Ttpform* tpform = m_tpform;
    const auto texts = [&o] {
        const WindowTexts& texts = o.windowTexts;
        const QString main = QStringLiteral("tpform");
        TfrmAnimationFlash::Texts t;
        t.staticCaption = texts.text(main, QStringLiteral("Pstatic"));
        t.speedCaption = texts.text(main, QStringLiteral("pnl8"));
        t.stopCaption = texts.text(main, QStringLiteral("pnl9"));
        t.yesNo = texts.items(main, QStringLiteral("rg1"));
        t.okCaption = texts.text(main, QStringLiteral("lbl5"));
        t.limitMessage = texts.text(main, QStringLiteral("lbl9"));
        // The random-play question's texts live in the language file, outside the message texts.
        const IniFile& file = o.language.file();
        const RandomPlayQuestion random = randomPlayQuestion(file);
        t.randomCaption = random.caption;
        t.randomText = random.text;
        const auto own = AnimationPickerLanguageTexts::read(file);
        t.caption = own.caption;
        t.classicHeading = own.classicHeading;
        t.specificHeading = own.specificHeading;
        t.programTitle = o.state.ApplicationTitle;
        return t;
    };
    // Made and attached at the first press, as every later press finds it.
    createOnDemand(QStringLiteral("frmAnimationFlash"), [this, &o, texts] {
        auto* picker = make<TfrmAnimationFlash>();
        picker->attach(o.animationPicker, texts);
        return picker;
    });
    LeftPressWatcher::watch(tpform->editorArea().animationButton(), [this, tpform] {
        return m_forms.get<TfrmAnimationFlash>(QStringLiteral("frmAnimationFlash"))->openCentredOn(tpform);
    });
}
