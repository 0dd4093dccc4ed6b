#pragma once
#include <QString>
#include <QStringList>

class FormRegistry;
class IniFile;
class MessageTexts;
class QtStandardTexts;
class Settings;
class QWidget;

// Replaces the built-in texts of one window with those of a language file and reloads the
// message texts. Controls take part through their ControlKind marking (ui/kit/ControlKind.h);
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
// A missing language file leaves every text as it is and the message texts as they were.
//
// One object serves the program: it reads language files through the settings (folder and
// letter-case rule), reloads the message texts and finds the windows in the registry. With
// Qt's own texts handed in, a translation of all windows also puts Qt's catalogue of the
// language in force (the Yes/No/OK/Cancel of message boxes).
class Translator
{
public:
    Translator(const Settings& settings, MessageTexts& texts, FormRegistry& forms, QtStandardTexts* qtTexts = nullptr);

    void ApplyLanguage(const QString& language, QWidget* window);

    // Translates the main window and every existing dialog of translatedFormNames() with one
    // language, then sets the main window's OK font (8 points, 7 for ITALIANO) and the YES/NO
    // captions of rg1, rg2 and cxrdgrp1 from the message `YES_NO` (the built-in captions stay
    // for other languages). The main window is the registered "tpform" unless one is given.
    // The language file is read once and the message texts reloaded once.
    // Used by the main window's first showing and by the language dialog.
    void TranslateAllWindows(const QString& language, QWidget* mainWindow = nullptr);
    // A window made after the windows were translated (a window made on its first use) takes
    // the language in force, when it is one of translatedFormNames().
    void TranslateMadeWindow(QWidget* window);

    // Writes the texts of one window and nine message texts into "example.ini" in the program
    // folder (the translation template). Throws IniWriteError when the file cannot be written.
    void DumpFormTexts(QWidget* window);
    // DumpFormTexts for every window of the program, in registration order (windows made on
    // their first use are made now).
    void DumpAllFormTexts();

private:
    void applyFile(const IniFile& file, QWidget* window);
    void setStartCaptions(QWidget* main);

    const Settings& m_settings;
    MessageTexts& m_texts;
    FormRegistry& m_forms;
    QtStandardTexts* m_qtTexts;
    QString m_language; // of the last TranslateAllWindows; empty before the first
};

// The form names of the main window and the sixteen dialogs that follow the language, in the
// order they are translated.
const QStringList& translatedFormNames();

// The [Translations] keys that a language file needs for a window's current texts: its caption
// and, for each marked control with a non-empty text, its caption, hint and item keys. Used to
// check that the shipped language files cover every window.
QStringList translationKeysOf(QWidget* window);
