#pragma once
#include <QObject>
#include <QString>

#include <functional>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class TextBitmapRenderer;
struct ProgramData;
struct ProgramItem;

// The text boxes of the item editor and their handlers: `memo1` (date, time, temperature),
// `Memo2` (a text in a Windows font, or the two lines of a 5 x 7 text), `edt5` and `edt6` (the
// two lines), `edt4` (the typing hint, which takes no character). Every change of `Memo2` runs
// `Memo2Change`, which renders the text's bitmaps. The rules live in core/TwoLineTextEntry and
// preview/TextBitmapRenderer; this class only carries keys and texts between them and the boxes.
class TextEntryControls : public QObject
{
    Q_OBJECT
public:
    struct Controls {
        QPlainTextEdit* memo1 = nullptr;
        QPlainTextEdit* Memo2 = nullptr;
        QLineEdit* edt4 = nullptr;
        QLineEdit* edt5 = nullptr;
        QLineEdit* edt6 = nullptr;
        QComboBox* cbb1 = nullptr; // the size list; its fourth entry draws outlined text
    };

    TextEntryControls(
        const Controls& controls, ProgramData& data, TextBitmapRenderer& renderer, QObject* parent = nullptr);

    // The main window's own steps of `Memo2Change` before the rendering: `ItemsVisable` with
    // the item's kind and whether the text is empty, and the speed track by the item's effect.
    void setBeforeRender(std::function<void(bool textEmpty)> hook) { m_beforeRender = std::move(hook); }
    // Whether a list preview is running (`PreviewRunMode` 1): the focus then stays put.
    void setPreviewRunning(std::function<bool()> running) { m_previewRunning = std::move(running); }

    // The text of `Memo2` as the item holds it (lines separated by "\r\n").
    QString memoText() const;
    // Sets `Memo2`'s text; like a user change it runs `Memo2Change` when the text differs.
    void setMemoText(const QString& text);
    // The largest number of characters `Memo2` accepts (-1: any); the rendering sets it.
    int memoMaxLength() const { return m_maxLength; }

    // Handlers, named as the editor names them.
    void memo1Change();
    void Memo2Change();
    bool Memo2KeyPress(QChar key); // false: the key is discarded
    void edt5Change();
    void edt6Change();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ProgramItem* currentItem() const;
    bool currentIsTwoLine() const;
    void moveFocus(int target, int caret);
    void showMemoText(const QString& text, int caret);

    Controls m_c;
    ProgramData& m_data;
    TextBitmapRenderer& m_renderer;
    std::function<void(bool)> m_beforeRender;
    std::function<bool()> m_previewRunning;
    int m_maxLength = -1;
    int m_rendering = 0;
};
