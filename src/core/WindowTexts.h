#pragma once
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class IniFile;
class MessageTexts;

// The windows' translated texts that the program needs apart from the windows' own controls,
// by window (form name) and component: texts no control carries (the animation picker's
// "Valider" and its limit message), and the texts other parts take from a window that may not
// be made yet (a menu entry's caption, window titles, the editor captions the picker repeats,
// the add form's kind names). Before any language file they are the built-in texts, as the
// windows have them; applying a language file reads each under the key its control has, with
// the present text as the default, so a key missing from the file keeps the previous text.
class WindowTexts
{
public:
    WindowTexts();

    // A window's caption; a component's caption; a list, combo box or radio group's items.
    // Empty for a text the store does not hold.
    QString caption(const QString& form) const;
    QString text(const QString& form, const QString& component) const;
    QStringList items(const QString& form, const QString& component) const;

    // Reads every text from a language file. The item editor's YES/NO groups (rg1, rg2) then
    // take the message `YES_NO` in the four shipped languages, and the inverse group
    // (cxrdgrp1) repeats the static group (rg1) in every language, as the editor shows them.
    void apply(const IniFile& languageFile, const QString& language, const MessageTexts& messages);

    // The texts of a window that no control carries, as the translation template writes them
    // with that window: [Translations] key and text, in a fixed order.
    QList<QPair<QString, QString>> templateTexts(const QString& form) const;

private:
    enum class Kind { Caption, Text, Items };
    struct Entry {
        QString form;
        QString component; // empty for the window's caption
        Kind kind;
        QStringList value; // one text, or the items
        bool withoutControl; // no control carries it: the template writes it from here
    };
    const Entry* find(const QString& form, const QString& component) const;
    Entry* find(const QString& form, const QString& component);
    static QString keyOf(const QString& form, const QString& component);
    // The [Translations] key of each text of an entry, in the order of its texts.
    static QStringList translationKeys(const Entry& e);

    QList<Entry> m_entries;
    QHash<QString, int> m_index; // "form.component" -> entry
};
