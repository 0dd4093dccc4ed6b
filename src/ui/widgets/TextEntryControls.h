#pragma once
#include <QObject>

class QLineEdit;
class QPlainTextEdit;
class QWidget;
class TextEntryHandlers;

// The keys of the item editor's text boxes: `Memo2KeyPress` (the typing rules of a two-line
// text, no line break from Enter, the length the rendering allows), the key press and key
// down handlers of `edt5` and `edt6` (allowed characters, Enter, arrows across the two lines)
// and `edt4`, which takes no character. The boxes' texts reach the editor model through the
// editor area; this class only filters keys and carries out the focus moves the handlers ask for.
class TextEntryControls : public QObject
{
    Q_OBJECT
public:
    struct Controls {
        QPlainTextEdit* Memo2 = nullptr;
        QLineEdit* edt4 = nullptr;
        QLineEdit* edt5 = nullptr;
        QLineEdit* edt6 = nullptr;
    };

    TextEntryControls(const Controls& controls, TextEntryHandlers& handlers, QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool memoKey(const class QKeyEvent* key);
    bool lineKey(bool first, const QKeyEvent* key);
    void moveFocus(int target, int caret);
    // Types text into a box key by key, through the same rules as typed keys.
    void typeText(QWidget* box, const QString& text);
    bool lineInsertion(QLineEdit* line, QEvent* event);

    Controls m_c;
    TextEntryHandlers& m_handlers;
};
