// Pairing and deleting crosses through the real dialogs, headless, against the fake
// transmitter: the keys typed into the fields, OK pressed, the questions answered by hooks.
#include "core/Clock.h"
#include "core/IniFile.h"
#include "core/MessageTexts.h"
#include "core/ProcessState.h"
#include "core/Settings.h"
#include "kit/FormRegistry.h"
#include "link/CommPort.h"
#include "link/CommStatus.h"
#include "link/registry/CrossDeletion.h"
#include "link/registry/CrossRegistry.h"
#include "link/registry/PairingModel.h"
#include "link/widgets/TRER.h"
#include "link/widgets/TRegisterFail.h"
#include "link/widgets/TfrmPortErr.h"
#include "link/widgets/Tfrmdel.h"
#include "support/Controls.h"
#include "support/FakeTransmitter.h"
#include "support/TempProgramFolder.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

// googletest looks for PrintTo in the namespace of the argument's type, so the overload has to sit
// where QString is declared, which is a namespace of its own in some Qt builds. With it a failed
// comparison shows the text in quotes.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

// Joins the real pairing model and dialog to a fake transmitter and a temporary program folder.
// The questions and messages of the model go to hooks that record the call or take the answer from
// a list, so no test waits for a user unless it attaches the dialog's own hooks again.
class Pairing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fake.isValid());
        folder.write(QStringLiteral("tiaoping.ini"), "[system]\r\ncheck=0\r\nstyle=0\r\n");
        port.DetectedPortName = fake.devicePath();
        // The model has no discovery: the fake stands where discovery would have put the port.
        state.SystemCheck = 0;
        texts.setText(QStringLiteral("Registerinfo"), QStringLiteral("Type the serial number"));
        dialog.attach(&model, &texts);
        // The hooks come after attach, which installs the dialog's own; a test that calls attach
        // again gets the real boxes and help window back.
        model.showMessage = [this](const QString& key) { messages.append(key); };
        // Each question takes the first answer left; with none left the answer is No, so a test
        // that queues nothing ends after one cross.
        model.askAnother = [this] { return answers.isEmpty() ? false : answers.takeFirst(); };
        model.showFailure = [this] { ++failures; };
        model.reshowModally = [this] { ++reshows; };
        model.endApplication = [this] { ++ends; };
        dialog.show();
    }

    // The dialog's controls by their component names.
    QLineEdit* edit1() const { return control<QLineEdit>(&dialog, "edit1"); }
    QLineEdit* Edit2() const { return control<QLineEdit>(&dialog, "Edit2"); }
    QLineEdit* Edit3() const { return control<QLineEdit>(&dialog, "Edit3"); }
    QPushButton* Button13() const { return control<QPushButton>(&dialog, "Button13"); }
    QProgressBar* ProgressBar1() const { return control<QProgressBar>(&dialog, "ProgressBar1"); }

    // Types a serial number in its three parts, key by key, so that the filters and the
    // upper-casing of the fields run as they would for a user. The fields are emptied first, or a
    // second call would add to the first one's text.
    void type(const char* a, const char* b, const char* c)
    {
        for (QLineEdit* e : { edit1(), Edit2(), Edit3() })
            e->clear();
        QTest::keyClicks(edit1(), QString::fromLatin1(a));
        QTest::keyClicks(Edit2(), QString::fromLatin1(b));
        QTest::keyClicks(Edit3(), QString::fromLatin1(c));
    }

    // Opens the file anew at each call, so it sees what has reached the disk and not what settings
    // holds in memory; -1 means the key is missing.
    int setting(const char* key) const
    {
        return IniFile(folder.file(QStringLiteral("tiaoping.ini")))
            .readInteger(QStringLiteral("system"), QString::fromLatin1(key), -1);
    }

    // The order of these members matters: the folder comes first because the port, registry and
    // settings take their paths from it, later objects are built from earlier ones, and
    // destruction runs backwards, so the dialog goes before the model attached to it.
    TempProgramFolder folder;
    FakeTransmitter fake { { QByteArray("ZN012-3456"), QByteArray("VR112-3456"), QByteArray("AZ012-3456") } };
    ProcessState state;
    MessageTexts texts;
    CommStatus status { texts };
    CommPort port { status, folder.folder() };
    CrossRegistry registry { folder.file(QStringLiteral("Regedit")) };
    FixedClock clock;
    Settings settings { folder.folder() };
    PairingModel model { port, registry, state, settings, clock };
    TRER dialog;
    QStringList messages;
    QList<bool> answers;
    int failures = 0;
    int reshows = 0;
    int ends = 0;
};

