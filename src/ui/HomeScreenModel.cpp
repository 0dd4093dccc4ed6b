#include "ui/HomeScreenModel.h"

#include "core/ProgramData.h"
#include "core/ProgramTables.h"
#include "link/registry/CrossRegistry.h"
#include "link/registry/SerialNumbers.h"
#include "link/send/TargetChoice.h"
#include "schedule/SendDatabase.h"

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
        m.job.Count = 0;
        m.choice.TargetChooserForced = false;
        m.ui.showTargetChooser();
        m.choice.TargetChooserShown = true;
        m.ui.setTwoLineTextEnabled(m.data.TargetModelClass > 1);
    }
}

void HomeScreenModel::saveAndClear(int list, int family)
{
    m.ui.setListsEnabled(false);
    if (m.ui.listEmpty(list)) {
        if (list == 0)
            m.data.RandomPlayAnswer = 0;
        return;
    }
    const int rowFamily = m.ui.firstRowModelClass(list);
    if (m.ui.askSave())
        m.ui.saveList(list, ProgramDataFolder(list, rowFamily));
    // A list made for another family cannot stay for these crosses: cleared without a question.
    m.ui.clearList(list, family == rowFamily);
}

void HomeScreenModel::SwitchProgramData(int type, int family)
{
    try {
        switch (type) {
        case 0:
        case 1:
            saveAndClear(type, family);
            break;
        case 2:
        case 3: {
            const int list = type - 2;
            m.ui.setActiveListEnabled(list == 0);
            if (!m.ui.listEmpty(list))
                m.ui.clearList(list, false);
            m.ui.openList(list, ProgramDataFolder(list, family));
            break;
        }
        default:
            break;
        }
    } catch (const std::exception&) {
        // A list switch that fails leaves the lists as far as it got, without a message.
    }
}

void HomeScreenModel::startNormalList()
{
    if (m.registry.CountRegisteredCrosses() == 0)
        return;
    m.data.ActiveProgram = 0;
    SelectRegisteredCross();
    SwitchProgramData(0, m.data.TargetModelClass);
    m.ui.startAdding(TextButton);
    m.data.GuidedStart = true;
}

void HomeScreenModel::startSpecialList()
{
    if (m.registry.CountRegisteredCrosses() == 0)
        return;
    m.data.ActiveProgram = 1;
    SelectRegisteredCross();
    SwitchProgramData(1, m.data.TargetModelClass);
    m.ui.startAdding(TextButton);
    m.data.GuidedStart = true;
}

void HomeScreenModel::openSavedList()
{
    if (m.registry.CountRegisteredCrosses() == 0)
        return;
    try {
        const bool normal = m.ui.askNormalList();
        m.data.ActiveProgram = normal ? 0 : 1;
        SelectRegisteredCross();
        SwitchProgramData(normal ? 2 : 3, m.data.TargetModelClass);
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
