// The send road through the program's own windows: the process objects and the windows built
// as the start-up code builds them, over a temporary program folder with two paired crosses
// and a serial-port map that names the fake transmitter's pseudo-terminal as COM7. The tests
// press the real buttons and menu entries, answer the real dialogs as they come up, and check
// the bytes on the wire and what the windows show.
#include "app/ProcessObjects.h"
#include "app/widgets/ProgramWindows.h"
#include "core/IniFile.h"
#include "history/HistoryDatabase.h"
#include "link/CommStatus.h"
#include "link/widgets/TFRegeditShow.h"
#include "link/widgets/Tformerror.h"
#include "support/Controls.h"
#include "support/DialogAnswers.h"
#include "support/FakeTransmitter.h"
#include "support/PauseClock.h"
#include "support/TempProgramFolder.h"
#include "ui/widgets/HomeScreenArea.h"
#include "ui/widgets/ItemEditorArea.h"
#include "ui/widgets/ProgramListsArea.h"
#include "ui/widgets/Ttpform.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

QT_BEGIN_NAMESPACE
// Readable texts in the failure messages.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

const QByteArray kA("ZN012-0001");
const QByteArray kB("ZN012-0002");

void click(QAbstractButton* button)
{
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
}

// Presses the dialog's button of that name.
DialogAnswers::Action press(const char* buttonName)
{
    return [buttonName](QWidget* w) {
        auto* button = w->findChild<QPushButton*>(QLatin1String(buttonName));
        click(button);
    };
}

DialogAnswers::Action answer(QMessageBox::StandardButton which)
{
    return [which](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        click(box->button(which));
    };
}

// Closes the window with its close box, without confirming.
DialogAnswers::Action closeWindow()
{
    return [](QWidget* w) { w->close(); };
}

