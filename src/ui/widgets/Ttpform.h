#pragma once
#include <QMainWindow>

#include <functional>
#include <memory>

#include "ui/CopyDataCommand.h"

class AnimationCatalogue;
class CommPort;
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
class ItemEditorModel;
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
class ProgramTables;
class Schedule;
class SendWorkflow;
class TfrmHistory;

// The main window: the home screen, the item editor and the two program lists side by side,
// the menu bar and the window timers. Its creation reads the port and pairing keys, its first
// showing reads the catalogue and effect keys, puts the language into force and checks the
// paired crosses, and its closing removes the program folder's bitmaps. It follows the
// language: its controls through the translation engine, then its areas' own captions and fonts.
class Ttpform : public QMainWindow
{
    Q_OBJECT
public:
    // Seams for tests: a message box that must not block, and the user's font folder.
    struct Services {
        std::function<void(QWidget* owner, const QString& title, const QString& text)> informationBox;
        std::function<void(QWidget* owner, const QString& title, const QString& text)> errorBox;
        QString fontFolder; // empty: the user's font folder
        std::function<void(const QString& file)> openDocument; // the desktop's "open"
    };

    // The process objects the main window works with, handed in by the start-up code.
    struct Parts {
        ProgramLists& lists; // and their program data
        ProcessState& state;
        Settings& settings;
        const MessageTexts& texts;
        AnimationCatalogue& catalogue;
        CrossPreviewEngine& preview;
        CommPort& port;
        CrossRegistry& registry; // the paired crosses the first showing checks
        FormRegistry& forms;
        Translator& translation;
        LanguageSession& language; // put into force by the first showing; this window follows it
        QString startCommand; // the first command-line argument ("HistoryShow", ...)
        Services services;
    };

    explicit Ttpform(const Parts& parts, QWidget* parent = nullptr);
    ~Ttpform() override;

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

    QTimer* Timer1; // acknowledgement poll, 50 ms, driven by the serial link
    QTimer* tmrStartCmd; // start command, 4500 ms, running from creation
    // The item editor's model and its previews on the cross; the preview run of the lists,
    // whose dwell clock is tmrPreView (1000 ms).
    CrossEditorPreview* editorPreview;
    ItemEditorModel* editor;
    PreviewRun* previewRun;
    // The text boxes' typing and the rendering of text items into their bitmaps.
    TextEntryControls* textEntry;

    void FormCreate();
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
    void ItemsVisable(int Titemindex, bool flag);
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
    // Opens the FAQ document of the current language (also run by the driver window's links).
    Q_INVOKABLE void menu_FAQClick();

    // The history window's part of the copy-data commands.
    void showHistoryWindow(bool bringToFront);
    void pressHistoryRestoreBoth(); // its Button1
    void pressHistoryRestoreNormal(); // its Button2
    void pressHistoryRestoreSpecial(); // its Button3

    // The schedule's models and the two windows the menu opens (made after this window).
    // The opening-hours and brightness windows are asked for when their menu entries are used
    // (they may be made then).
    void setSchedule(
        Schedule* schedule, std::function<QWidget*()> hoursWindow, std::function<QWidget*()> brightnessWindow);
    // Saving and opening lists (the home screen's START and Guide, the send road's question).
    void setProgramTables(ProgramTables* tables) { m_programTables = tables; }
    ProgramTables* programTables() const { return m_programTables; }
    // "BRIGHTNESS CONTROL": the brightness dialog, whose "OK" then sends the brightness only.
    void BrightMenuClick();
    // "WORKING HOURS CONTROL": the opening-hours editor, whose "Valider" then sends them only.
    void HourMenuClick();

    // The send road, the home screen and the windows of the history and the contact box, made
    // after this window.
    struct Roads {
        SendWorkflow* send = nullptr;
        HomeScreenModel* home = nullptr;
    };
    void setRoads(const Roads& roads);
    // The send buttons of the two lists; the menu sends press Button6Click.
    void Button6Click();
    void cxButton5Click();
    // "SET TIME": the clock only, to every target.
    void TimeMenuClick();
    void History1Click();
    // After a history restore: repeats the send of the record's kind (0 clock, 1 brightness,
    // 2 opening hours, 4 normal list, 5 special list).
    void sendRestoredRecord(int style);
    void Tovrane1Click();
    // "Language": the language dialog.
    void Language1Click();
    // The home screen.
    void btn11Click();
    void btn12Click();
    void btn13Click();
    void btn14Click();

    // The program's boxes over this window (the services' seams when set).
    void informationBox(const QString& text);
    void errorBox(const QString& text);

    // The current language (the settings' one copy).
    QString language() const;

signals:
    void firstShowDone();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenu();
    // A language came into force: this window's controls, then its areas' own captions and fonts.
    void followLanguage();
    Roads m_roads;
    void applyEditorOutside();
    void applyPreviewRun();
    // After a commit: the list's brightness is reloaded into the brightness model
    // (Tbrightform.FormShow) of the schedule handed to the main window.
    void reloadListBrightness(int list);

    std::unique_ptr<TextBitmapRenderer> m_textRenderer;
    std::unique_ptr<TextEntryHandlers> m_textHandlers;
    Parts m_parts;
    bool m_shown = false;
    Schedule* m_schedule = nullptr;
    ProgramTables* m_programTables = nullptr;
    std::function<QWidget*()> m_hoursWindow;
    std::function<QWidget*()> m_brightnessWindow;
    QList<QObject*> m_hiddenByRun;
};