TEST_F(Pairing, FieldsTakeTheirKeysInUpperCaseAndOkFollowsTheirLengths)
{
    EXPECT_EQ(control<QLabel>(&dialog, "Label1")->text(), QStringLiteral("Type the serial number"));
    EXPECT_FALSE(Button13()->isEnabled());
    QTest::keyClicks(edit1(), QStringLiteral("zn"));
    EXPECT_EQ(edit1()->text(), QStringLiteral("ZN"));
    // A full first field passes the focus on. When the headless window is not active no widget has
    // the focus, and that is accepted too.
    EXPECT_TRUE(Edit2()->hasFocus() || QApplication::focusWidget() == nullptr);
    // The 2 is dropped as well, because 0, S and 1 already fill the three places.
    QTest::keyClicks(Edit2(), QStringLiteral("0sSa12")); // lower case and letters are refused
    EXPECT_EQ(Edit2()->text(), QStringLiteral("0S1"));
    QTest::keyClicks(Edit3(), QStringLiteral("t3Tx45"));
    EXPECT_EQ(Edit3()->text(), QStringLiteral("3T45"));
    EXPECT_TRUE(Button13()->isEnabled());
    EXPECT_EQ(model.serialNumber(), QStringLiteral("ZN0S1-3T45"));

    // Shortening the first fields leaves OK on; shortening the last one turns it off.
    QTest::keyClick(Edit2(), Qt::Key_Backspace);
    EXPECT_TRUE(Button13()->isEnabled());
    QTest::keyClick(Edit3(), Qt::Key_Backspace);
    EXPECT_FALSE(Button13()->isEnabled());
}

// The key filters of the fields judge only the characters typed: the editing and navigation
// keys and the clipboard chords work as in any edit box.
TEST_F(Pairing, FieldsTakeEditingKeysAndKeepTheCaretWhenUpperCasing)
{
    QApplication::setActiveWindow(&dialog);
    struct Step {
        Qt::Key key = Qt::Key_unknown;
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
        const char* typed = nullptr; // characters typed instead of the key
    };
    const auto key = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { return Step { k, m, nullptr }; };
    const auto typed = [](const char* text) { return Step { Qt::Key_unknown, Qt::NoModifier, text }; };
    // One field, its starting text, the steps, and the text and caret expected. For Shift+arrows:
    // in 1234 the caret goes from 4 to 2 and selects 34, T replaces them, giving 12T with the
    // caret at 3. For Ctrl+X: 1 is cut from the front, and pasting it at the end of 234 gives
    // 2341.
    const struct Case {
        const char* what;
        int field;
        const char* before; // the field's text, the caret at its end
        QList<Step> steps;
        const char* after;
        int caret;
    } cases[] = {
        { "a digit after a deletion goes at the caret", 2, "1234", { key(Qt::Key_Backspace), typed("5") }, "1235", 4 },
        { "Home, Delete", 2, "1234", { key(Qt::Key_Home), key(Qt::Key_Delete), typed("9") }, "9234", 1 },
        { "arrows", 1, "012", { key(Qt::Key_Left), key(Qt::Key_Left), key(Qt::Key_Backspace), typed("S") }, "S12", 1 },
        { "End after Home", 2, "12", { key(Qt::Key_Home), key(Qt::Key_End), typed("3") }, "123", 3 },
        { "Shift+arrows select", 2, "1234",
            { key(Qt::Key_Left, Qt::ShiftModifier), key(Qt::Key_Left, Qt::ShiftModifier), typed("T") }, "12T", 3 },
        { "Ctrl+A then a digit", 1, "012", { key(Qt::Key_A, Qt::ControlModifier), typed("7") }, "7", 1 },
        { "Ctrl+X, Ctrl+V", 2, "1234",
            { key(Qt::Key_Home), key(Qt::Key_Right, Qt::ShiftModifier), key(Qt::Key_X, Qt::ControlModifier),
                key(Qt::Key_End), key(Qt::Key_V, Qt::ControlModifier) },
            "2341", 4 },
        { "refused keys still refused", 1, "0", { typed("s"), typed("a"), typed("-") }, "0", 1 },
        { "upper-casing keeps the caret", 0, "N", { key(Qt::Key_Home), typed("z") }, "ZN", 1 },
    };
    QLineEdit* fields[3] = { edit1(), Edit2(), Edit3() };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QLineEdit* field = fields[c.field];
        field->setText(QString::fromLatin1(c.before));
        field->setFocus();
        // Puts the caret at the end with nothing selected, whatever setText and the focus change
        // did, because each case counts from there.
        field->end(false);
        for (const Step& step : c.steps) {
            if (step.typed)
                QTest::keyClicks(field, QString::fromLatin1(step.typed));
            else
                QTest::keyClick(field, step.key, step.modifiers);
        }
        EXPECT_EQ(field->text(), QString::fromLatin1(c.after));
        // The model keeps the field texts that make up its serial number, so deletions, cuts and
        // pastes have to reach it as well as typed characters.
        EXPECT_EQ(model.field(c.field), QString::fromLatin1(c.after));
        EXPECT_EQ(field->cursorPosition(), c.caret);
    }

    // A paste holds only the field's characters; Tab moves on as in any dialog.
    Edit2()->clear();
    Edit2()->setFocus();
    QApplication::clipboard()->setText(QStringLiteral("1a2"));
    QTest::keyClick(Edit2(), Qt::Key_V, Qt::ControlModifier);
    // One wrong character refuses the whole paste; the a is not just filtered out to leave 12.
    EXPECT_TRUE(Edit2()->text().isEmpty());
    QApplication::clipboard()->setText(QStringLiteral("9S"));
    QTest::keyClick(Edit2(), Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(Edit2()->text(), QStringLiteral("9S"));
    QTest::keyClick(Edit2(), Qt::Key_Tab);
    EXPECT_TRUE(Edit3()->hasFocus());
}

