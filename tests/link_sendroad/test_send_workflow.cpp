/*
 * Runs whole sends through SendWorkflow, from the dialogs to the frames a FakeTransmitter hears,
 * and checks the order of steps, the log and the result. RecordingUi plays the windows and the
 * history log and writes each call into one list, so that the order of calls can be tested. A send
 * takes its kind from NextSendKind, which must be chosen beforehand and is back at Full
 * afterwards, and its values from DialogValues. The later Chooser tests exercise
 * TargetChooserModel alone, with neither port nor workflow.
 */
#include "core/AnimationCatalogue.h"
#include "core/Clock.h"
#include "core/MessageTexts.h"
#include "core/ProcessState.h"
#include "core/ProgramLists.h"
#include "core/Settings.h"
#include "link/CommPort.h"
#include "link/CommStatus.h"
#include "link/registry/CrossRegistry.h"
#include "link/registry/SerialNumbers.h"
#include "link/send/ProgramSender.h"
#include "link/send/SendLog.h"
#include "link/send/SendRoadCommands.h"
#include "link/send/SendWorkflow.h"
#include "link/send/TargetChoice.h"
#include "support/EnumPrinting.h"
#include "support/FakeTransmitter.h"
#include "support/PauseClock.h"
#include "support/TempProgramFolder.h"

#include <QThread>

#include <gtest/gtest.h>

namespace {

const QByteArray kA("ZN012-0001");
const QByteArray kB("ZN012-0002");

// The windows of the road and its history log, recorded: every dialog confirms unless told
// otherwise.
struct RecordingUi : SendWorkflowUi, SendLog {
    // Not owned. It has to be set before a send reaches chooseTargets, which uses it without a
    // check; the fixture does so in SetUp.
    TargetChooserModel* chooser = nullptr;
    QStringList calls;
    bool cancelBrightness = false;
    QString chosenBrightness; // what the brightness dialog chooses; empty: it leaves the request
    bool cancelChooser = false;
    bool answer = true;
    int randomQuestions = 0;

    QString messageText(const QString& key) override { return key; }
    void message(const QString& key) override { calls << QStringLiteral("message ") + key; }
    bool ask(const QString& key) override
    {
        calls << QStringLiteral("ask ") + key;
        // Only the send question follows `answer`. Other questions are declined, so an unexpected
        // one takes the "no" branch and still appears in `calls`.
        return key == QLatin1String("Sendhint") ? answer : false;
    }
    bool askRandomPlay() override
    {
        ++randomQuestions;
        calls << QStringLiteral("random?");
        return true;
    }
    void stopPreviewTimers() override { calls << QStringLiteral("stop preview"); }
    std::optional<SendRequest> chooseTargets(const SendRequest& request) override
    {
        calls << QStringLiteral("chooser");
        // The model is worked in the order a user's dialog would: load the crosses, then confirm
        // or close, then let the model complete the request or report the cancellation.
        chooser->load();
        if (cancelChooser)
            chooser->close();
        else
            chooser->confirm();
        return chooser->complete(request);
    }
    std::optional<SendRequest> chooseBrightness(const SendRequest& request) override
    {
        calls << QStringLiteral("brightness");
        // An empty optional means the user cancelled, which is different from a request returned
        // unchanged.
        if (cancelBrightness)
            return std::nullopt;
        // The request is copied and only its brightness replaced, so the targets chosen earlier
        // are carried on to the next dialog.
        SendRequest completed = request;
        if (!chosenBrightness.isEmpty())
            completed.brightness = chosenBrightness;
        return completed;
    }
    std::optional<SendRequest> chooseSchedule(const SendRequest& request) override
    {
        calls << QStringLiteral("schedule %1").arg(static_cast<int>(request.list));
        return request;
    }
    void openMenuSendDialog(SendKind kind) override
    {
        calls << QStringLiteral("open dialog %1").arg(static_cast<int>(kind));
    }
    void saveActiveList() override { calls << QStringLiteral("save"); }
    void record(const SendRequest& request) override
    {
        // Kinds and lists are logged as their enum numbers. Later checks rely on them: 0 is Full,
        // 1 Clock, 2 Brightness and 3 OpeningHours; among the lists 0 is Normal and 1 Special.
        calls << QStringLiteral("history %1").arg(static_cast<int>(request.kind));
        logged.append(request);
    }
    // Keeps the full request beside its line in `calls`, for tests that look at the recorded
    // values and not just at the order.
    QList<SendRequest> logged;
    void showStatus(const QString& text, bool okEnabled) override
    {
        calls << QStringLiteral("status %1 %2").arg(text).arg(okEnabled);
    }
    void endStatus() override { calls << QStringLiteral("end"); }
    void reloadFirstRow(ProgramList list) override { calls << QStringLiteral("reload %1").arg(static_cast<int>(list)); }
    bool listHasRows(ProgramList) override { return true; }
    void discoverPortFor(const QString& serial) override { calls << QStringLiteral("discover ") + serial; }
};

// The values the dialogs left: what a send that shows no dialog of a value carries.
struct DialogValues : SendValues {
    QString Brightness;
    QString Timeness;
    QString TimeStop;
    QString TimeStart;
    SendRecordValues record;

