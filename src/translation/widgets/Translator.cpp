/*
 * Translates windows control by control and can write their present texts out as a translation
 * template. A window is flattened into a list of its objects, each object's kind selects a row in
 * one rule table, and that row decides which texts are read or written under keys built from the
 * window and object names. Translating, dumping and listing the needed keys all use this list and
 * table, so a change to either affects all three. The session supplies the file in force, and its
 * signal retranslates the dialogs that exist.
 */
#include "translation/widgets/Translator.h"

#include "core/IniFile.h"
#include "core/LanguageFiles.h"
#include "core/MessageTexts.h"
#include "core/ProcessState.h"
#include "core/ProgramFolder.h"
#include "core/WindowTexts.h"
#include "kit/ControlKind.h"
#include "kit/FormRegistry.h"
#include "translation/LanguageSession.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRadioButton>
#include <QSet>
#include <QVariant>

#include <iterator>

namespace {

// The window of this name is treated apart: it gets the application title, is not centred, and is
// left out of the pass over the dialogs.
const QString MainFormName = QStringLiteral("tpform");

// ---- the components of a window ---------------------------------------------------------

bool isOtherWindow(const QObject* o)
{
    // Objects that are not widgets, such as actions, give null here and so count as part of the
    // window.
    const auto* w = qobject_cast<const QWidget*>(o);
    // Menus are popups (windows to Qt) but belong to the window that holds the menu bar.
    return w && w->isWindow() && !qobject_cast<const QMenu*>(w);
}

// Lists each child before its own children. A separate window ends the descent, so neither it nor
// its contents are translated under this window's name.
void collectChildren(QObject* parent, QList<QObject*>& out, QSet<QObject*>& seen)
{
    for (QObject* child : parent->children()) {
        if (seen.contains(child) || isOtherWindow(child))
            continue;
        seen.insert(child);
        out.append(child);
        collectChildren(child, out, seen);
    }
}

// An action already listed is not added twice, but its submenu is still walked, since that may
// hold actions the object tree did not reach.
void collectMenuActions(const QList<QAction*>& actions, QList<QObject*>& out, QSet<QObject*>& seen)
{
    for (QAction* a : actions) {
        if (!seen.contains(a)) {
            seen.insert(a);
            out.append(a);
        }
        if (QMenu* m = a->menu()) {
            if (!seen.contains(m)) {
                seen.insert(m);
                out.append(m);
            }
            collectMenuActions(m->actions(), out, seen);
        }
    }
}

// The window's own objects, depth-first in creation order, then any menu-bar action that
// lives outside the window's object tree.
QList<QObject*> componentsOf(QWidget* window)
{
    QList<QObject*> out;
    QSet<QObject*> seen;
    // The window itself is not in the list; the callers handle its title separately.
    collectChildren(window, out, seen);
    // menuWidget() only reports what is there, whereas menuBar() would create an empty bar on a
    // window without one.
    if (auto* mw = qobject_cast<QMainWindow*>(window); mw && mw->menuWidget())
        if (auto* bar = qobject_cast<QMenuBar*>(mw->menuWidget()))
            collectMenuActions(bar->actions(), out, seen);
    return out;
}

// ---- texts of the kinds of control ------------------------------------------------------

QString textOf(const QObject* o)
{
    if (const auto* a = qobject_cast<const QAction*>(o))
        return a->text();
    if (const auto* m = qobject_cast<const QMenu*>(o))
        return m->title();
    if (const auto* g = qobject_cast<const QGroupBox*>(o))
        return g->title();
    if (const auto* c = qobject_cast<const QComboBox*>(o))
        return c->currentText();
    if (qobject_cast<const QListWidget*>(o))
        return QString();
    // An object without a "text" property gives an invalid variant, hence an empty string.
    return o->property("text").toString();
}

// Counterpart of textOf, testing the kinds in the same order. A combo box that is not editable
// keeps its selection when no item matches the text. The property is looked up before it is set,
// because setProperty would otherwise add a dynamic property to an object that has none.
void setTextOf(QObject* o, const QString& text)
{
    if (auto* a = qobject_cast<QAction*>(o))
        a->setText(text);
    else if (auto* m = qobject_cast<QMenu*>(o))
        m->setTitle(text);
    else if (auto* g = qobject_cast<QGroupBox*>(o))
        g->setTitle(text);
    else if (auto* c = qobject_cast<QComboBox*>(o)) {
        // A drop-down list can only show one of its items.
        if (c->isEditable())
            c->setEditText(text);
        else if (const int i = c->findText(text); i >= 0)
            c->setCurrentIndex(i);
    } else if (qobject_cast<QListWidget*>(o))
        return;
    else if (o->metaObject()->indexOfProperty("text") >= 0)
        o->setProperty("text", text);
}

bool hasOwnText(const QObject* o)
{
    // Matches textOf and setTextOf, which return nothing and do nothing for a list widget.
    return !qobject_cast<const QListWidget*>(o);
}

QString hintOf(const QObject* o)
{
    return o->property("toolTip").toString();
}

void setHintOf(QObject* o, const QString& hint)
{
    // Writing only a changed hint spares the control a needless tooltip event, and adds no dynamic
    // property to an object that has neither a tooltip nor a hint.
    if (o->property("toolTip").toString() != hint)
        o->setProperty("toolTip", hint);
}

QList<QRadioButton*> radioItems(const QObject* group)
{
    // The search goes to every depth, so buttons inside a nested container count too. A button's
    // place in this list is its item number in the language keys, so reordering the buttons
    // changes which text each one gets.
    return group->findChildren<QRadioButton*>();
}

// Reads the items from the first source that fits: list widget, combo box, "items" property, then
// radio buttons. setItemsOf has to test them in this same order, or texts read from one source
// would be written to another.
QStringList itemsOf(const QObject* o)
{
    QStringList items;
    if (const auto* list = qobject_cast<const QListWidget*>(o)) {
        for (int i = 0; i < list->count(); ++i)
            items.append(list->item(i)->text());
    } else if (const auto* combo = qobject_cast<const QComboBox*>(o)) {
        for (int i = 0; i < combo->count(); ++i)
            items.append(combo->itemText(i));
    } else if (const QVariant v = o->property("items"); v.isValid()) {
        items = v.toStringList();
    } else {
        for (const QRadioButton* b : radioItems(o))
            items.append(b->text());
    }
    return items;
}

// Lists, combo boxes and radio buttons are renamed in place up to the shorter of the two counts,
// so entries are neither added nor removed and the selection stays. With three entries and two
// texts, the third entry keeps its text. An "items" property is replaced as a whole.
void setItemsOf(QObject* o, const QStringList& items)
{
    if (auto* list = qobject_cast<QListWidget*>(o)) {
        for (int i = 0; i < list->count() && i < items.size(); ++i)
            list->item(i)->setText(items[i]);
    } else if (auto* combo = qobject_cast<QComboBox*>(o)) {
        for (int i = 0; i < combo->count() && i < items.size(); ++i)
            combo->setItemText(i, items[i]);
    } else if (o->property("items").isValid()) {
        o->setProperty("items", items);
    } else {
        const QList<QRadioButton*> buttons = radioItems(o);
        for (int i = 0; i < buttons.size() && i < items.size(); ++i)
            buttons[i]->setText(items[i]);
    }
}

// Finds the label in three steps: the object itself, the label its "editLabel" property points to,
// then the first label directly below it. The result can be null, so callers check it.
QLabel* editLabelOf(QObject* o)
{
    if (auto* label = qobject_cast<QLabel*>(o))
        return label;
    if (auto* label = qobject_cast<QLabel*>(o->property("editLabel").value<QObject*>()))
        return label;
    return o->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
}

void setBlackFont(QObject* o)
{
    auto* w = qobject_cast<QWidget*>(o);
    // Menu actions reach this point as well and have no widget palette to change.
    if (!w)
        return;
    // Only the active and inactive groups: a disabled control keeps the style's grey text and
    // so still looks disabled.
    QPalette p = w->palette();
    for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive })
        for (const QPalette::ColorRole role : { QPalette::WindowText, QPalette::ButtonText, QPalette::Text })
            p.setColor(group, role, Qt::black);
    w->setPalette(p);
}

