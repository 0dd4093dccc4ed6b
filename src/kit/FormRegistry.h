#pragma once
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

// The program's windows, each one process-wide instance, in their creation order.
// Windows reach one another through it by form name ("tpform", "RER", ...). The start-up code
// builds one and hands it to the windows that need it.
class FormRegistry
{
public:
    void add(QWidget* form); // the form's objectName is its form name
    void remove(QWidget* form);
    void clear();
    QWidget* find(const QString& formName) const;
    template <typename T> T* get(const QString& formName) const { return qobject_cast<T*>(find(formName)); }
    QList<QWidget*> all() const; // creation order, destroyed windows left out

private:
    QList<QPointer<QWidget>> m_forms;
};
