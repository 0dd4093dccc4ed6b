#pragma once
#include "core/ProgramData.h"
#include "preview/TextBitmaps.h"

#include <QByteArray>
#include <QString>

#include <functional>

class CrossPreviewEngine;

// What the item editor's text box holds when its text changes.
struct TextEditorState {
    QString text; // lines separated by "\r\n"
    TextStyle style; // the box's font style
    bool outline = false; // the size list on its fourth entry (outline rendering)
};

// What the text box must show after the rendering.
struct TextEditorUpdate {
    bool textChanged = false; // text differs from the state given
    QString text; // the text the item now holds
    int maxLength = -1; // characters the box accepts from now on; -1 no limit
    bool makeBold = false; // the box's font becomes bold (the bold size code)
};

// Renders the text of the current item of the active list into its ten `ModelTextBitmap`
// files in `DisplayModel` order, stores the text and its style in the item and restarts the
// preview of the simulated cross. The editor runs it whenever the text or its style changes,
// after its own steps (hiding and showing the editor's controls, the speed track).
class TextBitmapRenderer
{
public:
    // Writes a whole file or throws (a std::exception whose what() is the message to show).
    using FileWriter = std::function<void(const QString& fileName, const QByteArray& bytes)>;

    // preview may be null (no simulated cross); writer defaults to the program's safe writer.
    explicit TextBitmapRenderer(
        ProgramData& data, CrossPreviewEngine* preview = nullptr, FileWriter writer = FileWriter());

    // All ten models for CurrentItem. Does nothing unless ActiveProgram is 0 or 1. A file that
    // cannot be written throws; the models after it are not rendered.
    TextEditorUpdate render(const TextEditorState& editor);

    // One model for item index Losaveint of the active list (the two renderers of the
    // program). PainBmp returns the editor's update, which may shorten its text.
    TextEditorUpdate PainBmp(int Losaveint, const QString& modelCode, const TextEditorState& editor);
    void PainText2Bmp(int Losaveint, const QString& modelCode, const TextEditorState& editor);

    // Called before a picture preview starts: the main window shows its preview panel Pnll2.
    void setShowPreviewPanel(std::function<void()> show) { m_showPanel = std::move(show); }

private:
    ProgramItem* item(int index) const;
    void restartFontTextPreview(const QImage& bitmap);
    void restartPicturePreview(const ProgramItem& item);
    // The editor text after the width rule: the longest prefix every cutting model fits.
    QString textAfterCut(const QString& text, const TextStyle& style, int fontsize, int limit) const;

    ProgramData& m_data;
    CrossPreviewEngine* m_preview;
    FileWriter m_write;
    std::function<void()> m_showPanel;
};