class SendRoadProgram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fake.isValid());
        folder.copyShipped(QStringLiteral("tiaoping.ini"));
        folder.copyShipped(QStringLiteral("language"));
        // Paired, on COM7, which the serial-port map opens on the fake transmitter.
        QByteArray ini = folder.read(QStringLiteral("tiaoping.ini"));
        ini.replace("check=0", "check=1");
        ini.replace("commport=1", "commport=7");
        folder.write(QStringLiteral("tiaoping.ini"), ini);
        folder.write(
            QStringLiteral("serialport.map"), "COM7=" + fake.devicePath().toUtf8() + "\n\\Device\\VCP0=COM7\n");

        objects = std::make_unique<ProcessObjects>(folder.folder());
        objects->port.setPause(pauses.pause()); // the wire is checked, not the pauses
        for (const QByteArray& serial : { kA, kB })
            ASSERT_TRUE(objects->registry.registerCross(QString::fromLatin1(serial), 1));
        Ttpform::Services services;
        services.fontFolder = fonts.path(); // the dot font is installed here, not for the user
        windows = std::make_unique<ProgramWindows>(*objects, services);
        windows->createAll();
        main = windows->mainWindow();
        main->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
        statusWindow = windows->forms().get<Tformerror>(QStringLiteral("formerror"));
        ASSERT_NE(statusWindow, nullptr);
        QObject::connect(&objects->status, &CommStatus::changed, [this] {
            const QString line = statusWindow->findChild<QLabel*>(QStringLiteral("Label1"))->text();
            if (statusLines.isEmpty() || statusLines.last().first != line
                || statusLines.last().second != objects->status.colour())
                statusLines.append({ line, objects->status.colour() });
            progress.append(objects->status.progress());
        });
    }

    void TearDown() override
    {
        windows.reset();
        objects.reset();
    }

    QString text(const char* key) const { return objects->texts.text(QLatin1String(key)); }

    QString nameOf(QWidget* w) const
    {
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            for (const char* key : { "Savehint", "Sendhint", "Registerfirst" })
                if (box->text() == text(key))
                    return QLatin1String(key);
            const IniFile language(folder.file(QStringLiteral("language/ENGLISH.ini")));
            if (box->windowTitle()
                == language.readString(QStringLiteral("Message"), QStringLiteral("RandomEnable_Tip"), QString()))
                return QStringLiteral("RandomEnable");
            return QStringLiteral("box ") + box->text();
        }
        return w->objectName();
    }

    // The chooser as it opens: both crosses listed and ticked; OK.
    DialogAnswers::Action confirmBothCrosses()
    {
        return [](QWidget* w) {
            ASSERT_NE(qobject_cast<TFRegeditShow*>(w), nullptr);
            auto* crosses = control<QListWidget>(w, "CheckListBox1");
            ASSERT_EQ(crosses->count(), 2);
            for (int i = 0; i < 2; ++i)
                EXPECT_EQ(crosses->item(i)->checkState(), Qt::Checked);
            EXPECT_TRUE(radioItem(control<QGroupBox>(w, "rg1"), 1)->isChecked()); // no synchronisation
            click(control<QPushButton>(w, "Button1"));
        };
    }

    // START (normal list) or the special list's button of the home screen: the chooser comes up
    // and a text row waits in the editor; its text is typed, then a date and a time row follow.
    void composeList(ProgramList list)
    {
        answers.expect(QStringLiteral("FRegeditShow"), confirmBothCrosses());
        click(list == ProgramList::Normal ? ::control<QPushButton>(main, "btn11")
                                          : ::control<QPushButton>(main, "btn12"));
        // The editor's controls by their component names, as the user finds them.
        const auto control = [this](const char* name) {
            return ::control<ItemEditorArea>(main, "Area_B")->findChild<QPushButton*>(QLatin1String(name));
        };
        ASSERT_TRUE(control("OK")->isEnabled()); // the text row waits
        QPlainTextEdit* text = ::control<QPlainTextEdit>(::control<ItemEditorArea>(main, "Area_B"), "Memo2");
        text->setFocus();
        QTest::keyClicks(text, QStringLiteral("PHARMACIE"));
        click(control("OK"));
        for (const char* kind : { "btn3", "btn2" }) { // date, time
            click(control(kind));
            click(control("OK"));
        }
        QListWidget* view = list == ProgramList::Normal
            ? ::control<QListWidget>(::control<ProgramListsArea>(main, "Area_C"), "listview2")
            : ::control<QListWidget>(::control<ProgramListsArea>(main, "Area_C"), "ListView3");
        ASSERT_EQ(view->count(), 3);
    }

    // The unframed start text comes after everything else, read by the fake on its thread.
    bool startDisplayWritten() const
    {
        for (int i = 0; i < 200 && !fake.receivedBytes().endsWith("Startdisplay"); ++i)
            QThread::msleep(5);
        return fake.receivedBytes().endsWith("Startdisplay");
    }

    // "<last four of the serial> <command>" of every frame on the wire, in order.
    QStringList wire() const
    {
        QStringList out;
        for (const FakeTransmitter::Frame& f : fake.frames())
            out << QStringLiteral("%1 %2")
                       .arg(QString::fromLatin1(f.serial.right(4)))
                       .arg(f.command, 2, 16, QLatin1Char('0'))
                       .toUpper();
        return out;
    }

    // The frames a full send of the composed list writes to one cross, without the master frame.
    static QStringList crossFrames(const QByteArray& serial, ProgramList list, int textPieces)
    {
        const QString sn = QString::fromLatin1(serial.right(4));
        QStringList out;
        const QStringList steps = list == ProgramList::Normal ? QStringList { "DA", "DC", "DB", "A5", "A6", "F8", "AC" }
                                                              : QStringList { "DA", "DE", "DD" };
        for (const QString& c : steps)
            out << sn + QLatin1Char(' ') + c;
        for (int i = 0; i < textPieces; ++i)
            out << sn + QStringLiteral(" F5");
        out << sn + QStringLiteral(" F2") << sn + QStringLiteral(" F3");
        return out;
    }

    // Text pieces of the first row as the first cross received them.
    int textPiecesTo(const QByteArray& serial) const
    {
        int n = 0;
        for (const FakeTransmitter::Frame& f : fake.frames())
            n += f.serial == serial && f.command == 0xF5;
        return n;
    }

    QPushButton* statusOk() const { return statusWindow->findChild<QPushButton*>(QStringLiteral("Button1")); }
    QString statusLine() const { return statusWindow->findChild<QLabel*>(QStringLiteral("Label1"))->text(); }
    bool helpPanelShown() const { return statusWindow->findChild<QWidget*>(QStringLiteral("Panel1"))->isVisible(); }

    QVector<HistoryListRow> historyRows() const { return objects->history.listAll(); }

    // A menu entry of the main window, pressed as the user presses it.
    void pressMenu(const char* name)
    {
        auto* entry = main->findChild<QAction*>(QLatin1String(name));
        ASSERT_NE(entry, nullptr) << name;
        ASSERT_TRUE(entry->isEnabled()) << name;
        entry->trigger();
    }
    QWidget* window(const char* formName) const { return windows->forms().find(QLatin1String(formName)); }
    QPushButton* button(QWidget* w, const char* name) const { return w->findChild<QPushButton*>(QLatin1String(name)); }
    QPushButton* sendButton(ProgramList list) const
    {
        return main->findChild<QPushButton*>(list == ProgramList::Special ? "cxButton5" : "button6");
    }
    // The history window shown, the record of a kind selected and restored.
    void restoreFromHistory(int kind)
    {
        pressMenu("History1");
        QWidget* history = window("frmHistory");
        auto* grid = history->findChild<QTableView*>(QStringLiteral("dbgrd1"));
        int row = -1;
        for (int r = 0; r < grid->model()->rowCount() && row < 0; ++r)
            if (historyRows().at(r).ID == kind)
                row = r;
        ASSERT_GE(row, 0) << "no record of kind " << kind;
        grid->selectRow(row);
        click(button(history, "btn1"));
    }
    // The commands of the frames on the wire, with the cross they went to, since `from`.
    QStringList wireSince(int from) const { return wire().mid(from); }
    // Every frame of a command carries the same argument bytes.
    QByteArray argsOf(const char* command) const
    {
        for (const FakeTransmitter::Frame& f : fake.frames())
            if (QString::number(f.command, 16).toUpper() == QLatin1String(command))
                return f.args;
        return {};
    }

    FakeTransmitter fake { { kA, kB } };
    PauseClock pauses;
    TempProgramFolder folder;
    QTemporaryDir fonts;
    std::unique_ptr<ProcessObjects> objects;
    std::unique_ptr<ProgramWindows> windows;
    Ttpform* main = nullptr;
    Tformerror* statusWindow = nullptr;
    DialogAnswers answers { [this](QWidget* w) { return nameOf(w); } };
    QList<QPair<QString, QColor>> statusLines; // the status window's line as it changed
    QList<int> progress;
};

} // namespace

