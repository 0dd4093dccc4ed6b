/*
 * Passes a chosen kind and animation index to the shared lists on a button click, then shows the
 * base name those lists report. The button starts disabled until the user picks an entry in
 * ComboBox2. The animation names come from m_lists and are reloaded whenever m_catalogue signals a
 * change.
 */
#include "core/widgets/TfiletypeForm.h"

#include "core/AnimationCatalogue.h"
#include "core/ItemKind.h"
#include "core/ProgramLists.h"
#include "kit/ControlKind.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <optional>

TfiletypeForm::TfiletypeForm(ProgramLists& lists, AnimationCatalogue& catalogue, QWidget* parent)
    : QDialog(parent)
    , m_lists(lists)
    , m_catalogue(catalogue)
{
    setObjectName(QStringLiteral("filetypeForm"));
    setWindowTitle(QStringLiteral("Type d'information"));
    setFixedSize(280, 150);

    ComboBox1 = markControl(new QComboBox(this), ControlKind::ComboBox, "ComboBox1");
    ComboBox1->setGeometry(10, 10, 260, 24);
    ComboBox1->addItems(defaultKindNames());
    ComboBox2 = markControl(new QComboBox(this), ControlKind::ComboBox, "ComboBox2");
    ComboBox2->setGeometry(10, 42, 260, 24);
    Edit1 = markControl(new QLineEdit(this), ControlKind::None, "Edit1");
    Edit1->setGeometry(10, 74, 260, 24);
    Button1 = markControl(new QPushButton(QStringLiteral("OK"), this), ControlKind::Button, "Button1");
    Button1->setGeometry(90, 110, 100, 30);
    Button1->setEnabled(false);

    connect(Button1, &QPushButton::clicked, this, &TfiletypeForm::Button1Click);
    // activated fires only on a user's choice, so filling the boxes in code does not enable
    // Button1.
    connect(ComboBox1, &QComboBox::activated, this, &TfiletypeForm::ComboBox1Change);
    connect(ComboBox2, &QComboBox::activated, this, &TfiletypeForm::ComboBox2Change);
    connect(&m_catalogue, &AnimationCatalogue::namesChanged, this, &TfiletypeForm::reloadAnimationNames);
    reloadAnimationNames();
}

// Refilling an emptied box makes its first entry current, so a reload loses the earlier pick.
void TfiletypeForm::reloadAnimationNames()
{
    const QSignalBlocker block(ComboBox2);
    ComboBox2->clear();
    ComboBox2->addItems(m_lists.data().AnimationNames);
}

// An empty optional never equals Animation, so an index without a kind disables ComboBox2 too.
void TfiletypeForm::ComboBox1Change()
{
    // Choosing a kind only adjusts this form: the animation choice matters for animations only.
    ComboBox2->setEnabled(itemKindFromInt(ComboBox1->currentIndex()) == ItemKind::Animation);
}

void TfiletypeForm::ComboBox2Change()
{
    Button1->setEnabled(true);
}

// With no animation names the current index is -1, and qMax passes 0 instead.
void TfiletypeForm::Button1Click()
{
    // Without a kind chosen nothing is added.
    if (const std::optional<ItemKind> kind = itemKindFromInt(ComboBox1->currentIndex()))
        m_lists.addToActiveList(*kind, qMax(0, ComboBox2->currentIndex()));
    Edit1->setText(m_lists.baseName());
}
