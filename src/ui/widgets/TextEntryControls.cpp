#include "ui/widgets/TextEntryControls.h"

#include "core/ProgramData.h"
#include "core/TwoLineTextEntry.h"
#include "preview/TextBitmapRenderer.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace {

const QString CrLf = QStringLiteral("\r\n");

// The memo widget holds "\n" where the item holds "\r\n".
QString fromWidget(const QString& shown)
{
    QString t = shown;
    return t.replace(QLatin1Char('\n'), CrLf);
}

QString toWidget(const QString& text)
{
    QString t = text;
    t.replace(CrLf, QStringLiteral("\n"));
    return t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

// Caret index in the item's text for a position in the widget's text, and back.
int caretFromWidget(const QString& shown, int position)
{
    return position + int(shown.left(position).count(QLatin1Char('\n')));
}

int caretToWidget(const QString& text, int caret)
{
    return caret - int(text.left(caret).count(CrLf));
}

// A key that types a printable character (not Backspace, Delete, Enter or a shortcut).
bool isCharacterKey(const QKeyEvent* e)
{
    if (e->text().isEmpty() || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    const QChar c = e->text().at(0);
    return c.unicode() >= 0x20 && c.unicode() != 0x7F;
}

// The character code a key press stands for: Backspace 8, Delete 127, Enter 13, else its text.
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

TextEntryControls::TextEntryControls(
    const Controls& controls, ProgramData& data, TextBitmapRenderer& renderer, QObject* parent)
    : QObject(parent)
    , m_c(controls)
    , m_data(data)
    , m_renderer(renderer)
{
    if (m_c.Memo2) {
        m_c.Memo2->setLineWrapMode(QPlainTextEdit::NoWrap);
        m_c.Memo2->setTabChangesFocus(true);
    }
    for (QLineEdit* line : { m_c.edt5, m_c.edt6 })
        if (line)
            line->setMaxLength(TwoLineMaxLineLength);
    if (m_c.memo1)
        connect(m_c.memo1, &QPlainTextEdit::textChanged, this, &TextEntryControls::memo1Change);
    if (m_c.Memo2) {
        connect(m_c.Memo2, &QPlainTextEdit::textChanged, this, &TextEntryControls::Memo2Change);
        m_c.Memo2->installEventFilter(this);
    }
    if (m_c.edt5) {
        connect(m_c.edt5, &QLineEdit::textChanged, this, &TextEntryControls::edt5Change);
        m_c.edt5->installEventFilter(this);
    }
    if (m_c.edt6) {
        connect(m_c.edt6, &QLineEdit::textChanged, this, &TextEntryControls::edt6Change);
        m_c.edt6->installEventFilter(this);
    }
    if (m_c.edt4)
        m_c.edt4->installEventFilter(this);
}

ProgramItem* TextEntryControls::currentItem() const
{
    ProgramItems* items = m_data.items(m_data.ActiveProgram);
    if (!items || m_data.CurrentItem < 0 || m_data.CurrentItem >= int(items->size()))
        return nullptr;
    return &(*items)[size_t(m_data.CurrentItem)];
}

bool TextEntryControls::currentIsTwoLine() const
{
    const ProgramItem* item = currentItem();
    return item && item->Font5x7 != 0;
}

QString TextEntryControls::memoText() const
{
    return m_c.Memo2 ? fromWidget(m_c.Memo2->toPlainText()) : QString();
}

void TextEntryControls::setMemoText(const QString& text)
{
    if (m_c.Memo2 && text != memoText())
        m_c.Memo2->setPlainText(toWidget(text));
}

void TextEntryControls::showMemoText(const QString& text, int caret)
{
    if (text != memoText())
        m_c.Memo2->setPlainText(toWidget(text));
    QTextCursor cursor = m_c.Memo2->textCursor();
    cursor.setPosition(qBound(0, caretToWidget(text, caret), int(m_c.Memo2->toPlainText().size())));
    m_c.Memo2->setTextCursor(cursor);
}

void TextEntryControls::memo1Change()
{
    ProgramItem* item = currentItem();
    if (item && item->name != ContentCode::Text)
        item->text = fromWidget(m_c.memo1->toPlainText());
}

void TextEntryControls::Memo2Change()
{
    // A text the rendering puts back into the box was rendered already.
    if (m_rendering > 0 || !currentItem())
        return;
    ++m_rendering;
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave { m_rendering };

    TextEditorState state;
    state.text = memoText();
    const QFont font = m_c.Memo2->font();
    state.style = { font.bold(), font.italic(), font.underline() };
    state.outline = m_c.cbb1 && m_c.cbb1->currentIndex() == 3;
    if (m_beforeRender)
        m_beforeRender(state.text.isEmpty());

    const TextEditorUpdate update = m_renderer.Memo2Change(state);
    if (update.makeBold) {
        QFont bold = m_c.Memo2->font();
        bold.setBold(true);
        m_c.Memo2->setFont(bold);
    }
    if (!currentIsTwoLine())
        m_maxLength = update.maxLength;
    if (update.textChanged)
        showMemoText(update.text, int(update.text.size()));
}

bool TextEntryControls::Memo2KeyPress(QChar key)
{
    if (!currentIsTwoLine())
        return true;
    const QString shown = m_c.Memo2->toPlainText();
    TwoLineMemo memo;
    memo.text = fromWidget(shown);
    memo.caret = caretFromWidget(shown, m_c.Memo2->textCursor().position());
    memo.maxLength = m_maxLength;
    const bool accepted = typeIntoTwoLineMemo(memo, key);
    m_maxLength = memo.maxLength;
    if (accepted)
        showMemoText(memo.text, memo.caret);
    return accepted;
}

void TextEntryControls::edt5Change()
{
    setMemoText(memoWithLine1(memoText(), m_c.edt5->text()));
    const bool line2Shown = m_c.edt6 && !m_c.edt6->isHidden();
    const LineFocusMove move = afterLine1Change(m_c.edt5->text(), line2Shown, m_previewRunning && m_previewRunning());
    moveFocus(move.target, move.caret);
}

void TextEntryControls::edt6Change()
{
    setMemoText(memoWithLine2(memoText(), m_c.edt6->text()));
    const bool line1Shown = m_c.edt5 && !m_c.edt5->isHidden();
    const LineFocusMove move = afterLine2Change(
        m_c.edt6->text(), m_c.edt5 ? m_c.edt5->text() : QString(), line1Shown, m_previewRunning && m_previewRunning());
    moveFocus(move.target, move.caret);
}

void TextEntryControls::moveFocus(int target, int caret)
{
    QLineEdit* box = target == LineFocusMove::Line1 ? m_c.edt5 : target == LineFocusMove::Line2 ? m_c.edt6 : nullptr;
    // A box that cannot take the focus (hidden, disabled) simply keeps it where it is.
    if (!box || !box->isEnabled() || box->isHidden())
        return;
    box->setFocus(Qt::OtherFocusReason);
    box->setCursorPosition(caret);
}

bool TextEntryControls::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;

    if (watched == m_c.edt4)
        return isCharacterKey(key) || enter; // the hint takes no character

    if (watched == m_c.Memo2) {
        if (currentIsTwoLine()) {
            const bool editing = key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete || enter;
            if (!isCharacterKey(key) && !editing)
                return false; // caret moves and shortcuts stay the memo's own
            Memo2KeyPress(keyCharacter(key));
            return true;
        }
        if (enter)
            return true; // Enter never breaks the line
        const bool full
            = m_maxLength >= 0 && memoText().size() >= m_maxLength && !m_c.Memo2->textCursor().hasSelection();
        return isCharacterKey(key) && full;
    }

    if (watched == m_c.edt5 || watched == m_c.edt6) {
        const bool first = watched == m_c.edt5;
        QLineEdit* box = first ? m_c.edt5 : m_c.edt6;
        if (enter) {
            if (first)
                moveFocus(LineFocusMove::Line2, 0);
            return true; // Enter adds nothing to a line
        }
        if (isCharacterKey(key) && currentIsTwoLine() && !isTwoLineKey(key->text().at(0)))
            return true;
        const LineFocusMove move = first
            ? line1KeyDown(key->key(), box->cursorPosition(), box->text(), m_c.edt6 ? m_c.edt6->text() : QString())
            : line2KeyDown(key->key(), box->cursorPosition(), m_c.edt5 ? m_c.edt5->text() : QString());
        if (move.target != LineFocusMove::Stay && !(key->modifiers() & Qt::ShiftModifier)) {
            moveFocus(move.target, move.caret);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
