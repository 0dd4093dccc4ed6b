/*
 * Builds two small windows of marked controls for translation tests to work on: a dialog with a
 * wide mix of kinds, and a main window with a title label and two buttons. The constructors give
 * the controls their parents, names and kinds, and the pointer members let a test reach them
 * directly. A QApplication has to exist before either struct is made, as Qt requires for widgets.
 */
#pragma once
#include "kit/ControlKind.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <ostream>

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

// A window with one control of every kind that translation knows, and a few it must leave
// alone. French built-in texts, as the real windows have.
struct FixtureForm {
    // Held by value, so its destructor deletes the controls parented to it. The pointers below own
    // nothing and must not be used once the struct is gone.
    QDialog window;
    QLabel *lblA, *lblRz, *pnlA, *lblChild;
    QCheckBox *chkA, *rzChk;
    QPushButton *btnA, *bitA, *cxA;
    QGroupBox *grpA, *rgA, *cxGroup;
    QRadioButton* radA;
    QWidget* ledA;
    QLabel* ledLabel;
    QToolButton* tbA;
    QListWidget* lstA;
    QComboBox* cbbA;
    QLineEdit* edA;
    QAction* actA;
    QDialog* child;

    FixtureForm()
    {
        window.setObjectName("fixForm");
        window.setWindowTitle("Fenetre");
        lblA = markControl(new QLabel("Bonjour", &window), ControlKind::Label, "lblA");
        lblRz = markControl(new QLabel("Raize", &window), ControlKind::RzLabel, "lblRz");
        chkA = markControl(new QCheckBox("Cocher", &window), ControlKind::CheckBox, "chkA");
        rzChk = markControl(new QCheckBox("Raize coche", &window), ControlKind::RzCheckBox, "rzChk");
        btnA = markControl(new QPushButton("Envoyer", &window), ControlKind::Button, "btnA");
        btnA->setToolTip("aide");
        bitA = markControl(new QPushButton("Bitmap", &window), ControlKind::BitBtn, "bitA");
        cxA = markControl(new QPushButton("Habille", &window), ControlKind::CxButton, "cxA");
        pnlA = markControl(new QLabel("Panneau", &window), ControlKind::Panel, "pnlA");
        grpA = markControl(new QGroupBox("Groupe", &window), ControlKind::GroupBox, "grpA");
        // Parented to the group box, not the window, so a walk over direct children alone would
        // miss it.
        radA = markControl(new QRadioButton("Radio", grpA), ControlKind::RadioButton, "radA");
        // The labelled edit is a plain widget around a label and an edit. The mark sits on the
        // outer widget, and the two inner ones have none.
        ledA = markControl(new QWidget(&window), ControlKind::LabeledEdit, "ledA");
        ledLabel = new QLabel("Nom", ledA);
        new QLineEdit("saisie", ledA);
        tbA = markControl(new QToolButton(&window), ControlKind::ToolButton, "tbA");
        tbA->setToolTip("outil");
        lstA = markControl(new QListWidget(&window), ControlKind::ListBox, "lstA");
        lstA->addItems({ "a", "b", "c" });
        cbbA = markControl(new QComboBox(&window), ControlKind::ComboBox, "cbbA");
        cbbA->addItems({ "x", "y" });
        rgA = markControl(new QGroupBox("Choix", &window), ControlKind::RadioGroup, "rgA");
        // The choices carry no mark of their own and belong to the marked group.
        new QRadioButton("un", rgA);
        new QRadioButton("deux", rgA);
        actA = markControl(new QAction("Menu", &window), ControlKind::MenuItem, "actA");
        edA = markControl(new QLineEdit("texte", &window), ControlKind::None, "edA");
        cxGroup = markControl(new QGroupBox("Dev", &window), ControlKind::None, "cxGroup");
        // Another window parented to this one is not one of its controls.
        child = new QDialog(&window);
        child->setObjectName("childForm");
        // Marked with the same kind as lblA, so the kind does not tell it apart; standing under
        // the second dialog does.
        lblChild = markControl(new QLabel("Enfant", child), ControlKind::Label, "lblChild");
    }
};

// A main window: the program title in lbl4 and the two preview-run buttons.
struct FixtureMain {
    QMainWindow window;
    QLabel* lbl4;
    QPushButton *button16, *cxButton6;

    FixtureMain()
    {
        window.setObjectName("tpform");
        auto* central = new QWidget(&window);
        window.setCentralWidget(central);
        lbl4 = new QLabel("Quorvantel", central);
        // Gets an object name but no kind, unlike the two buttons.
        lbl4->setObjectName("lbl4");
        button16 = markControl(new QPushButton("Lancer", central), ControlKind::Button, "button16");
        // Same caption as button16, so the two differ by kind and name.
        cxButton6 = markControl(new QPushButton("Lancer", central), ControlKind::CxButton, "cxButton6");
    }
};
