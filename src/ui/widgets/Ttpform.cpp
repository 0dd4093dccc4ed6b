/*
 * Builds the main window and ties its parts together: three areas side by side, the menu, the item
 * editor with its text handlers, the preview run and the home screen model. Signals from the areas
 * and the menu reach short click methods, which hand the work to models and services, and results
 * come back through signals such as changed, stateChanged and languageChanged. The first show
 * fixes the size and centres the window; closing it ends the program. The constructor's order
 * matters, since later objects take references to earlier ones.
 */
#include "ui/widgets/Ttpform.h"

#include "core/AnimationCatalogue.h"
#include "core/IniFile.h"
#include "core/MessageTexts.h"
#include "core/ProcessState.h"
#include "core/ProgramData.h"
#include "core/ProgramLists.h"
#include "core/SendCommands.h"
#include "core/Settings.h"
#include "core/editor/EditorPreview.h"
#include "core/editor/ItemEditor.h"
#include "history/widgets/TfrmHistory.h"
#include "kit/ControlKind.h"
#include "kit/DesktopOpener.h"
#include "kit/FormRegistry.h"
#include "kit/HandlerGuard.h"
#include "kit/WindowOwner.h"
#include "link/registry/CrossRegistry.h"
#include "link/widgets/TFRegeditShow.h"
#include "preview/CrossEditorPreview.h"
#include "preview/CrossPreviewEngine.h"
#include "preview/PreviewRun.h"
#include "preview/TextBitmapRenderer.h"
#include "preview/widgets/CrossPreview.h"
#include "schedule/Schedule.h"
#include "translation/LanguageSession.h"
#include "translation/widgets/Translator.h"
#include "ui/FaqDocument.h"
#include "ui/HomeScreenModel.h"
#include "ui/MainWindowSettings.h"
#include "ui/TextEntryHandlers.h"
#include "ui/widgets/EditorControls.h"
#include "ui/widgets/HomeScreenArea.h"
#include "ui/widgets/HomeScreenWindows.h"
#include "ui/widgets/ItemEditorArea.h"
#include "ui/widgets/MenuPictures.h"
#include "ui/widgets/ProgramListsArea.h"
#include "ui/widgets/TTovrane.h"
#include "ui/widgets/TextEntryControls.h"
#include "ui/widgets/TfrmAskOpen.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>

#include <memory>

