// The item editor as a user meets it, through the real main window: START, the kind buttons,
// the effect list, typing and pasting into the text boxes, OK and clicks on the rows.
#include "app/ProcessObjects.h"
#include "app/widgets/ProgramWindows.h"
#include "core/ProgramData.h"
#include "kit/FormRegistry.h"
#include "link/send/ProgramFrames.h"
#include "preview/widgets/CrossPreview.h"
#include "support/Controls.h"
#include "support/CrossPicture.h"
#include "support/PaintCount.h"
#include "support/TempProgramFolder.h"
#include "ui/widgets/HomeScreenArea.h"
#include "ui/widgets/ItemEditorArea.h"
#include "ui/widgets/ProgramListsArea.h"
#include "ui/widgets/Ttpform.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QDirIterator>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Drives the real main window with simulated mouse and key events and compares the controls with
// the program data behind them. The fixture builds the process objects over a temporary program
// folder, then the windows over those objects, and takes both down in the opposite order. A test
// normally calls start(), presses a kind button for a waiting row, types or chooses an effect,
// commits with OK and clicks the row to load it again. The row being edited is reached through
// CurrentItem, so the same checks work before and after the commit. The last tests count paint
// events to see when and how often the editor is drawn.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

// Entries of the effect list.
constexpr int Static = 0, Blinking = 1, ScrollLeft = 2, ScrollRight = 3;

// Shared ground of the tests: one program folder, one set of process objects and one main window
// per test, so no row or setting carries over to the next.
class ItemEditorWindow : public ::testing::Test
{
protected:
    // A failed ASSERT here makes the framework skip the test body, while TearDown still runs; that
    // is why both owners are smart pointers that may be empty.
    void SetUp() override
    {
        // The shipped settings and languages must be in place before ProcessObjects is built,
        // since it is given this folder.
        folder.copyShipped(QStringLiteral("tiaoping.ini"));
        folder.copyShipped(QStringLiteral("language"));
        QByteArray ini = folder.read(QStringLiteral("tiaoping.ini"));
        // QByteArray::replace changes every occurrence, so each "check=0" in the copied file
        // becomes "check=1"; the shipped file itself stays as it is.
        ini.replace("check=0", "check=1");
        folder.write(QStringLiteral("tiaoping.ini"), ini);
        objects = std::make_unique<ProcessObjects>(folder.folder());
        ASSERT_TRUE(objects->registry.registerCross(QStringLiteral("ZN012-0001"), 1));
        // The message boxes become lambdas that collect their text in boxes, so no modal box can
        // stop a test that waits for its next simulated click. They capture the fixture, which
        // outlives the windows because TearDown destroys those first.
        Ttpform::Services services;
        services.fontFolder = fonts.path();
        services.informationBox = [this](QWidget*, const QString&, const QString& text) { boxes << text; };
        services.errorBox = [this](QWidget*, const QString&, const QString& text) { boxes << text; };
        services.openDocument = [](const QString&) {};
        windows = std::make_unique<ProgramWindows>(*objects, services);
        windows->createAll();
        main = windows->mainWindow();
        main->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
        // Qt reports a focus widget only within the active window; without this typeIntoFocus
        // would find none.
        QApplication::setActiveWindow(main);
    }

    // The windows were built on a reference to the process objects, so they have to go first.
    void TearDown() override
    {
        windows.reset();
        objects.reset();
    }

    template <typename T> T* ctl(const char* name) const { return control<T>(main, name); }
    QPushButton* button(const char* name) const { return ctl<QPushButton>(name); }

