#include "core/Clock.h"
#include "core/ItemKind.h"
#include "core/MessageTexts.h"
#include "core/ProgramData.h"
#include "core/ProgramLists.h"
#include "core/Settings.h"
#include "core/editor/ItemEditor.h"
#include "editor/EditorFixture.h"
#include "preview/TextBitmapRenderer.h"
#include "support/EditorFakes.h"
#include "ui/TextEntryHandlers.h"
#include "ui/widgets/TextEntryControls.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

// The editor model over a list holding one text row, its text boxes in a shown window bound
// to the model as the editor area binds them, and the text handlers; bitmap writes are counted.
struct EntryRig {
    TempProgramFolder folder;
    ProgramData data;
    MessageTexts texts;
    ProgramLists lists { data, texts, folder.folder() };
    Settings settings { folder.folder() };
    RecordingPreview preview;
    FixedClock clock;
    // The editor's text steps are the handlers', as in the main window.
    HookedEditorLinks links;
    ItemEditor editor { lists, preview, settings, clock, links };
    QStringList written;
    int renders = 0;
    bool previewRunning = false;
    bool writesFail = false; // a full disk or a read-only folder
    TextBitmapRenderer renderer { data, nullptr, [this](const QString& name, const QByteArray&) {
                                     if (writesFail)
                                         throw std::runtime_error("Unable to write to " + name.toStdString());
                                     written << name;
                                     if (name.endsWith(QLatin1String("_ZN0.bmp")))
                                         ++renders;
                                 } };
    TextEntryHandlers handlers { editor, renderer };
    QWidget window;
    QPlainTextEdit* Memo2 = new QPlainTextEdit;
    QLineEdit *edt4 = new QLineEdit, *edt5 = new QLineEdit, *edt6 = new QLineEdit;
    std::unique_ptr<TextEntryControls> controls;