TEST_F(Pairing, ThePlaceholderPairsWithoutAFrame)
{
    state.SystemCheck = 3;
    type("88", "888", "8888");
    QTest::mouseClick(Button13(), Qt::LeftButton);
    EXPECT_FALSE(fake.waitForBytes(1, 300)) << "no frame for the placeholder";
    EXPECT_EQ(IniFile(registry.fileOf(QStringLiteral("88888-8888")))
                  .readInteger(QStringLiteral("system"), QStringLiteral("check"), -1),
        3);
    // Two values are called check: the cross's own file gets 3, the program's settings get 1.
    EXPECT_EQ(setting("check"), 1);
    EXPECT_EQ(setting("style"), 0);
    EXPECT_EQ(messages, QStringList { QStringLiteral("RegisterEndRstar") });
    EXPECT_TRUE(dialog.restarRequested());
    EXPECT_EQ(ends, 1);
}

TEST_F(Pairing, AnAnsweringCrossIsRegisteredAndAVrPairingMakesStyleOneStickForTheRun)
{
    // One answer for each of the three pairings below: VR, ZN, then AZ, whose No ends the run.
    answers = { true, true, false };
    type("VR", "112", "3456");
    QTest::mouseClick(Button13(), Qt::LeftButton);
    // The click returns when the pairing is over, so the frame can be read without waiting. The
    // assertion is fatal because the next lines index the first frame.
    ASSERT_EQ(fake.frames().size(), 1);
    EXPECT_EQ(fake.frames()[0].command, 0xDA);
    EXPECT_EQ(fake.frames()[0].serial, QByteArray("VR112-3456"));
    EXPECT_EQ(fake.frames()[0].args.size(), 13);
    EXPECT_TRUE(registry.contains(QStringLiteral("VR112-3456")));
    EXPECT_EQ(setting("check"), 1);
    EXPECT_EQ(setting("style"), 1);
    EXPECT_TRUE(state.VrPairedThisRun);
    // Yes: the fields are cleared and the dialog is shown again modally, once in the run.
    EXPECT_TRUE(edit1()->text().isEmpty());
    EXPECT_EQ(ProgressBar1()->value(), 0);
    EXPECT_EQ(reshows, 1);

    // The VR cross is deleted in between; a later pairing of another family still writes 1.
    CrossDeletion deletion(port, registry, state, settings);
    deletion.listCrosses();
    deletion.deleteSelected({ QStringLiteral("VR112-3456") });
    EXPECT_EQ(setting("style"), 1) << "nothing left to list: style is not recomputed";
    type("ZN", "012", "3456");
    QTest::mouseClick(Button13(), Qt::LeftButton);
    EXPECT_EQ(setting("style"), 1);
    EXPECT_EQ(reshows, 1) << "the second Yes keeps the dialog open";

    type("AZ", "012", "3456");
    QTest::mouseClick(Button13(), Qt::LeftButton);
    EXPECT_EQ(messages, QStringList { QStringLiteral("RegisterEndRstar") });
    EXPECT_TRUE(dialog.restarRequested());
    EXPECT_FALSE(model.PairingReshown);
    EXPECT_EQ(registry.CountRegisteredCrosses(), 2);
}

