// The opening-hours editor, the special-periods editor and the brightness dialog driven through
// their real controls, headless, against a settings file of their own.
#include "core/Clock.h"
#include "core/IniFile.h"
#include "core/MessageTexts.h"
#include "core/ProgramLists.h"
#include "core/SendCommands.h"
#include "core/SendKind.h"
#include "core/Settings.h"
#include "kit/FormRegistry.h"
#include "schedule/Schedule.h"
#include "schedule/widgets/Tbrightform.h"
#include "schedule/widgets/TfrmNewBright.h"
#include "schedule/widgets/TfrmNonStopMsg.h"
#include "schedule/widgets/TnewTime.h"
#include "schedule/widgets/TtimeForm.h"
#include "support/Controls.h"
#include "support/TempProgramFolder.h"
#include "support/TranslationParts.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QClipboard>
#include <QDateEdit>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

using SettingsKeys::WeeklyRole;

// The sends the dialogs ask for.
struct RecordingCommands : SendCommands {
    // One word per request, in call order, so comparing the whole list also shows that no other
    // send was asked for.
    QStringList sent;
    void sendList(ProgramList) override { sent << QStringLiteral("list"); }
    void sendClock() override { sent << QStringLiteral("clock"); }
    void chooseBrightnessToSend() override { sent << QStringLiteral("choose brightness"); }
    void chooseOpeningHoursToSend() override { sent << QStringLiteral("choose hours"); }
    void sendBrightness() override { sent << QStringLiteral("brightness"); }
    void sendOpeningHours() override { sent << QStringLiteral("hours"); }
};

// Builds the program's parts on a temporary folder for each test. The order of the members
// matters: lists takes data, texts and the folder, schedule takes settings, next, pending, data
// and clock, and translation takes settings, texts and forms, so those have to be constructed
// first and are destroyed later. The windows are locals of the tests and go before the schedule
// they refer to.
class ScheduleWindows : public ::testing::Test
{
protected:
    TempProgramFolder folder;
    NextSendKind next;
    PendingScheduleHistory pending;
    MessageTexts texts;
    ProgramData data;
    ProgramLists lists { data, texts, folder.folder() };
    FixedClock clock;
    Settings settings { folder.folder() };
    Schedule schedule { settings, next, pending, data, clock };
    RecordingCommands commands;

    void SetUp() override { lists.setActiveList(ProgramList::Normal); }
    FormRegistry forms;
    TranslationParts translation { settings, texts, forms };

    QString value(const char* section, const char* key) const
    {
        return IniFile(folder.file("tiaoping.ini"))
            .readString(QString::fromLatin1(section), QString::fromLatin1(key), QStringLiteral("<none>"));
    }
};

// A window's numbered control, e.g. Edit1 or RadioButton5, by its component name.
template <typename T> T* numbered(const QWidget& window, const char* name, int number)
{
    return control<T>(&window, QString::fromLatin1(name) + QString::number(number));
}

QLineEdit* edit(const QWidget& window, int number)
{
    return numbered<QLineEdit>(window, "Edit", number);
}

// Clicks a field and picks the item of the list that opens.
void pick(QLineEdit* field, const QString& caption)
{
    // The list has to be open as soon as the click returns, since it is searched for among the
    // visible top-level menus. If two were visible the last found would win, which is why the
    // chosen list is hidden before returning.
    QTest::mouseClick(field, Qt::LeftButton);
    QMenu* list = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible())
            list = m;
    ASSERT_NE(list, nullptr) << field->objectName().toStdString();
    // Captions are compared as whole texts: the opening-hours lists say "8" and "0", the
    // special-periods lists "08".
    for (QAction* a : list->actions())
        if (a->text() == caption) {
            a->trigger();
            list->hide();
            return;
        }
    FAIL() << "no item " << caption.toStdString();
}

// Presses a button of the next modal window that opens.
void answerNextModal(const char* buttonName)
{
    // Call this before the click that opens the window: a modal window runs its own event loop, so
    // the click does not return until it is answered. The timer is already queued and fires inside
    // that loop. buttonName is kept as a pointer, so it must outlive the wait, as the literals
    // passed here do. With no modal window or no such button nothing is pressed.
    QTimer::singleShot(0, [buttonName] {
        if (QWidget* modal = QApplication::activeModalWidget())
            if (auto* b = modal->findChild<QPushButton*>(QString::fromLatin1(buttonName)))
                b->click();
    });
}

