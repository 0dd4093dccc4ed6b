#pragma once
#include "core/TwoLineTextEntry.h"

#include <functional>

class ItemEditor;
class TextBitmapRenderer;

// The item editor's text steps over its model: renderText renders the text of the current
// item through the text renderer and puts what the renderer decides back into the model (a
// shortened text, the bold font); applyFirstLine and applySecondLine write the two lines into
// `Memo2` and ask for the focus moves of the typing rules. Widget-free: the window carries
// keys to typeKey and moves the focus where focusLine says.
//
// The main window makes one of each: a TextBitmapRenderer over the program data and the
// preview engine, these steps over its ItemEditor (which its links call),
// and a TextEntryControls over the area's Memo2, edt4, edt5 and edt6 (it sets focusLine).
class TextEntryHandlers
{
public:
    TextEntryHandlers(ItemEditor& editor, TextBitmapRenderer& renderer);

    // Whether a list preview is running (`PreviewRunMode` 1); focus moves wait for its end.
    std::function<bool()> previewRunning;
    // Moves the keyboard focus to edt5 or edt6 with the caret at that index.
    std::function<void(const LineFocusMove& move)> focusLine;
    // Whether edt5 / edt6 is shown (a hidden box takes no focus).
    std::function<bool(int line)> lineShown;

    // Renders the memo's text into the current item's bitmaps and the preview.
    void renderText();
    // Writes line 1 (edt5) or line 2 (edt6) of a two-line text into the memo.
    void applyFirstLine();
    void applySecondLine();
    // A key typed into Memo2 for a two-line item: the memo's new text and caret, or false when
    // the key is discarded. Other items take every key.
    bool typeKey(TwoLineMemo& memo, QChar key);

    // Whether the current item is a two-line 5 x 7 text (its boxes filter their keys).
    bool currentIsTwoLine() const;

    // The largest number of characters Memo2 accepts from now on (-1: any).
    int memoMaxLength() const { return m_maxLength; }

private:
    bool running() const { return previewRunning && previewRunning(); }
    bool shown(int line) const { return !lineShown || lineShown(line); }
    void focus(const LineFocusMove& move);

    ItemEditor& m_editor;
    TextBitmapRenderer& m_renderer;
    int m_maxLength = -1;
    int m_rendering = 0;
    bool m_writeFailing = false; // the last rendering could not write its bitmaps
};