TEST_F(Pairing, ACrossThatDoesNotAnswerShowsTheHelpWindowAndWritesNothing)
{
    // The dialog's own failure hook: the real help window, modal, closed here as the user would.
    Settings settings(folder.folder());
    TRegisterFail help(settings, texts);
    dialog.attach(&model, &texts, &help);
    int helpShows = 0;
    // The click below does not return while the help window is open, so a timer has to close it
    // from inside the window's own event loop. It is declared after help and therefore stops
    // before help is destroyed.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (help.isVisible() && QApplication::activeModalWidget() == &help) {
            ++helpShows;
            help.reject();
        }
    });
    closer.start(20);

    port.setAnswerTimeoutMs(100);
    type("ZN", "999", "0000"); // not behind the transmitter: silence
    QTest::mouseClick(Button13(), Qt::LeftButton);
    EXPECT_EQ(helpShows, 1);
    EXPECT_FALSE(help.isVisible());
    EXPECT_EQ(registry.CountRegisteredCrosses(), 0);
    EXPECT_EQ(setting("check"), 0);
    EXPECT_EQ(state.SystemCheck, 0);
    EXPECT_TRUE(Button13()->isEnabled());
    EXPECT_EQ(ProgressBar1()->value(), 0);
    EXPECT_FALSE(dialog.restarRequested());

    // A first field that would put the file outside the registry is refused without a frame.
    fake.clearReceived();
    type("Z/", "012", "3456");
    QTest::mouseClick(Button13(), Qt::LeftButton);
    EXPECT_EQ(helpShows, 2);
    EXPECT_FALSE(fake.waitForBytes(1, 300));
    // Taken as a path, Z/012-3456 would be a file in a subfolder Z of the registry.
    EXPECT_FALSE(QDir(folder.file(QStringLiteral("Regedit/Z"))).exists());
}

