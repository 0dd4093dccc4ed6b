#pragma once
#include <QMainWindow>

#include <functional>
#include <memory>

#include "core/ProgramData.h"
#include "ui/CopyDataCommand.h"

class AnimationCatalogue;
class Clock;
class CrossEditorPreview;
class CrossRegistry;
class CrossPreviewEngine;
class FormRegistry;
class LanguageSession;
class MessageTexts;
class ProgramLists;
class Settings;
class Translator;
struct ProcessState;
class ItemEditor;
class PreviewRun;
class TextBitmapRenderer;
class TextEntryControls;
class TextEntryHandlers;
class HomeScreenArea;
class ItemEditorArea;
class ProgramListsArea;
class QMenu;
class QMenuBar;
class QTimer;
class QAction;
class HomeScreenModel;
class HomeScreenWindows;
class ProgramTables;
class Schedule;
class SendCommands;
struct TargetChoice;

// The main window: the home screen, the item editor and the two program lists side by side,
// the menu bar and the window timers. The start-up code reads the settings before it is made
// and, when it says it has been shown, puts the language into force and checks the paired
// crosses. It follows every language: its controls through the translation engine, then its
// areas' own captions and fonts. Its menu entries and send buttons call the send commands;
// its closing removes the program folder's bitmaps.
class Ttpform : public QMainWindow
{
    Q_OBJECT
public:
    // Seams for tests: a message box that must not block, and the user's font folder.
    struct Services {
        std::function<void(QWidget* owner, const QString& title, const QString& text)> informationBox;
        std::function<void(QWidget* owner, const QString& title, const QString& text)> errorBox;
        QString fontFolder; // empty: the user's font folder
        std::function<void(const QString& file)> openDocument; // the desktop's "open", watched (openOrSay)
    };

    // The process objects the main window works with, handed in by the start-up code.
    struct Parts {
        ProgramLists& lists; // and their program data
        ProcessState& state;
        Settings& settings;
        const MessageTexts& texts;
        AnimationCatalogue& catalogue;
        CrossPreviewEngine& preview;
        CrossRegistry& registry; // the paired crosses of the home screen
        FormRegistry& forms; // the other windows, by form name
        Translator& translation;
        LanguageSession& language; // put into force by the start-up sequence; this window follows it
        Schedule& schedule; // the brightness model reloaded after a commit
        ProgramTables& tables; // saving and opening lists (the home screen)
        SendCommands& commands; // the send buttons and the menu sends
        TargetChoice& choice; // the crosses of a send (the home screen)
        const Clock& clock; // the date of a new date row
        QString startCommand; // the first command-line argument ("HistoryShow", ...)
        Services services;
    };

    explicit Ttpform(const Parts& parts, QWidget* parent = nullptr);
    ~Ttpform() override;

    // The item editor area (its animation button, its kind buttons), for the windows that
    // work with the editor.
    ItemEditorArea& editorArea() { return *Area_B; }
    // The item editor's model and the preview run of the lists, as they stand.
    const ItemEditor& itemEditor() const { return *editor; }
    const PreviewRun& listPreviewRun() const { return *previewRun; }

    void FormShow();
    void FormClose();
    // Copy-data command from another program (the text up to its first zero character).
    int MyMessage(const QString& text);
    // The same from the raw data of the message (16-bit characters).
    int MyMessageData(const QByteArray& data);
    void tmrStartCmdTimer();
    void pgc1Change();

    // The item editor's loaders and handlers (the editor model does the work).
    void listview2Click();
    void ListView3Click();
    void ListView1Click();
    void ListView4Click();
    void ItemsVisable(TLedProgram kind, bool flag);
    void ChgBtnColr(int flag);
    void ComboBox1Change();
    void chk1Click();
    void changTsize();
    void statics(int contentCode, int staticFlag);
    // Plays an animated picture in imgGif; a file that cannot be read reaches the error box.
    void PlayGif(const QString& pvPath, int pvSpeed);
    // The preview timers and the preview run.
    void tmrShowTextTimer();
    void ProView();
    void tmrPreViewTimer();
    void button16Click();
    void cxButton6Click();
    // Ends a preview run that is on (a restore replaces the lists under it).
    void stopPreviewRun();
    // Opens the FAQ document of the current language (also run by the driver window's links).
    void menu_FAQClick();