namespace {

// Client size: the three areas side by side above a small margin.
constexpr int ClientWidth = 702;
// The menu bar's height is not included; FormShow adds it. The areas start at x = 0, 218 and 476,
// which leaves 702 - 476 = 226 pixels for the last one.
constexpr int ClientHeight = 513;

// The window's own caption, which follows the program title.

// The dialogs translated with the main window at its first showing, in their order.
QTimer* makeTimer(QObject* parent, const char* name, int interval)
{
    // The timer is only prepared here: the caller connects and starts it, and the parent deletes
    // it.
    auto* t = new QTimer(parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setInterval(interval);
    return t;
}

} // namespace

// The text steps are the text entry handlers', made right after the editor they serve.
class Ttpform::EditorLinks : public ItemEditorLinks
{
public:
    explicit EditorLinks(Ttpform& window)
        : m_window(window)
    {
    }
    void renderText() override
    {
        // The editor is constructed with these links before m_textHandlers is filled, so a call
        // made in between finds a null pointer and does nothing. The same check guards the two
        // line steps below.
        if (m_window.m_textHandlers)
            m_window.m_textHandlers->renderText();
    }
    void applyFirstLine() override
    {
        if (m_window.m_textHandlers)
            m_window.m_textHandlers->applyFirstLine();
    }
    void applySecondLine() override
    {
        if (m_window.m_textHandlers)
            m_window.m_textHandlers->applySecondLine();
    }
    void showError(const QString& message) override { m_window.errorBox(message); }
    // After a commit the brightness model reloads the level of the list just committed to,
    // which is the active list.
    void reloadBrightness(ProgramList) override { m_window.m_parts.schedule.brightness.load(); }

private:
    Ttpform& m_window;
};

Ttpform::Ttpform(const Parts& parts, QWidget* parent)
    : QMainWindow(parent,
        Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
            | Qt::WindowCloseButtonHint)
    , m_parts(parts)
{
    setObjectName(QStringLiteral("tpform"));
    setFont(QFont(QStringLiteral("Comic Sans MS"), 7));
    // No caption of its own: the translation makes it the program title (lbl4) followed by
    // the language file's caption, or the title alone without a language file.

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    // A plain child widget does not fill its own background, so the white palette set below would
    // not show without this.
    client->setAutoFillBackground(true);
    QPalette white = client->palette();
    white.setColor(QPalette::Window, Qt::white);
    client->setPalette(white);
    setCentralWidget(client);

    Area_A = new HomeScreenArea(client);
    Area_A->move(0, 0);
    Area_B = new ItemEditorArea(client);
    Area_B->move(218, 0);
    // This lifts the area above Area_A where they overlap. Area_C is created afterwards and
    // therefore stacks above both.
    Area_B->raise();
    Area_C = new ProgramListsArea(m_parts.lists, &m_parts.forms, client);
    Area_C->move(476, 0);
    // The title is read at the time of each call, so a title changed later is used without setting
    // the callback again.
    Area_C->messageTitle = [this] { return m_parts.state.ApplicationTitle; };

    // The menu has to be built before the connections further down, which use its actions.
    buildMenu();

    preview = &m_parts.preview;
    Area_A->cross().showEngine(*preview);

    // The item editor: its model over the lists and the cross; its area shows it.
    editorPreview = new CrossEditorPreview(*preview, this);
    // The links must exist before the editor, which takes them by reference, and must outlive it;
    // the destructor takes care of the second half.
    m_editorLinks = std::make_unique<EditorLinks>(*this);
    editor = new ItemEditor(m_parts.lists, *editorPreview, m_parts.settings, m_parts.clock, *m_editorLinks, this);
    Area_B->attach(*editor);
    Area_A->animationPicture().setScaledContents(true);
    // The picture label does not follow the preview by itself: each movieChanged hands it the
    // movie that is current at that moment.
    connect(editorPreview, &CrossEditorPreview::movieChanged, this,
        [this] { Area_A->animationPicture().setMovie(editorPreview->movie()); });
    connect(editor, &ItemEditor::changed, this, &Ttpform::applyEditorOutside);
    // The animation list shows the names of the catalogue as soon as they are rebuilt.
    connect(&m_parts.catalogue, &AnimationCatalogue::namesChanged, editor, &ItemEditor::refreshAnimationNames);

    // Text items: the text boxes' handlers over the editor model, the keys of the boxes, and
    // the rendering of a text item into its bitmaps.
    m_textRenderer = std::make_unique<TextBitmapRenderer>(m_parts.lists.data(), preview);
    m_textRenderer->setShowPreviewPanel([this] { editor->showPreviewPanel(); });
    m_textHandlers = std::make_unique<TextEntryHandlers>(*editor, *m_textRenderer);
    // Mode 1 counts as a running preview. The callback asks the engine each time, so no copy of
    // the state can go stale.
    m_textHandlers->previewRunning = [this] { return preview->PreviewRunMode == 1; };
    m_textHandlers->lineShown = [this](int line) {
        return editor->view()[line == 1 ? EditorControl::FirstLine : EditorControl::SecondLine].visible;
    };
    m_textHandlers->focusLine = [this](const LineFocusMove& move) {
        Area_B->focusLine(move.target == LineFocusMove::Line1 ? 1 : 2, move.caret);
    };
    const ItemEditorArea::TextBoxes boxes = Area_B->textBoxes();
    // The key filter keeps a reference to the handlers, so they have to be created before it.
    textEntry = new TextEntryControls({ boxes.Memo2, boxes.edt4, boxes.edt5, boxes.edt6 }, *m_textHandlers, this);

    // The run takes over ownership of this timer; dwell is empty after the move.
    auto dwell = std::make_unique<QtPreviewTimer>();
    previewRun = new PreviewRun(
        m_parts.lists, *preview, std::move(dwell),
        [&texts = m_parts.texts](const QString& key) { return texts.text(key); }, this);
    // Each state change of the run leads to applyPreviewRun, which brings the window in line with
    // it.
    connect(previewRun, &PreviewRun::stateChanged, this, &Ttpform::applyPreviewRun);
    connect(Area_C, &ProgramListsArea::previewPressed, this, guarded([this](ProgramList list) {
        if (list == ProgramList::Special)
            cxButton6Click();
        else
            button16Click();
    }));

    connect(&m_parts.language, &LanguageSession::languageChanged, this, &Ttpform::followLanguage);

    // The interval is in milliseconds and counts from construction, not from the first show: the
    // start command is looked at after 4.5 seconds, once the event loop is running.
    tmrStartCmd = makeTimer(this, "tmrStartCmd", 4500);
    connect(tmrStartCmd, &QTimer::timeout, this, &Ttpform::tmrStartCmdTimer);
    tmrStartCmd->start();

    // The home screen: START, Open, Guide and help over the lists, the tables and the crosses.
    m_homeUi = std::make_unique<HomeScreenWindows>(
        HomeScreenWindows::Parts { *this, m_parts.lists.data(), m_parts.lists, m_parts.tables, m_parts.catalogue,
            m_parts.texts, [this] { return m_parts.forms.get<TFRegeditShow>(QStringLiteral("FRegeditShow")); },
            [this] { return m_parts.forms.get<TfrmAskOpen>(QStringLiteral("frmAskOpen")); } });
    // The model is given the windows object by reference, which is why m_homeUi is made first.
    m_home = std::make_unique<HomeScreenModel>(
        HomeScreenModel::Services { m_parts.lists.data(), m_parts.lists, m_parts.choice, m_parts.registry, *m_homeUi });

    connect(Area_C, &ProgramListsArea::sendPressed, this, guarded([this](ProgramList list) {
        if (list == ProgramList::Special)
            cxButton5Click();
        else
            Button6Click();
    }));
    connect(TimeMenu, &QAction::triggered, this, guarded([this] { TimeMenuClick(); }));
    connect(History1, &QAction::triggered, this, guarded([this] { History1Click(); }));
    connect(Tovrane1, &QAction::triggered, this, guarded([this] { Tovrane1Click(); }));
    connect(RegAdd1, &QAction::triggered, this, guarded([this] { RegAdd1Click(); }));
    connect(RegDel, &QAction::triggered, this, guarded([this] { RegDelClick(); }));
    connect(ReglerHeure1, &QAction::triggered, this, guarded([this] { ReglerHeure1Click(); }));
    connect(UPGRADE1, &QAction::triggered, this, guarded([this] { UPGRADE1Click(); }));
    connect(Area_A, &HomeScreenArea::startPressed, this, guarded([this] { btn11Click(); }));
    connect(Area_A, &HomeScreenArea::openPressed, this, guarded([this] { btn12Click(); }));
    connect(Area_A, &HomeScreenArea::guidePressed, this, guarded([this] { btn13Click(); }));
    connect(Area_A, &HomeScreenArea::questionsPressed, this, guarded([this] { btn14Click(); }));

    // The settings read before the window was made: the program title and the effect names.
    Area_B->setTitle(m_parts.state.ApplicationTitle);
    editor->setEffectNames(m_parts.lists.data().EffectNames);
}

// The editor is a child of this window, so Qt would delete it only in the base class destructor.
// By then the members, m_editorLinks among them, are already destroyed. Deleting it here also
// takes it off the child list, so it is not deleted twice.
Ttpform::~Ttpform()
{
    delete editor; // before the links it calls
}

QString Ttpform::language() const
{
    return m_parts.settings.language();
}

// Creates the menu bar with its built-in captions and marks every entry with a control kind and a
// name. Some actions are connected here, the others in the constructor, so a new entry needs a
// connection in one of the two.
void Ttpform::buildMenu()
{
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    setMenuBar(MainMenu1);

    auto item = [this](QMenu* menu, const char* name, const char* caption) {
        return markControl(menu->addAction(QString::fromLatin1(caption)), ControlKind::MenuItem, name);
    };
    N1 = MainMenu1->addMenu(QStringLiteral("Outils"));
    // The popup and its action get different names. The action is marked \"N1\", the name
    // applyPreviewRun compares with when a run asks for the menu to be hidden.
    N1->setObjectName(QStringLiteral("N1menu"));
    markControl(N1->menuAction(), ControlKind::MenuItem, "N1");
    regisers = N1->addMenu(QStringLiteral("Register"));
    regisers->setObjectName(QStringLiteral("regisersmenu"));
    markControl(regisers->menuAction(), ControlKind::MenuItem, "regisers");
    RegAdd1 = item(regisers, "RegAdd1", "Add");
    RegDel = item(regisers, "RegDel", "Delete");
    BrightMenu = item(N1, "BrightMenu", "BRIGHTNESS CONTROL");
    connect(BrightMenu, &QAction::triggered, this, guarded([this] { BrightMenuClick(); }));
    HourMenu = item(N1, "HourMenu", "WORKING HOURS CONTROL");
    connect(HourMenu, &QAction::triggered, this, guarded([this] { HourMenuClick(); }));
    TimeMenu = item(N1, "TimeMenu", "SET TIME");
    ReglerHeure1 = item(N1, "ReglerHeure1", "Port Com");
    ReglerHeure1->setIcon(menuPicture(1));
    History1 = item(N1, "History1", "History");
    menu_FAQ = item(N1, "menu_FAQ", "FAQ");
    connect(menu_FAQ, &QAction::triggered, this, guarded([this] { menu_FAQClick(); }));
    UPGRADE1 = item(N1, "UPGRADE1", "UPGRADE");
    Tovrane1 = item(N1, "Tovrane1", "contant");
    N9 = item(N1, "N9", "Exit");
    N9->setIcon(menuPicture(2));
    Language1 = markControl(MainMenu1->addAction(QStringLiteral("Language")), ControlKind::MenuItem, "Language1");
    // Exit goes through close(), so it passes the same closeEvent as the window's close button.
    connect(N9, &QAction::triggered, this, &QWidget::close);
    connect(Language1, &QAction::triggered, this, guarded([this] { Language1Click(); }));
}

void Ttpform::Language1Click()
{
    // The language dialog of the registry, shown without a modal wait.
    if (QWidget* dialog = m_parts.forms.find(QStringLiteral("languageForm"))) {
        dialog->show();
        dialog->raise();
        dialog->activateWindow();
    }
}

void Ttpform::Button6Click()
{
    m_parts.commands.sendList(ProgramList::Normal);
}

void Ttpform::cxButton5Click()
{
    m_parts.commands.sendList(ProgramList::Special);
}

void Ttpform::TimeMenuClick()
{
    m_parts.commands.sendClock();
}

void Ttpform::History1Click()
{
    showHistoryWindow(true);
}

void Ttpform::Tovrane1Click()
{
    // Windows are looked up by name at each click. If the registry has none under that name, the
    // click has no effect; the other menu handlers follow the same rule.
    QWidget* about = m_parts.forms.find(QStringLiteral("Tovrane"));
    if (!about)
        return;
    about->show();
    about->raise();
}

void Ttpform::RegAdd1Click()
{
    if (QWidget* pairing = m_parts.forms.find(QStringLiteral("RER")))
        pairing->show();
}

void Ttpform::RegDelClick()
{
    if (QWidget* deletion = m_parts.forms.find(QStringLiteral("frmdel")))
        deletion->show();
}

void Ttpform::ReglerHeure1Click()
{
    if (QWidget* port = m_parts.forms.find(QStringLiteral("setform"))) {
        port->show();
        port->raise();
    }
}

void Ttpform::UPGRADE1Click()
{
    // The cast gives null both for a window that was not found and for one that is not a dialog.
    // Otherwise exec holds this method until the dialog is closed.
    if (auto* upgrade = qobject_cast<QDialog*>(m_parts.forms.find(QStringLiteral("frmUpgrade"))))
        upgrade->exec();
}

void Ttpform::btn11Click()
{
    m_home->startNormalList();
}

void Ttpform::btn12Click()
{
    m_home->startSpecialList();
}

void Ttpform::btn13Click()
{
    m_home->openSavedList();
}

void Ttpform::btn14Click()
{
    menu_FAQClick();
}

// A box function supplied in the services replaces the Qt message box, and both get the same title
// and text.
void Ttpform::informationBox(const QString& text)
{
    const QString title = m_parts.state.ApplicationTitle;
    if (m_parts.services.informationBox)
        m_parts.services.informationBox(this, title, text);
    else
        QMessageBox::information(this, title, text);
}

void Ttpform::errorBox(const QString& text, QWidget* owner)
{
    const QString title = m_parts.state.ApplicationTitle;
    // The box belongs over the window the error came from, but a missing or hidden owner cannot
    // carry it, so the main window stands in. For an owner inside a dialog, window() gives that
    // dialog.
    QWidget* over = owner && owner->isVisible() ? owner->window() : this;
    if (m_parts.services.errorBox) {
        m_parts.services.errorBox(over, title, text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, over);
    setWindowOwner(&box, over);
    box.exec();
}

void Ttpform::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (m_shown)
        return;
    // Qt sends a show event each time a hidden window is shown again. The flag limits FormShow to
    // the first, and it is set beforehand so that a show event arriving during FormShow does not
    // start it again.
    m_shown = true;
    FormShow();
}

void Ttpform::FormShow()
{
    // Layout: the fixed client, centred on the screen.
    centralWidget()->setFixedSize(ClientWidth, ClientHeight);
    setFixedSize(ClientWidth, ClientHeight + MainMenu1->sizeHint().height());
    // The size must be fixed first, because rect() is used for the centring. On a free screen area
    // of 1920 by 1040 at the origin, a window of 702 by 533 goes to 959 - 350 = 609 and 519 - 266
    // = 253.
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());