TEST_F(SendRoadProgram, TheNormalListGoesToBothCrossesInTheOrderOfASend)
{
    composeList(ProgramList::Normal);
    answers.expect(QStringLiteral("frmNewBright"), press("Button1"));
    answers.expect(QStringLiteral("timeForm"), press("Button9"));
    answers.expect(QStringLiteral("Savehint"), answer(QMessageBox::No));
    answers.expect(QStringLiteral("Sendhint"), answer(QMessageBox::Yes));
    answers.expect(QStringLiteral("RandomEnable"), answer(QMessageBox::Yes));
    click(control<QPushButton>(::control<ProgramListsArea>(main, "Area_C"), "button6"));

    EXPECT_EQ(answers.seen,
        (QStringList { "FRegeditShow", "frmNewBright", "timeForm", "Savehint", "Sendhint", "RandomEnable" }));
    ASSERT_TRUE(startDisplayWritten());
    const int pieces = textPiecesTo(kA);
    EXPECT_GE(pieces, 1); // the text row as pieces of its ZN0 bitmap
    const QStringList expected = QStringList { "0001 A0", "0002 A0" } + crossFrames(kA, ProgramList::Normal, pieces)
        + crossFrames(kB, ProgramList::Normal, pieces);
    EXPECT_EQ(wire(), expected);
    const QList<FakeTransmitter::Frame> frames = fake.frames();
    ASSERT_GE(frames.size(), 2);
    EXPECT_EQ(frames.at(0).args, QByteArray("00000-0000") + char(0xDD)); // no master
    EXPECT_EQ(frames.at(1).args, QByteArray("00000-0000") + char(0xDD));
    EXPECT_EQ(frames.at(7).command, 0xF8);
    EXPECT_EQ(frames.at(8).args.left(2), QByteArray("\x01\x01", 2)); // random play: yes

    // The window after the send: the green line, full progress, OK enabled and closing it.
    EXPECT_EQ(objects->nextSend.kind(), SendKind::Full);
    EXPECT_TRUE(statusWindow->isVisible());
    EXPECT_EQ(statusLine(), text("SendingOk"));
    EXPECT_EQ(objects->status.colour(), CommStatus::Green);
    EXPECT_EQ(statusWindow->findChild<QProgressBar*>(QStringLiteral("ProgressBar1"))->value(), 100);
    EXPECT_TRUE(progress.contains(0)); // the progress ran during the send
    EXPECT_FALSE(helpPanelShown());
    click(statusOk());
    EXPECT_FALSE(statusWindow->isVisible());
    // The send is in the history, and the list's first row is loaded again.
    const QVector<HistoryListRow> rows = historyRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().ID, 4);
    EXPECT_EQ(control<QListWidget>(::control<ProgramListsArea>(main, "Area_C"), "listview2")->currentRow(), 0);
}

