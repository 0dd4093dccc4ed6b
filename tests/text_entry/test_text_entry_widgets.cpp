#include "core/ProgramData.h"
#include "preview/TextBitmapRenderer.h"
#include "ui/widgets/TextEntryControls.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

// The editor's text boxes in a shown window, over a program whose current item is a text;
// the bitmaps' writes are only counted.
struct EntryRig {
    ProgramData data;
    QStringList written;
    int renders = 0;
    bool previewRunning = false;
    TextBitmapRenderer renderer { data, nullptr, [this](const QString& name, const QByteArray&) { written << name; } };
    QWidget window;
    TextEntryControls::Controls c;
    std::unique_ptr<TextEntryControls> controls;

    explicit EntryRig(bool twoLines)
    {
        data.ActiveProgram = 0;
        data.CurrentItem = 0;
        item().name = twoLines ? ContentCode::Text5x7 : ContentCode::Text;
        item().Font5x7 = twoLines ? 1 : 0;
        item().fontsize = 12;
        auto* layout = new QVBoxLayout(&window);
        c.memo1 = new QPlainTextEdit;
        c.Memo2 = new QPlainTextEdit;
        c.edt4 = new QLineEdit;
        c.edt5 = new QLineEdit;
        c.edt6 = new QLineEdit;
        c.cbb1 = new QComboBox;
        c.cbb1->addItems({ QStringLiteral("s"), QStringLiteral("m"), QStringLiteral("l"), QStringLiteral("o") });
        for (QWidget* w : std::initializer_list<QWidget*> { c.memo1, c.Memo2, c.edt4, c.edt5, c.edt6, c.cbb1 })
            layout->addWidget(w);
        controls = std::make_unique<TextEntryControls>(c, data, renderer);
        controls->setBeforeRender([this](bool) { ++renders; });
        controls->setPreviewRunning([this] { return previewRunning; });
        window.show();
        QApplication::setActiveWindow(&window);
    }
    ProgramItem& item() { return data.normal[0]; }
    QWidget* focus() const { return QApplication::focusWidget(); }

    // Types into whichever box has the focus: "{BS}", "{Enter}", "{L}", "{R}", "{U}", "{D}"
    // are keys, every other character is typed as it is.
    void type(const QString& keys)
    {
        for (int i = 0; i < keys.size(); ++i) {
            if (keys.at(i) == QLatin1Char('{')) {
                const int end = int(keys.indexOf(QLatin1Char('}'), i));
                const QString name = keys.mid(i + 1, end - i - 1);
                const Qt::Key key = name == QLatin1String("BS") ? Qt::Key_Backspace
                    : name == QLatin1String("Enter")            ? Qt::Key_Return
                    : name == QLatin1String("L")                ? Qt::Key_Left
                    : name == QLatin1String("R")                ? Qt::Key_Right
                    : name == QLatin1String("U")                ? Qt::Key_Up
                                                                : Qt::Key_Down;
                QTest::keyClick(focus(), key);
                i = end;
            } else {
                const QChar ch = keys.at(i);
                QTest::sendKeyEvent(QTest::Click, focus(), Qt::Key_unknown, QString(ch), Qt::NoModifier);
            }
        }
    }
};

} // namespace

// The two line boxes: typed sequences, the texts they leave and where the caret ends.
TEST(TextEntryWidgets, TwoLineBoxesKeyRules)
{
    struct Case {
        const char* keys;
        const char *line1, *line2, *memo;
        int focusLine; // 1 edt5, 2 edt6
        int caret;
    } cases[] = {
        { "ABCDEFGH", "ABCDEFGH", "", "ABCDEFGH", 2, 0 }, // the eighth character moves on
        { "ABCDEFGHIJ", "ABCDEFGH", "IJ", "ABCDEFGH\r\nIJ", 2, 2 },
        { "A-é,!B", "AB", "", "AB", 1, 2 }, // characters outside the font
        { "AB{Enter}CD", "AB", "CD", "AB\r\nCD", 2, 2 }, // Enter goes to line 2
        { "AB{Enter}CD{Enter}", "AB", "CD", "AB\r\nCD", 2, 2 }, // Enter in line 2 adds nothing
        { "ABC{Enter}X{BS}", "ABC", "", "ABC\r\n", 1, 3 }, // emptying line 2 goes back to line 1's end
        { "ABC{Enter}X{BS}{BS}", "AB", "", "AB", 1, 2 },
        { "AB{R}X", "AB", "X", "AB\r\nX", 2, 1 }, // Right at the end of line 1
        { "AB{L}{L}{R}X", "AXB", "", "AXB", 1, 2 }, // Right inside line 1 stays
        { "AB{Enter}CD{L}{L}{L}Z", "ABZ", "CD", "ABZ\r\nCD", 1, 3 }, // Left at the start of line 2
        { "ABC{Enter}DEFGH{U}", "ABC", "DEFGH", "ABC\r\nDEFGH", 1, 0 }, // Up: line 1 too short for the column
        { "ABCDE{Enter}FGH{U}", "ABCDE", "FGH", "ABCDE\r\nFGH", 1, 3 },
        { "ABCDE{Enter}FGH{U}{D}", "ABCDE", "FGH", "ABCDE\r\nFGH", 2, 3 },
        { "ABCDE{Enter}FG{U}{L}{L}{L}{D}", "ABCDE", "FG", "ABCDE\r\nFG", 2, 0 }, // Down: line 2 too short
    };
    for (const Case& k : cases) {
        EntryRig rig(true);
        rig.c.edt5->setFocus();
        rig.type(QString::fromUtf8(k.keys));
        QLineEdit* expectedFocus = k.focusLine == 1 ? rig.c.edt5 : rig.c.edt6;
        EXPECT_EQ(rig.c.edt5->text(), QString::fromUtf8(k.line1)) << k.keys;
        EXPECT_EQ(rig.c.edt6->text(), QString::fromUtf8(k.line2)) << k.keys;
        EXPECT_EQ(rig.controls->memoText(), QString::fromUtf8(k.memo)) << k.keys;
        EXPECT_EQ(rig.item().text, QString::fromUtf8(k.memo)) << k.keys;
        EXPECT_EQ(rig.focus(), expectedFocus) << k.keys;
        EXPECT_EQ(expectedFocus->cursorPosition(), k.caret) << k.keys;
    }
}

