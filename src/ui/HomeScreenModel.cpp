/*
 * Runs the home screen's buttons against the lists and the target choice, leaving questions and
 * windows to the HomeScreenUi interface. The two start actions and the open action stop when no
 * cross is registered. Otherwise they make their list active, settle the target through
 * SelectRegisteredCross and then pass the model class to SwitchProgramData. That order matters,
 * because the class picks the folder a saved list is opened from and decides whether clearing the
 * old list asks first.
 */
#include "ui/HomeScreenModel.h"

#include "core/ProgramData.h"
#include "core/ProgramLists.h"
#include "core/ProgramTables.h"
#include "core/SafeFile.h"
#include "link/registry/CrossRegistry.h"
#include "link/registry/SerialNumbers.h"
#include "link/send/TargetChoice.h"

#include <array>
#include <exception>

HomeScreenModel::HomeScreenModel(Services services)
    : m(services)
{
}

void HomeScreenModel::SelectRegisteredCross()
{
    m_count = m.registry.CountRegisteredCrosses();
    if (m_count == 1) {
        m.data.TargetHasVR = 0;
        // The mask keeps the low seven bits, so a value of 0x82 is treated as class 2.
        const int c = CrossModelClass(m.registry.LastRegisteredSerial()) & 0x7F;
        m.data.TargetModelClass = c;
        if (c != 2) {
            m.data.TargetIsClass01 = 1;
            if (c == 0)
                m.data.TargetHasVR = 1;
        }
        m.ui.setTwoLineTextEnabled(m.data.TargetModelClass > 1);
        m.ui.rebuildCatalogue();
    } else if (m_count > 1) {
        m.choice.TargetSerials = m.registry.serialNumbers();
        m_count = m.choice.TargetSerials.size();
        // Earlier targets and the forced flag are dropped before the chooser opens, so that a
        // previous choice does not carry over into this one.
        m.choice.targets.clear();
        m.choice.TargetChooserForced = false;
        m.ui.showTargetChooser();
        m.choice.TargetChooserShown = true;
        m.ui.setTwoLineTextEnabled(m.data.TargetModelClass > 1);
    }
}

bool HomeScreenModel::saveAndClear(ProgramList list, int family)
{
    std::array<bool, ListControlCount> controls {};
    // Each control's state is remembered before all of them are disabled, so that a failed save
    // can put them back one by one.
    for (int c = 0; c < ListControlCount; ++c)
        controls[size_t(c)] = m.lists.controlEnabled(static_cast<ListControl>(c));
    m.ui.setListsEnabled(false);
    if (m.ui.listEmpty(list)) {
        if (list == ProgramList::Normal)
            m.data.RandomPlayAnswer = 0;
        return true;
    }
    const int rowFamily = m.ui.firstRowModelClass(list);
    if (m.ui.askSave()) {
        try {
            // The folder follows the class of the list's own first row, not that of the new
            // target: a class 1 list is saved under class 1 even when the switch is to class 2.
            m.ui.saveList(list, ProgramDataFolder(list, rowFamily));
        } catch (const FileWriteError& error) {
            // A full disk or a read-only folder: the list is not lost, and the user learns why.
            for (int c = 0; c < ListControlCount; ++c)
                m.lists.setControlEnabled(static_cast<ListControl>(c), controls[size_t(c)]);
            m.ui.writeRefused(error);
            return false;
        }
    }
    // A list made for another family cannot stay for these crosses: cleared without a question.
    m.ui.clearList(list, family == rowFamily);
    return true;
}

bool HomeScreenModel::SwitchProgramData(ListSwitch how, ProgramList list, int family)
{
    if (!isProgramList(list))
        return true;
    try {
        if (how == ListSwitch::StartNew) {
            if (!saveAndClear(list, family))
                return false;
        } else {
            m.ui.setActiveListEnabled(list == ProgramList::Normal);
            if (!m.ui.listEmpty(list))
                m.ui.clearList(list, false);
            m.ui.openList(list, ProgramDataFolder(list, family));
        }
    } catch (const std::exception&) {
        // A list switch that fails leaves the lists as far as it got, without a message.
    }
    // Swallowed exceptions end here too, so only a refused save returns false; after any other
    // failure the start methods still go on to adding.
    return true;
}

void HomeScreenModel::startNormalList()
{
    if (m.registry.CountRegisteredCrosses() == 0)
        return;
    m.lists.setActiveList(ProgramList::Normal);
    SelectRegisteredCross();
    if (!SwitchProgramData(ListSwitch::StartNew, ProgramList::Normal, m.data.TargetModelClass))
        return;
    m.ui.startAdding(TextButton);
    m.data.GuidedStart = true;
}

void HomeScreenModel::startSpecialList()
{
    if (m.registry.CountRegisteredCrosses() == 0)
        return;
    m.lists.setActiveList(ProgramList::Special);
    SelectRegisteredCross();
    if (!SwitchProgramData(ListSwitch::StartNew, ProgramList::Special, m.data.TargetModelClass))
        return;
    m.ui.startAdding(TextButton);
    m.data.GuidedStart = true;
}

void HomeScreenModel::openSavedList()
{
    if (m.registry.CountRegisteredCrosses() == 0)
        return;
    try {
        const bool normal = m.ui.askNormalList();
        const ProgramList list = normal ? ProgramList::Normal : ProgramList::Special;
        m.lists.setActiveList(list);
        SelectRegisteredCross();
        // The result can be ignored, since only the StartNew branch returns false.
        SwitchProgramData(ListSwitch::OpenSaved, list, m.data.TargetModelClass);
        m.ui.startAdding(AnimationButton);
        m.data.GuidedStart = false;
    } catch (const std::exception&) {
        // Guide ends silently on an error.
    }
}

void HomeScreenModel::openHelp()
{
    m.ui.openHelp();
}
