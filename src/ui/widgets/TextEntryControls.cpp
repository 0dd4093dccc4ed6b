/*
 * Puts typing rules between the user's input and the text boxes. An event filter sees the keys
 * before the boxes do and swallows a key by returning true: the memo's keys go to memoKey, those
 * of the two lines to lineKey. Text that arrives whole in a line goes through lineInsertion to
 * typeText, which sends it back as single keys through the same filter, so pasted text meets the
 * same rules as typed text. The handlers decide on the memo's text and call back to move the
 * focus.
 */
#include "ui/widgets/TextEntryControls.h"

#include "core/TwoLineTextEntry.h"
#include "ui/TextEntryHandlers.h"
#include "ui/widgets/EditorControls.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace {

// The typing rules count a line break as two characters, the memo as one; memoKey converts both
// ways.
const QString CrLf = QStringLiteral("\r\n");

// A key that types a printable character (not Backspace, Delete, Enter or a shortcut).
bool isCharacterKey(const QKeyEvent* e)
{
    if (e->text().isEmpty() || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    const QChar c = e->text().at(0);
    // Control codes are ruled out: Backspace carries 0x08 and Enter 0x0D, both below 0x20, and
    // 0x7F is Delete.
    return c.unicode() >= 0x20 && c.unicode() != 0x7F;
}

bool isEnter(const QKeyEvent* e)
{
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

// The character code of a key: Backspace 8, Delete 127, Enter 13, else its text.
QChar keyCharacter(const QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Backspace:
        return QChar(8);
    case Qt::Key_Delete:
        return QChar(127);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QChar(13);
    default:
        return e->text().isEmpty() ? QChar() : e->text().at(0);
    }
}

} // namespace

TextEntryControls::TextEntryControls(const Controls& controls, TextEntryHandlers& handlers, QObject* parent)
    : QObject(parent)
    , m_c(controls)
    , m_handlers(handlers)
{
    if (m_c.Memo2) {
        m_c.Memo2->setLineWrapMode(QPlainTextEdit::NoWrap);
        m_c.Memo2->setTabChangesFocus(true);
    }
    for (QLineEdit* line : { m_c.edt5, m_c.edt6 })
        if (line)
            line->setMaxLength(TwoLineMaxLineLength);
    for (QObject* o : std::initializer_list<QObject*> { m_c.Memo2, m_c.edt4, m_c.edt5, m_c.edt6 })
        if (o)
            o->installEventFilter(this);
    if (auto* memo = qobject_cast<TypedTextEdit*>(m_c.Memo2))
        memo->typeText = [this](const QString& text) { typeText(m_c.Memo2, text); };
    // Both callbacks capture this object, so it has to live as long as the handlers may call them.
    m_handlers.focusLine = [this](const LineFocusMove& move) { moveFocus(move.target, move.caret); };
    m_handlers.lineShown = [this](int line) {
        const QLineEdit* box = line == 1 ? m_c.edt5 : m_c.edt6;
        // isHidden() rather than isVisible(): a line in a window not yet on screen still counts as
        // shown, unless it was hidden itself.
        return box && !box->isHidden();
    };
}

void TextEntryControls::moveFocus(int target, int caret)
{
    QLineEdit* box = target == LineFocusMove::Line1 ? m_c.edt5 : target == LineFocusMove::Line2 ? m_c.edt6 : nullptr;
    // A box that cannot take the focus simply leaves it where it is.
    if (!box || !box->isEnabled() || box->isHidden())
        return;
    box->setFocus(Qt::OtherFocusReason);
    box->setCursorPosition(caret);
}

bool TextEntryControls::memoKey(const QKeyEvent* key)
{
    if (m_handlers.currentIsTwoLine()) {
        const bool editing = key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete || isEnter(key);
        if (!isCharacterKey(key) && !editing)
            return false; // caret moves and shortcuts stay the memo's own
        const QString shown = m_c.Memo2->toPlainText();
        const int position = m_c.Memo2->textCursor().position();
        TwoLineMemo memo;
        memo.text = QString(shown).replace(QLatin1Char('\n'), CrLf);
        // Breaks before the caret add one each: in "AB\nCD" with the caret at 4, after the C, the
        // handlers get "AB\r\nCD" and caret 5.
        memo.caret = position + int(shown.left(position).count(QLatin1Char('\n')));
        if (m_handlers.typeKey(memo, keyCharacter(key))) {
            QString text = memo.text;
            text.replace(CrLf, QStringLiteral("\n"));
            // setPlainText() drops the undo history and moves the caret to the start, so it is
            // called only on a real change and the caret is set afterwards.
            if (text != shown)
                m_c.Memo2->setPlainText(text);
            QTextCursor cursor = m_c.Memo2->textCursor();
            // The way back: caret 5 in "AB\r\nCD" has one break before it and becomes 4 again.
            const int caret = memo.caret - int(memo.text.left(memo.caret).count(CrLf));
            cursor.setPosition(qBound(0, caret, int(m_c.Memo2->toPlainText().size())));
            m_c.Memo2->setTextCursor(cursor);
        }
        // Taken even when the rules refuse it, or the memo would insert the character itself.
        return true;
    }
    if (isEnter(key))
        return true; // Enter never breaks the line
    const int max = m_handlers.memoMaxLength();
    // A negative limit means none. With a selection the typed character replaces text instead of
    // adding to it, so a full memo still takes it.
    const bool full = max >= 0 && m_c.Memo2->toPlainText().size() >= max && !m_c.Memo2->textCursor().hasSelection();
    return isCharacterKey(key) && full;
}