TEST(TextEntryWidgets, FocusStaysWhileAListPreviewRunsOrTheOtherLineIsHidden)
{
    EntryRig running(true);
    running.previewRunning = true;
    running.c.edt5->setFocus();
    running.type(QStringLiteral("ABCDEFGHI"));
    EXPECT_EQ(running.focus(), running.c.edt5);
    EXPECT_EQ(running.c.edt5->text(), QStringLiteral("ABCDEFGH")); // eight at most

    EntryRig hidden(true);
    hidden.c.edt6->hide();
    hidden.c.edt5->setFocus();
    hidden.type(QStringLiteral("ABCDEFGH"));
    EXPECT_EQ(hidden.focus(), hidden.c.edt5);
}

TEST(TextEntryWidgets, TwoLineMemoAndRenderingOnEveryChange)
{
    EntryRig rig(true);
    rig.c.Memo2->setFocus();
    rig.type(QStringLiteral("ABCDEFGHI-J{Enter}KLMNOPQRS"));
    EXPECT_EQ(rig.controls->memoText(), QStringLiteral("ABCDEFGH\r\nIJKLMNOP"));
    EXPECT_EQ(rig.item().text, QStringLiteral("ABCDEFGH\r\nIJKLMNOP"));
    // One rendering of the ten models per accepted key (16 characters, the break with the 9th).
    EXPECT_EQ(rig.renders, 16);
    EXPECT_EQ(rig.written.size(), 16 * 10);
}

TEST(TextEntryWidgets, WindowsFontTextTakesAnyCharacterButNoLineBreak)
{
    EntryRig rig(false);
    rig.c.Memo2->setFocus();
    rig.type(QStringLiteral("Été 24h/24!{Enter}"));
    EXPECT_EQ(rig.controls->memoText(), QStringLiteral("Été 24h/24!"));
    EXPECT_EQ(rig.item().text, QStringLiteral("Été 24h/24!"));
    EXPECT_EQ(rig.renders, 11);

    // The bold size code makes the box bold and stores it in the item.
    rig.item().showlab_1 = 0xA0;
    rig.type(QStringLiteral("x"));
    EXPECT_TRUE(rig.c.Memo2->font().bold());
    EXPECT_EQ(rig.item().fontbold & 0x0F, 1);

    // Too wide for a class 0/1 target: the box is cut and takes no further character.
    rig.data.TargetIsClass01 = 1;
    rig.controls->setMemoText(QString(80, QLatin1Char('W')));
    const QString cut = rig.controls->memoText();
    EXPECT_LT(cut.size(), 80);
    EXPECT_EQ(rig.controls->memoMaxLength(), cut.size());
    EXPECT_EQ(rig.item().text, cut);
    QTextCursor end = rig.c.Memo2->textCursor();
    end.movePosition(QTextCursor::End);
    rig.c.Memo2->setTextCursor(end);
    rig.type(QStringLiteral("W"));
    EXPECT_EQ(rig.controls->memoText(), cut);
    rig.type(QStringLiteral("{BS}"));
    EXPECT_EQ(rig.controls->memoText().size(), cut.size() - 1);
}

TEST(TextEntryWidgets, HintBoxAndTheDateTimeTemperatureText)
{
    EntryRig rig(false);
    rig.c.edt4->setFocus();
    rig.type(QStringLiteral("abc{Enter}"));
    EXPECT_TRUE(rig.c.edt4->text().isEmpty());

    // memo1 gives its text to a temperature item, never to a text item.
    rig.item().name = ContentCode::Temperature;
    rig.c.memo1->setPlainText(QStringLiteral("25°C "));
    EXPECT_EQ(rig.item().text, QStringLiteral("25°C "));
    rig.item().name = ContentCode::Text;
    rig.item().text = QStringLiteral("kept");
    rig.c.memo1->setPlainText(QStringLiteral("12:30"));
    EXPECT_EQ(rig.item().text, QStringLiteral("kept"));
    EXPECT_EQ(rig.renders, 0);
}
