#pragma once
#include <QString>

class QWidget;

// Replaces the built-in texts of one window with those of a language file and reloads the
// message texts. Controls take part through their ControlKind marking (ui/kit/ControlKind.h);
// the component name is the control's objectName, the window name the window's objectName.
//
// How list-like controls expose their items:
//   ListBox    - a QListWidget: its items in row order;
//   ComboBox   - a QComboBox: its items in index order, the control's text is currentText();
//   RadioGroup - a QGroupBox: its QRadioButton children in creation order are the items, the
//                group box's title is the control's text.
// A LabeledEdit is a widget whose first QLabel child is the label (or a QLabel buddy-marked by
// the dynamic property "editLabel" holding a QLabel*).
//
// A missing language file leaves every text as it is.
void ApplyLanguage(const QString &language, QWidget *window);

// Writes the texts of one window and nine message texts into "example.ini" in the program
// folder (the translation template). Throws IniWriteError when the file cannot be written.
void DumpFormTexts(QWidget *window);