    QString brightnessCommand() const override { return Brightness; }
    // The three texts are returned in the order schedule, switch-off time, switch-on time; the
    // braces fill SendSchedule by position.
    SendSchedule sendSchedule() const override { return { Timeness, TimeStop, TimeStart }; }
    SendRecordValues recordValues() const override { return record; }
};

class Road : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fake.isValid());
        texts.setText(QStringLiteral("SendingOk"), QStringLiteral("OK"));
        texts.setText(QStringLiteral("AnswerError"), QStringLiteral("ERR"));
        port.DetectedPortName = fake.devicePath();
        // Tests with a silent cross wait out this time on each unanswered try, so it is kept
        // short.
        port.setAnswerTimeoutMs(150);
        port.setPause(pauses.pause()); // the wire is checked, not the pauses
        // FRANCAIS leaves animation codes untranslated, and RandomList has to hold numbers or the
        // F8 step throws.
        folder.write(
            QStringLiteral("tiaoping.ini"), "[Language]\r\nLanguage=FRANCAIS\r\n[AnimationList]\r\nRandomList=1,2\r\n");
        data.AnimationNumbers = { 1, 2, 3 };
        ui.chooser = &chooser;
        // The first character is the command byte of the brightness frame and the second its
        // argument: DC with level 2 here, DE with level 3 in the special list's test.
        values.Brightness = QString(QChar(0xDC)) + QLatin1Char('2');
        values.Timeness = QString(112, QLatin1Char('0'));
        values.TimeStop = QStringLiteral("2400");
        values.TimeStart = QStringLiteral("2400");
        for (const QByteArray& sn : { kA, kB })
            registry.registerCross(QString::fromLatin1(sn), 1);
        setRows(ProgramList::Normal, 1);
        // setRows makes its list the active one, so a test starts with the special list active
        // even when it sends the normal one.
        setRows(ProgramList::Special, 1);
    }

    void setRows(ProgramList list, int count)
    {
        lists.setActiveList(list);
        QVector<ListRow> rows;
        for (int i = 0; i < count; ++i) {
            ProgramItem& item = (*data.items(list))[i];
            item = ProgramItem();
            item.name = 2; // an animation
            item.inmode = 1;
            item.inspeed = 5;
            item.stoptime = 3;
            rows.append({ QStringLiteral("%1:row").arg(i + 1), true });
        }
        lists.replaceRows(list, rows);
    }

    // The request of a command: the kind of the next send and the values the dialogs left.
    SendRequest request(SendKind kind, ProgramList list) const
    {
        SendRequest r;
        r.kind = kind;
        r.list = list;
        r.brightness = values.brightnessCommand();
        r.schedule = values.sendSchedule();
        // The record values are not copied here, so a test that finds them in the history shows
        // that the workflow fetched them from DialogValues.
        return r;
    }
    // A list's send button.
    SendResult send(ProgramList list) { return road.run(request(next.kind(), list)); }

    // The unframed start text arrives after the last frame.
    bool startDisplayWritten() const
    {
        // The text belongs to no frame, so waiting for frames would not notice it. The raw bytes
        // are polled instead, 100 times at 10 ms, which allows about one second.
        for (int i = 0; i < 100 && !fake.receivedBytes().endsWith("Startdisplay"); ++i)
            QThread::msleep(10);
        return fake.receivedBytes().endsWith("Startdisplay");
    }

    // Commands of the command frames the program wrote, with the serial they went to.
    QStringList commands() const
    {
        QStringList out;
        // Item frames are left out because their command depends on the row's content; tests that
        // need them read the fake directly.
        for (const auto& f : fake.frames())
            if (f.kind == FakeTransmitter::Frame::Command)
                out << QStringLiteral("%1 %2")
                           .arg(QString::fromLatin1(f.serial.right(4)))
                           .arg(f.command, 2, 16, QLatin1Char('0'))
                           .toUpper();
        return out;
    }

    // Later members hold references to earlier ones, so the order matters: chooser needs choice,
    // registry and data, and road, which comes last, needs nearly all of them.
    FakeTransmitter fake { { kA, kB } };
    PauseClock pauses;
    TempProgramFolder folder;
    MessageTexts texts;
    CommStatus status { texts };
    CommPort port { status, folder.folder() };
    ProgramData data;
    ProgramLists lists { data, texts, folder.folder() };
    Settings settings { folder.folder() };
    FixedClock clock;
    ProgramSender sender { port, lists, settings, clock };
    CrossRegistry registry { folder.file(QStringLiteral("Regedit")) };
    NextSendKind next;
    DialogValues values;
    TargetChoice choice;
    TargetChooserModel chooser { choice, registry, data };
    RecordingUi ui;
    ProcessState pairing; // paired
    // `ui` is passed twice, once as the windows and once as the history log, which puts both kinds
    // of call into one sequence.
    SendWorkflow road { { lists, choice, registry, port, sender, ui, ui, pairing, next, values } };
};

} // namespace