    Area_B->setTrackLabels(
        QStringLiteral("Defilement"), QStringLiteral("Pause"), QStringLiteral("Arrivee"), QStringLiteral("Depart"));

    // The start-up code goes on: the language comes into force (this window follows it) and
    // the paired crosses are checked.
    emit firstShowDone();
}

void Ttpform::followLanguage()
{
    // Runs for every languageChanged. The general translation of the window comes first; the areas
    // then receive the texts they place themselves.
    m_parts.translation.ApplyLanguage(this);
    Area_B->showLanguage(
        m_parts.language.language(), m_parts.language.windowTexts(), m_parts.texts.text(QStringLiteral("Typetext")));
    Area_C->showStartCaption(m_parts.texts.text(QStringLiteral("StartPreview")));
}

void Ttpform::BrightMenuClick()
{
    m_parts.commands.chooseBrightnessToSend();
}

void Ttpform::HourMenuClick()
{
    m_parts.commands.chooseOpeningHoursToSend();
}

void Ttpform::FormClose()
{
    deleteProgramFolderBitmaps(m_parts.settings.folder());
}

void Ttpform::closeEvent(QCloseEvent* event)
{
    // The cleanup comes before exit is requested, while the settings and their folder are still at
    // hand.
    FormClose();
    event->accept();
    QMainWindow::closeEvent(event);
    // Closing the main window ends the program even while a dialog stays open.
    QCoreApplication::exit(0);
}