void setWhiteBackground(QWidget* w)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, Qt::white);
    w->setPalette(p);
    // Without this a widget that is not a window would not paint the palette's Window colour
    // behind its contents.
    w->setAutoFillBackground(true);
}

// Centres a window on the main window each time it is shown.
class CentreOnMainWindow : public QObject
{
public:
    // The window is the parent and so deletes the filter with itself. The registry is held by
    // reference and must outlive the window.
    CentreOnMainWindow(QWidget* window, const FormRegistry& forms)
        : QObject(window)
        , m_forms(forms)
    {
        // centreOnMainWindow looks for this name to see whether the window already has its filter.
        setObjectName(QStringLiteral("qv_centreOnMainWindow"));
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The property is read at each showing, so setting it to false stops the centring without
        // removing the filter.
        if (event->type() == QEvent::Show && watched->property("centreOnMainWindow").toBool()) {
            auto* w = static_cast<QWidget*>(watched);
            // With no main window registered, or when the window shown is the main one, the
            // position is left alone.
            if (QWidget* main = m_forms.find(MainFormName); main && main != w) {
                const QRect frame = w->frameGeometry();
                // Both sizes include the window frame, as move() places the frame's corner. A main
                // frame at (100, 100) of 800 by 600 has its centre at (499, 399), so a dialog
                // frame of 400 by 200 goes to (299, 299).
                w->move(main->frameGeometry().center() - QPoint(frame.width() / 2, frame.height() / 2));
            }
        }
        // The event is only observed; the window must still receive it.
        return false;
    }

private:
    const FormRegistry& m_forms;
};

