/*
 * Runs the animation picker window over a real picker, list model and settings in a temporary
 * program folder, and checks both what the window shows and what it leaves in the program data.
 * The tests build the same chain: ProgramData and MessageTexts go into ProgramLists, that goes
 * into AnimationPicker, and attach hands the picker to the window with a function that supplies
 * its texts. Opening the window keeps the caller waiting in an event loop, so the steps that act
 * on it are queued with a zero timer beforehand. The active list is set before the window opens,
 * because ticks are added to that list.
 */
#include "core/AnimationPicker.h"
#include "core/IniFile.h"
#include "core/MessageTexts.h"
#include "core/ProgramLists.h"
#include "core/widgets/TfrmAnimationFlash.h"
#include "support/Controls.h"
#include "support/TempProgramFolder.h"
#include "translation/widgets/Translator.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(AnimationPickerWindow, PressOnTheAnimationButtonOpensThePickerAndOkAppendsTheTicks)
{
    // Declared first and so destroyed last, after the lists and settings that were given its path.
    TempProgramFolder folder;
    ProgramData data;
    // Numbers and names belong together by position: 30 is Wave and 31 is Rain.
    data.AnimationNumbers = { 1, 2, 30, 31 };
    data.AnimationNames
        = { QStringLiteral("Heart"), QStringLiteral("Star"), QStringLiteral("Wave"), QStringLiteral("Rain") };
    // Puts animations 1 and 2 into ListView1; 30 and 31 are not named here and go to ListView2.
    data.RandomAnimations = QStringLiteral("1,2");
    MessageTexts texts;
    ProgramLists lists(data, texts, folder.folder());
    lists.setActiveList(ProgramList::Normal);
    Settings settings(folder.folder());
    AnimationPickerData animationData;
    AnimationPicker picker(data, lists, settings, animationData);
    int questions = 0;
    // The comma expression counts the question and then yields true, so the picker hears a yes and
    // the test can tell how often it asked.
    picker.askYesNo = [&questions](const QString&, const QString&) { return ++questions, true; };
    picker.showMessage = [](const QString&) {};

    QWidget owner;
    owner.resize(400, 300);
    auto* btn1 = new QPushButton(QStringLiteral("Animation"), &owner);
    int ownClicks = 0;
    QObject::connect(btn1, &QPushButton::clicked, [&ownClicks] { ++ownClicks; });
    owner.show();

    TfrmAnimationFlash window;
    window.attach(picker, [] {
        TfrmAnimationFlash::Texts t;
        t.speedCaption = QStringLiteral("Animation speed");
        t.stopCaption = QStringLiteral("Pause time");
        t.staticCaption = QStringLiteral("Static");
        t.yesNo = { QStringLiteral("YES"), QStringLiteral("NO") };
        t.okCaption = QStringLiteral("Confirm");
        t.limitMessage = QStringLiteral("At most 15 animations in the list");
        return t;
    });
    window.watchButton(btn1, &owner);

    bool sawWindow = false;
    // Has to be queued before the press: the press opens the window and comes back after it has
    // closed, so code placed below it would find nothing to tick.
    QTimer::singleShot(0, &window, [&] {
        sawWindow = window.isVisible();
        EXPECT_EQ(control<QListWidget>(&window, "ListView1")->count(), 2); // Heart, Star may play in random order
        EXPECT_EQ(control<QListWidget>(&window, "ListView2")->count(), 2);
        EXPECT_EQ(control<QPushButton>(&window, "btnOk")->text(), QStringLiteral("Confirm"));
        // Ticked in the reverse of the expected order. The rows still come out as 1:Heart and
        // 2:Rain, so they do not follow the order of the ticks.
        control<QListWidget>(&window, "ListView2")->item(1)->setCheckState(Qt::Checked); // Rain
        control<QListWidget>(&window, "ListView1")->item(0)->setCheckState(Qt::Checked); // Heart
        // Moved after Heart's tick, as the speed is expected in Heart's row. Slider position 5
        // comes back as inspeed 1, so the two are not the same scale.
        control<QSlider>(&window, "trckbrSpeed")->setValue(5); // Heart plays fast
        if (!qEnvironmentVariableIsEmpty("QV_SHOTS")) {
            QDir().mkpath(QStringLiteral("/tmp/shots/k"));
            window.grab().save(QStringLiteral("/tmp/shots/k/picker.png"));
        }
        QTest::mouseClick(control<QPushButton>(&window, "btnOk"), Qt::LeftButton);
    });
    // Press and release are sent apart because the press alone opens the window. The release
    // arrives once it has closed and must not complete a click on the button.
    QTest::mousePress(btn1, Qt::LeftButton);
    QTest::mouseRelease(btn1, Qt::LeftButton);

    // The expectations inside the queued function would be skipped silently if it never ran; this
    // flag turns that into a failure.
    EXPECT_TRUE(sawWindow);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(ownClicks, 0); // the press was the picker's
    EXPECT_EQ(questions, 1);
    ASSERT_EQ(lists.rows(ProgramList::Normal).visible.size(), 2);
    EXPECT_EQ(lists.rows(ProgramList::Normal).visible[0].caption, QStringLiteral("1:Heart"));
    EXPECT_EQ(lists.rows(ProgramList::Normal).visible[1].caption, QStringLiteral("2:Rain"));
    EXPECT_EQ(data.normal[0].inspeed, 1);
    // The field holds the one-based position in AnimationNumbers, not the number itself: Rain is
    // number 31 at position 4.
    EXPECT_EQ(data.normal[1].name, 4);

    // The keyboard still runs the button's own click.
    btn1->setFocus();
    QTest::keyClick(btn1, Qt::Key_Space);
    EXPECT_EQ(ownClicks, 1);
}