int Ttpform::MyMessageData(const QByteArray& data)
{
    // Only the decoding differs from MyMessage: raw bytes become text and then take the same path.
    return MyMessage(decodeCopyDataText(data));
}

int Ttpform::MyMessage(const QString& text)
{
    auto* history = m_parts.forms.get<TfrmHistory>(QStringLiteral("frmHistory"));
    // The text is first reduced to one action. The restore actions show the history window without
    // raising it and then restore; ShowAndRaise alone brings it to the front. The return value is
    // 0 whatever was done.
    switch (decideCopyDataAction(text)) {
    case CopyDataAction::RestoreBoth:
        showHistoryWindow(false);
        history->restoreNewestLists();
        break;
    case CopyDataAction::RestoreNormal:
        showHistoryWindow(false);
        history->restoreNewest(ProgramList::Normal);
        break;
    case CopyDataAction::RestoreSpecial:
        showHistoryWindow(false);
        history->restoreNewest(ProgramList::Special);
        break;
    case CopyDataAction::ShowOnly:
        showHistoryWindow(false);
        break;
    case CopyDataAction::ShowAndRaise:
        showHistoryWindow(true);
        break;
    case CopyDataAction::None:
        break;
    }
    return 0;
}

void Ttpform::showHistoryWindow(bool bringToFront)
{
    auto* history = m_parts.forms.get<TfrmHistory>(QStringLiteral("frmHistory"));
    if (!history)
        return;
    // A window that is already visible is not shown again, but it can still be raised and
    // activated when the caller asks for it.
    if (!history->isVisible())
        history->show();
    if (bringToFront) {
        history->raise();
        history->activateWindow();
    }
}

