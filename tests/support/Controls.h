#pragma once
#include <QList>
#include <QObject>
#include <QRadioButton>
#include <QString>

#include <stdexcept>
#include <string>

// A window's controls as a test reaches them: by their component names, the way the translation
// finds them. A control that is missing (or of another type) ends the test with its name, where
// a null pointer would crash it. For window tests (they link Qt Widgets).
template <typename T> T* control(const QObject* window, const QString& name)
{
    if (T* found = window->findChild<T*>(name))
        return found;
    throw std::runtime_error(
        "no control " + name.toStdString() + " of the expected type in " + window->objectName().toStdString());
}

template <typename T> T* control(const QObject* window, const char* name)
{
    return control<T>(window, QString::fromLatin1(name));
}

// Item `index` of a radio group: its buttons have no names of their own, only their order.
inline QRadioButton* radioItem(const QObject* group, int index)
{
    const QList<QRadioButton*> items = group->findChildren<QRadioButton*>();
    if (index >= 0 && index < items.size())
        return items.at(index);
    throw std::runtime_error(
        "no item " + std::to_string(index) + " in the radio group " + group->objectName().toStdString());
}
