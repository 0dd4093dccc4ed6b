#include "ui/HomeScreenModel.h"

#include "core/ProgramData.h"
#include "core/ProgramLists.h"
#include "core/ProgramTables.h"
#include "link/registry/CrossRegistry.h"
#include "link/registry/SerialNumbers.h"
#include "link/send/TargetChoice.h"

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
        m.choice.targets.clear();
        m.choice.TargetChooserForced = false;
        m.ui.showTargetChooser();
        m.choice.TargetChooserShown = true;
        m.ui.setTwoLineTextEnabled(m.data.TargetModelClass > 1);
    }
}

void HomeScreenModel::saveAndClear(ProgramList list, int family)
{
    m.ui.setListsEnabled(false);
    if (m.ui.listEmpty(list)) {
        if (list == ProgramList::Normal)
            m.data.RandomPlayAnswer = 0;
        return;
    }
    const int rowFamily = m.ui.firstRowModelClass(list);
    if (m.ui.askSave())
        m.ui.saveList(list, ProgramDataFolder(list, rowFamily));
    // A list made for another family cannot stay for these crosses: cleared without a question.
    m.ui.clearList(list, family == rowFamily);
}

void HomeScreenModel::SwitchProgramData(ListSwitch how, ProgramList list, int family)
{
    if (!isProgramList(list))
        return;
    try {
        if (how == ListSwitch::StartNew) {
            saveAndClear(list, family);
        } else {
            m.ui.setActiveListEnabled(list == ProgramList::Normal);
            if (!m.ui.listEmpty(list))
                m.ui.clearList(list, false);
            m.ui.openList(list, ProgramDataFolder(list, family));
        }
    } catch (const std::exception&) {
        // A list switch that fails leaves the lists as far as it got, without a message.
    }
}

void HomeScreenModel::startNormalList()
{
    if (m.registry.CountRegisteredCrosses() == 0)
        return;
    m.lists.setActiveList(ProgramList::Normal);
    SelectRegisteredCross();
    SwitchProgramData(ListSwitch::StartNew, ProgramList::Normal, m.data.TargetModelClass);
    m.ui.startAdding(TextButton);
    m.data.GuidedStart = true;
}

void HomeScreenModel::startSpecialList()
{
    if (m.registry.CountRegisteredCrosses() == 0)
        return;
    m.lists.setActiveList(ProgramList::Special);
    SelectRegisteredCross();
    SwitchProgramData(ListSwitch::StartNew, ProgramList::Special, m.data.TargetModelClass);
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