TEST_F(SendRoadProgram, TheSpecialListSendsItsPeriodsWithoutSwitchTimesOrRandomPlay)
{
    composeList(ProgramList::Special);
    answers.expect(QStringLiteral("frmNewBright"), press("Button1"));
    answers.expect(QStringLiteral("newTime"), press("Button1"));
    answers.expect(QStringLiteral("Savehint"), answer(QMessageBox::No));
    answers.expect(QStringLiteral("Sendhint"), answer(QMessageBox::Yes));
    click(control<QPushButton>(::control<ProgramListsArea>(main, "Area_C"), "cxButton5"));

    EXPECT_EQ(answers.seen, (QStringList { "FRegeditShow", "frmNewBright", "newTime", "Savehint", "Sendhint" }));
    ASSERT_TRUE(startDisplayWritten());
    const int pieces = textPiecesTo(kA);
    const QStringList expected = QStringList { "0001 A0", "0002 A0" } + crossFrames(kA, ProgramList::Special, pieces)
        + crossFrames(kB, ProgramList::Special, pieces);
    EXPECT_EQ(wire(), expected);
    for (const FakeTransmitter::Frame& f : fake.frames()) {
        if (f.kind == FakeTransmitter::Frame::Item) {
            EXPECT_GE(quint8(f.bytes.at(12)), 100) << "special rows are numbered from 100";
        }
    }
    EXPECT_EQ(objects->nextSend.kind(), SendKind::Full);
    EXPECT_TRUE(statusOk()->isEnabled());
    ASSERT_EQ(historyRows().size(), 1);
    EXPECT_EQ(historyRows().first().ID, 5);
}