TEST_F(Road, AFullSendOfTheNormalListToTwoCrosses)
{
    send(ProgramList::Normal);
    ASSERT_TRUE(fake.waitForBytes(12, 1000));
    // Both crosses ticked (same model class), no synchronisation: two A0 naming no master,
    // then per cross the clock, brightness, schedule, switch-off/on, random list and choice,
    // and the items; "Startdisplay" at the end.
    const QStringList expected = { QStringLiteral("0001 A0"), QStringLiteral("0002 A0"), QStringLiteral("0001 DA"),
        QStringLiteral("0001 DC"), QStringLiteral("0001 DB"), QStringLiteral("0001 A5"), QStringLiteral("0001 A6"),
        QStringLiteral("0001 F8"), QStringLiteral("0001 AC"), QStringLiteral("0002 DA"), QStringLiteral("0002 DC"),
        QStringLiteral("0002 DB"), QStringLiteral("0002 A5"), QStringLiteral("0002 A6"), QStringLiteral("0002 F8"),
        QStringLiteral("0002 AC") };
    const QStringList got = commands();
    EXPECT_EQ(got.join(QLatin1Char(',')).toStdString(), expected.join(QLatin1Char(',')).toStdString());
    const auto frames = fake.frames();
    // Ten characters of an all-zero serial stand for "no master". Their checksum is nine times
    // 0x30 plus 0x2D, or 0x1DD, of which DD is sent.
    EXPECT_EQ(frames.at(0).args, QByteArray("00000-0000") + char(0xDD));
    QList<QByteArray> itemsTo;
    for (const auto& f : frames)
        if (f.kind == FakeTransmitter::Frame::Item)
            itemsTo << f.serial;
    EXPECT_EQ(itemsTo, (QList<QByteArray> { kA, kB })); // the one row, to each cross after its AC
    EXPECT_TRUE(startDisplayWritten());
    EXPECT_EQ(ui.randomQuestions, 1); // asked once, before the first F8
    EXPECT_EQ(next.kind(), SendKind::Full);
    EXPECT_TRUE(ui.calls.contains(QStringLiteral("history 0")));
    // The position from the end proves the order: the status window ends first, and nothing but
    // the reload follows.
    EXPECT_EQ(ui.calls.indexOf(QStringLiteral("end")), ui.calls.size() - 2); // then the first row reloads
    EXPECT_EQ(ui.calls.last(), QStringLiteral("reload 0"));
    EXPECT_FALSE(port.isOpen());
}