// Can be called repeatedly, as happens at each language change: the name check keeps a second
// filter from being installed.
void centreOnMainWindow(QWidget* window, const FormRegistry& forms)
{
    window->setProperty("centreOnMainWindow", true);
    if (!window->findChild<QObject*>(QStringLiteral("qv_centreOnMainWindow"), Qt::FindDirectChildrenOnly))
        new CentreOnMainWindow(window, forms);
}

// ---- what each kind of control carries -------------------------------------------------

// The text a kind carries under its caption key.
enum class TextRule {
    None,
    Caption, // its own text (of a list-like control: only when it has a text of its own)
    EditLabel, // the text of its label
};
// The hint a kind carries.
enum class HintRule { None, Hint, ToolHint };
// What the translation template writes of a kind.
enum class TemplateRule {
    Skip, // nothing, although the language files translate it
    Same, // its keys, as a language file reads them
    LowerCaseCaption, // its caption under ".caption"
};

// The rules of one kind of control, for the translation, the template and the keys a language
// file needs alike.
struct KindRule {
    // Must equal the row's position in the table, because ruleOf uses the kind as an index.
    ControlKind kind;
    TextRule text;
    HintRule hint;
    bool items; // items under "Items.", before the text
    bool blackFont; // of the control, or of the label that carries its text
    TemplateRule inTemplate;
};

