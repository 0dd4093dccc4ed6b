/*
 * Works out, on plain strings and caret positions, what typing does to a two-line text. A memo key
 * goes through typeIntoTwoLineMemo, which changes the caller's text, caret and limit in place; the
 * other functions return their result and keep no state. Memo texts are split by memoLines, and
 * rebuilt ones are joined with "\r\n".
 */
#include "core/TwoLineTextEntry.h"

#include <QStringList>
#include <Qt>

namespace {

const QString LineBreak = QStringLiteral("\r\n");

// Length of line 1: the text up to its first line end.
int firstLineLength(const QString& text)
{
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('\r') || text.at(i) == QLatin1Char('\n'))
            return i;
    }
    return int(text.size());
}

} // namespace

QStringList memoLines(const QString& memo)
{
    if (memo.isEmpty())
        return {};
    QString normal = memo;
    // The pair goes first: replacing "\r" first would turn "\r\n" into two line ends and add an
    // empty line.
    normal.replace(LineBreak, QStringLiteral("\n"));
    normal.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList l = normal.split(QLatin1Char('\n'));
    // The split leaves an empty piece after a closing line end, so "AB\r\n" gives "AB" and "" and
    // must count as one line.
    if (l.size() > 1 && l.last().isEmpty())
        l.removeLast();
    return l;
}

bool isTwoLineKey(QChar key)
{
    const ushort u = key.unicode();
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == ' ' || u == 8 || u == 127
        || u == 13;
}

bool typeIntoTwoLineMemo(TwoLineMemo& memo, QChar key)
{
    const ushort u = key.unicode();
    if (!isTwoLineKey(key))
        return false;
    if (u == 13 && memoLines(memo.text).size() >= 2)
        return false;

    QString& text = memo.text;
    // The caret comes from the caller and is used as an index below, so it is first brought into
    // the text.
    memo.caret = qBound(0, memo.caret, int(text.size()));
    const int line1 = firstLineLength(text);
    int limit = 16;
    // 16 is two lines of 8, and the break adds two. "I" typed after "ABCDEFGH" first makes
    // "ABCDEFGH\r\n" with the caret at 10, then goes in there and leaves the caret at 11.
    // Backspace is exempt, or it would meet a fresh break instead of the character it should
    // delete.
    if (text.mid(line1, 2) == LineBreak) {
        limit = 18;
    } else if (line1 >= TwoLineMaxLineLength && u != 8) {
        // Line 1 is full: it gets its line break and the key goes to the start of line 2.
        text = text.left(line1) + LineBreak + text.mid(line1);
        memo.caret = line1 + 2;
        limit = 18;
    }
    if (text.size() >= limit) {
        text.truncate(limit);
        // The limit stays in the memo, so a full text has no room below: the key counts as handled
        // but is not inserted.
        memo.maxLength = limit;
        memo.caret = qMin(memo.caret, limit);
    }

    const bool room = memo.maxLength < 0 || text.size() < memo.maxLength;
    const int c = memo.caret;
    switch (u) {
    case 8: // Backspace takes a whole line break
        if (c >= 2 && text.mid(c - 2, 2) == LineBreak) {
            text.remove(c - 2, 2);
            memo.caret = c - 2;
        } else if (c > 0) {
            text.remove(c - 1, 1);
            memo.caret = c - 1;
        }
        break;
    case 127:
        // Both characters of a break go together; with the caret at the end of the text nothing is
        // removed.
        text.remove(c, text.mid(c, 2) == LineBreak ? 2 : 1);
        break;
    case 13: // the memo takes no line break from Enter; a full line 1 got its break above
        break;
    default:
        if (room) {
            text.insert(c, key);
            memo.caret = c + 1;
        }
        break;
    }
    return true;
}

QString memoLine(const QString& memo, int index)
{
    const QStringList l = memoLines(memo);
    return index >= 0 && index < l.size() ? l.at(index) : QString();
}

QString memoWithLine1(const QString& memo, const QString& line)
{
    QStringList l = memoLines(memo);
    if (l.isEmpty())
        l << line;
    else
        l[0] = line;
    return l.join(LineBreak);
}

QString memoWithLine2(const QString& memo, const QString& line)
{
    QStringList l = memoLines(memo);
    if (l.isEmpty())
        l << QString();
    // Makes sure index 1 exists for the assignment below; lines after the second are kept.
    if (l.size() == 1)
        l << line;
    l[1] = line;
    return l.join(LineBreak);
}

LineFocusMove afterLine1Change(const QString& line1, bool line2Visible, bool previewRunning)
{
    if (line1.size() == TwoLineMaxLineLength && line2Visible && !previewRunning)
        return { LineFocusMove::Line2, 0 };
    return {};
}

LineFocusMove afterLine2Change(const QString& line2, const QString& line1, bool line1Visible, bool previewRunning)
{
    if (line2.isEmpty() && line1Visible && !previewRunning)
        return { LineFocusMove::Line1, int(line1.size()) };
    return {};
}

LineFocusMove focusAfterLine1Key(int key, int caret, const QString& line1, const QString& line2)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return { LineFocusMove::Line2, 0 };
    if (key == Qt::Key_Right && caret >= line1.size())
        return { LineFocusMove::Line2, 0 };
    if (key == Qt::Key_Down)
        return { LineFocusMove::Line2, line2.size() >= caret ? caret : 0 };
    return {};
}

LineFocusMove focusAfterLine2Key(int key, int caret, const QString& line1)
{
    if (key == Qt::Key_Left && caret <= 0)
        return { LineFocusMove::Line1, int(line1.size()) };
    if (key == Qt::Key_Up)
        return { LineFocusMove::Line1, line1.size() >= caret ? caret : 0 };
    return {};
}
