/*
 * Decides which crosses a send goes to and which of them is master. load lists the crosses and
 * replays the ticks remembered in the registry, tick applies a user's change, and both rely on
 * tickRule to keep the ticks within one model class and to renew the synchronisation offer.
 * confirm writes the outcome to the registry, the shared TargetChoice and the program data. It has
 * to come before close, since closing a chooser that is still armed counts as cancelling, and
 * complete reads that outcome.
 */
#include "link/send/TargetChoice.h"

#include "core/ProgramData.h"
#include "link/registry/CrossRegistry.h"
#include "link/registry/SerialNumbers.h"

#include <algorithm>

QString TargetChoice::masterFrameSerial() const
{
    // Both flags are needed: a yes left from an earlier showing has no effect while no offer
    // stands.
    return SyncOffered && isyesorno ? MasterSerial : QStringLiteral("00000-0000");
}

TargetChooserModel::TargetChooserModel(TargetChoice& choice, CrossRegistry& registry, ProgramData& data)
    : m_choice(choice)
    , m_registry(registry)
    , m_data(data)
{
}

void TargetChooserModel::fill(const QStringList& serials)
{
    // The cut comes before the sort, so the crosses kept are the first ones as listed, not the
    // lowest serials.
    QStringList sorted = serials.mid(0, MaxSendTargets);
    std::sort(sorted.begin(), sorted.end());
    m_items.clear();
    for (const QString& serial : sorted)
        m_items.append({ serial, false });
    // Stands for no class in force yet, so the first tickRule on a longer list sees a change of
    // class and ticks the whole class of the selected cross.
    m_modelClass = 3;
    m_selected = -1;
    // A list of one cross runs no tick rule: an offer of an earlier list must not stand.
    m_choice.MasterSerial.clear();
    m_choice.SyncOffered = 0;
    m_yes = false;
}

void TargetChooserModel::setTick(int index, bool ticked)
{
    if (index >= 0 && index < m_items.size())
        m_items[index].ticked = ticked;
}

// Selecting a cross of another class ticks that whole class and unticks the rest. Within the class
// in force single ticks stand, but the list may not end up with none: unticking the last one ticks
// item 0, alone, and its class takes over.
void TargetChooserModel::tickRule()
{
    if (m_items.size() <= 1 || m_selected < 0 || m_selected >= m_items.size())
        return;
    const int c = CrossModelClass(m_items.at(m_selected).serial);
    if (c == m_modelClass) {
        const bool anyTicked = std::any_of(m_items.cbegin(), m_items.cend(), [](const Item& i) { return i.ticked; });
        if (!anyTicked) {
            m_items[0].ticked = true;
            m_modelClass = CrossModelClass(m_items.at(0).serial);
        }
    } else {
        m_modelClass = c;
        for (Item& item : m_items)
            item.ticked = CrossModelClass(item.serial) == c;
    }

    // Synchronisation is offered for two or more ticked crosses that share their first three
    // characters. The first ticked one in list order becomes master, offered or not.
    bool offered = true;
    int ticked = 0;
    QString prefix;
    m_choice.MasterSerial.clear();
    for (const Item& item : m_items) {
        if (!item.ticked)
            continue;
        if (ticked++ == 0) {
            m_choice.MasterSerial = item.serial;
            prefix = item.serial.left(3);
        } else if (item.serial.left(3) != prefix) {
            offered = false;
        }
    }
    if (ticked < 2)
        offered = false;
    // A change of ticks may change the master, so an earlier yes has to be given again.
    m_yes = false;
    m_choice.SyncOffered = offered ? 1 : 0;
}

void TargetChooserModel::load()
{
    if (m_choice.TargetChooserForced) {
        fill(m_choice.forcedSerials);
        setTick(0, true);
        m_selected = m_items.isEmpty() ? -1 : 0;
        tickRule();
        // Emptied here, so closing this chooser without OK leaves no crosses in the standing
        // choice.
        m_choice.targets.clear();
    } else {
        fill(m_choice.TargetSerials);
        setTick(0, true);
        m_selected = m_items.isEmpty() ? -1 : 0;
        tickRule();
        bool anyUsing = false;
        // This pass brings the remembered class into force, which may tick too many; the next pass
        // corrects single crosses. With A, B and C of one class and only B remembered, all three
        // are ticked first, then A and C are unticked.
        for (int i = 0; i < m_items.size(); ++i)
            if (m_registry.isUsing(m_items.at(i).serial)) {
                setTick(i, true);
                m_selected = i;
                tickRule();
                anyUsing = true;
            }
        for (int i = 0; i < m_items.size(); ++i) {
            const bool using_ = m_registry.isUsing(m_items.at(i).serial);
            if (using_ != m_items.at(i).ticked) {
                setTick(i, using_);
                m_selected = i;
                tickRule();
            }
        }
        // Moves the selection to the first ticked cross, as the passes above left it on the last
        // one they touched.
        const auto firstTicked = std::find_if(m_items.cbegin(), m_items.cend(), [](const Item& i) { return i.ticked; });
        if (firstTicked != m_items.cend()) {
            m_selected = int(firstTicked - m_items.cbegin());
            tickRule();
        }
        if (!anyUsing && !m_items.isEmpty()) {
            // Nothing remembered: start as a fresh list does, the first cross's whole class ticked.
            m_modelClass = 3;
            setTick(0, true);
            m_selected = 0;
            tickRule();
        }
    }
    m_armed = true;
    m_cancelled = false;
}

void TargetChooserModel::tick(int index, bool ticked)
{
    if (index < 0 || index >= m_items.size())
        return;
    m_items[index].ticked = ticked;
    m_selected = index;
    tickRule();
}

void TargetChooserModel::confirm()
{
    // Disarmed first, so the close that follows is not taken for a cancel.
    m_armed = false;
    m_choice.isyesorno = m_yes ? 1 : 0;
    m_data.TargetIsClass01 = 0;
    m_data.TargetHasVR = 0;
    m_choice.targets.clear();
    for (const Item& item : m_items) {
        // Unticked crosses are written too; otherwise an earlier tick would return at the next
        // load.
        m_registry.setUsing(item.serial, item.ticked);
        if (!item.ticked)
            continue;
        const int c = CrossModelClass(item.serial);
        m_data.TargetModelClass = c;
        if (m_choice.targets.size() < MaxSendTargets)
            m_choice.targets.append(item.serial);
        if (c != 2)
            m_data.TargetIsClass01 = 1;
        if (c == 0)
            m_data.TargetHasVR = 1;
    }
}

void TargetChooserModel::close()
{
    if (m_armed)
        m_cancelled = true;
    m_armed = false;
}

std::optional<SendRequest> TargetChooserModel::complete(SendRequest request) const
{
    if (m_cancelled)
        return std::nullopt;
    request.targets = m_choice.targets;
    request.master = m_choice.master();
    return request;
}