TEST_F(Road, EachCrossOfAFullSendStartsItsProgressAtZero)
{
    // Each change of the bar, with the last frame the transmitter heard by then.
    struct Change {
        int progress;
        QByteArray serial;
        quint8 command;
    };
    QList<Change> changes;
    QObject::connect(&status, &CommStatus::changed, [&] {
        // The signal also fires for changes that leave the bar where it was; those are dropped, so
        // each entry is a real movement.
        if (!changes.isEmpty() && changes.last().progress == status.progress())
            return;
        const auto frames = fake.frames();
        changes.append({ status.progress(), frames.isEmpty() ? QByteArray() : frames.last().serial,
            frames.isEmpty() ? quint8(0) : frames.last().command });
    });
    send(ProgramList::Normal);
    ASSERT_TRUE(startDisplayWritten());
    // Between the first cross's items (the bar from 0 once its AC frame is heard) and the second
    // cross's own frames, the bar goes back to 0 when the second cross starts.
    int items = -1, second = -1;
    for (int i = 0; i < changes.size(); ++i) {
        // An AC frame is the last command before a cross's items, so this marks where the first
        // cross's item phase begins.
        if (items < 0 && changes.at(i).serial == kA && changes.at(i).command == 0xAC)
            items = i;
        // Both crosses hear an A0 frame before any step begins. Without this exclusion the second
        // cross would seem to start before the first one was served.
        if (second < 0 && changes.at(i).serial == kB && changes.at(i).command != 0xA0)
            second = i;
    }
    ASSERT_GE(items, 0);
    // Guards the loop below: with the marks missing or reversed it would collect nothing useful,
    // and the later failures would be hard to read.
    ASSERT_GT(second, items);
    QList<int> between;
    for (int i = items + 1; i < second; ++i)
        between << changes.at(i).progress;
    EXPECT_TRUE(between.contains(100)) << "the first cross ends full";
    EXPECT_TRUE(between.contains(0)) << "the second cross starts empty";
}

TEST_F(Road, TheSpecialListSendsDdAndNoSwitchTimesOrRandomPlay)
{
    values.Brightness = QString(QChar(0xDE)) + QLatin1Char('3');
    // The special list's schedule has 72 characters where the weekly one of the normal list has
    // 112.
    values.Timeness = QString(72, QLatin1Char('1'));
    send(ProgramList::Special);
    QStringList got;
    for (const QString& c : commands())
        got << c;
    EXPECT_TRUE(got.contains(QStringLiteral("0001 DD")));
    EXPECT_TRUE(got.contains(QStringLiteral("0002 DE")));
    // The leading space ties the match to the command column, so digits of a serial cannot match
    // by chance.
    for (const char* absent : { " DB", " A5", " A6", " F8", " AC" })
        for (const QString& c : got)
            EXPECT_FALSE(c.endsWith(QLatin1String(absent))) << c.toStdString();
    EXPECT_TRUE(startDisplayWritten());
    EXPECT_TRUE(ui.calls.contains(QStringLiteral("schedule 1")));
}

TEST_F(Road, SynchronisedCrossesAllHearTheMaster)
{
    ui.chooser = &chooser;
    // The chooser's "yes": both serials share their first three characters.
    struct SyncUi : RecordingUi {
        std::optional<SendRequest> chooseTargets(const SendRequest& request) override
        {
            chooser->load();
            // The model starts with synchronisation off, so the "yes" has to come after load and
            // before confirm, which stores the choice.
            chooser->setSynchronise(true);
            chooser->confirm();
            return chooser->complete(request);
        }
    } syncUi;
    syncUi.chooser = &chooser;
    // A second workflow over the same parts; only the windows differ, so the frames still arrive
    // at the fixture's fake.
    SendWorkflow synced { { lists, choice, registry, port, sender, syncUi, syncUi, pairing, next, values } };
    synced.run(request(SendKind::Full, ProgramList::Normal));
    const auto frames = fake.frames();
    ASSERT_GE(frames.size(), 2);
    quint8 sum = 0;
    for (char c : kA)
        sum = quint8(sum + quint8(c));
    // The master's serial takes the place of the zeros, followed by its checksum. The characters
    // of ZN012-0001 add up to 0x229, so 29 is sent.
    EXPECT_EQ(frames.at(0).args, kA + char(sum));
    EXPECT_EQ(frames.at(1).args.left(10), kA); // the master's own frame names it too
}