TEST_F(SendRoadProgram, TheClockMenuAsksForTheTargetsAndSendsOneClockFrameToEach)
{
    // No choice was made on the home screen: the send shows the chooser itself.
    answers.expect(QStringLiteral("FRegeditShow"), confirmBothCrosses());
    ::control<QAction>(main, "TimeMenu")->trigger();

    EXPECT_EQ(answers.seen, QStringList { "FRegeditShow" });
    EXPECT_EQ(wire(), (QStringList { "0001 DA", "0002 DA" }));
    QThread::msleep(50);
    EXPECT_FALSE(fake.receivedBytes().contains("Startdisplay"));
    EXPECT_EQ(objects->nextSend.kind(), SendKind::Full);
    EXPECT_TRUE(statusWindow->isVisible());
    EXPECT_TRUE(statusOk()->isEnabled());
    ASSERT_EQ(historyRows().size(), 1);
    EXPECT_EQ(historyRows().first().ID, 0);
}

TEST_F(SendRoadProgram, ACancelledBrightnessDialogSendsNothing)
{
    composeList(ProgramList::Normal);
    answers.expect(QStringLiteral("frmNewBright"), closeWindow());
    click(control<QPushButton>(::control<ProgramListsArea>(main, "Area_C"), "button6"));

    EXPECT_EQ(answers.seen, (QStringList { "FRegeditShow", "frmNewBright" }));
    QThread::msleep(50);
    EXPECT_TRUE(fake.receivedBytes().isEmpty());
    EXPECT_EQ(objects->nextSend.kind(), SendKind::Full);
    EXPECT_TRUE(objects->status.statusCloseAllowed());
    EXPECT_TRUE(historyRows().isEmpty());
    // The next send is a full one again and goes through.
    answers.expect(QStringLiteral("frmNewBright"), press("Button1"));
    answers.expect(QStringLiteral("timeForm"), press("Button9"));
    answers.expect(QStringLiteral("Savehint"), answer(QMessageBox::No));
    answers.expect(QStringLiteral("Sendhint"), answer(QMessageBox::No));
    click(control<QPushButton>(::control<ProgramListsArea>(main, "Area_C"), "button6"));
    EXPECT_TRUE(answers.allAnswered());
    EXPECT_TRUE(fake.receivedBytes().isEmpty()); // "No" to the send question
}

TEST_F(SendRoadProgram, ACrossThatStopsAnsweringLosesItsStepAndTheNextCrossIsServed)
{
    objects->port.setAnswerTimeoutMs(300); // five tries of a silent frame, not five times 5 s
    // The first cross answers until its items, then falls silent.
    fake.setResponder(
        [](const FakeTransmitter::Frame& f, const std::optional<QByteArray>& normal) -> std::optional<QByteArray> {
            if (f.serial == kA && f.kind == FakeTransmitter::Frame::Item)
                return std::nullopt;
            return normal;
        });
    composeList(ProgramList::Normal);
    answers.expect(QStringLiteral("frmNewBright"), press("Button1"));
    answers.expect(QStringLiteral("timeForm"), press("Button9"));
    answers.expect(QStringLiteral("Savehint"), answer(QMessageBox::No));
    answers.expect(QStringLiteral("Sendhint"), answer(QMessageBox::Yes));
    answers.expect(QStringLiteral("RandomEnable"), answer(QMessageBox::No));
    click(control<QPushButton>(::control<ProgramListsArea>(main, "Area_C"), "button6"));
    ASSERT_TRUE(answers.allAnswered()) << answers.seen.join(QLatin1Char(',')).toStdString();
    ASSERT_TRUE(startDisplayWritten());

    // The first item frame to the silent cross was tried five times, then its step ended red.
    int triesToA = 0;
    for (const FakeTransmitter::Frame& f : fake.frames())
        triesToA += f.serial == kA && f.kind == FakeTransmitter::Frame::Item;
    EXPECT_EQ(triesToA, 5);
    const QPair<QString, QColor> red { text("AnswerError"), CommStatus::Red };
    EXPECT_TRUE(statusLines.contains(red));
    // The second cross got everything, and its success turned the line green again.
    const int pieces = textPiecesTo(kB);
    EXPECT_GE(pieces, 1);
    const QStringList all = wire();
    EXPECT_EQ(all.mid(all.indexOf(QStringLiteral("0002 DA"))), crossFrames(kB, ProgramList::Normal, pieces));
    EXPECT_EQ(statusLines.last(), (QPair<QString, QColor> { text("SendingOk"), CommStatus::Green }));
    EXPECT_TRUE(helpPanelShown()); // the help stays until the window is shown anew
    EXPECT_EQ(objects->nextSend.kind(), SendKind::Full);
    EXPECT_TRUE(statusOk()->isEnabled());
    EXPECT_FALSE(objects->port.isOpen());
}

