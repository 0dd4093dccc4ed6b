#pragma once
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

// The program's windows, each one process-wide instance, in their registration order.
// Windows reach one another through it by form name ("tpform", "RER", ...). The start-up code
// builds one and hands it to the windows that need it.
//
// A window that is seldom used may be registered by name with the function that makes it: it
// is made the first time find() asks for it, so the start does not pay for it.
class FormRegistry
{
public:
    using Maker = std::function<QWidget*()>;

    void add(QWidget* form); // the form's objectName is its form name
    // Registers a window made on its first use; `make` returns it made, named and wired.
    void addOnDemand(const QString& formName, Maker make);
    void remove(QWidget* form);
    void clear();
    // The window of that name, made now if it is registered on demand and not made yet.
    QWidget* find(const QString& formName) const;
    template <typename T> T* get(const QString& formName) const { return qobject_cast<T*>(find(formName)); }
    // The window of that name if it has been made; never makes one.
    QWidget* existing(const QString& formName) const;
    template <typename T> T* getExisting(const QString& formName) const { return qobject_cast<T*>(existing(formName)); }
    // Makes every window registered on demand (the translation template lists them all).
    void makeAll() const;
    QList<QWidget*> all() const; // the windows made so far, in registration order

private:
    struct Slot {
        QString name;
        QPointer<QWidget> form;
        Maker make; // empty once made
        bool making = false;
    };
    int slotOf(const QString& formName) const;

    // Making a window changes its slot: lookups are logically const.
    mutable QList<Slot> m_slots;
};