// Bitmap buttons and skinned buttons are buttons: they carry a hint; bitmap buttons, panels,
// skinned buttons and Raize check boxes stay out of the template.
constexpr KindRule kindRules[] = {
    { ControlKind::None, TextRule::None, HintRule::None, false, false, TemplateRule::Skip },
    { ControlKind::Label, TextRule::Caption, HintRule::None, false, true, TemplateRule::Same },
    { ControlKind::RzLabel, TextRule::Caption, HintRule::None, false, true, TemplateRule::Same },
    { ControlKind::URLLabel, TextRule::Caption, HintRule::None, false, true, TemplateRule::Same },
    { ControlKind::RzCheckBox, TextRule::Caption, HintRule::None, false, false, TemplateRule::Skip },
    { ControlKind::BitBtn, TextRule::Caption, HintRule::Hint, false, true, TemplateRule::Skip },
    { ControlKind::Panel, TextRule::Caption, HintRule::None, false, true, TemplateRule::Skip },
    { ControlKind::CheckBox, TextRule::Caption, HintRule::None, false, true, TemplateRule::Same },
    { ControlKind::Button, TextRule::Caption, HintRule::Hint, false, true, TemplateRule::Same },
    { ControlKind::CxButton, TextRule::Caption, HintRule::Hint, false, true, TemplateRule::Skip },
    { ControlKind::MenuItem, TextRule::Caption, HintRule::None, false, false, TemplateRule::Same },
    { ControlKind::GroupBox, TextRule::Caption, HintRule::None, false, true, TemplateRule::Same },
    { ControlKind::RadioButton, TextRule::Caption, HintRule::None, false, true, TemplateRule::LowerCaseCaption },
    { ControlKind::LabeledEdit, TextRule::EditLabel, HintRule::None, false, true, TemplateRule::Same },
    { ControlKind::ToolButton, TextRule::None, HintRule::ToolHint, false, false, TemplateRule::Same },
    { ControlKind::ListBox, TextRule::Caption, HintRule::None, true, false, TemplateRule::Same },
    { ControlKind::RadioGroup, TextRule::Caption, HintRule::None, true, false, TemplateRule::Same },
    { ControlKind::ComboBox, TextRule::Caption, HintRule::None, true, false, TemplateRule::Same },
};

// Runs at compile time and compares each row's kind with its position, so a swapped or missing row
// stops the build. The final comparison names the last kind and has to follow when a kind is added
// at the end.
constexpr bool rulesInKindOrder()
{
    int i = 0;
    for (const KindRule& rule : kindRules)
        if (static_cast<int>(rule.kind) != i++)
            return false;
    return i == static_cast<int>(ControlKind::ComboBox) + 1;
}
static_assert(rulesInKindOrder(), "one rule per control kind, in the order of ControlKind");

const KindRule& ruleOf(const QObject* o)
{
    const int kind = static_cast<int>(controlKind(o));
    const int count = static_cast<int>(std::size(kindRules));
    // A value outside the table falls back to row 0, the rule that carries no text and no hint.
    return kindRules[kind >= 0 && kind < count ? kind : 0];
}

// Whether a control of this rule has a text under its caption key: a list-like control only
// when it has a text of its own (a list box has none).
bool carriesCaption(const KindRule& rule, const QObject* o)
{
    return rule.text == TextRule::Caption && (!rule.items || hasOwnText(o));
}

// ---- one component ----------------------------------------------------------------------

class ComponentTranslator
{
public:
    // Keeps a reference to the file, so the file must outlive the translator; ApplyLanguage
    // creates one for each window it handles.
    ComponentTranslator(const IniFile& file, const QString& form)
        : m_file(file)
        , m_form(form)
    {
    }

    void translate(QObject* o)
    {
        const QString name = o->objectName();
        const KindRule& rule = ruleOf(o);
        // Items go first because a combo box that is not editable can only show a caption found
        // among its items, which by then are the translated ones.
        if (rule.items) {
            QStringList items = itemsOf(o);
            // Each item's present text is its own default, so an item the file lacks stays as it
            // is.
            for (int i = 0; i < items.size(); ++i)
                items[i] = read(TranslationKeys::item(m_form, name, i), items[i]);
            setItemsOf(o, items);
        }
        if (carriesCaption(rule, o)) {
            caption(o, name);
        } else if (rule.text == TextRule::EditLabel) {
            if (QLabel* label = editLabelOf(o)) {
                label->setText(read(TranslationKeys::caption(m_form, name), label->text()));
                // The label is blackened here, not the edit control itself; the test at the end of
                // the method leaves this kind out for that reason.
                if (rule.blackFont)
                    setBlackFont(label);
            }
        }
        if (rule.hint == HintRule::Hint)
            setHintOf(o, read(TranslationKeys::hint(m_form, name), hintOf(o)));
        else if (rule.hint == HintRule::ToolHint)
            setHintOf(o, read(TranslationKeys::toolHint(m_form, name), hintOf(o)));
        if (rule.blackFont && rule.text == TextRule::Caption)
            setBlackFont(o);
    }

private:
    QString read(const QString& key, const QString& def) const
    {
        return m_file.readString(translationsSection(), key, def);
    }
    void caption(QObject* o, const QString& name)
    {
        const QString current = textOf(o);
        const QString text = read(TranslationKeys::caption(m_form, name), current);
        // An unchanged text is not written back, which avoids needless updates and, for an
        // editable combo box, rewriting what the user sees.
        if (text != current)
            setTextOf(o, text);
    }