void Ttpform::tmrStartCmdTimer()
{
    if (m_parts.startCommand == QLatin1String("HistoryShow"))
        showHistoryWindow(true);
    // The timer repeats by nature; stopping it here, whether or not a command matched, makes the
    // check happen once.
    tmrStartCmd->stop();
}

void Ttpform::pgc1Change()
{
    Area_B->pgc1Change();
}

// ---------------------------------------------------------------- the item editor

void Ttpform::applyEditorOutside()
{
    // The simulated cross and the animation picture stand on the home screen.
    const EditorView& v = editor->view();
    // Called on each change of the editor. Visibility is copied from the editor's view, so these
    // two controls should not be shown or hidden on their own elsewhere: the next change would
    // override it.
    Area_A->showCross(v[EditorControl::SimulatedCross].visible);
    Area_A->showAnimationPicture(v[EditorControl::AnimationPicture].visible);
    // A hidden picture needs no running animation, so it is stopped along with the hiding.
    if (!v[EditorControl::AnimationPicture].visible)
        editorPreview->stopGif();
}

void Ttpform::listview2Click()
{
    // The list views come in pairs: listview2 and ListView3 select a row in the normal and the
    // special list, while ListView1 and ListView4 load a working row of the same two lists.
    editor->selectRow(ProgramList::Normal);
}