    // Qt drops mouse clicks on a disabled button without a word, so the state is asserted first
    // and a wrong state shows up here instead of in a later check. The ASSERT leaves this helper
    // alone; the calling test runs on.
    static void click(QAbstractButton* b)
    {
        ASSERT_TRUE(b->isVisible()) << b->objectName().toStdString();
        ASSERT_TRUE(b->isEnabled()) << b->objectName().toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // START: a new normal list with a text row waiting.
    void start()
    {
        click(::control<QPushButton>(main, "btn11"));
        ASSERT_TRUE(button("OK")->isEnabled());
    }
    // Clicks the centre of the entry in viewport coordinates. Nothing scrolls the list, so the
    // entry must already lie in its visible part.
    static void clickEntry(QListWidget* list, int row)
    {
        ASSERT_LT(row, list->count()) << list->objectName().toStdString();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }
    void chooseEffect(int entry) { clickEntry(ctl<QListWidget>("lst2"), entry); }
    void clickRow(int row)
    {
        clickEntry(control<QListWidget>(::control<ProgramListsArea>(main, "Area_C"), "listview2"), row);
    }

    // Types into the box that has the focus, following the focus from key to key; a line
    // break is the Enter key.
    static void typeIntoFocus(const QString& text)
    {
        for (const QChar c : text) {
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            if (c == QLatin1Char('\n'))
                QTest::keyClick(focus, Qt::Key_Return);
            else if (c.unicode() < 0x80)
                QTest::keyClicks(focus, QString(c));
            else
                QTest::sendKeyEvent(QTest::Click, focus, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    // Adds at the box's present caret; it neither clears the box nor moves the caret.
    static void typeInto(QWidget* box, const QString& text)
    {
        box->setFocus();
        typeIntoFocus(text);
    }

    // Looks the row up anew on each call, so it follows CurrentItem when a kind button, OK or a
    // row click changes it. There must be a current row: a negative index would turn into a huge
    // one in the cast.
    ProgramItem& item() const { return objects->data.normal[size_t(objects->data.CurrentItem)]; }
    // Asks for visibility relative to the main window, so a control on a tab page that is not in
    // front counts as not shown.
    bool shown(const char* name) const { return ctl<QWidget>(name)->isVisibleTo(main); }
    bool usable(const char* name) const { return shown(name) && ctl<QWidget>(name)->isEnabled(); }
    // Joins both line boxes into one value, for example "ABC|DE", so that one comparison covers
    // text that landed in the wrong box.
    QString lines() const { return ctl<QLineEdit>("edt5")->text() + QLatin1Char('|') + ctl<QLineEdit>("edt6")->text(); }

    TempProgramFolder folder;
    QTemporaryDir fonts;
    std::unique_ptr<ProcessObjects> objects;
    std::unique_ptr<ProgramWindows> windows;
    Ttpform* main = nullptr;
    // Texts of information and error boxes alike, in the order they came.
    QStringList boxes;
};

// ---------------------------------------------------------------- the speed of a typed text

struct SpeedCase {
    const char* kindButton;
    int effect;
    bool speedUsable; // the effect is not static
};

// Checks the speed track three times per case: while the typed row is waiting, after OK, and after
// the committed row is clicked. Each case commits exactly one row, so the row of the current case
// is always rows - 1.
TEST_F(ItemEditorWindow, TypedTextKeepsTheSpeedTrackItsEffectAsksFor)
{
    const SpeedCase cases[] = {
        { "btn5", ScrollLeft, true },
        { "btn5", ScrollRight, true },
        { "btn5", Blinking, true },
        { "btn6", Blinking, true },
        { "btn5", Static, false },
    };
    start();
    int rows = 0;
    for (const SpeedCase& c : cases) {
        SCOPED_TRACE(std::string(c.kindButton) + " effect " + std::to_string(c.effect));
        const bool twoLines = qstrcmp(c.kindButton, "btn6") == 0;
        click(button(c.kindButton));
        chooseEffect(c.effect);
        typeInto(ctl<QWidget>(twoLines ? "edt5" : "Memo2"), QStringLiteral("AB"));
        const char* speedCaption = twoLines ? "pnl19" : "pnl18";

        // Presses an arrow key on the track and expects the stored speed code to change. Left is
        // used except at position 1, where the track could not go lower and the key would change
        // nothing; there Right is used.
        auto speedMovesTheItem = [this] {
            auto* track = ctl<QSlider>("inTb");
            ASSERT_TRUE(usable("inTb"));
            const quint8 before = item().inspeed;
            track->setFocus();
            QTest::keyClick(track, track->value() == 1 ? Qt::Key_Right : Qt::Key_Left);
            EXPECT_NE(item().inspeed, before);
        };
        if (c.speedUsable) {
            speedMovesTheItem();
            EXPECT_EQ(ctl<QLabel>(speedCaption)->palette().color(QPalette::WindowText), QColor(Qt::black));
        } else {
            // A static effect keeps the track in view but greyed, hence the two separate checks.
            EXPECT_TRUE(shown("inTb"));
            EXPECT_FALSE(usable("inTb"));
            EXPECT_EQ(ctl<QLabel>(speedCaption)->palette().color(QPalette::WindowText), QColor(0x80, 0x80, 0x80));
        }

        click(button("OK"));
        ++rows;
        if (c.speedUsable)
            speedMovesTheItem();
        else
            EXPECT_FALSE(usable("inTb"));

        clickRow(rows - 1);
        if (!c.speedUsable)
            continue;
        // Of the two blinking cases just the one made with btn5 comes here; the two-line one made
        // with btn6 keeps its speed track and takes the other branch.
        if (c.effect == Blinking && qstrcmp(c.kindButton, "btn5") == 0) {
            // A blinking text in a Windows font shows its pause in the place of its speed.
            EXPECT_FALSE(shown("inTb"));
            EXPECT_TRUE(usable("stoptb"));
        } else {
            speedMovesTheItem();
        }
    }
}

// ---------------------------------------------------------------- kind buttons

// What each kind's page shows: the boxes of its text.
QString pageOf(const std::function<bool(const char*)>& shown)
{
    // Builds the list in the fixed order of the names below, so a page can be compared as one
    // string: the text page gives "Memo2 cbb1". A box that should be hidden shows up in the string
    // just as a lacking one does.
    QStringList out;
    for (const char* name : { "memo1", "Memo2", "edt5", "edt6", "cbb1", "Button7", "lst1" })
        if (shown(name))
            out << QLatin1String(name);
    return out.join(QLatin1Char(' '));
}

// The page must depend on the button pressed and not on what was loaded before, so the same four
// presses are repeated from four starting points.
TEST_F(ItemEditorWindow, KindButtonShowsItsOwnPage)
{
    const QString twoLines = QStringLiteral("Memo2 edt5 edt6");
    const QString text = QStringLiteral("Memo2 cbb1");
    const QString time = QStringLiteral("memo1 Button7");
    auto page = [this] { return pageOf([this](const char* n) { return shown(n); }); };
    start();
    ASSERT_EQ(page(), text);

    // After START and after a row of each kind, each button shows its own page.
    const char* rowsBefore[] = { nullptr, "btn2", "btn5", "btn6" };
    int rows = 0;
    for (const char* before : rowsBefore) {
        if (before) {
            click(button(before));
            // The rows of btn5 and btn6 get a text before OK; the btn2 row is committed as it is.
            if (qstrcmp(before, "btn2") != 0)
                typeInto(ctl<QWidget>(qstrcmp(before, "btn6") == 0 ? "edt5" : "Memo2"), QStringLiteral("AB"));
            click(button("OK"));
            // The old value of rows is the index of the row just committed: 0 for btn2, 1 for
            // btn5, 2 for btn6. The waiting rows of the presses below are not committed and do not
            // count.
            clickRow(rows++);
        }
        SCOPED_TRACE(before ? before : "START");
        click(button("btn6"));
        EXPECT_EQ(page(), twoLines);
        click(button("btn5"));
        EXPECT_EQ(page(), text);
        click(button("btn2"));
        EXPECT_EQ(page(), time);
        // btn6 comes a second time so that the two-line page is also reached from the time page,
        // not just from the starting point.
        click(button("btn6"));
        EXPECT_EQ(page(), twoLines);
    }
}

// A committed time row is loaded first, so the two-line page has to replace the controls of
// another kind before the typing starts.
TEST_F(ItemEditorWindow, TwoLinesTypedAfterAnotherKindLandInTheirBoxesAndOnTheCross)
{
    start();
    click(button("btn2"));
    click(button("OK"));
    clickRow(0);

    click(button("btn6"));
    // Empties the cross picture, so the dots counted further down come from the typed text and not
    // from the row shown before.
    objects->preview.ClearCrossPreview();
    // No box is given the focus here: the kind button must have put it in the first line. The text
    // has no line break either; after the eight characters of "PHARMA24" the focus moves on by
    // itself and "OPEN" goes to edt6.
    typeIntoFocus(QStringLiteral("PHARMA24OPEN"));
    EXPECT_EQ(lines(), QStringLiteral("PHARMA24|OPEN"));
    EXPECT_EQ(item().text, QStringLiteral("PHARMA24\r\nOPEN"));
    EXPECT_GT(litDots(::control<CrossPreview>(main, "Image11")->image()), 0);
    click(button("OK"));
    // Index 1, because the time row committed first holds index 0.
    EXPECT_EQ(objects->data.normal[1].text, QStringLiteral("PHARMA24\r\nOPEN"));
}

// ---------------------------------------------------------------- the effect list from the keyboard

// A key that moves the effect list's highlight applies that effect, as a click on the entry does.
TEST_F(ItemEditorWindow, EffectListKeysApplyTheHighlightedEffect)
{
    start();
    auto* effects = ctl<QListWidget>("lst2");
    for (const char* kind : { "btn5", "btn6", "btn2" }) {
        SCOPED_TRACE(kind);
        click(button(kind));
        // What a click on each entry stores.
        QList<int> clicked;
        // Records by mouse what each entry stores, to serve as the expected values for the keys.
        // The count is read after the kind button, as the kinds have effect lists of different
        // lengths.
        for (int entry = 0; entry < effects->count(); ++entry) {
            chooseEffect(entry);
            clicked << item().inmode;
        }
        // The Up step expects last - 1, which needs at least two entries.
        ASSERT_GE(clicked.size(), 2);
        const int last = int(clicked.size()) - 1;
        // The keys start from the first entry, and each one starts where the key before it
        // stopped. With four entries the highlight goes 0, 1, 3, 2, 0, then somewhere below 0 by
        // Page Down and back to 0; with two entries End gives 1 and Up gives 0.
        chooseEffect(0);
        const int paged = -1; // a page further, wherever the list's height puts it
        const struct {
            Qt::Key key;
            int entry;
        } keys[] = { { Qt::Key_Down, 1 }, { Qt::Key_End, last }, { Qt::Key_Up, last - 1 }, { Qt::Key_Home, 0 },
            { Qt::Key_PageDown, paged }, { Qt::Key_PageUp, 0 } };
        effects->setFocus();
        for (const auto& k : keys) {
            SCOPED_TRACE(QKeySequence(k.key).toString().toStdString());
            QTest::keyClick(effects, k.key);
            QApplication::processEvents();
            const int entry = effects->currentRow();
            // These are ASSERTs because entry is used as an index into clicked right after; a
            // highlight of -1 must not get that far.
            if (k.entry == paged)
                ASSERT_GT(entry, 0);
            else
                ASSERT_EQ(entry, k.entry);
            // One choice in the list sets both the way in and the way out, so both are held
            // against the same recorded value.
            EXPECT_EQ(item().inmode, clicked[entry]);
            EXPECT_EQ(item().outmode, clicked[entry]);
            // The static effect has no speed: the track follows the effect the keys chose.
            EXPECT_EQ(ctl<QSlider>("inTb")->isEnabled(), entry != Static);
        }
    }
}

// ---------------------------------------------------------------- kind buttons and committed rows

// A kind button makes a new row with its kind's inverse choice; the row committed before keeps
// its own, whichever button follows.
TEST_F(ItemEditorWindow, KindButtonLeavesTheCommittedRowsInverseChoice)
{
    start();
    click(button("btn3")); // the date ticks Inverser
    ASSERT_TRUE(ctl<QCheckBox>("chk2")->isChecked());
    click(button("OK"));
    ProgramItem& date = objects->data.normal[0];
    ASSERT_EQ(date.name, ContentCode::Date);
    // The inverse choice sits in the high four bits of fontbold, so the low bits are masked off
    // before comparing.
    ASSERT_EQ(date.fontbold & 0xF0, 0x10);

    // btn1 stands at both ends: once right after the committed date, and once after a kind that
    // ticks the inverse box, where the tick has to go away again.
    const struct {
        const char* button;
        bool newRowInverse;
    } kinds[] = { { "btn1", false }, { "btn5", false }, { "btn6", false }, { "btn2", true }, { "btn4", true },
        { "btn1", false } };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.button);
        // The animation button opens the picker on a mouse press: the keyboard presses it.
        button(k.button)->setFocus();
        QTest::keyClick(button(k.button), Qt::Key_Space);
        // The index stays 1 through the whole loop, since each button replaces the waiting row
        // instead of adding another one after it.
        ASSERT_EQ(objects->data.CurrentItem, 1) << "a new row after the date";
        EXPECT_EQ(date.fontbold & 0xF0, 0x10) << "the committed date row keeps Inverser";
        EXPECT_EQ(speedByte(date), 0x43) << "its speed byte goes out with the inverse bit";
        EXPECT_EQ((item().fontbold & 0xF0) != 0, k.newRowInverse);
        EXPECT_EQ(ctl<QCheckBox>("chk2")->isChecked(), k.newRowInverse);
    }
    // Once more with the date row clicked first, as the current row.
    click(button("OK"));
    // In the loop the current row was a waiting one; here it is the committed date row itself,
    // which the next kind button must leave untouched.
    clickRow(0);
    ASSERT_TRUE(ctl<QCheckBox>("chk2")->isChecked());
    click(button("btn5"));
    EXPECT_EQ(date.fontbold & 0xF0, 0x10);
    EXPECT_FALSE(ctl<QCheckBox>("chk2")->isChecked());
}

// ---------------------------------------------------------------- keys the boxes discard

TEST_F(ItemEditorWindow, TypedKeysLeaveTheTextSizeAlone)
{
    // Combo boxes in Qt normally jump to an entry whose first letters are typed. The test tries
    // this on the closed box and again on the open list, which is a widget of its own with its own
    // key handling.
    start();
    auto* size = ctl<QComboBox>("cbb1");
    ASSERT_TRUE(size->isVisible());
    ASSERT_EQ(size->currentIndex(), 0);
    size->setFocus();
    QTest::keyClicks(size, QStringLiteral("mle"));
    EXPECT_EQ(size->currentIndex(), 0);
    EXPECT_EQ(item().fontsize, 9);

    size->showPopup();
    QAbstractItemView* open = size->view();
    QTest::keyClicks(open, QStringLiteral("ml"));
    // Return takes the highlighted entry, so a highlight moved by the letters would now show as a
    // changed size.
    QTest::keyClick(open, Qt::Key_Return);
    EXPECT_EQ(size->currentIndex(), 0);
    EXPECT_EQ(item().fontsize, 9);

    // The arrows and Enter still choose a size.
    size->showPopup();
    // With the list open the keys go to its view, not to the combo box. One step down leads from
    // index 0, size 9, to index 1, size 12.
    QTest::keyClick(size->view(), Qt::Key_Down);
    QTest::keyClick(size->view(), Qt::Key_Return);
    EXPECT_EQ(size->currentIndex(), 1);
    EXPECT_EQ(item().fontsize, 12);
}

TEST_F(ItemEditorWindow, TypingHintTakesNoEdit)
{
    start();
    auto* hint = ctl<QLineEdit>("edt4");
    ASSERT_TRUE(hint->isVisible());
    const QString shownHint = hint->text();
    // An empty hint would pass the final comparison even if the deleting keys worked.
    ASSERT_FALSE(shownHint.isEmpty());
    QApplication::clipboard()->setText(QStringLiteral("zz"));
    hint->setFocus();
    // The caret is put at the end for Backspace and at the start for Delete, so each key has a
    // character it could remove. Likewise the clipboard is filled before Ctrl+V and everything
    // selected before Ctrl+X.
    hint->end(false);
    QTest::keyClick(hint, Qt::Key_Backspace);
    hint->home(false);
    QTest::keyClick(hint, Qt::Key_Delete);
    QTest::keyClicks(hint, QStringLiteral("ab"));
    QTest::keyClick(hint, Qt::Key_V, Qt::ControlModifier);
    hint->selectAll();
    QTest::keyClick(hint, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(hint->text(), shownHint);
}

// The two-line boxes filter the characters typed; the editing and selection keys work as in any
// edit box, the arrows that leave a line excepted.
TEST_F(ItemEditorWindow, TwoLineBoxesTakeTheEditingKeys)
{
    start();
    click(button("btn6"));
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    // Each case starts from "ABC" and "DE" with the caret at the end of its box. For "Left,
    // Backspace" the caret goes between B and C, B is deleted and Y typed in its place, which
    // gives "AYC". Shift+Home selects all of "ABC", so Z replaces it.
    const struct {
        const char* what;
        const char* box;
        QList<Step> keys;
        const char* typed;
        const char* lines; // edt5|edt6
    } cases[] = {
        { "Home", "edt5", { { Qt::Key_Home, {} } }, "X", "XABC|DE" },
        { "Home, Delete", "edt5", { { Qt::Key_Home, {} }, { Qt::Key_Delete, {} } }, "", "BC|DE" },
        { "Left, Backspace", "edt5", { { Qt::Key_Left, {} }, { Qt::Key_Backspace, {} } }, "Y", "AYC|DE" },
        { "Shift+Home", "edt5", { { Qt::Key_Home, Qt::ShiftModifier } }, "Z", "Z|DE" },
        { "Ctrl+A", "edt6", { { Qt::Key_A, Qt::ControlModifier } }, "Q", "ABC|Q" },
        { "End after Home", "edt6", { { Qt::Key_Home, {} }, { Qt::Key_End, {} } }, "F", "ABC|DEF" },
        { "Shift+Left keeps the line", "edt6", { { Qt::Key_Left, Qt::ShiftModifier } }, "", "ABC|DE" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ctl<QLineEdit>("edt5")->setText(QStringLiteral("ABC"));
        ctl<QLineEdit>("edt6")->setText(QStringLiteral("DE"));
        auto* box = ctl<QLineEdit>(c.box);
        box->setFocus();
        box->end(false);
        for (const Step& k : c.keys)
            QTest::keyClick(box, k.key, k.modifiers);
        // Typed into the named box rather than wherever the focus is; the expected lines show
        // whether the keys before it left the caret and selection right.
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        EXPECT_EQ(lines(), QString::fromLatin1(c.lines));
        // The row keeps both lines in one text with a CR LF between them: "XABC|DE" on screen is
        // "XABC\r\nDE" in the row. In the cases with nothing typed this also has to hold.
        EXPECT_EQ(item().text, lines().replace(QLatin1Char('|'), QStringLiteral("\r\n")));
    }
}

// ---------------------------------------------------------------- pasted text

enum class PasteWay { CtrlV, ShiftInsert, ContextMenu, Drop };

const char* nameOf(PasteWay way)
{
    switch (way) {
    case PasteWay::CtrlV:
        return "Ctrl+V";
    case PasteWay::ShiftInsert:
        return "Shift+Insert";
    case PasteWay::ContextMenu:
        return "context menu";
    case PasteWay::Drop:
        return "drop";
    }
    // Reached by no listed value; it gives the function a result on every path.
    return "";
}

// Pastes the text into the box the way a user does; the box has the focus, its caret at the end.
void paste(QWidget* box, const QString& text, PasteWay way)
{
    // Set for every way, although the drop brings its own copy of the text and does not read the
    // clipboard.
    QApplication::clipboard()->setText(text);
    auto* memo = qobject_cast<QPlainTextEdit*>(box);
    // A plain text edit is a scroll area: context menu and drop events belong to its viewport,
    // while keys go to the box itself. A line edit takes both directly.
    QWidget* surface = memo ? memo->viewport() : box;
    switch (way) {
    case PasteWay::CtrlV:
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        break;
    case PasteWay::ShiftInsert:
        QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case PasteWay::ContextMenu: {
        const QPoint at(surface->width() - 4, surface->height() / 2);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, surface->mapToGlobal(at));
        // sendEvent returns after the box has handled the event, so the menu has to be open but
        // not waiting in a loop of its own, or the lines below would not be reached.
        QApplication::sendEvent(surface, &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr) << "the box opens its context menu";
        bool chosen = false;
        // Finds the entry by the object name Qt gives its standard Paste action, so the language
        // of the menu text does not matter.
        for (QAction* a : menu->actions())
            if (a->objectName() == QLatin1String("edit-paste")) {
                chosen = true;
                a->trigger();
            }
        // An open popup takes the input meant for the window, so it is closed before the next
        // paste.
        menu->close();
        EXPECT_TRUE(chosen) << "the context menu offers Paste";
        break;
    }
    case PasteWay::Drop: {
        auto* data = new QMimeData;
        data->setText(text);
        const QPoint at(surface->width() - 2, 4);
        // The box first has to be offered the data by an enter event, as in a real drag, before
        // the drop itself is sent.
        QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(surface, &enter);
        QDropEvent drop(QPointF(at), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(surface, &drop);
        // The drop event does not own the data; it stays alive until both events are handled and
        // is then freed here.
        delete data;
        break;
    }
    }
}

// Typing gives the expected result and each way of pasting must match it, so the rules themselves
// are not written out here. The sample has a dash, an accented letter, a line break, digits and a
// space, to meet the rules of each box with different characters.
TEST_F(ItemEditorWindow, PastedTextObeysTheTypingRules)
{
    struct Box {
        const char* kindButton;
        const char* name;
    };
    const Box boxesToPaste[] = { { "btn6", "Memo2" }, { "btn6", "edt5" }, { "btn6", "edt6" }, { "btn5", "Memo2" } };
    const QString text = QStringLiteral("Pharmacie-\u00e9\n24 open");
    start();
    for (const Box& b : boxesToPaste) {
        // A new row of the kind, its example text cleared, then the text typed into the box.
        auto fresh = [&] {
            // Every call presses the kind button again and empties the boxes, so nothing from the
            // paste before is left. The line boxes are cleared when the page shows them, and the
            // focus is set last.
            click(button(b.kindButton));
            for (QLineEdit* line : { ctl<QLineEdit>("edt6"), ctl<QLineEdit>("edt5") })
                if (line->isVisible())
                    line->clear();
            ctl<QPlainTextEdit>("Memo2")->clear();
            QWidget* box = ctl<QWidget>(b.name);
            box->setFocus();
            return box;
        };
        typeInto(fresh(), text);
        // Takes in the stored text and both line boxes, so a paste that looks right but is stored
        // differently fails too.
        const QString typed = item().text + QLatin1Char('/') + lines();
        for (PasteWay way : { PasteWay::CtrlV, PasteWay::ShiftInsert, PasteWay::ContextMenu, PasteWay::Drop }) {
            SCOPED_TRACE(std::string(b.kindButton) + " " + b.name + " " + nameOf(way));
            paste(fresh(), text, way);
            EXPECT_EQ(item().text + QLatin1Char('/') + lines(), typed);
        }
    }
}

// ---------------------------------------------------------------- layout

TEST_F(ItemEditorWindow, PagesStackTheirControlsWithoutGaps)
{
    start();
    auto* page = ctl<QTabWidget>("pgc1");
    // The order of the names does not matter, as the controls shown are sorted by their position
    // below.
    const char* stacked[] = { "Pstatic", "CrossOp", "pnlInverSer", "pnl10", "lst2", "pnl15", "pnl16", "pnl17", "pnl18",
        "pnl19", "inTb", "pnl99", "pnl9", "stoptb" };
    for (const char* kind : { "btn5", "btn6", "btn2", "btn3", "btn4" }) {
        SCOPED_TRACE(kind);
        click(button(kind));
        QList<QWidget*> shownInOrder;
        for (const char* name : stacked)
            if (shown(name))
                shownInOrder << ctl<QWidget>(name);
        std::sort(shownInOrder.begin(), shownInOrder.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
        ASSERT_FALSE(shownInOrder.isEmpty());
        // QRect::bottom() is the last line inside the rectangle, so one more is the first free
        // line: a control at y 100 with height 20 ends at 119 and the next must start at 120. A
        // gap or an overlap both fail, and the first control must touch the tab pages.
        int top = page->geometry().bottom() + 1;
        for (QWidget* w : shownInOrder) {
            EXPECT_EQ(w->x(), ctl<QWidget>("Pstatic")->x()) << w->objectName().toStdString();
            EXPECT_EQ(w->y(), top) << w->objectName().toStdString();
            top = w->geometry().bottom() + 1;
        }
    }
    click(button("btn6"));
    EXPECT_EQ(ctl<QLineEdit>("edt4")->width(), page->width());
}

// A click on an animation row shows that animation's picture at once, not from the movie's
// second frame on.
TEST_F(ItemEditorWindow, AnimationRowShowsItsPictureAtOnce)
{
    // The pictures are copied with their subfolders; the target folder is made first because
    // QFile::copy does not create it.
    const QString staged = QStringLiteral(QV_PROGRAM_DIR "/video/");
    QDirIterator it(staged, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = folder.file(QStringLiteral("video/") + QDir(staged).relativeFilePath(source));
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::copy(source, target);
    }
    start();
    auto* animations = ctl<QListWidget>("lst1");
    for (int entry : { 0, 1 }) {
        ::control<ItemEditorArea>(main, "Area_B")->addKind(1); // the animation button from the keyboard
        clickEntry(animations, entry);
        click(button("OK"));
    }
    QLabel* picture = ::control<QLabel>(main, "imgGif");
    PaintCount paints;
    picture->installEventFilter(&paints);
    for (int row : { 0, 1 }) {
        SCOPED_TRACE(row);
        clickRow(row);
        ASSERT_TRUE(picture->isVisible());
        // Set back after the click, so what counts is the painting done in the event loop turns
        // that follow, not paints during the click itself.
        paints.paints = 0;
        for (int turn = 0; turn < 5; ++turn) // turns of the event loop, no waiting for a frame
            QApplication::processEvents();
        EXPECT_GT(paints.paints, 0);
    }
    // A picture that could not be loaded would have reported itself through one of the boxes.
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('|')).toStdString();
}

TEST_F(ItemEditorWindow, ScratchFormOfTextsIsCalledSupertexte)
{
    // Looked up in the form registry, since this window is created with the others but not opened
    // by the test.
    QWidget* scratch = windows->forms().find(QStringLiteral("textscr"));
    ASSERT_NE(scratch, nullptr);
    EXPECT_EQ(scratch->windowTitle(), QStringLiteral("Supertexte"));
}

} // namespace

namespace {

// The paint passes of a window in which a part of it painted: the window's update requests
// during which a widget of the part got a paint event.
class PaintPasses : public QObject
{
public:
    // Watches the part and the children it has at this moment; widgets added to it later are not
    // seen, so build it once the controls exist.
    PaintPasses(QWidget* window, QWidget* part)
        : m_window(window)
    {
        window->installEventFilter(this);
        part->installEventFilter(this);
        for (QWidget* w : part->findChildren<QWidget*>())
            w->installEventFilter(this);
    }
    // The request counter keeps running, so a pass after the reset can never share a number with
    // one before it.
    void reset()
    {
        m_passes.clear();
        m_names.clear();
    }
    int passes() const { return int(m_passes.size()); }
    // What painted in each pass, for the message of a failure.
    std::string painted() const { return m_names.join(QLatin1Char(' ')).toStdString(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The filter sees the update request before the window handles it, so the paints that
        // follow carry the new number. Many widgets painting in one request add the same number to
        // the set and count as a single pass.
        if (watched == m_window && event->type() == QEvent::UpdateRequest)
            ++m_request;
        else if (watched != m_window && event->type() == QEvent::Paint) {
            // A bar opens each new pass: "| lst2 inTb | memo1" would mean two passes, the second
            // with memo1 alone.
            if (!m_passes.contains(m_request))
                m_names << QStringLiteral("|");
            m_passes.insert(m_request);
            m_names << watched->objectName();
        }
        // Lets every event through, so watching does not change what is painted.
        return false;
    }

private:
    QWidget* m_window;
    int m_request = 0;
    QSet<int> m_passes;
    QStringList m_names;
};

} // namespace

// A click on a row lays the editor out once: the editor area paints in one pass of the
// window, whatever kind the row before it had.
TEST_F(ItemEditorWindow, ARowClickPaintsTheEditorInOnePass)
{
    // Commits five rows of different kinds at indexes 0 to 4, in the order text, btn3, btn2, btn6,
    // btn4; the clicks below then change the kind each time.
    start();
    typeInto(ctl<QWidget>("Memo2"), QStringLiteral("AB"));
    click(button("OK"));
    for (const char* kind : { "btn3", "btn2", "btn6", "btn4" }) {
        click(button(kind));
        if (qstrcmp(kind, "btn6") == 0)
            typeInto(ctl<QWidget>("edt5"), QStringLiteral("AB"));
        click(button("OK"));
    }
    PaintPasses passes(main, ::control<ItemEditorArea>(main, "Area_B"));
    for (int row : { 0, 1, 2, 3, 4, 0, 3 }) {
        SCOPED_TRACE(row);
        // Lets painting still due from the step before finish, so it is not counted for the next
        // click.
        QTest::qWait(20);
        passes.reset();
        clickRow(row);
        // Leaves time for a second, late pass to arrive and be counted. No pass at all fails as
        // well, since exactly one is expected.
        QTest::qWait(60);
        EXPECT_EQ(passes.passes(), 1) << passes.painted();
    }
}