TEST_F(Road, TheClockMenuSendsOneDaPerTargetAndNoStartdisplay)
{
    next.choose(SendKind::Clock);
    // Rows an earlier send left out are not this send's: the list starts anew.
    status.addNote({ QStringLiteral("ZN212-3456"), 1, QStringLiteral("t0_ZN2.bmp"), QStringLiteral("missing") });
    send(ProgramList::Normal);
    // Notes are cleared by the new send itself. The clock has no rows to leave out, so the list
    // stays empty.
    EXPECT_TRUE(status.notes().isEmpty());
    // A single-value send has no A0 frames ahead of its steps, unlike a full one.
    EXPECT_EQ(commands(), (QStringList { QStringLiteral("0001 DA"), QStringLiteral("0002 DA") }));
    EXPECT_FALSE(fake.receivedBytes().contains("Startdisplay"));
    EXPECT_FALSE(ui.calls.contains(QStringLiteral("brightness")));
    EXPECT_TRUE(ui.calls.contains(QStringLiteral("history 1")));
    EXPECT_EQ(next.kind(), SendKind::Full);
}

TEST_F(Road, ACancelledDialogSendsNothingAndEndsTheSend)
{
    // The brightness dialog is one of those shown before the port is used, so cancelling it leaves
    // the wire untouched and no history entry.
    ui.cancelBrightness = true;
    send(ProgramList::Normal);
    EXPECT_TRUE(fake.receivedBytes().isEmpty());
    EXPECT_EQ(next.kind(), SendKind::Full);
    EXPECT_TRUE(ui.calls.contains(QStringLiteral("end")));
    EXPECT_FALSE(ui.calls.join(QLatin1Char(',')).contains(QLatin1String("history")));

    ui.calls.clear();
    ui.cancelBrightness = false;
    ui.cancelChooser = true;
    // The second half cancels in the chooser instead, with the choice forced to one serial and a
    // kind other than Full, to show that the kind is reset on this path too.
    choice.TargetChooserForced = true;
    choice.forcedSerials = { QString::fromLatin1(kB) };
    next.choose(SendKind::Brightness);
    send(ProgramList::Normal);
    EXPECT_TRUE(fake.receivedBytes().isEmpty());
    EXPECT_EQ(next.kind(), SendKind::Full);
}

TEST_F(Road, ACrossThatStopsAnsweringEndsItsStepsAndTheNextIsServed)
{
    fake.setResponder(
        [](const FakeTransmitter::Frame& f, const std::optional<QByteArray>& answer) -> std::optional<QByteArray> {
            // Returning nothing keeps the fake silent, while returning `answer` passes on what it
            // would have said anyway. The A0 frames stay answered so that the failure falls into
            // the first cross's own steps.
            if (f.serial == kA && f.command != 0xA0)
                return std::nullopt; // the first cross goes silent after the master frames
            return answer;
        });
    send(ProgramList::Normal);
    const QStringList got = commands();
    EXPECT_TRUE(got.contains(QStringLiteral("0002 DA")));
    EXPECT_TRUE(got.contains(QStringLiteral("0002 AC")));
    // One silent cross does not hold back the closing text; it is sent once the remaining crosses
    // have been served.
    EXPECT_TRUE(startDisplayWritten());
    EXPECT_EQ(next.kind(), SendKind::Full);
    EXPECT_FALSE(port.isOpen());
}

TEST_F(Road, AnErrorInsideAStepEndsTheSendAndLeavesNothingStuck)
{
    // A random list that is not a list of numbers stops the send before the F8 frame's port
    // opens; the error reaches the application's handler, and the send is over all the same.
    folder.write(
        QStringLiteral("tiaoping.ini"), "[Language]\r\nLanguage=FRANCAIS\r\n[AnimationList]\r\nRandomList=1,x\r\n");
    EXPECT_THROW(send(ProgramList::Normal), AnimationListError);
    // The list stops exactly before F8. What was sent earlier stays sent, and the second cross
    // gets no step beyond its A0.
    EXPECT_EQ(commands(),
        (QStringList { QStringLiteral("0001 A0"), QStringLiteral("0002 A0"), QStringLiteral("0001 DA"),
            QStringLiteral("0001 DC"), QStringLiteral("0001 DB"), QStringLiteral("0001 A5"),
            QStringLiteral("0001 A6") }));
    // An absent text can only be checked after giving it time to arrive.
    QThread::msleep(50);
    EXPECT_FALSE(fake.receivedBytes().contains("Startdisplay"));
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(next.kind(), SendKind::Full);
    EXPECT_TRUE(ui.calls.contains(QStringLiteral("end"))); // the status window may close
}

