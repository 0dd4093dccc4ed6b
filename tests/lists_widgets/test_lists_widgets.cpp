/*
 * Drives the editor area, the program list area, the add form and the tick warning with mouse and
 * keyboard events, and compares the rows shown with the data behind them. Most tests use the
 * ListAreas fixture, where both areas work on one ProgramLists, so a button in the editor changes
 * the list area and a row click there changes the current item. A kind button in the editor makes
 * a pending row, which ListView1 shows at once and listview2 shows after OK. Row captions start
 * with their position, so moving or deleting a row renumbers the others.
 */
#include "core/AnimationCatalogue.h"
#include "core/Clock.h"
#include "core/ItemKind.h"
#include "core/MessageTexts.h"
#include "core/ProgramLists.h"
#include "core/Settings.h"
#include "core/editor/ItemEditor.h"
#include "core/widgets/TfiletypeForm.h"
#include "preview/CrossEditorPreview.h"
#include "preview/CrossPreviewEngine.h"
#include "support/Controls.h"
#include "support/EditorFakes.h"
#include "support/TempProgramFolder.h"
#include "ui/widgets/ItemEditorArea.h"
#include "ui/widgets/ProgramListsArea.h"
#include "ui/widgets/TfrmMessage.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

// Gives the captions in row order without their ticks, so one comparison catches a missing, extra
// or misplaced row.
QStringList shown(const QListWidget* view)
{
    QStringList out;
    for (int i = 0; i < view->count(); ++i)
        out.append(view->item(i)->text());
    return out;
}

// The editor and the list area side by side over one lists model, as the main window holds them.
class ListAreas : public ::testing::Test
{
protected:
    ListAreas()
    {
        // Runs when the members already exist: the animations are filled in after the lists and
        // the model were built, but before attach connects the model to the editor.
        data.AnimationNumbers = { 5, 9 };
        data.AnimationNames = { "Heart", "Star" };
        editor.attach(model);
        // Reads answerYes at the time of the question, so a test can switch from no to yes
        // halfway.
        lists.askYesNo = [this](const QString&, const QString&) { return answerYes; };
        lists.showMessage = [](const QString&) {};
        lists.showTickWarning = [] { return true; };
        host.resize(800, 500);
        // The editor and the area are members as well as children of host. They are declared after
        // it and so destroyed first, which takes them off the host; in the other order the host
        // would delete them as its children.
        editor.setParent(&host);
        area.setParent(&host);
        area.move(476, 0);
        host.show();
    }

    // A control of the editor by its component name.
    template <typename T = QPushButton> T* ctl(const char* name) const
    {
        T* w = editor.findChild<T*>(QLatin1String(name));
        // Ends the test with the control's name instead of a crash on a null pointer; the test
        // framework reports the exception as a failure.
        if (!w)
            throw std::runtime_error(std::string("no control ") + name);
        return w;
    }

    // A control of the list area by its component name.
    QListWidget* areaList(const char* name) const { return control<QListWidget>(&area, name); }
    QPushButton* areaButton(const char* name) const { return control<QPushButton>(&area, name); }

    // Clicks 30 pixels right of the row's centre to stay on the caption and off the check box,
    // where a click would change the tick. The row must exist, since item gives null for one out
    // of range. The click goes to the viewport because the item rectangles are in its coordinates.
    void clickRow(QListWidget* view, int row, Qt::KeyboardModifiers modifiers = {})
    {
        const QRect r = view->visualItemRect(view->item(row));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, r.center() + QPoint(30, 0));
    }

    // The order of these members matters, as they are built from top to bottom: lists needs data,
    // texts and the folder, the engine needs data and the clock, and the model needs lists,
    // preview, settings, clock and links. Moving one above what it is built from would hand over
    // an object that does not exist yet.
    TempProgramFolder folder;
    ProgramData data;
    MessageTexts texts;
    ProgramLists lists { data, texts, folder.folder() };
    Settings settings { folder.folder() };
    QWidget host;
    FixedClock clock;
    CrossPreviewEngine engine { PreviewServices::standard(data, clock) };
    CrossEditorPreview preview { engine };
    HookedEditorLinks links;
    ItemEditor model { lists, preview, settings, clock, links };
    ItemEditorArea editor;
    ProgramListsArea area { lists };
    bool answerYes = true;
};

