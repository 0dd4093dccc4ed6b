#pragma once
#include <QObject>
#include <QVariant>

// Several kinds of control that the translation rules treat differently look alike in Qt
// (a bitmap button, a plain button and a skinned button are all QPushButtons). Each control
// that takes part in translation says which kind it is; its object name is its component name.
enum class ControlKind {
    None, // keeps its texts
    Label, // TLabel
    RzLabel, // Raize label: a label, translated again by its own rule
    URLLabel, // link label: a label
    RzCheckBox, // Raize check box
    BitBtn, // bitmap button
    Panel, // panel with a caption
    CheckBox,
    Button, // plain push button (carries a hint)
    CxButton, // skinned push button (carries a hint)
    MenuItem, // QAction of a menu
    GroupBox,
    RadioButton,
    LabeledEdit, // an edit with its own label (the label's text is translated)
    ToolButton, // hint only
    ListBox, // items under "Items."
    RadioGroup, // items under "Items."
    ComboBox, // items under "Items."
};

// Marks a control with its kind and component name; returns the control for chaining.
template <typename T> T* markControl(T* control, ControlKind kind, const char* componentName)
{
    control->setObjectName(QString::fromLatin1(componentName));
    control->setProperty("controlKind", static_cast<int>(kind));
    return control;
}

inline ControlKind controlKind(const QObject* control)
{
    const QVariant v = control->property("controlKind");
    return v.isValid() ? static_cast<ControlKind>(v.toInt()) : ControlKind::None;
}
