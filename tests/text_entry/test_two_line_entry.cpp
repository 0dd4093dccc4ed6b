/*
 * Checks the rules of two-line text entry as plain functions on strings and caret positions,
 * without widgets. A memo holds up to two lines of eight characters joined by "\r\n". The tests
 * cover which keys are accepted, what a run of keys makes of the memo, how one line is replaced
 * within it, and when the focus passes between the two line boxes. Most are tables of cases, whose
 * failure messages name the input or the case index.
 */
#include "core/TwoLineTextEntry.h"

#include <Qt>

#include <gtest/gtest.h>

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stand in the namespace of
// QString, which these macros open when Qt is built with one.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

// Types keys into a memo whose caret stands at the end of its text. "\b" is Backspace,
// "\r" Enter, "\x7f" Delete.
TwoLineMemo typed(const char* start, const QString& keys)
{
    TwoLineMemo memo;
    memo.text = QString::fromUtf8(start);
    memo.caret = int(memo.text.size());
    for (QChar k : keys) {
        typeIntoTwoLineMemo(memo, k);
        // Checked after each key, so an overlong state in mid-sequence fails too: 16 characters
        // without a break, 18 with its two.
        EXPECT_LE(memo.text.size(), memo.text.contains(QLatin1String("\r\n")) ? 18 : 16) << memo.text.toStdString();
    }
    return memo;
}

} // namespace

TEST(TwoLineEntry, AllowedKeys)
{
    for (QChar c : QStringLiteral("09AZaz \b\x7f\r"))
        EXPECT_TRUE(isTwoLineKey(c)) << c.unicode();
    // Includes the direct neighbours of the accepted ranges: '/' and ':' around the digits, '@'
    // and '[' around the capitals, '`' and '{' around the small letters.
    for (QChar c : QStringLiteral("é-,.!@[`{/:\t\n"))
        EXPECT_FALSE(isTwoLineKey(c)) << c.unicode();
}

TEST(TwoLineEntry, TypingIntoTheMemo)
{
    // The caret counts the break as two positions: after "ABCDEFGHIJ" it stands at 8 + 2 + 2 = 12.
    struct Case {
        const char* start;
        const char* keys;
        const char* text;
        int caret;
    } cases[] = {
        { "", "AB", "AB", 2 }, { "", "ABCDEFGHIJ", "ABCDEFGH\r\nIJ", 12 }, // the ninth character starts line 2
        { "", "ABCDEFGH\rIJ", "ABCDEFGH\r\nIJ", 12 }, // Enter on a full line 1 is that break
        { "", "AB\rCD", "ABCD", 4 }, // Enter inserts no break
        { "AB\r\nCD", "\rE", "AB\r\nCDE", 7 }, { "", "A-é,!B", "AB", 2 }, // characters outside the font
        { "", "ABCDEFGHIJKLMNOPQRSTU", "ABCDEFGH\r\nIJKLMNOP", 18 }, // 18 with the break
        { "ABCDEFGH\r\nIJ", "\b\b\b", "ABCDEFGH", 8 }, // Backspace takes the break whole
        { "ABCDEFGH\r\nIJ", "\b\b\bZ", "ABCDEFGH\r\nZ", 11 },
        { "ABCDEFGH", "\b", "ABCDEFG", 7 }, // Backspace on a full line adds no break
        { "ABCDEFGHIJKLMNOPQR", "\b", "ABCDEFGHIJKLMNO", 15 }, // pasted without break: cut to 16, then Backspace
    };
    for (const Case& c : cases) {
        const TwoLineMemo memo = typed(c.start, QString::fromUtf8(c.keys));
        EXPECT_EQ(memo.text, QString::fromUtf8(c.text)) << c.start << " + " << c.keys;
        EXPECT_EQ(memo.caret, c.caret) << c.start << " + " << c.keys;
    }

    // A full memo accepts no further character, but still Backspace.
    TwoLineMemo full = typed("", QStringLiteral("ABCDEFGHIJKLMNOP"));
    // The result does not tell whether the text grew: 'Z' gives true although the full memo stays
    // unchanged, while '-' and Enter give false.
    EXPECT_TRUE(typeIntoTwoLineMemo(full, QLatin1Char('Z')));
    EXPECT_EQ(full.maxLength, 18);
    EXPECT_EQ(full.text, QStringLiteral("ABCDEFGH\r\nIJKLMNOP"));
    EXPECT_FALSE(typeIntoTwoLineMemo(full, QLatin1Char('-')));
    EXPECT_FALSE(typeIntoTwoLineMemo(full, QLatin1Char('\r')));

    // Typing in the middle of line 1.
    TwoLineMemo middle;
    middle.text = QStringLiteral("AC");
    middle.caret = 1;
    typeIntoTwoLineMemo(middle, QLatin1Char('B'));
    EXPECT_EQ(middle.text, QStringLiteral("ABC"));
    EXPECT_EQ(middle.caret, 2);
    // Delete removes the character after the caret, here the C behind position 2.
    typeIntoTwoLineMemo(middle, QChar(127));
    EXPECT_EQ(middle.text, QStringLiteral("AB"));
}