// Every box and window the pairing opens shows above the pairing dialog: the dialog is its owner
// (its transient parent) and, when the dialog stays on top, it does too. The help window and the
// driver window are made over the main window, as the program makes them.
TEST_F(Pairing, BoxesAndWindowsOfThePairingShowAboveTheDialog)
{
    // A copy of what the test needs to know of a window, taken while it is open, because a message
    // box may be gone by the time the lists are compared.
    struct Opened {
        QString name;
        bool ownedByDialog = false;
        bool onTop = false;
    };
    // A window without an object name goes by its class name, which is how the message boxes
    // appear as QMessageBox in the expected lists. One without a native window yet counts as not
    // owned.
    const auto opened = [this](const QWidget* w) {
        const bool owned = w->windowHandle() && w->windowHandle()->transientParent() == dialog.windowHandle();
        return Opened { w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName(),
            owned, w->windowFlags().testFlag(Qt::WindowStaysOnTopHint) };
    };
    const struct Case {
        const char* what;
        const char* first;
        const char* second;
        const char* third;
        bool portOpens;
        QStringList expected; // the windows seen, in order
    } cases[] = {
        { "a cross that answers, No to another", "ZN", "012", "3456", true,
            { QStringLiteral("QMessageBox"), QStringLiteral("QMessageBox") } },
        { "a cross that does not answer", "ZN", "999", "0000", true, { QStringLiteral("RegisterFail") } },
        { "a port that cannot be opened", "ZN", "012", "3456", false,
            { QStringLiteral("frmPortErr"), QStringLiteral("RegisterFail") } },
    };
    for (const bool onTop : { true, false }) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (onTop ? ", dialog on top" : ", dialog not on top"));
            // Declared before the help and driver windows, its children: these live on the stack
            // and have to be destroyed before their parent, or it would delete them itself.
            QWidget mainWindow;
            TRegisterFail help(settings, texts, &mainWindow);
            FormRegistry forms;
            forms.add(&dialog);
            TfrmPortErr driver(port, settings, forms, {}, &mainWindow);
            driver.setObjectName(QStringLiteral("frmPortErr"));
            dialog.hide();
            // Changing a window flag hides a visible window in Qt, so the dialog is shown again
            // afterwards.
            dialog.setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
            dialog.show();
            dialog.attach(&model, &texts, &help);
            // Set again after attach, so that ending the application is only counted.
            model.endApplication = [this] { ++ends; };
            model.restar = false;
            // A file name that does not exist makes the opening fail, which brings up the driver
            // window before the help window.
            port.DetectedPortName = c.portOpens ? fake.devicePath() : folder.file(QStringLiteral("no-such-port"));
            port.setAnswerTimeoutMs(100);

            QList<Opened> seen;
            QTimer answerer;
            QObject::connect(&answerer, &QTimer::timeout, [&] {
                // The driver window is not modal and stays open, so it is looked for separately.
                // Since the timer ticks every 20 ms, it is noted only when it is not already the
                // last one seen.
                if (driver.isVisible() && (seen.isEmpty() || seen.last().name != driver.objectName()))
                    seen << opened(&driver);
                QWidget* modal = QApplication::activeModalWidget();
                // The pairing dialog may be modal itself, but it is not one of the windows it
                // opens.
                if (!modal || modal == &dialog)
                    return;
                seen << opened(modal);
                // A box with a No button is a question and gets No; button() gives null when there
                // is none, the list does not hold null, and OK is pressed instead.
                if (auto* box = qobject_cast<QMessageBox*>(modal))
                    box->button(
                           box->buttons().contains(box->button(QMessageBox::No)) ? QMessageBox::No : QMessageBox::Ok)
                        ->click();
                else
                    static_cast<QDialog*>(modal)->reject();
            });
            answerer.start(20);
            type(c.first, c.second, c.third);
            QTest::mouseClick(Button13(), Qt::LeftButton);
            answerer.stop();

            QStringList names;
            for (const Opened& o : seen) {
                names << o.name;
                EXPECT_TRUE(o.ownedByDialog) << o.name.toStdString();
                // The driver window is on top in both rounds; the others follow the dialog.
                EXPECT_EQ(o.onTop, onTop || o.name == QLatin1String("frmPortErr")) << o.name.toStdString();
            }
            EXPECT_EQ(names, c.expected);
            EXPECT_TRUE(dialog.isVisible());
            forms.remove(&dialog);
        }
    }
}