// The menu sends go out whatever the send buttons show: from the home screen of a fresh start
// (no list, the list area disabled), the brightness menu's "OK" and the opening-hours menu's
// "Valider" send their value alone to the chosen crosses and record the send.
TEST_F(SendRoadProgram, TheBrightnessAndOpeningHoursMenusSendFromTheHomeScreen)
{
    ASSERT_FALSE(sendButton(ProgramList::Normal)->isEnabled()) << "the home screen of a fresh start";
    pressMenu("BrightMenu");
    QWidget* brightness = window("frmNewBright");
    ASSERT_TRUE(brightness->isVisible());
    click(button(brightness, "btn10")); // high
    answers.expect(QStringLiteral("FRegeditShow"), confirmBothCrosses());
    click(button(brightness, "Button1"));
    ASSERT_TRUE(answers.allAnswered()) << answers.seen.join(QLatin1Char(',')).toStdString();
    // No list is active on the home screen: the brightness goes out as the on-duty list's.
    EXPECT_EQ(wire(), (QStringList { "0001 DE", "0002 DE" }));
    EXPECT_EQ(argsOf("DE"), QByteArray("3")); // high
    ASSERT_EQ(historyRows().size(), 1);
    EXPECT_EQ(historyRows().first().ID, 1);

    pressMenu("HourMenu");
    QWidget* hours = window("timeForm");
    ASSERT_TRUE(hours->isVisible());
    answers.expect(QStringLiteral("FRegeditShow"), confirmBothCrosses());
    click(button(hours, "Button9"));
    ASSERT_TRUE(answers.allAnswered()) << answers.seen.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(wireSince(2), (QStringList { "0001 DB", "0001 A5", "0001 A6", "0002 DB", "0002 A5", "0002 A6" }));
    ASSERT_EQ(historyRows().size(), 2);
    EXPECT_EQ(historyRows().first().ID, 2);
    EXPECT_EQ(objects->nextSend.kind(), SendKind::Full);
}

// While the on-duty list is open the normal list's send button is disabled: the menu sends go
// out all the same.
TEST_F(SendRoadProgram, TheMenuSendsGoOutWhileTheOnDutyListIsOpen)
{
    composeList(ProgramList::Special);
    ASSERT_FALSE(sendButton(ProgramList::Normal)->isEnabled());
    pressMenu("BrightMenu");
    QWidget* brightness = window("frmNewBright");
    click(button(brightness, "btn7")); // automatic
    click(button(brightness, "Button1")); // the crosses were chosen on the home screen
    EXPECT_EQ(wire(), (QStringList { "0001 DE", "0002 DE" })); // the on-duty list's brightness
    EXPECT_EQ(argsOf("DE"), QByteArray("0"));
    ASSERT_EQ(historyRows().size(), 1);
    EXPECT_EQ(historyRows().first().ID, 1);

    pressMenu("HourMenu");
    click(button(window("timeForm"), "Button9"));
    EXPECT_EQ(wireSince(2), (QStringList { "0001 DB", "0001 A5", "0001 A6", "0002 DB", "0002 A5", "0002 A6" }));
    EXPECT_EQ(historyRows().first().ID, 2);
}