    const IniFile& m_file;
    QString m_form;
};

} // namespace

Translator::Translator(
    const LanguageSession& session, const ProgramFolder& folder, FormRegistry& forms, const ProcessState& state)
    : m_session(session)
    , m_template(translationTemplateFileName(folder))
    , m_forms(forms)
    , m_state(state)
{
    // The connection has no receiver object, so Qt would not end it when this translator is
    // destroyed. The handle is kept for the destructor, without which the lambda would run on a
    // dead object.
    m_following = QObject::connect(&session, &LanguageSession::languageChanged, [this] { translateDialogs(); });
}

Translator::~Translator()
{
    QObject::disconnect(m_following);
}

// Before the session starts there is no language to apply, and the window keeps the texts it was
// built with.
void Translator::ApplyLanguage(QWidget* window)
{
    if (m_session.started())
        ApplyLanguage(m_session.file(), window);
}

void Translator::ApplyLanguage(const IniFile& file, QWidget* window)
{
    // Null is an ordinary case: translateDialogs passes on whatever the registry returns for each
    // name.
    if (!window)
        return;
    // The object name is part of each key built below, so renaming a window cuts it off from its
    // translations.
    const QString form = window->objectName();

    setWhiteBackground(window);
    window->setWindowTitle(
        file.readString(translationsSection(), TranslationKeys::formCaption(form), window->windowTitle()));

    if (form == MainFormName) {
        // The program title leads the caption.
        window->setWindowTitle(m_state.ApplicationTitle
            + file.readString(translationsSection(), TranslationKeys::formCaption(form), window->windowTitle()));
    } else {
        centreOnMainWindow(window, m_forms);
    }

    ComponentTranslator translator(file, form);
    for (QObject* o : componentsOf(window))
        translator.translate(o);
}

// Both the pass at a language change and the translation of a newly made window go by this list,
// so a window missing from it is translated by neither. Names are compared with letter case.
const QStringList& translatedFormNames()
{
    static const QStringList names = {
        QStringLiteral("tpform"),
        QStringLiteral("setform"),
        QStringLiteral("filetypeForm"),
        QStringLiteral("brightform"),
        QStringLiteral("formerror"),
        QStringLiteral("timeForm"),
        QStringLiteral("languageForm"),
        QStringLiteral("frmNewBright"),
        QStringLiteral("RER"),
        QStringLiteral("FRegeditShow"),
        QStringLiteral("frmHistory"),
        QStringLiteral("frmAskOpen"),
        QStringLiteral("newTime"),
        QStringLiteral("frmPortErr"),
        QStringLiteral("RegisterFail"),
        QStringLiteral("frmMessage"),
        QStringLiteral("frmNonStopMsg"),
    };
    return names;
}

// Runs on the session's signal, when the new file is already in place. The main window is left as
// it is by this pass.
void Translator::translateDialogs()
{
    for (const QString& name : translatedFormNames())
        if (name != MainFormName)
            ApplyLanguage(m_forms.existing(name)); // windows not made yet take it when they are made
}

