#pragma once
#include <QMetaObject>
#include <QString>
#include <QStringList>

class FormRegistry;
class IniFile;
class LanguageSession;
class ProgramFolder;
struct ProcessState;
class QWidget;

// The translation engine: replaces the built-in texts of one window with those of a language
// file. Controls take part through their ControlKind marking (ui/kit/ControlKind.h);
// the component name is the control's objectName, the window name the window's objectName.
// The window's own controls are visited depth-first in creation order (with the actions of a
// main window's menu bar); other windows parented to it are not part of it.
//
// How list-like controls expose their items:
//   ListBox    - a QListWidget: its items in row order; a list box has no text of its own;
//   ComboBox   - a QComboBox: its items in index order; its text is the current text;
//   RadioGroup - a QGroupBox whose items are its Q_PROPERTY "items" (QStringList) when it has
//                one, else its QRadioButton descendants in creation order; its text is the title.
// LabeledEdit - the label is the control itself when it is a QLabel, else the QLabel held in
//               the dynamic property "editLabel", else its first QLabel child.
// MenuItem    - a QAction (its text) or a QMenu (its title).
//
// Every window but the main window is then centred on the main window each time it is shown
// (its dynamic property "centreOnMainWindow" becomes true; a window that must be placed
// otherwise for one showing sets it to false first).
// A missing language file leaves every text as it is.
//
// One object serves the program. It follows the language session: when a language comes into
// force it translates every existing window of translatedFormNames() but the main window, which
// translates itself through ApplyLanguage() and then adds its own captions and fonts. Windows
// made later take the language in force when they are made (TranslateMadeWindow).
class Translator
{
public:
    // The template is written into the program folder; the main window's caption starts with
    // the program title of the process state.
    Translator(
        const LanguageSession& session, const ProgramFolder& folder, FormRegistry& forms, const ProcessState& state);
    ~Translator();
    Translator(const Translator&) = delete;
    Translator& operator=(const Translator&) = delete;

    // Translates one window into the language in force; nothing before the session's start.
    void ApplyLanguage(QWidget* window);
    // Translates one window with a language file.
    void ApplyLanguage(const IniFile& languageFile, QWidget* window);
    // A window made after the windows were translated (a window made on its first use) takes
    // the language in force, when it is one of translatedFormNames().
    void TranslateMadeWindow(QWidget* window);

    // Writes the texts of one window into "example.ini" in the program folder (the
    // translation template): those of its controls, those of the window texts that no control
    // carries, and nine message texts. Throws IniWriteError when the file cannot be written.
    void DumpFormTexts(QWidget* window);
    // DumpFormTexts for every window of the program, in registration order (windows made on
    // their first use are made now).
    void DumpAllFormTexts();

private:
    void translateDialogs();

    const LanguageSession& m_session;
    QString m_template; // "example.ini" of the program folder
    FormRegistry& m_forms;
    const ProcessState& m_state;
    QMetaObject::Connection m_following;
};

// The form names of the main window and the sixteen dialogs that follow the language, in the
// order they are translated.
const QStringList& translatedFormNames();

// The [Translations] keys that a language file needs for a window's current texts: its caption
// and, for each marked control with a non-empty text, its caption, hint and item keys. Used to
// check that the shipped language files cover every window.
QStringList translationKeysOf(QWidget* window);
