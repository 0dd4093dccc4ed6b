/*
 * Keeps a fixed list of window texts, filled with built-in values by the constructor and
 * overwritten in place by apply() for each language file. Lookups go through a hash from
 * "form.component" to a list position and check the kind of entry, so asking for the wrong kind
 * gives an empty result. The same key builder serves reading a language file and writing the
 * template, which keeps the two in step.
 */
#include "core/WindowTexts.h"

#include "core/IniFile.h"
#include "core/LanguageFiles.h"
#include "core/MessageTexts.h"
#include "core/ProgramLists.h"

namespace {
const QString MainForm = QStringLiteral("tpform");
const QStringList YesNo = { QStringLiteral("YES"), QStringLiteral("NO") };
} // namespace

WindowTexts::WindowTexts()
{
    // The built-in texts of the windows that carry them, or carried them.
    m_entries = {
        { MainForm, QStringLiteral("lbl5"), Kind::Text, { QStringLiteral("Valider") }, true },
        { MainForm, QStringLiteral("lbl9"), Kind::Text, { QStringLiteral("15 animations au maximum dans la liste") },
            true },
        { MainForm, QStringLiteral("TimeMenu"), Kind::Text, { QStringLiteral("SET TIME") }, false },
        { MainForm, QStringLiteral("Pstatic"), Kind::Text, { QStringLiteral("Statique") }, false },
        { MainForm, QStringLiteral("pnl8"), Kind::Text, { QStringLiteral("Vitesse de l'animation") }, false },
        { MainForm, QStringLiteral("pnl9"), Kind::Text, { QStringLiteral("Temps de pause") }, false },
        { MainForm, QStringLiteral("rg1"), Kind::Items, YesNo, false },
        { MainForm, QStringLiteral("rg2"), Kind::Items, YesNo, false },
        { MainForm, QStringLiteral("cxrdgrp1"), Kind::Items, YesNo, false },
        { QStringLiteral("timeForm"), QString(), Kind::Caption, { QStringLiteral("Heures d'ouverture") }, false },
        { QStringLiteral("frmNewBright"), QString(), Kind::Caption, { QStringLiteral("Luminosité") }, false },
        { QStringLiteral("filetypeForm"), QStringLiteral("ComboBox1"), Kind::Items, defaultKindNames(), false },
    };
    // The index stores positions, not pointers. It stays valid because apply() changes only the
    // values; code that adds, removes or reorders entries must rebuild it.
    for (int i = 0; i < m_entries.size(); ++i)
        m_index.insert(keyOf(m_entries[i].form, m_entries[i].component), i);
}

QString WindowTexts::keyOf(const QString& form, const QString& component)
{
    // A window's caption has an empty component, so its key ends in the dot, as in "timeForm.".
    return form + QLatin1Char('.') + component;
}

const WindowTexts::Entry* WindowTexts::find(const QString& form, const QString& component) const
{
    const auto it = m_index.constFind(keyOf(form, component));
    return it == m_index.constEnd() ? nullptr : &m_entries[*it];
}

WindowTexts::Entry* WindowTexts::find(const QString& form, const QString& component)
{
    const auto it = m_index.constFind(keyOf(form, component));
    return it == m_index.constEnd() ? nullptr : &m_entries[*it];
}

QString WindowTexts::caption(const QString& form) const
{
    const Entry* e = find(form, QString());
    return e ? e->value.value(0) : QString();
}

QString WindowTexts::text(const QString& form, const QString& component) const
{
    // An empty component would find the window's caption entry, which belongs to caption().
    const Entry* e = component.isEmpty() ? nullptr : find(form, component);
    return e && e->kind == Kind::Text ? e->value.value(0) : QString();
}

QStringList WindowTexts::items(const QString& form, const QString& component) const
{
    const Entry* e = find(form, component);
    return e && e->kind == Kind::Items ? e->value : QStringList();
}

QStringList WindowTexts::translationKeys(const Entry& e)
{
    switch (e.kind) {
    case Kind::Caption:
        return { TranslationKeys::formCaption(e.form) };
    case Kind::Text:
        return { TranslationKeys::caption(e.form, e.component) };
    case Kind::Items:
        break;
    }
    // One key for each item held now, numbered from 0, so callers can pair keys[i] with value[i].
    // Two items give the keys of items 0 and 1.
    QStringList keys;
    for (int i = 0; i < e.value.size(); ++i)
        keys.append(TranslationKeys::item(e.form, e.component, i));
    return keys;
}

void WindowTexts::apply(const IniFile& languageFile, const QString& language, const MessageTexts& messages)
{
    const QString section = translationsSection();
    for (Entry& e : m_entries) {
        const QStringList keys = translationKeys(e);
        for (int i = 0; i < keys.size(); ++i)
            e.value[i] = languageFile.readString(section, keys[i], e.value[i]);
    }
    // rg1, rg2 and cxrdgrp1 must stay in the constructor's list, since these lookups are used
    // without a null check.
    Entry* rg1 = find(MainForm, QStringLiteral("rg1"));
    // Comes after the loop because it replaces what the loop read for rg1 and rg2. In other
    // languages both keep the text from the file or, for a missing key, the one they had before.
    if (isShippedLanguage(language)) {
        const QStringList yesNo = yesNoCaptions(messages.text(QStringLiteral("YES_NO")));
        rg1->value = yesNo;
        find(MainForm, QStringLiteral("rg2"))->value = yesNo;
    }
    // Must be last: it copies the final rg1, whatever the loop read for cxrdgrp1 itself.
    find(MainForm, QStringLiteral("cxrdgrp1"))->value = rg1->value;
}

QList<QPair<QString, QString>> WindowTexts::templateTexts(const QString& form) const
{
    QList<QPair<QString, QString>> out;
    for (const Entry& e : m_entries) {
        // Entries with a control are skipped here; the list order of the rest gives the template
        // its fixed order.
        if (!e.withoutControl || e.form != form)
            continue;
        const QStringList keys = translationKeys(e);
        for (int i = 0; i < keys.size(); ++i)
            out.append({ keys[i], e.value[i] });
    }
    return out;
}