bool TextEntryControls::lineKey(bool first, const QKeyEvent* key)
{
    QLineEdit* box = first ? m_c.edt5 : m_c.edt6;
    if (isEnter(key)) {
        if (first)
            moveFocus(LineFocusMove::Line2, 0);
        return true; // Enter adds nothing to a line
    }
    if (isCharacterKey(key) && m_handlers.currentIsTwoLine() && !isTwoLineKey(key->text().at(0)))
        return true;
    if (key->modifiers() & Qt::ShiftModifier)
        return false; // selecting with the arrows stays in the box
    const LineFocusMove move = first
        ? focusAfterLine1Key(key->key(), box->cursorPosition(), box->text(), m_c.edt6 ? m_c.edt6->text() : QString())
        : focusAfterLine2Key(key->key(), box->cursorPosition(), m_c.edt5 ? m_c.edt5->text() : QString());
    if (move.target == LineFocusMove::Stay)
        return false;
    moveFocus(move.target, move.caret);
    return true;
}

void TextEntryControls::typeText(QWidget* box, const QString& text)
{
    QWidget* target = box;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // "A\r\nB" is typed as three keys: A, Enter, B; a lone \r also counts as Enter.
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            continue; // one Enter for a line break
        const bool enter = c == QLatin1Char('\n') || c == QLatin1Char('\r');
        if (!enter && !c.isPrint())
            continue;
        const Qt::Key code = enter ? Qt::Key_Return : Qt::Key_unknown;
        const QString typed = enter ? QStringLiteral("\r") : QString(c);
        // Sent through the box's event filter like a real key, so lineKey or memoKey applies to
        // it; it carries no paste shortcut, so lineInsertion lets it pass.
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, typed);
        QCoreApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, typed);
        QCoreApplication::sendEvent(target, &release);
        // The typing rules may have moved the caret into the other line.
        QWidget* now = target->window()->focusWidget();
        // Later characters follow the caret, but only into one of these boxes; focus elsewhere
        // leaves the target as it was.
        if (now && (now == m_c.edt5 || now == m_c.edt6 || now == m_c.Memo2))
            target = now;
    }
}

bool TextEntryControls::lineInsertion(QLineEdit* line, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
            typeText(line, QGuiApplication::clipboard()->text());
            return true;
        }
        return false;
    case QEvent::ContextMenu: {
        // The box's own menu, whose Paste types the text.
        // A line's menu names no action: its Paste is the one that shows the paste shortcut.
        QMenu* menu = line->createStandardContextMenu();
        const QString pasteKeys
            = QLatin1Char('\t') + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
        for (QAction* action : menu->actions())
            if (action->objectName() == QLatin1String("edit-paste") || action->text().endsWith(pasteKeys)) {
                action->setObjectName(QStringLiteral("edit-paste"));
                // The built-in paste would insert the text whole, besides the typing connected
                // below.
                QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
                connect(action, &QAction::triggered, line,
                    [this, line] { typeText(line, QGuiApplication::clipboard()->text()); });
            }
        // popup() returns at once and the menu belongs to the caller, so it has to delete itself
        // on closing.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (!drop->mimeData()->hasText())
            return false;
        // Focus comes first: typeText follows the focused box, and would carry on in the other
        // line after the first character if that one still had it.
        line->setFocus(Qt::OtherFocusReason);
        line->setCursorPosition(line->cursorPositionAt(drop->position().toPoint()));
        typeText(line, drop->mimeData()->text());
        drop->acceptProposedAction();
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const QClipboard* clipboard = QGuiApplication::clipboard();
        // The middle button pastes only where the platform has a selection clipboard, as on X11;
        // elsewhere the box handles the release itself.
        if (static_cast<QMouseEvent*>(event)->button() != Qt::MiddleButton || !clipboard->supportsSelection())
            return false;
        typeText(line, clipboard->text(QClipboard::Selection));
        return true;
    }
    default:
        return false;
    }
}

bool TextEntryControls::eventFilter(QObject* watched, QEvent* event)
{
    // Text that arrives whole in a line (paste, menu, drop, middle button) is typed key by key.
    // A line being destroyed is no line edit any more (its last focus and hide events come from
    // ~QWidget): qobject_cast sees that, where a plain cast would use the half-destroyed object.
    if (watched == m_c.edt5 || watched == m_c.edt6) {
        auto* line = qobject_cast<QLineEdit*>(watched);
        if (!line)
            return false;
        // Comes before lineKey so that a paste shortcut is typed out instead of reaching the box.
        if (lineInsertion(line, event))
            return true;
    }
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (watched == m_c.edt4)
        return isCharacterKey(key) || isEnter(key); // the hint takes no character
    if (watched == m_c.Memo2)
        return memoKey(key);
    if (watched == m_c.edt5 || watched == m_c.edt6)
        return lineKey(watched == m_c.edt5, key);
    return QObject::eventFilter(watched, event);
}