TEST_F(ListAreas, AddCommitMoveAndDeleteThroughTheButtons)
{
    EXPECT_FALSE(area.isEnabled()); // the lists are empty
    lists.setActiveList(ProgramList::Normal);

    QTest::mouseClick(ctl("btn5"), Qt::LeftButton);
    EXPECT_TRUE(ctl("OK")->isEnabled());
    // The new row is still pending: it stands in ListView1 but not yet among the committed rows of
    // listview2.
    EXPECT_EQ(areaList("listview2")->count(), 0);
    EXPECT_EQ(shown(areaList("ListView1")), QStringList({ "1:Texte.0" }));
    QTest::mouseClick(ctl("OK"), Qt::LeftButton);
    EXPECT_FALSE(ctl("OK")->isEnabled());
    EXPECT_TRUE(area.isEnabled());

    // The date is committed before the time, which gives rows 2:Date and 3:Heure.
    for (QPushButton* kind : { ctl("btn3"), ctl("btn2") }) {
        QTest::mouseClick(kind, Qt::LeftButton);
        QTest::mouseClick(ctl("OK"), Qt::LeftButton);
    }
    QTest::mouseClick(ctl("btn1"), Qt::LeftButton);
    EXPECT_EQ(ctl<QListWidget>("lst1")->count(), 2);
    clickRow(ctl<QListWidget>("lst1"), 1);
    QTest::mouseClick(ctl("OK"), Qt::LeftButton);

    EXPECT_EQ(shown(areaList("listview2")), QStringList({ "1:Texte.0", "2:Date", "3:Heure", "4:Star" }));
    // A committed row arrives ticked, and the newest one becomes the current row.
    EXPECT_EQ(areaList("listview2")->item(3)->checkState(), Qt::Checked);
    EXPECT_EQ(areaList("listview2")->currentRow(), 3);

    // Select the date row and move it down, then delete the first row.
    clickRow(areaList("listview2"), 1);
    EXPECT_EQ(data.CurrentItem, 1);
    QTest::mouseClick(areaButton("BitBtn2"), Qt::LeftButton);
    EXPECT_EQ(shown(areaList("listview2")), QStringList({ "1:Texte.0", "2:Heure", "3:Date", "4:Star" }));
    // The item's data moves along with its caption: the date's code 238 went from index 1 to index
    // 2.
    EXPECT_EQ(data.normal[2].name, 238);

    clickRow(areaList("listview2"), 0);
    QTest::mouseClick(areaButton("Button3"), Qt::LeftButton);
    EXPECT_EQ(shown(areaList("listview2")), QStringList({ "1:Heure", "2:Date", "3:Star" }));
    // With nothing pending, both views show the same rows.
    EXPECT_EQ(shown(areaList("ListView1")), shown(areaList("listview2")));
    // Deleting row 0 moved the time item, code 239, from index 1 to the front of the data.
    EXPECT_EQ(data.normal[0].name, 239);
}

TEST_F(ListAreas, SpecialRowsStayTickedAndClearAsksFirst)
{
    lists.setActiveList(ProgramList::Special);
    QTest::mouseClick(ctl("btn4"), Qt::LeftButton);
    QTest::mouseClick(ctl("OK"), Qt::LeftButton);
    EXPECT_EQ(shown(areaList("ListView3")), QStringList({ "1:Temperature" }));
    // The special list now has a row while the normal list has none: cxButton5 comes on and
    // button6 stays off.
    EXPECT_FALSE(areaButton("button6")->isEnabled());
    EXPECT_TRUE(areaButton("cxButton5")->isEnabled());

    areaList("ListView3")->item(0)->setCheckState(Qt::Unchecked); // as a click on the box does
    // The area puts the tick back during the change itself, so no pass of the event loop is needed
    // before this check.
    EXPECT_EQ(areaList("ListView3")->item(0)->checkState(), Qt::Checked);

    // A no must leave the row in place. The same button is then clicked again with a yes, so the
    // answer is the one thing that differs.
    answerYes = false;
    QTest::mouseClick(areaButton("cxButton1"), Qt::LeftButton);
    EXPECT_EQ(areaList("ListView3")->count(), 1);
    answerYes = true;
    QTest::mouseClick(areaButton("cxButton1"), Qt::LeftButton);
    EXPECT_EQ(areaList("ListView3")->count(), 0);
    // The first animation is waiting to be committed.
    EXPECT_EQ(shown(areaList("ListView4")), QStringList({ "1:Heart" }));
    EXPECT_EQ(ctl<QListWidget>("lst1")->currentRow(), 0);
    EXPECT_TRUE(ctl("OK")->isEnabled());
}