TEST_F(ScheduleWindows, OpeningHoursEditorStoresTheGridAndTheStrings)
{
    folder.write("tiaoping.ini", "[time]\r\nstarth1.1=9\r\n");
    TtimeForm window(schedule.hours, texts, commands);
    TfrmNonStopMsg warning;
    window.setWarningWindow(&warning);
    // Showing the window loads the fields and arms the dialog; the kind chosen here makes Button9
    // ask for the hours' own send.
    next.choose(SendKind::OpeningHours);
    window.show();
    EXPECT_EQ(edit(window, 1)->text(), QStringLiteral("9"));
    EXPECT_TRUE(schedule.state.HoursDialogArmed);

    // Monday 08:30-12:00 / 14:00-18:45 through the lists, the switch-off at the latest closing,
    // the switch-on at 07:15.
    pick(edit(window, 1), QStringLiteral("8")); // collapses the day to 08:00
    pick(edit(window, 2), QStringLiteral("30")); // 08:30 all day
    // The order of the picks counts, as each carries over to the times after it. After 12 the day
    // is 08:30-12:30/12:30-12:30, after 0 it is 08:30-12:00/12:00-12:00, after 14 the second
    // period is 14:00-14:00, and 18 and 45 then stretch it to 18:45.
    pick(edit(window, 3), QStringLiteral("12"));
    pick(edit(window, 4), QStringLiteral("0"));
    pick(edit(window, 29), QStringLiteral("14"));
    pick(edit(window, 31), QStringLiteral("18"));
    pick(edit(window, 32), QStringLiteral("45"));
    EXPECT_EQ(edit(window, 3)->text() + edit(window, 4)->text(), QStringLiteral("1200"));
    EXPECT_EQ(edit(window, 32)->text(), QStringLiteral("45"));

    auto* edt1 = control<QLineEdit>(&window, "edt1");
    QTest::mouseClick(control<QCheckBox>(&window, "chk1"), Qt::LeftButton);
    EXPECT_TRUE(edt1->isEnabled());
    // 3 is before Monday's 18:45, the latest closing of the week as the other days end at 17:00,
    // so hour and minute are both raised to it.
    pick(edt1, QStringLiteral("3"));
    EXPECT_EQ(edt1->text() + control<QLineEdit>(&window, "edt2")->text(), QStringLiteral("1845"));
    pick(control<QLineEdit>(&window, "rzdt1"), QStringLiteral("7"));
    pick(control<QLineEdit>(&window, "rzdt2"), QStringLiteral("15"));

    QTest::mouseClick(control<QPushButton>(&window, "Button9"), Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(commands.sent, QStringList { QStringLiteral("hours") });
    EXPECT_EQ(next.kind(), SendKind::Full);
    EXPECT_FALSE(schedule.hours.cancelled());
    EXPECT_EQ(schedule.state.sendSchedule.timeness.left(16), QStringLiteral("0830120014001845"));
    EXPECT_EQ(schedule.state.sendSchedule.timeStop, QStringLiteral("1845"));
    EXPECT_EQ(schedule.state.sendSchedule.timeStart, QStringLiteral("0715"));
    EXPECT_EQ(pending.NormalPeriodTime1, schedule.state.TimeSect);
    EXPECT_EQ(schedule.state.TimeSect.mid(119), QStringLiteral("118450715"));
    EXPECT_EQ(value("time", "starth1.1"), QStringLiteral("08"));
    EXPECT_EQ(value("time", "endm1.2"), QStringLiteral("45"));
    EXPECT_EQ(value("time", "NormalCheck"), QStringLiteral("1"));
    EXPECT_EQ(value("time", "NormalStarttm"), QStringLiteral("15"));
}

TEST_F(ScheduleWindows, OpeningHoursMasterBoxWarnsAndFrameCloseCancels)
{
    folder.write("tiaoping.ini", "");
    TtimeForm window(schedule.hours, texts, commands);
    TfrmNonStopMsg warning;
    window.setWarningWindow(&warning);
    window.show();
    auto* nonStop = control<QCheckBox>(&window, "chk_Main_Non_Stop");
    answerNextModal("btn2"); // "NO": warnings go on
    QTest::mouseClick(nonStop, Qt::LeftButton);
    EXPECT_FALSE(edit(window, 1)->isEnabled());
    EXPECT_FALSE(edit(window, 56)->isEnabled());
    // The warning is hidden again by now, so isVisible() would be false for both panels;
    // isVisibleTo() tells which one would show with the window. Ticking brings Panel1, unticking
    // Panel2.
    EXPECT_TRUE(control<QFrame>(&warning, "Panel1")->isVisibleTo(&warning));
    EXPECT_FALSE(control<QFrame>(&warning, "Panel2")->isVisibleTo(&warning));
    EXPECT_EQ(warning.windowHandle()->transientParent(), window.windowHandle())
        << "the warning shows above the hours editor, its owner";
    answerNextModal("btn1"); // "OK": no more warnings
    QTest::mouseClick(nonStop, Qt::LeftButton);
    EXPECT_TRUE(edit(window, 1)->isEnabled());
    EXPECT_TRUE(control<QFrame>(&warning, "Panel2")->isVisibleTo(&warning));

    // Typing changes nothing; closing with the frame button cancels the send.
    QTest::keyClicks(edit(window, 1), QStringLiteral("77"));
    EXPECT_EQ(edit(window, 1)->text(), QStringLiteral("09"));
    window.close();
    EXPECT_TRUE(schedule.hours.cancelled());
    EXPECT_EQ(value("time", "non-stop1"), QStringLiteral("<none>"));
}

// The hours come from the lists only: a field takes no typed character and no edit, but its
// text can be selected and copied as in any read-only box.
TEST_F(ScheduleWindows, OpeningHoursFieldsSelectAndCopyButTakeNoEdit)
{
    // NormalCheck=1 enables edt1; its 18 is the default switch-off hour.
    folder.write("tiaoping.ini", "[time]\r\nNormalCheck=1\r\n");
    TtimeForm window(schedule.hours, texts, commands);
    window.show();
    // Without an active window setFocus() would not give the field the keyboard focus.
    QApplication::setActiveWindow(&window);
    auto* field = control<QLineEdit>(&window, "edt1");
    ASSERT_TRUE(field->isEnabled());
    ASSERT_EQ(field->text(), QStringLiteral("18"));
    field->setFocus();
    // The cases run in turn on one field, and the last depends on the selection left by the one
    // before: Delete, Backspace and Ctrl+X find "18" selected and must leave both text and
    // selection alone.
    const struct {
        const char* what;
        QList<QPair<Qt::Key, Qt::KeyboardModifiers>> keys;
        const char* selected;
    } cases[] = {
        { "Ctrl+A", { { Qt::Key_A, Qt::ControlModifier } }, "18" },
        { "Home, Shift+Right", { { Qt::Key_Home, {} }, { Qt::Key_Right, Qt::ShiftModifier } }, "1" },
        { "End, Shift+Home", { { Qt::Key_End, {} }, { Qt::Key_Home, Qt::ShiftModifier } }, "18" },
        { "edits and characters change nothing",
            { { Qt::Key_Delete, {} }, { Qt::Key_Backspace, {} }, { Qt::Key_X, Qt::ControlModifier },
                { Qt::Key_V, Qt::ControlModifier }, { Qt::Key_5, {} } },
            "18" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A text other than the field's: pasting it would show in the field, and the copy check at
        // the end cannot pass on what an earlier case left behind.
        QApplication::clipboard()->setText(QStringLiteral("77"));
        for (const auto& key : c.keys)
            QTest::keyClick(field, key.first, key.second);
        EXPECT_EQ(field->text(), QStringLiteral("18"));
        EXPECT_EQ(field->selectedText(), QString::fromLatin1(c.selected));
        QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text(), QString::fromLatin1(c.selected));
    }
}

TEST_F(ScheduleWindows, SpecialPeriodsEditorStoresItsPoints)
{
    const QDate today = clock.today();
    const QDate later = today.addDays(20);
    // Point 2 gets a date and 23:55; point 1 has no key and starts at today.
    folder.write("tiaoping.ini",
        QByteArray("[time]\r\nSpecialTimeYear2=") + later.toString("dd-MM-yyyy").toLatin1()
            + "\r\nSpecialTime3=23\r\nSpecialTime4=55\r\n");
    TnewTime window(schedule.periods);
    window.show();
    EXPECT_EQ(numbered<QDateEdit>(window, "DateTimePicker", 1)->date(), today);
    EXPECT_EQ(numbered<QDateEdit>(window, "DateTimePicker", 2)->date(), later);

    pick(edit(window, 1), QStringLiteral("08")); // row 1 start 08:00, its end time follows
    EXPECT_EQ(edit(window, 3)->text(), QStringLiteral("08"));
    pick(edit(window, 4), QStringLiteral("30"));
    auto* point3 = numbered<QDateEdit>(window, "DateTimePicker", 3);
    point3->setDate(today.addDays(3)); // before point 2: moved up to it when its calendar closes
    // Setting the date does not order the points; hiding the popup does, so the calendar is shown
    // just to be hidden.
    point3->calendarWidget()->window()->show();
    point3->calendarWidget()->window()->hide();
    EXPECT_EQ(point3->date(), later);
    // The time is lifted along with the date: point 3 takes point 2's 08:30 as well.
    EXPECT_EQ(edit(window, 5)->text() + edit(window, 6)->text(), QStringLiteral("0830"));
    // Box 2 locks point 4, the end of row 2, whose time is in Edit7 and Edit8.
    QTest::mouseClick(numbered<QCheckBox>(window, "chk", 2), Qt::LeftButton);
    EXPECT_FALSE(numbered<QDateEdit>(window, "DateTimePicker", 4)->isEnabled());
    EXPECT_FALSE(edit(window, 8)->isEnabled());

    QTest::mouseClick(control<QPushButton>(&window, "Button1"), Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(schedule.periods.cancelled());
    const QString d1 = today.toString(QStringLiteral("yyyyMMdd")), d2 = later.toString(QStringLiteral("yyyyMMdd"));
    // Twelve digits for each point, yyyyMMdd and hhmm, so 48 for the first four. Point 4 was moved
    // up along with point 3 and is sent although it is locked.
    EXPECT_EQ(schedule.state.sendSchedule.timeness.left(48),
        d1 + QStringLiteral("0800") + d2 + QStringLiteral("0830") + d2 + QStringLiteral("0830") + d2
            + QStringLiteral("0830"));
    EXPECT_EQ(value("time", "SpecialTimeYear3"), later.toString(QStringLiteral("dd-MM-yyyy")));
    EXPECT_EQ(value("time", "SpecialTime1"), QStringLiteral("08"));
    EXPECT_EQ(value("time", "SpecialTimeCheck2"), QStringLiteral("1"));
    EXPECT_EQ(pending.SpecilPeriod, schedule.state.TimeSect);
}

TEST_F(ScheduleWindows, OnDutyPeriodsAreOrderedWhenTheCalendarCloses)
{
    TnewTime window(schedule.periods); // every point today
    window.show();
    const QDate today = clock.today();
    auto dates = [&] {
        QList<QDate> d;
        for (int k = 1; k <= 6; ++k)
            d << numbered<QDateEdit>(window, "DateTimePicker", k)->date();
        return d;
    };
    ASSERT_EQ(dates(), QList<QDate>(6, today));
    auto* point2 = numbered<QDateEdit>(window, "DateTimePicker", 2);
    point2->setFocus();
    // Up steps the current section of the date, here the day. No ordering follows, so point 3 may
    // stay before point 2 until a calendar closes.
    QTest::keyClick(point2, Qt::Key_Up); // a key steps that date only
    EXPECT_EQ(dates(), (QList<QDate> { today, today.addDays(1), today, today, today, today }));
    QTest::keyClick(point2, Qt::Key_Down);
    EXPECT_EQ(dates(), QList<QDate>(6, today));
    QTest::keyClick(point2, Qt::Key_Up);

    // The calendar of point 3 opens and closes: point 3 and those after it follow point 2.
    auto* point3 = numbered<QDateEdit>(window, "DateTimePicker", 3);
    QTest::mouseClick(point3, Qt::LeftButton, {}, QPoint(point3->width() - 6, point3->height() / 2)); // its arrow
    QWidget* calendar = point3->calendarWidget()->window();
    ASSERT_TRUE(calendar->isVisible());
    // Escape picks no date, so it is the closing itself that moves the points: point 2 is at today
    // + 1, and points 3 to 6 are raised to it.
    QTest::keyClick(point3->calendarWidget(), Qt::Key_Escape);
    EXPECT_FALSE(calendar->isVisible());
    EXPECT_EQ(dates(),
        (QList<QDate> {
            today, today.addDays(1), today.addDays(1), today.addDays(1), today.addDays(1), today.addDays(1) }));
}

TEST_F(ScheduleWindows, TimeListsOpenWhereTheWindowsPlaceThem)
{
    // At the field's left within its parent + the window's left - 60; at the field's top within
    // its parent, + 200 for a minute list.
    TtimeForm hours(schedule.hours, texts, commands);
    TnewTime periods(schedule.periods);
    struct Case {
        QWidget* window;
        const char* field;
    };
    const Case cases[] = { { &hours, "Edit1" }, { &hours, "Edit30" }, { &hours, "edt1" }, { &hours, "rzdt2" },
        { &periods, "Edit1" }, { &periods, "Edit8" } };
    for (const Case& c : cases) {
        // The 100 enters the expected left edge, but the 30 has no part in the expected top, which
        // counts from the field's parent alone.
        c.window->move(100, 30);
        c.window->show();
        auto* field = control<QLineEdit>(c.window, c.field);
        // edt1 and rzdt2 can be locked while the switch-off box is not ticked, and a disabled
        // field would not react to the click.
        field->setEnabled(true);
        QTest::mouseClick(field, Qt::LeftButton);
        QMenu* list = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible())
                list = m;
        ASSERT_NE(list, nullptr) << c.field;
        // Hours have odd numbers and minutes even ones, so the last digit is enough: Edit30 ends
        // in 0 and is a minute field, edt1 is an hour field.
        const bool minutes = QString::fromLatin1(c.field).back().digitValue() % 2 == 0;
        EXPECT_EQ(list->pos(), QPoint(field->x() + 100 - 60, field->y() + (minutes ? 200 : 0)))
            << c.window->objectName().toStdString() << " " << c.field;
        // A list left open could be found again by the next case.
        list->hide();
        c.window->hide();
    }
}

TEST_F(ScheduleWindows, BrightnessDialogStoresTheChosenButton)
{
    folder.write("tiaoping.ini", "[bright]\r\nbrightauto=1\r\nbright=2\r\n");
    // Not shown in this test; its radio buttons are read to see what the dialog's buttons do to
    // the brightness both windows work on.
    Tbrightform model(schedule.brightness);
    EXPECT_EQ(model.windowTitle(), QStringLiteral("Luminosite")); // the built-in caption
    TfrmNewBright window(schedule.brightnessDialog, texts, commands);
    window.show();
    EXPECT_TRUE(numbered<QRadioButton>(model, "RadioButton", 1)->isChecked());
    EXPECT_FALSE(numbered<QRadioButton>(model, "RadioButton", 3)->isEnabled());
    QTest::mouseClick(control<QPushButton>(&window, "btn10"), Qt::LeftButton); // high
    EXPECT_TRUE(numbered<QRadioButton>(model, "RadioButton", 5)->isChecked());
    EXPECT_TRUE(numbered<QRadioButton>(model, "RadioButton", 5)->isEnabled());
    // Choosing a level changes the radio buttons at once, but the file only when Button1 confirms.
    EXPECT_EQ(value("bright", "brightauto"), QStringLiteral("1"));
    QTest::mouseClick(control<QPushButton>(&window, "Button1"), Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(value("bright", "brightauto"), QStringLiteral("2"));
    EXPECT_EQ(value("bright", "bright"), QStringLiteral("3"));
    // The command is the character 0xDC followed by the level as a digit.
    EXPECT_EQ(schedule.brightnessDialog.brightnessCommand(), QString(QChar(0xDC)) + QLatin1Char('3'));
    EXPECT_EQ(pending.Bright, 3);
    EXPECT_EQ(pending.BrightAuto, 2);

    // Choosing automatic then closing with the frame button keeps the file and cancels.
    window.show();
    QTest::mouseClick(control<QPushButton>(&window, "btn7"), Qt::LeftButton);
    window.close();
    EXPECT_EQ(value("bright", "brightauto"), QStringLiteral("2"));
    EXPECT_TRUE(schedule.brightnessDialog.cancelled());
    EXPECT_TRUE(numbered<QRadioButton>(model, "RadioButton", 5)->isChecked()); // reloaded from the file on closing
}

// Each page's notice is whole sentences and names the maker of the settings, as the contact box does.
TEST_F(ScheduleWindows, TheBrightnessNoticeNamesTheMakerOfTheSettings)
{
    folder.write("tiaoping.ini", "[Contact]\r\nCompany=Lumipharm\r\n");
    TfrmNewBright window(schedule.brightnessDialog, texts, commands);
    window.show();
    // The dialog has one page per language, each with its own Memo, so all four are read whatever
    // language is active.
    for (int page = 1; page <= 4; ++page) {
        const QString notice = numbered<QTextEdit>(window, "Memo", page)->toPlainText();
        EXPECT_TRUE(notice.trimmed().endsWith(QStringLiteral("Lumipharm."))) << notice.toStdString();
        EXPECT_FALSE(notice.contains(QStringLiteral("Brevallion"))) << notice.toStdString();
    }
}

// Every dialog in the four languages; saved as pictures when QV_SHOT_DIR names a folder.
TEST_F(ScheduleWindows, DialogsTranslateInEveryLanguage)
{
    folder.copyShipped(QStringLiteral("language"));
    folder.write("tiaoping.ini", "[time]\r\nNormalCheck=1\r\nnon-stop6=1\r\n");
    TtimeForm hours(schedule.hours, texts, commands);
    TnewTime periods(schedule.periods);
    Tbrightform brightModel(schedule.brightness);
    TfrmNewBright brightness(schedule.brightnessDialog, texts, commands);
    TfrmNonStopMsg warning;
    const QString shots = qEnvironmentVariable("QV_SHOT_DIR");
    for (const char* language : { "FRANCAIS", "ENGLISH", "NEDERLANDS", "ITALIANO" }) {
        folder.write("tiaoping.ini",
            QByteArray("[Language]\r\nLanguage=") + language
                + "\r\n[time]\r\nNormalCheck=1\r\n"
                  "non-stop6=1\r\n[bright]\r\nbrightauto=2\r\nbright=2\r\n");
        // The language key was changed directly in the file, so the settings have to read it again
        // before the texts are applied.
        settings.reloadLanguage();
        for (QWidget* w : std::initializer_list<QWidget*> { &hours, &periods, &brightModel, &brightness, &warning }) {
            translation.apply(QString::fromLatin1(language), w);
            w->show();
            // The warning has a panel for ticking and one for unticking; hiding Panel2 leaves one
            // question in the picture.
            if (w == &warning)
                control<QFrame>(&warning, "Panel2")->hide();
            // Lets pending layout and paint events run before the window is pictured.
            QApplication::processEvents();
            const QPixmap picture = w->grab();
            EXPECT_FALSE(picture.isNull());
            // Without the variable the pictures are still made and checked, but not saved.
            if (!shots.isEmpty()) {
                QDir().mkpath(shots);
                picture.save(shots + QLatin1Char('/') + w->objectName() + QLatin1Char('_') + QLatin1String(language)
                    + QStringLiteral(".png"));
            }
            w->hide();
        }
        // The page follows the language in the settings, in the order French, English, Italian,
        // Dutch, which is not the loop's order. language is wrapped in a QByteArray so that the
        // texts are compared; two char pointers would compare addresses.
        EXPECT_EQ(control<QStackedWidget>(&brightness, "PageControl1")->currentIndex(),
            QByteArray(language) == "FRANCAIS"       ? 0
                : QByteArray(language) == "ENGLISH"  ? 1
                : QByteArray(language) == "ITALIANO" ? 2
                                                     : 3);
    }
    // Holds because ITALIANO is the last language of the loop and stays applied; the accent also
    // shows that the translated text keeps its non-ASCII letters.
    EXPECT_EQ(numbered<QLabel>(hours, "Label", 3)->text(), QStringLiteral("Mercoledì"));
}

} // namespace