TEST_F(Road, RefusalsAndThePlaceholder)
{
    pairing.SystemCheck = 0;
    next.choose(SendKind::Clock);
    send(ProgramList::Normal);
    // Comparing the whole list shows that the refusal comes before any dialog, and that no "end"
    // follows because no status window was opened.
    EXPECT_EQ(ui.calls, QStringList { QStringLiteral("message Registerfirst") });
    EXPECT_EQ(next.kind(), SendKind::Full);

    pairing.SystemCheck = 1;
    // With this flag the send runs through its dialogs and is written to the history, but nothing
    // reaches the wire.
    pairing.PlaceholderOnly = 1;
    ui.calls.clear();
    send(ProgramList::Normal);
    EXPECT_TRUE(ui.calls.contains(QStringLiteral("history 0")));
    EXPECT_TRUE(fake.receivedBytes().isEmpty());
}

// The request runs as the dialogs completed it: the brightness chosen in the dialog reaches every
// cross and the history, with the values the record keeps of the dialogs.
TEST_F(Road, TheDialogsCompleteTheRequestThatIsSentAndRecorded)
{
    ui.chosenBrightness = QString(QChar(0xDC)) + QLatin1Char('3');
    // Filled by position: bright 2, brightAuto 1, then the weekly and the special text, as the
    // checks below read them back.
    values.record = { 2, 1, QStringLiteral("weekly"), QStringLiteral("special") };
    const SendResult result = send(ProgramList::Normal);
    ASSERT_TRUE(startDisplayWritten());
    QList<QByteArray> brightness;
    for (const auto& f : fake.frames())
        if (f.kind == FakeTransmitter::Frame::Command && f.command == 0xDC)
            brightness << f.serial + ' ' + f.args.left(1);
    // DialogValues still holds level 2. The 3 on the wire therefore comes from the request the
    // dialog returned, for both crosses.
    EXPECT_EQ(brightness, (QList<QByteArray> { kA + " 3", kB + " 3" }));
    ASSERT_EQ(ui.logged.size(), 1);
    const SendRequest& recorded = ui.logged.first();
    EXPECT_EQ(recorded.brightness, ui.chosenBrightness);
    EXPECT_EQ(recorded.targets, (QStringList { QString::fromLatin1(kA), QString::fromLatin1(kB) }));
    // Without synchronisation the recorded master is the same all-zero serial that the A0 frames
    // carry.
    EXPECT_EQ(recorded.master.frameSerial, QStringLiteral("00000-0000"));
    EXPECT_EQ(recorded.record.bright, 2);
    EXPECT_EQ(recorded.record.brightAuto, 1);
    EXPECT_EQ(recorded.record.weeklySchedule, QStringLiteral("weekly"));
    EXPECT_EQ(recorded.record.specialPeriods, QStringLiteral("special"));
    EXPECT_EQ(result.request.brightness, ui.chosenBrightness);
    EXPECT_EQ(result.request.targets, recorded.targets);
}

// Per cross the result names the steps that failed and why; the others were acknowledged.
TEST_F(Road, TheResultSaysPerCrossWhichStepsFailedAndWhy)
{
    fake.setResponder(
        [](const FakeTransmitter::Frame& f, const std::optional<QByteArray>& answer) -> std::optional<QByteArray> {
            // Answering DC in the midst of silent steps shows that a failed step does not end the
            // cross: the brightness after the failed clock still gets through.
            if (f.serial == kA && f.command != 0xA0 && f.command != 0xDC)
                return std::nullopt; // the first cross hears only its master and brightness frames
            return answer;
        });
    const SendResult result = send(ProgramList::Normal);
    // Sent means that the road was run to its end, not that each cross took everything. Success
    // has to be read per target with sent().
    EXPECT_EQ(result.end, SendResult::End::Sent);
    ASSERT_EQ(result.targets.size(), 2);
    EXPECT_EQ(result.targets.at(0).serial, QString::fromLatin1(kA));
    using Step = SendResult::Step;
    QList<Step> failed;
    for (const SendResult::FailedStep& f : result.targets.at(0).failed) {
        failed << f.step;
        EXPECT_EQ(f.failure, CommPort::Failure::NoAnswer);
    }
    // The failures stand in the order the steps ran. Brightness is missing because its frame was
    // answered.
    EXPECT_EQ(failed,
        (QList<Step> { Step::Clock, Step::Schedule, Step::SwitchOff, Step::SwitchOn, Step::RandomList, Step::RandomPlay,
            Step::Items }));
    EXPECT_FALSE(result.targets.at(0).sent());
    EXPECT_EQ(result.targets.at(1).serial, QString::fromLatin1(kB));
    EXPECT_TRUE(result.targets.at(1).sent());
}