TEST_F(ListAreas, TickWarningComesOnALeftReleaseOverACheckBoxOnly)
{
    int warnings = 0;
    // Replaces the fixture's silent hook with one that counts. Returning true confirms the
    // warning, which is why the second click on the box adds nothing to the count.
    lists.showTickWarning = [&warnings] {
        ++warnings;
        return true;
    };
    lists.setActiveList(ProgramList::Normal);
    QTest::mouseClick(ctl("btn3"), Qt::LeftButton);
    QTest::mouseClick(ctl("OK"), Qt::LeftButton);

    // Space changes the tick of the selected row without the warning.
    areaList("listview2")->setFocus();
    areaList("listview2")->setCurrentRow(0);
    QTest::keyClick(areaList("listview2"), Qt::Key_Space);
    // Gives queued calls and timers a turn before the lists are read.
    QTest::qWait(20);
    EXPECT_FALSE(lists.rows(ProgramList::Normal).visible[0].checked);
    // The tick has to reach the working rows too, not just the visible ones.
    EXPECT_FALSE(lists.rows(ProgramList::Normal).working[0].checked);
    EXPECT_EQ(warnings, 0);

    // A click on the row's caption, or with the right button on its box: no warning.
    clickRow(areaList("listview2"), 0);
    const QRect box = area.checkBoxRect(ProgramList::Normal, 0);
    // With an invalid rectangle the right click would miss the box, and the count of 0 would prove
    // nothing.
    ASSERT_TRUE(box.isValid());
    QTest::mouseClick(areaList("listview2")->viewport(), Qt::RightButton, {}, box.center());
    QTest::qWait(20);
    EXPECT_EQ(warnings, 0);

    // A left click on the box ticks the row and warns, once: it was confirmed with OK.
    QTest::mouseClick(areaList("listview2")->viewport(), Qt::LeftButton, {}, box.center());
    QTest::qWait(20);
    EXPECT_TRUE(lists.rows(ProgramList::Normal).visible[0].checked);
    EXPECT_EQ(warnings, 1);
    QTest::mouseClick(areaList("listview2")->viewport(), Qt::LeftButton, {}, box.center());
    QTest::qWait(20);
    EXPECT_FALSE(lists.rows(ProgramList::Normal).visible[0].checked);
    EXPECT_EQ(warnings, 1);
}

TEST_F(ListAreas, TimeKindOffersAllEffectsAndAnEffectClickRunsTheEffectList)
{
    editor.setEffectNames(QStringList { "Static", "Blink", "Left", "Right" });
    lists.setActiveList(ProgramList::Normal);
    QTest::mouseClick(ctl("btn2"), Qt::LeftButton);
    ASSERT_EQ(ctl<QListWidget>("lst2")->count(), 4);
    EXPECT_EQ(ctl<QListWidget>("lst2")->currentRow(), 0);
    clickRow(ctl<QListWidget>("lst2"), 2);
    // The effect list and the combo box stay in step: row 2 gives index 2, while the codes checked
    // below count from one and give 3.
    EXPECT_EQ(ctl<QComboBox>("ComboBox1")->currentIndex(), 2);
    // The effect change ran: the new row carries the third effect's code.
    EXPECT_EQ(data.normal[size_t(data.CurrentItem)].inmode, 3);
    EXPECT_EQ(data.normal[size_t(data.CurrentItem)].outmode, 3);
}

TEST_F(ListAreas, KeysInAListLoadTheRowTheyLeaveSelected)
{
    // Sets captions and ticks past the editor, so the area is enabled by hand and the second row's
    // content code is written straight into the data.
    lists.replaceRows(ProgramList::Normal, { { "1:Date", true }, { "2:Heure", false } });
    lists.setAreaEnabled(true);
    data.normal[1].name = 239;
    EXPECT_EQ(shown(areaList("ListView1")), QStringList({ "1:Date", "2:Heure" }));
    EXPECT_EQ(areaList("listview2")->item(1)->checkState(), Qt::Unchecked);
    QSignalSpy loads(&lists, &ProgramLists::workingRowClicked);
    clickRow(areaList("listview2"), 0);
    // The Down key moves the selection from row 0 to row 1, and the row it reaches is the one to
    // load, not the one it left.
    QTest::keyClick(areaList("listview2"), Qt::Key_Down);
    QTest::qWait(20);
    EXPECT_EQ(data.activeList(), ProgramList::Normal);
    EXPECT_EQ(data.CurrentItem, 1);
    EXPECT_EQ(data.CurrentKind, TLedProgram::mbtime);
    ASSERT_FALSE(loads.isEmpty());
    // Takes the last signal because the click on row 0 may have sent one of its own; the argument
    // at index 1 is the row.
    EXPECT_EQ(loads.last().at(1).toInt(), 1);
}

