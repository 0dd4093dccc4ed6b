#include "kit/FormRegistry.h"

void FormRegistry::add(QWidget* form)
{
    remove(form);
    m_forms.append(form);
}

void FormRegistry::remove(QWidget* form)
{
    m_forms.removeIf([form](const QPointer<QWidget>& p) { return p.isNull() || p == form; });
}

void FormRegistry::clear()
{
    m_forms.clear();
}

QWidget* FormRegistry::find(const QString& formName) const
{
    for (const auto& p : m_forms)
        if (p && p->objectName() == formName)
            return p;
    return nullptr;
}

QList<QWidget*> FormRegistry::all() const
{
    QList<QWidget*> out;
    for (const auto& p : m_forms)
        if (p)
            out.append(p);
    return out;
}