TEST_F(Road, TheResultSaysHowASendEnded)
{
    pairing.SystemCheck = 0;
    // Each case sets one obstacle and removes it before the next, since an earlier refusal would
    // hide a later one: the pairing is checked first.
    EXPECT_EQ(send(ProgramList::Normal).end, SendResult::End::Refused);
    pairing.SystemCheck = 1;
    ui.cancelBrightness = true;
    EXPECT_EQ(send(ProgramList::Normal).end, SendResult::End::Cancelled);
    ui.cancelBrightness = false;
    // Declining the question gives NotSent, which callers can tell apart from Cancelled, the end
    // of a dialog that was closed.
    ui.answer = false; // "No" to the send question
    EXPECT_EQ(send(ProgramList::Normal).end, SendResult::End::NotSent);
    ui.answer = true;
    pairing.PlaceholderOnly = 1;
    const SendResult recorded = send(ProgramList::Normal);
    EXPECT_EQ(recorded.end, SendResult::End::RecordedOnly);
    EXPECT_TRUE(recorded.targets.isEmpty());
    // Four sends were made but only the last is logged; the refused, cancelled and declined ones
    // leave no history.
    EXPECT_EQ(ui.logged.size(), 1);
    EXPECT_TRUE(fake.receivedBytes().isEmpty());
}

namespace {

struct Chooser : ::testing::Test {
    TempProgramFolder folder;
    CrossRegistry registry { folder.file(QStringLiteral("Regedit")) };
    TargetChoice choice;
    ProgramData data;
    TargetChooserModel model { choice, registry, data };

    void list(const QStringList& serials)
    {
        for (const QString& s : serials)
            registry.registerCross(s, 1);
        // The model reads the serials from the choice when it loads, so they have to be in place
        // first; a later change needs another load.
        choice.TargetSerials = serials;
        model.load();
    }
    QStringList ticked() const
    {
        QStringList out;
        for (const auto& item : model.items())
            if (item.ticked)
                out << item.serial;
        return out;
    }
};

} // namespace

TEST_F(Chooser, OneModelClassIsTickedAtATime)
{
    ASSERT_EQ(CrossModelClass(QStringLiteral("AM012-0001")), 1);
    ASSERT_EQ(CrossModelClass(QStringLiteral("ZN012-0001")), 2);
    list({ QStringLiteral("AM012-0001"), QStringLiteral("AM012-0002"), QStringLiteral("AM013-0003"),
        QStringLiteral("ZN012-0004") });
    // Loading ticks the crosses of the first serial's class. AM013-0003 is included although its
    // series differs, since the class decides here and not the series.
    EXPECT_EQ(ticked(),
        (QStringList { QStringLiteral("AM012-0001"), QStringLiteral("AM012-0002"), QStringLiteral("AM013-0003") }));
    EXPECT_TRUE(model.armed());
    // Ticking across classes unticks the old class instead of being refused. The index counts from
    // 0 in the loaded list.
    model.tick(3, true); // the class-2 cross
    EXPECT_EQ(ticked(), QStringList { QStringLiteral("ZN012-0004") });
    model.tick(3, false); // unticking the last ticked cross ticks the first again
    // Only the first cross comes back, not its whole class, so the choice is never left empty by
    // this step.
    EXPECT_EQ(ticked(), QStringList { QStringLiteral("AM012-0001") });
}

TEST_F(Chooser, SynchronisationIsOfferedForCrossesOfOneSeries)
{
    list({ QStringLiteral("ZN012-0002"), QStringLiteral("ZN012-0001") });
    EXPECT_TRUE(model.syncOffered());
    // The serials were listed in the opposite order, so the master depends on the spelling and not
    // on the position.
    EXPECT_EQ(model.masterSerial(), QStringLiteral("ZN012-0001")); // alphabetically first
    EXPECT_FALSE(model.synchronise()); // "no" until the user says yes

    TempProgramFolder other;
    CrossRegistry otherRegistry { other.file(QStringLiteral("Regedit")) };
    TargetChoice otherChoice;
    TargetChooserModel differ { otherChoice, otherRegistry, data };
    // Both are ZN crosses, but their first three characters, ZN0 and ZN1, differ, and that is
    // enough to withhold the offer.
    otherChoice.TargetSerials = { QStringLiteral("ZN012-0001"), QStringLiteral("ZN112-0002") };
    differ.load();
    EXPECT_FALSE(differ.syncOffered());
}

