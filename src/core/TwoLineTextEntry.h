#pragma once
#include <QChar>
#include <QString>
#include <QStringList>

// The typing rules of the item editor's text boxes for a two-line text in the 5 x 7 dot font:
// `edt5` (line 1) and `edt6` (line 2), one-line boxes of 8 characters, and the memo `Memo2`
// that holds both lines separated by "\r\n". Widget-free: the editor asks these rules what a
// key or a change does and shows the result.

// Characters the dot font draws, and the editing keys: "0"-"9", "A"-"Z", "a"-"z", blank,
// Backspace (8), Delete (127) and Enter (13).
bool isTwoLineKey(QChar key);

constexpr int TwoLineMaxLineLength = 8;

// The memo `Memo2` as the rules see it: its text, the caret (an index into text) and the
// largest number of characters it accepts (-1: any).
struct TwoLineMemo {
    QString text;
    int caret = 0;
    int maxLength = -1;
};

// A key typed into the memo of a two-line item, with the memo's own handling of it. A key
// outside the set, and Enter once the memo has two lines, are discarded (false). When line 1
// already holds 8 characters and no line break follows it, a break is added first, so the key
// goes to line 2. Enter itself never inserts a break. The text is never longer than 16
// characters, or 18 with the break.
bool typeIntoTwoLineMemo(TwoLineMemo& memo, QChar key);

// The lines of a memo text; "\r\n", "\n" and "\r" each end a line, and a text ending in a line
// end has no further line. An empty text has none.
QStringList memoLines(const QString& memo);

// Line 1 or line 2 of the memo's text ("" when missing).
QString memoLine(const QString& memo, int index);

// Line 1 of the memo replaced by line (added when the memo is empty), as typed into `edt5`.
QString memoWithLine1(const QString& memo, const QString& line);

// Line 2 of the memo replaced by line, as typed into `edt6`; an empty memo first gets an
// empty line 1.
QString memoWithLine2(const QString& memo, const QString& line);

// Where the keyboard focus goes after a key or a change in one of the two boxes.
struct LineFocusMove {
    enum Target { Stay, Line1, Line2 } target = Stay;
    int caret = 0; // in the target box
};

// After line 1 changed: when it is full (8 characters), line 2 is shown and no list preview
// runs, to the start of line 2.
LineFocusMove afterLine1Change(const QString& line1, bool line2Visible, bool previewRunning);

// After line 2 changed: when it was emptied, line 1 is shown and no list preview runs, to the
// end of line 1.
LineFocusMove afterLine2Change(const QString& line2, const QString& line1, bool line1Visible, bool previewRunning);

// A key pressed in `edt5` (Qt::Key_Right, Qt::Key_Down, Enter).
LineFocusMove focusAfterLine1Key(int key, int caret, const QString& line1, const QString& line2);
// A key pressed in `edt6` (Qt::Key_Left, Qt::Key_Up).
LineFocusMove focusAfterLine2Key(int key, int caret, const QString& line1);