TEST_F(ListAreas, CtrlClickCopiesTheWindowOfTheRowSelectedWhenCtrlWentDown)
{
    lists.replaceRows(
        ProgramList::Normal, { { "1:Date", true }, { "15/1 To 20/2  2:Heure", true }, { "3:Texte.0", true } });
    lists.setAreaEnabled(true);
    DateAndTimeRow& window = data.TheDateAndTime.rows[1];
    window.flag = 1;
    window.date_time[2] = 0x15;
    // Tanswer is compared at the end, so it is rebuilt after the fields were set by hand.
    window.rebuildAnswer();

    // Makes row 1 the source. It has to be selected before Ctrl goes down, since the row selected
    // at that moment is the one copied from.
    clickRow(areaList("listview2"), 1);
    QTest::keyPress(areaList("listview2"), Qt::Key_Control, Qt::ControlModifier);
    clickRow(areaList("listview2"), 2, Qt::ControlModifier);
    QTest::keyRelease(areaList("listview2"), Qt::Key_Control);
    QTest::qWait(20);

    EXPECT_EQ(
        shown(areaList("listview2")), QStringList({ "1:Date", "15/1 To 20/2  2:Heure", "15/1 To 20/2  3:Texte.0" }));
    EXPECT_EQ(shown(areaList("ListView1")), shown(areaList("listview2")));
    // The copy covers the data as well as the caption: row 2 now carries the same answer as row 1.
    EXPECT_EQ(data.TheDateAndTime.rows[2].Tanswer, window.Tanswer);
    // Back at -1 after the release, so a later click does not go on copying.
    EXPECT_EQ(lists.Ctrlindex(), -1);
}

// With an assistive technology's bridge between the keyboard and the program, the Ctrl key's
// press and release can miss the list and the mouse press can come without its Ctrl flag: the
// held Ctrl is taken from the keyboard's state at the press, and a press without Ctrl ends a
// copy whose release the list never saw.
TEST_F(ListAreas, CtrlClickFollowsTheKeyboardWhenTheListMissesTheCtrlKey)
{
    QListWidget* view = areaList("listview2");
    auto pressWithoutCtrlFlag = [view](int row) {
        // Delivered as the bridge hands it on: not from the window system, no Ctrl flag.
        const QPointF at = view->visualItemRect(view->item(row)).center() + QPoint(30, 0);
        QMouseEvent press(QEvent::MouseButtonPress, at, view->viewport()->mapToGlobal(at), Qt::LeftButton,
            Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, view->viewport()->mapToGlobal(at), Qt::LeftButton,
            Qt::NoButton, Qt::NoModifier);
        // sendEvent delivers before it returns, so the events can live on the stack.
        QCoreApplication::sendEvent(view->viewport(), &press);
        QCoreApplication::sendEvent(view->viewport(), &release);
    };
    const struct {
        const char* how;
        std::function<void()> ctrlClickOnRow2;
        bool copied;
    } cases[] = {
        { "Ctrl held, seen by the keyboard only",
            [&] {
                // The key goes to the host and not to the list, so the list can learn of Ctrl from
                // the keyboard's state alone.
                QTest::keyPress(&host, Qt::Key_Control, Qt::ControlModifier);
                pressWithoutCtrlFlag(2);
                // Released without a modifier, so that the next case does not start with Ctrl
                // still held.
                QTest::keyRelease(&host, Qt::Key_Control, Qt::NoModifier);
            },
            true },
        { "Ctrl went down in the list, released elsewhere, then a plain click",
            [&] {
                // Here the list sees the press but not the release. The plain click that follows
                // must end the copy, not carry it out.
                QTest::keyPress(view, Qt::Key_Control, Qt::ControlModifier);
                QTest::keyRelease(&host, Qt::Key_Control, Qt::NoModifier);
                clickRow(view, 2);
            },
            false },
    };
    for (const auto& c : cases) {
        lists.replaceRows(
            ProgramList::Normal, { { "1:Date", true }, { "15/1 To 20/2  2:Heure", true }, { "3:Texte.0", true } });
        lists.setAreaEnabled(true);
        // The first case copies a window into row 2. Without this reset the second case would find
        // flag 1 there and fail.
        data.TheDateAndTime.rows[2] = DateAndTimeRow {};
        DateAndTimeRow& window = data.TheDateAndTime.rows[1];
        window.flag = 1;
        window.date_time[2] = 0x15;
        window.rebuildAnswer();
        clickRow(view, 1);

        c.ctrlClickOnRow2();
        QTest::qWait(20);
        EXPECT_EQ(view->item(2)->text(), c.copied ? "15/1 To 20/2  3:Texte.0" : "3:Texte.0") << c.how;
        // The caption and the data must agree: a copied row has the prefix and flag 1, an
        // untouched row neither.
        EXPECT_EQ(data.TheDateAndTime.rows[2].flag, c.copied ? 1 : 0) << c.how;
    }
}