TEST(TwoLineEntry, LinesOfTheMemo)
{
    struct Case {
        const char *memo, *line, *with1, *with2;
    } cases[] = {
        { "", "AB", "AB", "\r\nAB" },
        { "XY", "AB", "AB", "XY\r\nAB" },
        { "XY\r\nZ", "AB", "AB\r\nZ", "XY\r\nAB" },
        { "XY\r\nZ", "", "\r\nZ", "XY\r\n" },
        { "XY\nZ", "AB", "AB\r\nZ", "XY\r\nAB" },
    };
    for (const Case& c : cases) {
        const QString memo = QString::fromUtf8(c.memo), line = QString::fromUtf8(c.line);
        EXPECT_EQ(memoWithLine1(memo, line), QString::fromUtf8(c.with1)) << c.memo;
        EXPECT_EQ(memoWithLine2(memo, line), QString::fromUtf8(c.with2)) << c.memo;
    }
    // The line index counts from 0, so 1 is the second line.
    EXPECT_EQ(memoLine(QStringLiteral("AB\r\nCD"), 1), QStringLiteral("CD"));
    EXPECT_EQ(memoLine(QStringLiteral("AB\r\n"), 1), QString());
    // Splitting does not stop at two lines.
    EXPECT_EQ(memoLines(QStringLiteral("A\r\nB\r\nC")).size(), 3);
}

TEST(TwoLineEntry, FocusMoves)
{
    using M = LineFocusMove;
    const QString full = QStringLiteral("ABCDEFGH");
    const QString two = QStringLiteral("AB");

    // The calls run while the table is being built; the loop below only compares. For Up and Down
    // the caret keeps its column if the other line is long enough, otherwise it goes to 0: Down
    // from column 2 into "CDE" gives 2, from column 5 it gives 0.
    struct Case {
        M got;
        M::Target target;
        int caret;
    } cases[] = {
        { afterLine1Change(full, true, false), M::Line2, 0 },
        { afterLine1Change(QStringLiteral("ABCDEFG"), true, false), M::Stay, 0 },
        { afterLine1Change(full, false, false), M::Stay, 0 }, // line 2 hidden
        { afterLine1Change(full, true, true), M::Stay, 0 }, // a list preview is running
        { afterLine2Change(QString(), two, true, false), M::Line1, 2 },
        { afterLine2Change(QStringLiteral("C"), two, true, false), M::Stay, 0 },
        { afterLine2Change(QString(), two, true, true), M::Stay, 0 },
        { focusAfterLine1Key(Qt::Key_Return, 0, two, two), M::Line2, 0 },
        { focusAfterLine1Key(Qt::Key_Right, 2, two, two), M::Line2, 0 },
        { focusAfterLine1Key(Qt::Key_Right, 1, two, two), M::Stay, 0 },
        { focusAfterLine1Key(Qt::Key_Down, 2, two, QStringLiteral("CDE")), M::Line2, 2 },
        { focusAfterLine1Key(Qt::Key_Down, 5, full, QStringLiteral("CDE")), M::Line2, 0 },
        { focusAfterLine2Key(Qt::Key_Left, 0, two), M::Line1, 2 },
        { focusAfterLine2Key(Qt::Key_Left, 1, two), M::Stay, 0 },
        { focusAfterLine2Key(Qt::Key_Up, 2, full), M::Line1, 2 },
        { focusAfterLine2Key(Qt::Key_Up, 3, two), M::Line1, 0 },
    };
    int i = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(c.got.target, c.target) << "case " << i;
        // The caret matters only when the focus moves, so it is not compared for Stay.
        if (c.target != M::Stay) {
            EXPECT_EQ(c.got.caret, c.caret) << "case " << i;
        }
        ++i;
    }
}
