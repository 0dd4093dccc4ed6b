/*
 * Carries text between the item editor's model and the text renderer. A rendering reads the
 * editor's view and hands its outcome back through the editor's own calls; a depth counter stops
 * those calls from starting another rendering. The two line steps write the memo first and choose
 * the focus move from the view read afterwards. The length limit is shared: renderText sets it for
 * items whose Font5x7 is 0, typeKey for the others.
 */
#include "ui/TextEntryHandlers.h"

#include "core/ProgramLists.h"
#include "core/editor/ItemEditor.h"
#include "preview/TextBitmapRenderer.h"

#include <exception>

TextEntryHandlers::TextEntryHandlers(ItemEditor& editor, TextBitmapRenderer& renderer)
    : m_editor(editor)
    , m_renderer(renderer)
{
}

void TextEntryHandlers::renderText()
{
    // What the rendering puts back into the memo was rendered already.
    if (m_rendering > 0)
        return;
    ProgramItem* item = m_editor.currentItem();
    if (!item)
        return;
    ++m_rendering;
    // Lowers the depth on each way out, the return after a failed rendering included; a depth left
    // above 0 would make later calls return at once.
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave { m_rendering };

    const EditorView& view = m_editor.view();
    TextEditorState state;
    state.text = view.text;
    state.style = { view.textBold, view.textItalic, view.textUnderline };
    state.outline = view.textSizeIndex == 3;
    m_editor.layOutForText(state.text.isEmpty());

    TextEditorUpdate update;
    try {
        update = m_renderer.render(state);
        m_writeFailing = false;
    } catch (const std::exception& e) {
        // A full disk or a read-only folder fails at every key: one message per failure, the
        // next one after a write has succeeded again.
        if (!m_writeFailing) {
            m_writeFailing = true;
            m_editor.showError(QString::fromUtf8(e.what()));
        }
        return;
    }
    if (update.makeBold && !m_editor.view().textBold)
        m_editor.toggleBold(); // the bold size code turns the memo's bold on
    if (item->Font5x7 == 0)
        m_maxLength = update.maxLength;
    if (update.textChanged)
        m_editor.setText(update.text);
}

void TextEntryHandlers::applyFirstLine()
{
    const EditorView& view = m_editor.view();
    m_editor.setText(memoWithLine1(view.text, view.firstLine));
    focus(afterLine1Change(m_editor.view().firstLine, shown(2), running()));
}

void TextEntryHandlers::applySecondLine()
{
    const EditorView& view = m_editor.view();
    m_editor.setText(memoWithLine2(view.text, view.secondLine));
    focus(afterLine2Change(m_editor.view().secondLine, m_editor.view().firstLine, shown(1), running()));
}

bool TextEntryHandlers::typeKey(TwoLineMemo& memo, QChar key)
{
    const ProgramItem* item = m_editor.currentItem();
    if (!item || item->Font5x7 == 0)
        return true;
    // The limit travels both ways through the memo: what typeIntoTwoLineMemo leaves there is kept,
    // even when the key is refused.
    memo.maxLength = m_maxLength;
    const bool accepted = typeIntoTwoLineMemo(memo, key);
    m_maxLength = memo.maxLength;
    return accepted;
}

bool TextEntryHandlers::currentIsTwoLine() const
{
    const ProgramItem* item = m_editor.currentItem();
    return item && item->Font5x7 != 0;
}

void TextEntryHandlers::focus(const LineFocusMove& move)
{
    // With focusLine unset, a move is dropped silently.
    if (move.target != LineFocusMove::Stay && focusLine)
        focusLine(move);
}