void Ttpform::ListView3Click()
{
    editor->selectRow(ProgramList::Special);
}

void Ttpform::ListView1Click()
{
    editor->loadWorkingRow(ProgramList::Normal);
}

void Ttpform::ListView4Click()
{
    editor->loadWorkingRow(ProgramList::Special);
}

void Ttpform::ItemsVisable(TLedProgram kind, bool flag)
{
    editor->ItemsVisable(kind, flag);
}

void Ttpform::ChgBtnColr(int flag)
{
    editor->ChgBtnColr(flag);
}

void Ttpform::ComboBox1Change()
{
    editor->applyEffect();
}

void Ttpform::chk1Click()
{
    editor->applyStatic();
}

void Ttpform::changTsize()
{
    editor->changTsize();
}

void Ttpform::statics(int contentCode, int staticFlag)
{
    editor->statics(contentCode, staticFlag);
}

void Ttpform::PlayGif(const QString& pvPath, int pvSpeed)
{
    try {
        // A file the preview cannot use is reported in a box and goes no further; exceptions of
        // other types still reach the caller.
        editorPreview->PlayGif(pvPath, pvSpeed);
    } catch (const PreviewFileError& e) {
        errorBox(e.message());
    }
}

void Ttpform::tmrShowTextTimer()
{
    preview->tickScroll();
}

void Ttpform::ProView()
{
    previewRun->ProView();
}

void Ttpform::tmrPreViewTimer()
{
    previewRun->playNextRow();
}

void Ttpform::button16Click()
{
    previewRun->runNormalList();
}

void Ttpform::cxButton6Click()
{
    previewRun->runSpecialList();
}

void Ttpform::stopPreviewRun()
{
    previewRun->stop();
}

void Ttpform::applyPreviewRun()
{
    // Show again exactly what the start of the run hid.
    for (QObject* o : std::as_const(m_hiddenByRun)) {
        // The list holds widgets and menu actions together, and the two are shown again by
        // different calls.
        if (auto* w = qobject_cast<QWidget*>(o))
            w->show();
        else if (auto* a = qobject_cast<QAction*>(o))
            a->setVisible(true);
    }
    // Every state change starts from the restored window and an empty list, so controls hidden by
    // an earlier change are neither forgotten nor recorded twice.
    m_hiddenByRun.clear();
    for (const QString& name : previewRun->hiddenControls()) {
        QObject* target = nullptr;
        // The two menu entries are actions, not widgets, so findChild<QWidget*> would not find
        // them. For N1 the menu's action is needed, because hiding the popup itself would leave
        // its entry in the menu bar.
        if (name == QLatin1String("N1"))
            target = N1->menuAction();
        else if (name == QLatin1String("Language1"))
            target = Language1;
        else
            target = findChild<QWidget*>(name);
        // Only what is not hidden yet is recorded, so a control the editor had already hidden
        // stays hidden after the run. isHidden() looks at the control's own state: one on a tab
        // page that is not in front still counts as shown and is handled too.
        if (auto* w = qobject_cast<QWidget*>(target); w && !w->isHidden()) {
            w->hide();
            m_hiddenByRun << w;
        } else if (auto* a = qobject_cast<QAction*>(target); a && a->isVisible()) {
            a->setVisible(false);
            m_hiddenByRun << a;
        }
    }
    // The areas paint no background of their own: the window's shows through them, run
    // or not, so their transparency needs no change here.
    const ProgramList list = previewRun->runList();
    const QString caption = previewRun->caption(list);
    if (!caption.isEmpty()) // without a language file the built-in caption stays
        Area_C->setPreviewCaption(list, caption);
}

void Ttpform::menu_FAQClick()
{
    const QString language = m_parts.settings.language();
    const QString document = faqDocumentFor(m_parts.settings.folder(), language);
    // No document for this language and folder means the click ends quietly, without a box.
    if (document.isEmpty())
        return;
    // A missing document or no PDF viewer: a box names the document, over the window whose link
    // asked (the driver window stays above the main window).
    if (m_parts.services.openDocument)
        m_parts.services.openDocument(document);
    else
        openOrSay(QApplication::activeWindow() ? QApplication::activeWindow() : this, document,
            [this](const QString& target) { return m_parts.texts.openFailedText(target); });
}