// Each kind of record in the history is sent again by the restore button, to the record's
// crosses, which the chooser offers.
TEST_F(SendRoadProgram, EachHistoryRestoreKindSendsAgain)
{
    // A clock, a brightness, an opening-hours and a normal-list send, recorded.
    composeList(ProgramList::Normal);
    pressMenu("TimeMenu");
    pressMenu("BrightMenu");
    click(button(window("frmNewBright"), "Button1"));
    pressMenu("HourMenu");
    click(button(window("timeForm"), "Button9"));
    answers.expect(QStringLiteral("frmNewBright"), press("Button1"));
    answers.expect(QStringLiteral("timeForm"), press("Button9"));
    answers.expect(QStringLiteral("Savehint"), answer(QMessageBox::No));
    answers.expect(QStringLiteral("Sendhint"), answer(QMessageBox::Yes));
    answers.expect(QStringLiteral("RandomEnable"), answer(QMessageBox::Yes));
    click(sendButton(ProgramList::Normal));
    ASSERT_TRUE(answers.allAnswered()) << answers.seen.join(QLatin1Char(',')).toStdString();
    ASSERT_TRUE(startDisplayWritten());
    ASSERT_EQ(historyRows().size(), 4);

    const struct {
        int kind;
        QStringList firstFrames; // to the first cross
    } cases[] = {
        { 0, { "0001 DA" } },
        { 1, { "0001 DC" } },
        { 2, { "0001 DB", "0001 A5", "0001 A6" } },
        { 4, { "0001 A0", "0001 DA", "0001 DC", "0001 DB", "0001 A5", "0001 A6", "0001 F8", "0001 AC" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const int before = wire().size();
        const int records = historyRows().size();
        // The restored record's crosses are offered again.
        answers.expect(QStringLiteral("FRegeditShow"), confirmBothCrosses());
        if (c.kind == 4) {
            answers.expect(QStringLiteral("frmNewBright"), press("Button1"));
            answers.expect(QStringLiteral("timeForm"), press("Button9"));
            answers.expect(QStringLiteral("Savehint"), answer(QMessageBox::No));
            answers.expect(QStringLiteral("Sendhint"), answer(QMessageBox::Yes));
        }
        restoreFromHistory(c.kind);
        // The brightness and opening-hours records open their dialog, whose confirmation sends.
        if (c.kind == 1)
            click(button(window("frmNewBright"), "Button1"));
        if (c.kind == 2)
            click(button(window("timeForm"), "Button9"));
        ASSERT_TRUE(answers.allAnswered()) << answers.seen.join(QLatin1Char(',')).toStdString();
        if (c.kind == 4) {
            ASSERT_TRUE(startDisplayWritten());
        }
        const QStringList sent = wireSince(before);
        const QStringList toFirst = sent.filter(QStringLiteral("0001 "));
        EXPECT_EQ(toFirst.mid(0, c.firstFrames.size()), c.firstFrames);
        EXPECT_EQ(sent.filter(QStringLiteral("0002 ")).size(), toFirst.size()) << "both crosses";
        ASSERT_EQ(historyRows().size(), records + 1);
        EXPECT_EQ(historyRows().first().ID, c.kind);
    }
}

// A send recorded while the history window is open shows in its list at once.
TEST_F(SendRoadProgram, ASendShowsInTheOpenHistoryWindow)
{
    pressMenu("History1");
    auto* grid = window("frmHistory")->findChild<QTableView*>(QStringLiteral("dbgrd1"));
    ASSERT_EQ(grid->model()->rowCount(), 0);
    answers.expect(QStringLiteral("FRegeditShow"), confirmBothCrosses());
    pressMenu("TimeMenu");
    ASSERT_TRUE(answers.allAnswered());
    EXPECT_EQ(wire(), (QStringList { "0001 DA", "0002 DA" }));
    ASSERT_EQ(grid->model()->rowCount(), 1);
    EXPECT_EQ(grid->model()->index(0, 1).data().toString(), main->findChild<QAction*>("TimeMenu")->text());
}