// Records the texts as the window shows them at this moment, so the template comes out in whatever
// language the window currently has.
void Translator::DumpFormTexts(QWidget* window)
{
    if (!window)
        return;
    const QString form = window->objectName();
    const QString section = translationsSection();
    // One write of the file for the window: all its texts reach it, or none.
    QList<IniValue> values;
    // Only collects the value; nothing reaches the file before the single write at the end.
    auto write = [&](const QString& key, const QString& value) { values.append({ section, key, value }); };

    write(TranslationKeys::formCaption(form), window->windowTitle());
    for (QObject* o : componentsOf(window)) {
        const QString name = o->objectName();
        const KindRule& rule = ruleOf(o);
        // These kinds are still translated and still listed by translationKeysOf; only the
        // template goes without them.
        if (rule.inTemplate == TemplateRule::Skip)
            continue;
        if (rule.items) {
            const QStringList items = itemsOf(o);
            // Numbers the items from 0, as translate does, so that a text written here is found
            // again under the same key.
            for (int i = 0; i < items.size(); ++i)
                write(TranslationKeys::item(form, name, i), items[i]);
        }
        if (carriesCaption(rule, o)) {
            write(rule.inTemplate == TemplateRule::LowerCaseCaption ? TranslationKeys::radioCaption(form, name)
                                                                    : TranslationKeys::caption(form, name),
                textOf(o));
        } else if (rule.text == TextRule::EditLabel) {
            if (QLabel* label = editLabelOf(o))
                write(TranslationKeys::caption(form, name), label->text());
        }
        if (rule.hint == HintRule::Hint)
            write(TranslationKeys::hint(form, name), hintOf(o));
        else if (rule.hint == HintRule::ToolHint)
            write(TranslationKeys::toolHint(form, name), hintOf(o));
    }
    for (const auto& [key, text] : m_session.windowTexts().templateTexts(form))
        write(key, text);
    const MessageTexts& messages = m_session.messages();
    // These messages belong to no single window. They are added to each window's write, so dumping
    // several windows writes the same keys again.
    for (const char* key : { "nofile", "Sending", "NoAnswer", "AnswerError", "SetError", "SendingOk", "portSetError",
             "portopenError", "strlenError" })
        values.append({ QStringLiteral("Message"), QString::fromLatin1(key), messages.text(QString::fromLatin1(key)) });
    IniFile(m_template).writeValues(values);
}

void Translator::TranslateMadeWindow(QWidget* window)
{
    // The null test comes first because the name is read from the window. Nothing happens before
    // the session starts, as ApplyLanguage checks that itself.
    if (window && translatedFormNames().contains(window->objectName()))
        ApplyLanguage(window);
}

void Translator::DumpAllFormTexts()
{
    // Windows are otherwise made on demand, so they are all made first to bring those not yet
    // opened into the template.
    m_forms.makeAll();
    for (QWidget* w : m_forms.all())
        DumpFormTexts(w);
}

// Lists the keys a language file needs for this window, which must not be null. The title's key is
// always included, the others only when the control has a text there now. A bitmap button with the
// caption "OK" and no tooltip, for example, adds its caption key but no hint key.
QStringList translationKeysOf(QWidget* window)
{
    QStringList keys;
    const QString form = window->objectName();
    keys.append(TranslationKeys::formCaption(form));
    // An empty text leaves nothing to translate, so its key is not asked for.
    auto add = [&](const QString& key, const QString& text) {
        if (!text.isEmpty())
            keys.append(key);
    };
    for (QObject* o : componentsOf(window)) {
        const QString name = o->objectName();
        const KindRule& rule = ruleOf(o);
        if (rule.items) {
            const QStringList items = itemsOf(o);
            for (int i = 0; i < items.size(); ++i)
                add(TranslationKeys::item(form, name, i), items[i]);
            // A combo box shows one of its items; a radio group has a title of its own.
            if (rule.text == TextRule::Caption && qobject_cast<QGroupBox*>(o))
                add(TranslationKeys::caption(form, name), textOf(o));
        } else if (rule.text == TextRule::Caption) {
            add(TranslationKeys::caption(form, name), textOf(o));
        } else if (rule.text == TextRule::EditLabel) {
            // Same lookup as in translate, so a control without a label asks for no key.
            if (QLabel* label = editLabelOf(o))
                add(TranslationKeys::caption(form, name), label->text());
        }
        if (rule.hint == HintRule::Hint)
            add(TranslationKeys::hint(form, name), hintOf(o));
        else if (rule.hint == HintRule::ToolHint)
            add(TranslationKeys::toolHint(form, name), hintOf(o));
    }
    return keys;
}