TEST_F(ListAreas, ArrowKeysInTheAnimationListPickTheAnimation)
{
    lists.setActiveList(ProgramList::Normal);
    QTest::mouseClick(ctl("btn1"), Qt::LeftButton);
    EXPECT_EQ(shown(areaList("ListView1")), QStringList({ "1:Heart" }));
    ctl<QListWidget>("lst1")->setFocus();
    QTest::keyClick(ctl<QListWidget>("lst1"), Qt::Key_Down);
    QTest::qWait(20);
    // The key exchanges the animation of the pending row instead of adding another: there is still
    // one row, now with Star.
    EXPECT_EQ(shown(areaList("ListView1")), QStringList({ "1:Star" }));
    QTest::mouseClick(ctl("OK"), Qt::LeftButton);
    EXPECT_EQ(shown(areaList("listview2")), QStringList({ "1:Star" }));
}

TEST(AddForm, ShowsTheKindNamesAndFollowsTheCatalogue)
{
    TempProgramFolder folder;
    ProgramData data;
    MessageTexts texts;
    ProgramLists lists(data, texts, folder.folder());
    const Settings settings(folder.folder());
    AnimationCatalogue catalogue(data, settings);
    TfiletypeForm form(lists, catalogue);
    EXPECT_EQ(::control<QComboBox>(&form, "ComboBox1")->itemText(4), "Heure");
    EXPECT_EQ(lists.kindName(ItemKind::Time), "Heure");

    // Written after the form was built, so the two entries counted below can only come from the
    // form following the catalogue.
    folder.write("tiaoping.ini", "[AnimationList]\r\nMKList=2,3\r\n");
    catalogue.GetAnimationList(0, false);
    EXPECT_EQ(::control<QComboBox>(&form, "ComboBox2")->count(), 2);
}

TEST(AddForm, AddsTheChosenKindToTheActiveListAndNothingWithoutAKind)
{
    TempProgramFolder folder;
    ProgramData data;
    // The numbers differ from the positions on purpose of the check below: Star is number 7 at
    // position 2, and a code of 2 shows that the position is stored.
    data.AnimationNumbers = { 3, 7 };
    data.AnimationNames = { "Heart", "Star" };
    MessageTexts texts;
    ProgramLists lists(data, texts, folder.folder());
    const Settings settings(folder.folder());
    AnimationCatalogue catalogue(data, settings);
    TfiletypeForm form(lists, catalogue);
    form.show();
    lists.setActiveList(ProgramList::Normal);
    // Setting the index from code does not emit activated, which Qt sends for a user's choice, so
    // the signal is emitted by hand. The index must be set first, as it is what the form finds
    // when the signal arrives.
    auto choose = [](QComboBox* combo, int index) {
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    };

    // The animation choice opens for the animation kind only.
    choose(::control<QComboBox>(&form, "ComboBox1"), int(ItemKind::Date));
    EXPECT_FALSE(::control<QComboBox>(&form, "ComboBox2")->isEnabled());
    choose(::control<QComboBox>(&form, "ComboBox1"), int(ItemKind::Animation));
    EXPECT_TRUE(::control<QComboBox>(&form, "ComboBox2")->isEnabled());
    choose(::control<QComboBox>(&form, "ComboBox2"), 1);
    QTest::mouseClick(::control<QPushButton>(&form, "Button1"), Qt::LeftButton);
    // This form puts the row straight among the working rows; no OK follows as in the editor.
    ASSERT_EQ(lists.rows(ProgramList::Normal).working.size(), 1);
    EXPECT_EQ(lists.rows(ProgramList::Normal).working[0].caption, "1:Star");
    EXPECT_EQ(data.normal[0].name, 2); // the second animation's content code

    choose(::control<QComboBox>(&form, "ComboBox1"), int(ItemKind::Temperature));
    QTest::mouseClick(::control<QPushButton>(&form, "Button1"), Qt::LeftButton);
    ASSERT_EQ(lists.rows(ProgramList::Normal).working.size(), 2);
    EXPECT_EQ(lists.rows(ProgramList::Normal).working[1].caption, "2:Temperature");
    EXPECT_EQ(data.normal[1].name, ContentCode::Temperature);

    // No kind chosen: the add does nothing.
    ::control<QComboBox>(&form, "ComboBox1")->setCurrentIndex(-1);
    QTest::mouseClick(::control<QPushButton>(&form, "Button1"), Qt::LeftButton);
    EXPECT_EQ(lists.rows(ProgramList::Normal).working.size(), 2);
}

