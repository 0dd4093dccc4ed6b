/*
 * Carries out the home screen's steps by passing them to the parts handed over at construction:
 * the lists, the catalogue, the table files, the texts, the main form and the dialogs. Little is
 * decided here beyond which call fits a list or a button. Saving and opening a table set the
 * active list first, because the table calls are given a folder and the dialogs but no list.
 */
#include "ui/widgets/HomeScreenWindows.h"

#include "core/AnimationCatalogue.h"
#include "core/MessageTexts.h"
#include "core/ProgramData.h"
#include "core/ProgramLists.h"
#include "core/ProgramTables.h"
#include "link/widgets/TFRegeditShow.h"
#include "ui/widgets/ItemEditorArea.h"
#include "ui/widgets/TableFileDialogBoxes.h"
#include "ui/widgets/TfrmAskOpen.h"
#include "ui/widgets/Ttpform.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <utility>

HomeScreenWindows::HomeScreenWindows(Parts parts)
    : m(std::move(parts))
{
}

void HomeScreenWindows::showTargetChooser()
{
    // The chooser is asked for at the moment of use, not at construction; askOpen works the same
    // way.
    m.chooser()->exec();
}

void HomeScreenWindows::rebuildCatalogue()
{
    m.catalogue.GetAnimationList(m.data.TargetModelClass, m.data.TargetHasVR != 0);
}

void HomeScreenWindows::setTwoLineTextEnabled(bool enabled)
{
    m.tpform.editorArea().setKindButtonEnabled(6, enabled);
}

void HomeScreenWindows::setListsEnabled(bool enabled)
{
    m.lists.setEnableALL(enabled);
}

void HomeScreenWindows::setActiveListEnabled(bool normal)
{
    m.lists.setEnableof(normal);
}

bool HomeScreenWindows::listEmpty(ProgramList list)
{
    // A list other than these two counts as empty, and the test comes first so that rows is not
    // asked for it.
    return (list != ProgramList::Normal && list != ProgramList::Special) || m.lists.rows(list).visible.isEmpty();
}

int HomeScreenWindows::firstRowModelClass(ProgramList list)
{
    // A list without an item table gives -1.
    const ProgramItems* items = m.data.items(list);
    return items ? (*items)[0].MK_QXID : -1;
}

bool HomeScreenWindows::askSave()
{
    // A handler set here answers in place of the message box, and no window opens.
    if (saveQuestion)
        return saveQuestion();
    // The one question of the program whose default is Yes.
    return QMessageBox::question(&m.tpform, m.texts.text(QStringLiteral("SystemMSG")),
               m.texts.text(QStringLiteral("AskSavetext")), QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
        == QMessageBox::Yes;
}

void HomeScreenWindows::saveList(ProgramList list, const QString& folder)
{
    m.lists.setActiveList(list);
    TableFileDialogBoxes dialogs(&m.tpform);
    m.tables.SaveNewDATA(folder, dialogs);
}

void HomeScreenWindows::writeRefused(const FileWriteError& error)
{
    m.tpform.errorBox(m.texts.writeRefusedText(error));
}

void HomeScreenWindows::clearList(ProgramList list, bool ask)
{
    // The flag is turned round: ask = true reaches DelFive or DelSix as false. Other lists are
    // left alone.
    if (list == ProgramList::Normal)
        m.lists.DelFive(!ask);
    else if (list == ProgramList::Special)
        m.lists.DelSix(!ask);
}

void HomeScreenWindows::openList(ProgramList list, const QString& folder)
{
    m.lists.setActiveList(list);
    TableFileDialogBoxes dialogs(&m.tpform);
    m.tables.OpenNewDATA(folder, dialogs);
}

bool HomeScreenWindows::askNormalList()
{
    return m.askOpen()->exec() == QDialog::Accepted;
}

void HomeScreenWindows::startAdding(int kindButton)
{
    ItemEditorArea* editor = &m.tpform.editorArea();
    // Button 6 is left out; setTwoLineTextEnabled governs it.
    for (int number = 1; number <= 5; ++number)
        editor->setKindButtonEnabled(number, true);
    editor->setTitleEnabled(true);
    // AnimationButton adds kind 1, and any other value adds kind 5.
    editor->addKind(kindButton == HomeScreenModel::AnimationButton ? 1 : 5);
}

void HomeScreenWindows::openHelp()
{
    m.tpform.menu_FAQClick();
}