    // The history window, shown for the history entry, the copy-data commands and the start
    // command "HistoryShow".
    void showHistoryWindow(bool bringToFront);

    // "BRIGHTNESS CONTROL": the brightness dialog, whose "OK" then sends the brightness only.
    void BrightMenuClick();
    // "WORKING HOURS CONTROL": the opening-hours editor, whose "Valider" then sends them only.
    void HourMenuClick();
    // The send buttons of the two lists.
    void Button6Click();
    void cxButton5Click();
    // "SET TIME": the clock only, to every target.
    void TimeMenuClick();
    void History1Click();
    void Tovrane1Click();
    void RegAdd1Click(); // the pairing window
    void RegDelClick(); // the window that deletes crosses
    void ReglerHeure1Click(); // the Port dialog
    void UPGRADE1Click(); // the upgrade window, modal
    // "Language": the language dialog.
    void Language1Click();
    // The home screen.
    void btn11Click();
    void btn12Click();
    void btn13Click();
    void btn14Click();

    // The program's boxes over this window (the services' seams when set); an error box of
    // another window that is showing shows above that window.
    void informationBox(const QString& text);
    void errorBox(const QString& text, QWidget* owner = nullptr);

    // The current language (the settings' one copy).
    QString language() const;

    // The home screen's model (START, Open, Guide and help).
    HomeScreenModel& homeScreen() { return *m_home; }

signals:
    // The first showing has laid the window out and translated it: the start-up code goes on
    // with its checks.
    void firstShowDone();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The three areas; Area_C is the program lists' area.
    HomeScreenArea* Area_A;
    ItemEditorArea* Area_B;
    ProgramListsArea* Area_C;

    QMenuBar* MainMenu1;
    QMenu *N1, *regisers;
    QAction *RegAdd1, *RegDel, *BrightMenu, *HourMenu, *TimeMenu, *ReglerHeure1, *History1, *menu_FAQ, *UPGRADE1,
        *Tovrane1, *N9, *Language1;

    // The simulated cross shown by Area_A's Image11 (the process-wide preview engine). The
    // engine owns the preview timers tmrShowText (scrolling, 50 ms), tmrtimeDraw (clock,
    // picture and text, 1000 ms) and tmrtemperatureDraw (temperature, 1000 ms).
    CrossPreviewEngine* preview;

    QTimer* tmrStartCmd; // start command, 4500 ms, running from creation
    // The item editor's model and its previews on the cross; the preview run of the lists,
    // whose dwell clock is tmrPreView (1000 ms).
    CrossEditorPreview* editorPreview;
    ItemEditor* editor;
    PreviewRun* previewRun;
    // The text boxes' typing and the rendering of text items into their bitmaps.
    TextEntryControls* textEntry;

    void buildMenu();
    // A language came into force: this window's controls, then its areas' own captions and fonts.
    void followLanguage();
    void applyEditorOutside();
    void applyPreviewRun();

    // What the item editor reaches outside itself: the text steps, this window's error box and
    // the brightness model.
    class EditorLinks;
    std::unique_ptr<EditorLinks> m_editorLinks;
    std::unique_ptr<TextBitmapRenderer> m_textRenderer;
    std::unique_ptr<TextEntryHandlers> m_textHandlers;
    Parts m_parts;
    std::unique_ptr<HomeScreenWindows> m_homeUi;
    std::unique_ptr<HomeScreenModel> m_home;
    bool m_shown = false;
    QList<QObject*> m_hiddenByRun;
};