TEST(ListMessages, DeleteWithoutASelectedRowShowsAPlainMessage)
{
    TempProgramFolder folder;
    ProgramData data;
    MessageTexts texts;
    texts.setText("selectAfun", "Select a row first");
    ProgramLists lists(data, texts, folder.folder());
    ProgramListsArea area(lists);
    area.messageTitle = [] { return QStringLiteral("Quorvantel"); };
    // Gives the list a row but selects none, which is the state the delete button has to refuse.
    lists.replaceRows(ProgramList::Normal, { { "1:Date", true } });
    lists.setAreaEnabled(true);
    area.show();

    QMessageBox::Icon icon = QMessageBox::Critical;
    QString title, text;
    QMessageBox::StandardButtons buttons;
    QTimer answer;
    // The click on the delete button does not return while the box is open, so a repeating timer
    // finds the box, notes its looks and accepts it. It must be running before the click.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            icon = box->icon();
            title = box->windowTitle();
            text = box->text();
            buttons = box->standardButtons();
            box->accept();
        }
    });
    answer.start(10);
    QTest::mouseClick(control<QPushButton>(&area, "Button3"), Qt::LeftButton);
    EXPECT_EQ(icon, QMessageBox::NoIcon);
    EXPECT_EQ(title, "Quorvantel");
    EXPECT_EQ(text, "Select a row first");
    EXPECT_EQ(buttons, QMessageBox::Ok);
    // The refused delete leaves the row where it was.
    EXPECT_EQ(control<QListWidget>(&area, "listview2")->count(), 1);
}

TEST(TickWarning, OkAcceptsNoRejects)
{
    TfrmMessage dialog;
    // Queued first because showWarning waits for an answer; the click runs once the dialog is
    // open.
    QTimer::singleShot(0, control<QPushButton>(&dialog, "btn1"), &QPushButton::click);
    EXPECT_TRUE(dialog.showWarning());
    EXPECT_EQ(control<QLabel>(&dialog, "lbl1")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    // The same dialog is shown a second time with the other answer, so a result kept from the
    // first showing would be noticed.
    QTimer::singleShot(0, control<QPushButton>(&dialog, "btn2"), &QPushButton::click);
    EXPECT_FALSE(dialog.showWarning());
}

TEST(TickWarning, ALongerTranslationIsShownWhole)
{
    // The French explanation needs three lines where the built-in one needs two: the window
    // grows instead of cutting its last line.
    TfrmMessage dialog;
    auto* box = control<QCheckBox>(&dialog, "RzCheckBox2");
    box->setText(QString::fromUtf8("=L'animation passe en dehors des heures d'ouverture (programme de veille). Cette "
                                   "fonction ne supprime pas l'animation, pour la supprimer cliquez sur le -"));
    dialog.show();
    // Measured after show, when the box has its final width, because the wrapped height depends on
    // it.
    const int needed = box->heightForWidth(box->width());
    // Makes sure the text really needs more than two lines here; otherwise the height checks would
    // say nothing about growing.
    EXPECT_GT(needed, 2 * box->fontMetrics().height());
    EXPECT_GE(box->height(), needed);
    const QLabel* below = control<QLabel>(&dialog, "lbl2");
    const QPushButton* ok = control<QPushButton>(&dialog, "btn1");
    // The controls below must move down with the taller box: the label clear of the box, the
    // button clear of the label, and the button still inside the window.
    EXPECT_GT(below->y(), box->geometry().bottom());
    EXPECT_GT(ok->y(), below->geometry().bottom());
    EXPECT_LE(ok->geometry().bottom(), dialog.height());
}

} // namespace