TEST(AnimationPickerWindow, CaptionAndHeadingsComeFromEachShippedLanguageAndGoIntoTheTemplate)
{
    TempProgramFolder folder;
    ProgramData data;
    MessageTexts texts;
    ProgramLists lists(data, texts, folder.folder());
    lists.setActiveList(ProgramList::Normal);
    Settings settings(folder.folder());
    AnimationPickerData animationData;
    AnimationPicker picker(data, lists, settings, animationData);
    TfrmAnimationFlash window;

    // The keys the Ctrl+0 template writes for the picker, which the language files must hold.
    const QStringList keys = translationKeysOf(&window);
    // Guards the language loop below, which would pass without testing anything if the window gave
    // no keys.
    for (const char* key :
        { "frmAnimationFlash.Caption", "frmAnimationFlash.Panel1.Caption", "frmAnimationFlash.Panel2.Caption" })
        EXPECT_TRUE(keys.contains(QLatin1String(key))) << key;

    for (const char* language : { "FRANCAIS", "ENGLISH", "NEDERLANDS", "ITALIANO" }) {
        SCOPED_TRACE(language);
        const QString file
            = sourceDir() + QStringLiteral("/data/language/") + QLatin1String(language) + QStringLiteral(".ini");
        const IniFile ini(file);
        for (const QString& key : keys)
            EXPECT_FALSE(ini.readString(QStringLiteral("Translations"), key, QString()).isEmpty()) << key.toStdString();
        // The function refers to ini, which lives for one pass, so the next pass attaches a new
        // one before it calls FormShow again.
        window.attach(picker, [&ini] {
            const auto own = AnimationPickerLanguageTexts::read(ini);
            TfrmAnimationFlash::Texts t;
            t.caption = own.caption;
            t.classicHeading = own.classicHeading;
            t.specificHeading = own.specificHeading;
            return t;
        });
        window.FormShow();
        const auto own = AnimationPickerLanguageTexts::read(ini);
        EXPECT_EQ(window.windowTitle(), own.caption);
        EXPECT_EQ(control<QLabel>(&window, "Panel1")->text(), own.classicHeading);
        EXPECT_EQ(control<QLabel>(&window, "Panel2")->text(), own.specificHeading);
    }
    // A language without a file keeps the built-in headings.
    EXPECT_TRUE(AnimationPickerLanguageTexts::read(IniFile(QString())).classicHeading.isEmpty());
}

} // namespace

// A tick beyond the limit is taken back with a plain message of the program: its title, the
// text and OK, without an icon, as the list operations' messages.
TEST(AnimationPickerWindow, TheLimitMessageIsAPlainMessageOfTheProgram)
{
    TempProgramFolder folder;
    ProgramData data;
    data.AnimationNumbers = { 30, 31 };
    data.AnimationNames = { QStringLiteral("Wave"), QStringLiteral("Rain") };
    // The special list takes one animation, so the second tick is the one refused.
    data.SpeAniTotal = 1;
    MessageTexts texts;
    ProgramLists lists(data, texts, folder.folder());
    lists.setActiveList(ProgramList::Special);
    Settings settings(folder.folder());
    AnimationPickerData animationData;
    AnimationPicker picker(data, lists, settings, animationData);

    TfrmAnimationFlash window;
    // Differs from programTitle, so the title check can tell which of the two the box uses.
    window.setWindowTitle(QStringLiteral("Animations"));
    window.attach(picker, [] {
        TfrmAnimationFlash::Texts t;
        // The 15 is replaced by the real limit when the message is shown, hence the expected "At
        // most 1 animations".
        t.limitMessage = QStringLiteral("At most 15 animations in the list");
        t.programTitle = QStringLiteral("Quorvantel");
        return t;
    });

    // Starts at a value other than the expected NoIcon, so the check cannot pass without a box
    // having been seen.
    QMessageBox::Icon icon = QMessageBox::Critical;
    QString title, text;
    QMessageBox::StandardButtons buttons;
    QTimer answer;
    // The box stops the code that opened it until it is answered. This repeating timer looks for
    // it every 10 ms, notes its looks and accepts it, which lets the second tick return.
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
    QTimer::singleShot(0, &window, [&] {
        auto* specific = control<QListWidget>(&window, "ListView2");
        specific->item(0)->setCheckState(Qt::Checked);
        specific->item(1)->setCheckState(Qt::Checked); // one more than the special list takes
        window.reject();
    });
    window.openCentredOn(nullptr);

    EXPECT_EQ(icon, QMessageBox::NoIcon);
    EXPECT_EQ(title, QStringLiteral("Quorvantel"));
    EXPECT_EQ(text, QStringLiteral("At most 1 animations in the list"));
    EXPECT_EQ(buttons, QMessageBox::Ok);
    EXPECT_EQ(control<QListWidget>(&window, "ListView2")->item(1)->checkState(), Qt::Unchecked);
}