    explicit EntryRig(bool twoLines)
    {
        links.render = [this] { handlers.renderText(); };
        links.firstLine = [this] { handlers.applyFirstLine(); };
        links.secondLine = [this] { handlers.applySecondLine(); };
        lists.setActiveList(ProgramList::Normal);
        lists.addKind(twoLines ? ItemKind::TwoLineText : ItemKind::Text);
        lists.commitPending();
        lists.selectVisibleRow(ProgramList::Normal, 0);
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* w : std::initializer_list<QWidget*> { Memo2, edt4, edt5, edt6 })
            layout->addWidget(w);
        controls
            = std::make_unique<TextEntryControls>(TextEntryControls::Controls { Memo2, edt4, edt5, edt6 }, handlers);
        handlers.previewRunning = [this] { return previewRunning; };
        QObject::connect(Memo2, &QPlainTextEdit::textChanged,
            [this] { editor.setText(Memo2->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"))); });
        QObject::connect(edt5, &QLineEdit::textChanged, [this](const QString& t) { editor.setFirstLine(t); });
        QObject::connect(edt6, &QLineEdit::textChanged, [this](const QString& t) { editor.setSecondLine(t); });
        QObject::connect(&editor, &ItemEditor::changed, [this] { sync(); });
        window.show();
        QApplication::setActiveWindow(&window);
        editor.selectRow(ProgramList::Normal);
        // The new row's example text is cleared as a user would.
        edt6->clear();
        edt5->clear();
        Memo2->clear();
        renders = 0;
        written.clear();
    }

    // What the area does after every change of the model: the boxes show the view.
    void sync()
    {
        const EditorView& v = editor.view();
        const QSignalBlocker b1(Memo2), b2(edt5), b3(edt6);
        const QString memo = QString(v.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        if (Memo2->toPlainText() != memo) {
            Memo2->setPlainText(memo);
            Memo2->moveCursor(QTextCursor::End);
        }
        if (edt5->text() != v.firstLine)
            edt5->setText(v.firstLine);
        if (edt6->text() != v.secondLine)
            edt6->setText(v.secondLine);
        QFont f = Memo2->font();
        f.setBold(v.textBold);
        Memo2->setFont(f);
    }

    ProgramItem& item() { return data.normal[size_t(data.CurrentItem)]; }
    QWidget* focus() const { return QApplication::focusWidget(); }
    QString memoText() const { return editor.view().text; }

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
                QTest::sendKeyEvent(QTest::Click, focus(), Qt::Key_unknown, QString(keys.at(i)), Qt::NoModifier);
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
        rig.edt5->setFocus();
        rig.type(QString::fromUtf8(k.keys));
        QLineEdit* expectedFocus = k.focusLine == 1 ? rig.edt5 : rig.edt6;
        EXPECT_EQ(rig.edt5->text(), QString::fromUtf8(k.line1)) << k.keys;
        EXPECT_EQ(rig.edt6->text(), QString::fromUtf8(k.line2)) << k.keys;
        EXPECT_EQ(rig.memoText(), QString::fromUtf8(k.memo)) << k.keys;
        EXPECT_EQ(rig.item().text, QString::fromUtf8(k.memo)) << k.keys;
        EXPECT_EQ(rig.focus(), expectedFocus) << k.keys;
        EXPECT_EQ(expectedFocus->cursorPosition(), k.caret) << k.keys;
    }
}

TEST(TextEntryWidgets, FocusStaysWhileAListPreviewRunsOrTheOtherLineIsHidden)
{
    EntryRig running(true);
    running.previewRunning = true;
    running.edt5->setFocus();
    running.type(QStringLiteral("ABCDEFGHI"));
    EXPECT_EQ(running.focus(), running.edt5);
    EXPECT_EQ(running.edt5->text(), QStringLiteral("ABCDEFGH")); // eight at most

    EntryRig hidden(true);
    hidden.edt6->hide();
    hidden.edt5->setFocus();
    hidden.type(QStringLiteral("ABCDEFGH"));
    EXPECT_EQ(hidden.focus(), hidden.edt5);
}

TEST(TextEntryWidgets, TwoLineMemoAndRenderingOnEveryChange)
{
    EntryRig rig(true);
    rig.Memo2->setFocus();
    rig.type(QStringLiteral("ABCDEFGHI-J{Enter}KLMNOPQRS"));
    EXPECT_EQ(rig.memoText(), QStringLiteral("ABCDEFGH\r\nIJKLMNOP"));
    EXPECT_EQ(rig.item().text, QStringLiteral("ABCDEFGH\r\nIJKLMNOP"));
    // One rendering of the ten models per accepted key (16 characters, the break with the 9th).
    EXPECT_EQ(rig.renders, 16);
    EXPECT_EQ(rig.written.size(), 16 * 10);
}

TEST(TextEntryWidgets, WindowsFontTextTakesAnyCharacterButNoLineBreak)
{
    EntryRig rig(false);
    rig.Memo2->setFocus();
    rig.type(QStringLiteral("Été 24h/24!{Enter}"));
    EXPECT_EQ(rig.memoText(), QStringLiteral("Été 24h/24!"));
    EXPECT_EQ(rig.item().text, QStringLiteral("Été 24h/24!"));
    EXPECT_EQ(rig.renders, 11);

    // The bold size code makes the box bold and stores it in the item.
    rig.item().showlab_1 = 0xA0;
    rig.type(QStringLiteral("x"));
    EXPECT_TRUE(rig.Memo2->font().bold());
    EXPECT_EQ(rig.item().fontbold & 0x0F, 1);

    // Too wide for a class 0/1 target: the box is cut and takes no further character.
    rig.data.TargetIsClass01 = 1;
    rig.Memo2->setPlainText(QString(80, QLatin1Char('W')));
    const QString cut = rig.memoText();
    EXPECT_LT(cut.size(), 80);
    EXPECT_EQ(rig.handlers.memoMaxLength(), cut.size());
    EXPECT_EQ(rig.item().text, cut);
    QTextCursor end = rig.Memo2->textCursor();
    end.movePosition(QTextCursor::End);
    rig.Memo2->setTextCursor(end);
    rig.type(QStringLiteral("W"));
    EXPECT_EQ(rig.memoText(), cut);
    rig.type(QStringLiteral("{BS}"));
    EXPECT_EQ(rig.memoText().size(), cut.size() - 1);
}

TEST(TextEntryWidgets, HintBoxAndTheDateTimeTemperatureText)
{
    EntryRig rig(false);
    rig.edt4->setFocus();
    rig.type(QStringLiteral("abc{Enter}"));
    EXPECT_TRUE(rig.edt4->text().isEmpty());

    EXPECT_EQ(rig.renders, 0);
}

// A disk that refuses the bitmaps refuses them at every key: one message, and the next only
// after a write succeeded in between.
TEST(TextEntryWidgets, AWriteThatKeepsFailingIsReportedOnceUntilAWriteSucceeds)
{
    EntryRig rig(false);
    QStringList errors;
    rig.links.error = [&errors](const QString& message) { errors << message; };
    rig.Memo2->setFocus();
    rig.writesFail = true;
    rig.type(QStringLiteral("ABC"));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().startsWith(QLatin1String("Unable to write to "))) << errors.first().toStdString();
    EXPECT_EQ(rig.memoText(), QStringLiteral("ABC")); // the typing goes on

    rig.writesFail = false;
    rig.type(QStringLiteral("D"));
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(rig.renders, 1);

    rig.writesFail = true;
    rig.type(QStringLiteral("EF"));
    EXPECT_EQ(errors.size(), 2);
}

// In the item editor the boxes go before the key filter (it is created after them): a box that
// has the focus sends its last events through the filter while it is being destroyed. The
// filter must not take it for a line edit then (the address and undefined-behaviour sanitizers
// of the sanitizer suite report such a use of a half-destroyed object).
TEST(TextEntryWidgets, BoxesDestroyedBeforeTheFilter)
{
    for (const bool twoLines : { true, false }) {
        EntryRig rig(twoLines);
        rig.edt5->setFocus();
        rig.type(QStringLiteral("AB"));
        delete rig.edt5;
        rig.edt6->setFocus();
        delete rig.edt6;
        delete rig.Memo2;
        delete rig.edt4;
        rig.controls.reset();
    }
}
