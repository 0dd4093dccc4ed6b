#include "kit/FormRegistry.h"

void FormRegistry::add(QWidget* form)
{
    remove(form);
    m_slots.append(Slot { form->objectName(), form, {} });
}

void FormRegistry::addOnDemand(const QString& formName, Maker make)
{
    m_slots.append(Slot { formName, nullptr, std::move(make) });
}

void FormRegistry::remove(QWidget* form)
{
    // Slots of windows that are gone go too; those still to be made stay.
    m_slots.removeIf(
        [form](const Slot& s) { return (s.form && s.form == form) || (s.form.isNull() && !s.make && !s.making); });
}

void FormRegistry::clear()
{
    m_slots.clear();
}

int FormRegistry::slotOf(const QString& formName) const
{
    for (int i = 0; i < m_slots.size(); ++i) {
        const Slot& s = m_slots[i];
        if (s.form ? s.form->objectName() == formName : s.name == formName && (s.make || s.making))
            return i;
    }
    return -1;
}

QWidget* FormRegistry::find(const QString& formName) const
{
    int i = slotOf(formName);
    if (i < 0 || m_slots[i].form || !m_slots[i].make)
        return i < 0 ? nullptr : m_slots[i].form.data();
    // The maker may look up (and so make) other windows; this one is made once.
    const Maker make = std::move(m_slots[i].make);
    m_slots[i].make = {};
    m_slots[i].making = true;
    QWidget* form = make();
    i = slotOf(formName); // other windows made meanwhile may have moved it
    if (i >= 0 && m_slots[i].making) {
        m_slots[i].form = form;
        m_slots[i].making = false;
    }
    return form;
}

QWidget* FormRegistry::existing(const QString& formName) const
{
    const int i = slotOf(formName);
    return i < 0 ? nullptr : m_slots[i].form.data();
}

void FormRegistry::makeAll() const
{
    for (int i = 0; i < m_slots.size(); ++i)
        if (!m_slots[i].form && m_slots[i].make) {
            const QString name = m_slots[i].name; // the list may grow while it is made
            find(name);
        }
}

QList<QWidget*> FormRegistry::all() const
{
    QList<QWidget*> out;
    for (const Slot& s : m_slots)
        if (s.form)
            out.append(s.form);
    return out;
}