TEST_F(Chooser, OkStoresTheChoiceAndClosingWithoutOkCancels)
{
    list({ QStringLiteral("VR012-0001"), QStringLiteral("VR012-0002") });
    ASSERT_EQ(CrossModelClass(QStringLiteral("VR012-0001")), 0);
    model.setSynchronise(true);
    model.confirm();
    EXPECT_TRUE(choice.isyesorno);
    EXPECT_EQ(choice.targets.size(), 2);
    EXPECT_EQ(choice.targets.at(1), QStringLiteral("VR012-0002"));
    // VR crosses are class 0, so TargetIsClass01, which covers classes 0 and 1, is set as well.
    // The sender reads TargetHasVR when it picks the animation bytes.
    EXPECT_EQ(data.TargetHasVR, 1);
    EXPECT_EQ(data.TargetIsClass01, 1);
    EXPECT_EQ(data.TargetModelClass, 0);
    EXPECT_TRUE(registry.isUsing(QStringLiteral("VR012-0002")));
    // With synchronisation on, the A0 frames name the alphabetically first target; without it they
    // carry the zeros.
    EXPECT_EQ(choice.masterFrameSerial(), QStringLiteral("VR012-0001"));
    // Closing after a confirmation is how a dialog normally goes away, so it must not turn the
    // stored choice into a cancellation.
    model.close();
    EXPECT_FALSE(model.cancelled());

    model.load(); // the stored choice comes back ticked
    EXPECT_EQ(ticked().size(), 2);
    model.close();
    // Loading starts a new round: the earlier confirmation no longer counts, and closing now
    // cancels.
    EXPECT_TRUE(model.cancelled());
}

// The commands run the road whatever any button or menu entry shows; the menu sends open their
// dialog first, whose confirmation then sends the value alone.
TEST_F(Road, TheCommandsSendTheirKindOrOpenTheirDialog)
{
    SendRoadCommands commands { road, next, values, ui };
    commands.chooseBrightnessToSend();
    EXPECT_EQ(next.kind(), SendKind::Brightness);
    // Comparing the whole list shows that choosing opens the dialog and does nothing more; the
    // send starts with the next command.
    EXPECT_EQ(ui.calls, QStringList { QStringLiteral("open dialog 2") });
    commands.sendBrightness();
    EXPECT_TRUE(ui.calls.contains(QStringLiteral("history 2")));
    EXPECT_EQ(next.kind(), SendKind::Full);

    ui.calls.clear();
    commands.chooseOpeningHoursToSend();
    EXPECT_EQ(next.kind(), SendKind::OpeningHours);
    EXPECT_EQ(ui.calls, QStringList { QStringLiteral("open dialog 3") });
    commands.sendOpeningHours();
    EXPECT_TRUE(ui.calls.contains(QStringLiteral("history 3")));

    ui.calls.clear();
    // Starts from the other list on purpose, so that the switch to the normal list is visible as
    // the command's own doing.
    lists.setActiveList(ProgramList::Special);
    commands.sendClock(); // as the normal list's send button sends it
    EXPECT_EQ(lists.activeList(), ProgramList::Normal);
    EXPECT_TRUE(ui.calls.contains(QStringLiteral("history 1")));
    // Keeps last() below from being called on an empty list, which Qt does not allow.
    ASSERT_FALSE(ui.logged.isEmpty());
    EXPECT_EQ(ui.logged.last().targets, (QStringList { QString::fromLatin1(kA), QString::fromLatin1(kB) }));

    ui.calls.clear();
    commands.sendList(ProgramList::Special);
    EXPECT_EQ(lists.activeList(), ProgramList::Special);
    // No kind was chosen before this command, so the send is a full one, recorded with the list it
    // was given.
    EXPECT_TRUE(ui.calls.contains(QStringLiteral("history 0")));
    EXPECT_EQ(ui.logged.last().list, ProgramList::Special);
}