// Without the pairing dialog, the driver window shows above the program window whose exchange
// failed (the Port dialog, for one); a window that is not showing leaves it to the main window.
TEST_F(Pairing, TheDriverWindowShowsAboveTheProgramWindowThatFailed)
{
    dialog.hide();
    QWidget mainWindow;
    mainWindow.setObjectName(QStringLiteral("tpform"));
    QDialog portDialog(&mainWindow);
    portDialog.setObjectName(QStringLiteral("setform"));
    FormRegistry forms;
    forms.add(&mainWindow);
    forms.add(&portDialog);
    TfrmPortErr driver(port, settings, forms, {}, &mainWindow);
    mainWindow.show();
    // One driver window serves both rounds, so the second shows that the owner is chosen again at
    // each show and not kept from the first.
    for (const bool portDialogShown : { true, false }) {
        SCOPED_TRACE(portDialogShown ? "from the Port dialog" : "from the main window");
        portDialog.setVisible(portDialogShown);
        QApplication::setActiveWindow(portDialogShown ? static_cast<QWidget*>(&portDialog) : &mainWindow);
        driver.showForPortFailure();
        ASSERT_TRUE(driver.isVisible());
        EXPECT_EQ(driver.windowHandle()->transientParent(),
            portDialogShown ? portDialog.windowHandle() : mainWindow.windowHandle());
        EXPECT_TRUE(driver.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        driver.hide();
    }
}

TEST_F(Pairing, ARegistryFileThatCannotBeWrittenLeavesThePairingStateAsItWas)
{
    // A folder where the cross's file should go: the write is refused.
    QDir().mkpath(registry.fileOf(QStringLiteral("ZN012-3456")));
    type("ZN", "012", "3456");
    // Called directly and not through the button: Qt does not support exceptions that pass through
    // its event handling.
    EXPECT_THROW(model.pair(), IniWriteError);
    // A pairing may change the setting and the state only when the cross's file is in place;
    // otherwise the program would count as paired with no cross.
    EXPECT_EQ(setting("check"), 0);
    EXPECT_EQ(state.SystemCheck, 0);
    EXPECT_EQ(registry.CountRegisteredCrosses(), 0);
}

TEST_F(Pairing, DeletingTheLastCrossResetsThePairingState)
{
    // registerCross below writes only to the registry, so the state of a paired program is set by
    // hand. The settings file keeps check=0 from SetUp.
    state.SystemCheck = 1;
    state.SystemStyle = 1;
    registry.registerCross(QStringLiteral("VR012-0001"), 1);
    registry.registerCross(QStringLiteral("ZN012-0002"), 1);
    CrossDeletion deletion(port, registry, state, settings);
    Tfrmdel del;
    del.attach(&deletion);
    auto* lv1 = control<QListWidget>(&del, "lv1");
    auto* delButton = control<QPushButton>(&del, "Button1");
    del.show();
    ASSERT_EQ(lv1->count(), 2);
    // Showing the window has recomputed style from the crosses listed: SetUp wrote 0, and a VR
    // cross is among them.
    EXPECT_EQ(setting("style"), 1);

    lv1->item(0)->setSelected(true); // the VR cross
    QTest::mouseClick(delButton, Qt::LeftButton);
    ASSERT_EQ(lv1->count(), 1);
    EXPECT_EQ(setting("style"), 0) << "recomputed from the crosses left";
    EXPECT_TRUE(del.windowTitle().isEmpty());
    del.close();
    EXPECT_EQ(setting("check"), 0) << "the test began with check 0 and a cross left changes nothing";
    // The state is reset only when no cross is left, as in the second round below.
    EXPECT_EQ(state.SystemCheck, 1);

    del.show();
    lv1->selectAll();
    QTest::mouseClick(delButton, Qt::LeftButton);
    EXPECT_EQ(lv1->count(), 0);
    del.close();
    EXPECT_EQ(state.SystemCheck, 0);
    EXPECT_EQ(state.SystemStyle, 0);
    EXPECT_EQ(setting("check"), 0);
    EXPECT_EQ(setting("style"), 0);

    // The hidden broadcast.
    QTest::mouseDClick(control<QLabel>(&del, "img1"), Qt::LeftButton);
    // The broadcast is expected as the first frame, which also shows that the deletions above sent
    // none. The wait is needed because the double click may return before the frame arrives.
    ASSERT_TRUE(fake.waitForFrames(1, 1000));
    EXPECT_EQ(fake.frames()[0].serial, QByteArray("FFFFFFFFFF"));
    EXPECT_EQ(fake.frames()[0].command, 0xA4);
}

TEST(RegisterFail, ShowsThePanelOfTheLanguageWithTheAddressOnlyInTheLink)
{
    TempProgramFolder folder;
    Settings settings(folder.folder());
    const MessageTexts texts;
    // One window for all cases, because the choice carries over: Chinese gives panel 0 at the
    // start but panel 1 after ENGLISH.
    TRegisterFail window(settings, texts);
    const struct {
        const char* language;
        int panel;
    } cases[] = {
        { "Chinese", 0 }, // the first panel, French, until a language picks one
        { "ENGLISH", 1 },
        { "Chinese", 1 }, // another language keeps the last panel
        { "NEDERLANDS", 2 },
        { "italiano", 3 }, // letter case not minded, as for the language files
        { "FRANCAIS", 0 },
    };
    // Panel i (from 0) and its memo and link, by their component names.
    const auto numbered
        = [](const char* name, int i) -> QString { return QString::fromLatin1(name) + QString::number(i + 1); };
    const auto memo = [&](int i) { return control<QPlainTextEdit>(&window, numbered("mmo", i)); };
    for (const auto& c : cases) {
        // The file is rewritten, reloaded and only then shown: the window picks its panel on
        // showing, from the language the settings hold by then.
        folder.write(QStringLiteral("tiaoping.ini"),
            QByteArray("[Language]\r\nLanguage=") + c.language + "\r\n[Contact]\r\nMail=help@example.org\r\n");
        settings.reloadLanguage();
        window.show();
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(control<QFrame>(&window, numbered("pnl", i))->isVisibleTo(&window), i == c.panel)
                << c.language << " panel " << i;
        EXPECT_TRUE(
            control<QLabel>(&window, numbered("lbl", c.panel))->text().contains(QStringLiteral("help@example.org")));
        EXPECT_FALSE(memo(c.panel)->toPlainText().contains(QStringLiteral("help@example.org")));
        window.hide();
    }
    EXPECT_TRUE(memo(1)->toPlainText().startsWith(QStringLiteral("Check that you typed the serial number")));
}

} // namespace
