// The README's first steps as a new user takes them, through the program's own windows over a
// copy of the staged program folder: pair a cross, build a normal list and preview it, send it
// to the fake transmitter, save it as a table and open it again, then find the send in the
// history and restore it. The process objects and windows are built as the start-up code
// builds them, and built again where the program restarts itself after a pairing. Modal
// windows are answered as they come up, by their form name or message key.
#include "app/ProcessObjects.h"
#include "app/widgets/ProgramWindows.h"
#include "core/IniFile.h"
#include "core/MessageTexts.h"
#include "core/widgets/TfrmAnimationFlash.h"
#include "history/widgets/TfrmHistory.h"
#include "link/registry/PairingModel.h"
#include "link/registry/SerialNumbers.h"
#include "link/widgets/TFRegeditShow.h"
#include "link/widgets/TRER.h"
#include "link/widgets/Tformerror.h"
#include "preview/PreviewRun.h"
#include "preview/widgets/CrossPreview.h"
#include "support/Controls.h"
#include "support/CrossPicture.h"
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
#include <QDialogButtonBox>
#include <QDir>
#include <QDirIterator>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMovie>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

// The serial number printed on the cross behind the fake transmitter (a QX model).
const QByteArray kCross("QX201-0001");

void click(QAbstractButton* button)
{
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible()) << button->objectName().toStdString();
    ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
}

DialogAnswers::Action press(const char* buttonName)
{
    return [buttonName](QWidget* w) { click(w->findChild<QPushButton*>(QLatin1String(buttonName))); };
}

DialogAnswers::Action answer(QMessageBox::StandardButton which)
{
    return [which](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        click(box->button(which));
    };
}

// Types the file name into the file dialog and presses its Save or Open button.
DialogAnswers::Action chooseFile(const QString& name)
{
    return [name](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(edit, nullptr);
        edit->clear();
        QTest::keyClicks(edit, name);
        auto* box = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        ASSERT_NE(box, nullptr);
        click(box->button(
            dialog->acceptMode() == QFileDialog::AcceptSave ? QDialogButtonBox::Save : QDialogButtonBox::Open));
    };
}

// Copies a folder's files (hidden ones excepted) into another, keeping the sub-folders.
void copyTree(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + QDir(from).relativeFilePath(source);
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::copy(source, target);
    }
}

class FirstUse : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fake.isValid());
        // A ready program folder as ./run.sh stages it: the shipped files (the settings as
        // shipped, nothing paired) and the artwork the build draws beside them.
        copyTree(sourceDir() + QStringLiteral("/data/"), folder.path());
        const QString staged = QStringLiteral(QV_PROGRAM_DIR "/");
        for (const QString& drawn : { QStringLiteral("video/"), QStringLiteral("FAQ/") })
            copyTree(staged + drawn, folder.path() + drawn);
        QFile::copy(staged + QStringLiteral("aa.ttf"), folder.file(QStringLiteral("aa.ttf")));
        ASSERT_TRUE(QFile::exists(folder.file(QStringLiteral("video/1.gif"))));
        // The transmitter: the serial-port map names the fake's pseudo-terminal as its adapter,
        // which discovery then finds as the only candidate.
        folder.write(
            QStringLiteral("serialport.map"), "COM7=" + fake.devicePath().toUtf8() + "\n\\Device\\VCP0=COM7\n");
        // What the cross answered, frame by frame.
        fake.setResponder([this](const FakeTransmitter::Frame&, const std::optional<QByteArray>& normal) {
            const std::lock_guard<std::mutex> lock(answersMutex);
            answered << normal.has_value();
            return normal;
        });
        startProgram();
    }

    void TearDown() override
    {
        windows.reset();
        objects.reset();
        QDir::setCurrent(initialFolder);
    }

    // Starts the program over the folder as the start-up code does, with the argument a
    // restart passes; the first showing of the main window follows.
    void startProgram(const QString& command = QString())
    {
        windows.reset();
        objects.reset();
        QDir::setCurrent(folder.path());
        objects = std::make_unique<ProcessObjects>(folder.folder(), command);
        objects->port.setPause(pauses.pause()); // the wire is checked, not the pauses
        Ttpform::Services services;
        services.fontFolder = fonts.path(); // the font is installed here, not for the user
        services.informationBox = [this](QWidget*, const QString&, const QString& text) { boxes << text; };
        services.errorBox = [this](QWidget*, const QString&, const QString& text) { boxes << text; };
        services.openDocument = [](const QString&) {};
        windows = std::make_unique<ProgramWindows>(*objects, services);
        windows->createAll();
        main = windows->mainWindow();
        main->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
    }

    template <typename T> T* form(const char* name) const { return windows->forms().get<T>(QLatin1String(name)); }
    QString text(const char* key) const { return objects->texts.text(QLatin1String(key)); }

    QString nameOf(QWidget* w) const
    {
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            for (const QString& key : MessageTexts::keys())
                if (!objects->texts.text(key).isEmpty() && box->text() == objects->texts.text(key))
                    return key;
            const IniFile language(objects->settings.languageFile());
            if (box->windowTitle()
                == language.readString(QStringLiteral("Message"), QStringLiteral("RandomEnable_Tip"), QString()))
                return QStringLiteral("RandomEnable");
            return QStringLiteral("box ") + box->text();
        }
        if (auto* dialog = qobject_cast<QFileDialog*>(w))
            return dialog->acceptMode() == QFileDialog::AcceptSave ? QStringLiteral("save file")
                                                                   : QStringLiteral("open file");
        return w->objectName();
    }
    QString script() const { return answers.seen.join(QLatin1Char(',')); }

    // Step 1: the pairing window of the first start takes the serial number typed into its
    // three fields; the program then restarts itself and no longer asks for a pairing.
    void pair(const QString& serial)
    {
        auto* rer = form<TRER>("RER");
        ASSERT_NE(rer, nullptr);
        ASSERT_TRUE(rer->isVisible()) << "the first start opens the pairing window";
        // The program ends its message loop to restart; here the test starts it again.
        bool restart = false;
        rer->model()->endApplication = [&restart] { restart = true; };
        typeSerial(serial);
        if (serial != QLatin1String(PlaceholderSerial))
            answers.expect(QStringLiteral("AnotherRester"), answer(QMessageBox::No));
        answers.expect(QStringLiteral("RegisterEndRstar"), answer(QMessageBox::Ok));
        click(control<QPushButton>(rer, "Button13"));
        ASSERT_TRUE(answers.allAnswered()) << script().toStdString();
        ASSERT_TRUE(restart);
        ASSERT_TRUE(rer->restarRequested());

        startProgram(QStringLiteral("Restar"));
        EXPECT_FALSE(form<TRER>("RER")->isVisible());
        EXPECT_EQ(objects->registry.serialNumbers(), QStringList { serial });
        EXPECT_EQ(objects->state.SystemCheck, 1);
    }
    // Types the serial number into the three fields, each emptied first with Backspace.
    void typeSerial(const QString& serial)
    {
        auto* rer = form<TRER>("RER");
        const QStringList parts { serial.left(2), serial.mid(2, 3), serial.mid(6) };
        QLineEdit* fields[]
            = { control<QLineEdit>(rer, "edit1"), control<QLineEdit>(rer, "Edit2"), control<QLineEdit>(rer, "Edit3") };
        for (int i = 0; i < 3; ++i) {
            fields[i]->setFocus();
            fields[i]->end(false);
            while (!fields[i]->text().isEmpty())
                QTest::keyClick(fields[i], Qt::Key_Backspace);
            QTest::keyClicks(fields[i], parts[i]);
        }
    }

    QPushButton* editorButton(const char* name) const
    {
        return ::control<ItemEditorArea>(main, "Area_B")->findChild<QPushButton*>(QLatin1String(name));
    }

    // Step 2: START begins a normal list with a text row waiting; a text is typed and
    // committed, an animation is ticked in the picker and the time is added.
    void composeList()
    {
        click(::control<QPushButton>(main, "btn11"));
        ASSERT_TRUE(editorButton("OK")->isEnabled()) << "START leaves a text row waiting";
        QPlainTextEdit* memo = ::control<QPlainTextEdit>(::control<ItemEditorArea>(main, "Area_B"), "Memo2");
        memo->setFocus();
        QTest::keyClicks(memo, QStringLiteral("PHARMACIE"));
        click(editorButton("OK"));

        // The animation button opens the picker on a mouse press; the first animation is
        // ticked, and a first tick asks whether the crosses may play them in random order.
        answers.expect(QStringLiteral("frmAnimationFlash"), [](QWidget* w) {
            auto* picker = qobject_cast<TfrmAnimationFlash*>(w);
            ASSERT_NE(picker, nullptr);
            ASSERT_GT(control<QListWidget>(picker, "ListView1")->count(), 0);
            control<QListWidget>(picker, "ListView1")->item(0)->setCheckState(Qt::Checked);
            click(control<QPushButton>(picker, "btnOk"));
        });
        answers.expect(QStringLiteral("RandomEnable"), answer(QMessageBox::Yes));
        QTest::mouseClick(editorButton("btn1"), Qt::LeftButton);
        ASSERT_TRUE(answers.allAnswered()) << script().toStdString();

        click(editorButton("btn2")); // the time
        click(editorButton("OK"));
        ASSERT_EQ(normalList()->count(), 3) << rowCaptions(normalList()).join(QLatin1Char('|')).toStdString();
    }

    QListWidget* normalList() const
    {
        return control<QListWidget>(::control<ProgramListsArea>(main, "Area_C"), "listview2");
    }

    static QStringList rowCaptions(QListWidget* view)
    {
        QStringList out;
        for (int i = 0; i < view->count(); ++i)
            out << view->item(i)->text();
        return out;
    }

    // A click on the row's text, as the user makes it.
    static void clickRow(QListWidget* view, int row)
    {
        const QRect r = view->visualItemRect(view->item(row));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
    }

    // Step 2's preview: the row clicked, the simulated cross shows it (lit dots that the
    // cleared cross does not have).
    void previewRow(QListWidget* view, int row)
    {
        objects->preview.ClearCrossPreview();
        const QImage cleared = ::control<CrossPreview>(main, "Image11")->image();
        clickRow(view, row);
        EXPECT_EQ(view->currentRow(), row);
        EXPECT_TRUE(crossShowsMoreThan(cleared));
    }
    bool crossShowsMoreThan(const QImage& cleared) const
    {
        const int before = litDots(cleared);
        return QTest::qWaitFor([this, before] { return litDots(shownOnCross()) > before; }, 5000);
    }
    // What the simulated cross shows: an animation row plays its picture over the dots.
    QImage shownOnCross() const
    {
        const QLabel* gif = ::control<QLabel>(main, "imgGif");
        if (gif->isVisible() && gif->movie())
            return gif->movie()->currentImage();
        return ::control<CrossPreview>(main, "Image11")->image();
    }

    // Step 3: the send button of the normal list; the brightness and the opening hours are
    // confirmed as they come, the list is saved as a table when `table` is given, and the
    // send is confirmed. Random play was answered in the picker.
    void sendList(const QString& table = QString())
    {
        answers.expect(QStringLiteral("frmNewBright"), press("Button1"));
        answers.expect(QStringLiteral("timeForm"), press("Button9"));
        answers.expect(QStringLiteral("Savehint"), answer(table.isEmpty() ? QMessageBox::No : QMessageBox::Yes));
        if (!table.isEmpty())
            answers.expect(QStringLiteral("save file"), chooseFile(table));
        answers.expect(QStringLiteral("Sendhint"), answer(QMessageBox::Yes));
        click(control<QPushButton>(::control<ProgramListsArea>(main, "Area_C"), "button6"));
        ASSERT_TRUE(answers.allAnswered()) << script().toStdString();
    }

    // The unframed start text comes after everything else, read by the fake on its thread.
    bool startDisplayWritten() const
    {
        return QTest::qWaitFor([this] { return fake.receivedBytes().endsWith("Startdisplay"); }, 5000);
    }

    // The frames on the wire by their command, an animation row as "animation".
    QStringList wire() const
    {
        QStringList out;
        for (const FakeTransmitter::Frame& f : fake.frames()) {
            if (f.serial != kCross)
                out << QStringLiteral("to ") + QString::fromLatin1(f.serial);
            else if (f.kind == FakeTransmitter::Frame::Item && f.command < 0xF0)
                out << QStringLiteral("animation");
            else
                out << QString::number(f.command, 16).toUpper();
        }
        return out;
    }

    // The frames of a full send of the composed list: the start (master frame), the clock, the
    // brightness, the opening hours, the switch times and random play, then the rows (the text
    // as its picture pieces); the start text follows.
    QStringList fullSend(int textPieces) const
    {
        QStringList out { "A0", "DA", "DC", "DB", "A5", "A6", "F8", "AC" };
        for (int i = 0; i < textPieces; ++i)
            out << QStringLiteral("F5");
        return out << QStringLiteral("animation") << QStringLiteral("F3");
    }
    int textPieces() const
    {
        int n = 0;
        for (const FakeTransmitter::Frame& f : fake.frames())
            n += f.command == 0xF5;
        return n;
    }
    QList<bool> crossAnswers() const
    {
        const std::lock_guard<std::mutex> lock(answersMutex);
        return answered;
    }

    QString statusLine() const
    {
        return form<Tformerror>("formerror")->findChild<QLabel*>(QStringLiteral("Label1"))->text();
    }

    // Step 5's window: Tools > History, listing the sends newest first.
    TfrmHistory* openHistory()
    {
        ::control<QAction>(main, "History1")->trigger();
        auto* history = form<TfrmHistory>("frmHistory");
        EXPECT_TRUE(history->isVisible());
        return history;
    }
    static QStringList shownRecord(const TfrmHistory* history, int row)
    {
        const QAbstractItemModel* shown = history->findChild<QTableView*>(QStringLiteral("dbgrd1"))->model();
        return { shown->index(row, 0).data().toString(), shown->index(row, 1).data().toString() };
    }

    FakeTransmitter fake { { kCross } };
    PauseClock pauses;
    TempProgramFolder folder;
    QTemporaryDir fonts;
    const QString initialFolder = QDir::currentPath();
    std::unique_ptr<ProcessObjects> objects;
    std::unique_ptr<ProgramWindows> windows;
    Ttpform* main = nullptr;
    QStringList boxes; // the main window's information and error boxes
    DialogAnswers answers { [this](QWidget* w) { return nameOf(w); } };
    mutable std::mutex answersMutex;
    QList<bool> answered;
};

} // namespace

// README step 1 with the demonstration number: everything works without a transmitter, and a
// send stops after recording itself in the history.
TEST_F(FirstUse, TheDemonstrationNumberPairsWithoutATransmitterAndItsSendOnlyEntersTheHistory)
{
    // The first start installed the font shipped in the program folder.
    EXPECT_TRUE(QFile::exists(QDir(fonts.path()).filePath(QStringLiteral("aa.ttf"))));
    pair(QString::fromLatin1(PlaceholderSerial));
    composeList();
    sendList(QStringLiteral("demonstration"));
    EXPECT_EQ(
        script(), "RegisterEndRstar,frmAnimationFlash,RandomEnable,frmNewBright,timeForm,Savehint,save file,Sendhint");
    EXPECT_TRUE(fake.receivedBytes().isEmpty()) << "nothing goes to a transmitter";
    // The demonstration cross is of the QX family.
    EXPECT_TRUE(QFile::exists(folder.file(QStringLiteral("Data1/QX/demonstration.db"))));

    TfrmHistory* history = openHistory();
    ASSERT_EQ(history->findChild<QTableView*>(QStringLiteral("dbgrd1"))->model()->rowCount(), 1);
    const QVector<HistoryListRow> records = objects->history.listAll();
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0].ID, 4); // the normal list
    EXPECT_EQ(shownRecord(history, 0), (QStringList { records[0].Datatime, records[0].Name }));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('|')).toStdString();
}

// A serial number that no cross answers to pairs nothing: the help window says why, and the
// number put right pairs the cross.
TEST_F(FirstUse, AMistypedSerialNumberPairsNothingAndTheCorrectedOnePairs)
{
    objects->port.setAnswerTimeoutMs(200); // the cross that is not there stays silent
    auto* rer = form<TRER>("RER");
    typeSerial(QStringLiteral("QX201-0002"));
    answers.expect(QStringLiteral("RegisterFail"), [](QWidget* w) { w->close(); });
    click(control<QPushButton>(rer, "Button13"));
    ASSERT_TRUE(answers.allAnswered()) << script().toStdString();
    EXPECT_TRUE(rer->isVisible());
    EXPECT_TRUE(control<QPushButton>(rer, "Button13")->isEnabled());
    EXPECT_EQ(control<QProgressBar>(rer, "ProgressBar1")->value(), 0);
    EXPECT_TRUE(objects->registry.serialNumbers().isEmpty());
    EXPECT_EQ(
        IniFile(objects->settings.fileName()).readString(QStringLiteral("system"), QStringLiteral("check"), QString()),
        QStringLiteral("0"));

    pair(QString::fromLatin1(kCross));
    EXPECT_EQ(wire(), (QStringList { "to QX201-0002", "DA" }));
}

// README steps 1 to 4 with a cross behind the transmitter, then the history of step 3.
TEST_F(FirstUse, PairComposePreviewSendSaveReopenAndRestoreFromTheHistory)
{
    // 1. Pairing sets the clock of the new cross, which answers.
    pair(QString::fromLatin1(kCross));
    EXPECT_EQ(wire(), QStringList { "DA" });
    EXPECT_EQ(crossAnswers(), QList<bool> { true });
    fake.clearReceived();

    // 2. The list is built; a click on a row previews it on the simulated cross, and Preview
    // plays the whole list until it is pressed again.
    composeList();
    QListWidget* list = normalList();
    const QStringList rows = rowCaptions(list);
    for (int row = 0; row < list->count(); ++row) {
        SCOPED_TRACE(row);
        previewRow(list, row);
    }
    objects->preview.ClearCrossPreview();
    const QImage cleared = ::control<CrossPreview>(main, "Image11")->image();
    click(control<QPushButton>(::control<ProgramListsArea>(main, "Area_C"), "button16"));
    EXPECT_TRUE(main->listPreviewRun().running());
    EXPECT_TRUE(crossShowsMoreThan(cleared));
    click(control<QPushButton>(::control<ProgramListsArea>(main, "Area_C"), "button16"));
    EXPECT_FALSE(main->listPreviewRun().running());

    // 3. The send, saving the list as a table on the way: the start, the settings and the
    // rows, every frame sent once and answered, then the start text; the status window
    // reports the send done. The table lies in the normal lists' folder of the cross family.
    sendList(QStringLiteral("pharmacie"));
    ASSERT_TRUE(startDisplayWritten());
    const int pieces = textPieces();
    EXPECT_GE(pieces, 1) << "the text goes as the pieces of its picture";
    EXPECT_EQ(wire(), fullSend(pieces));
    EXPECT_EQ(crossAnswers(), QList<bool>(1 + fullSend(pieces).size(), true));
    EXPECT_EQ(statusLine(), text("SendingOk"));
    click(form<Tformerror>("formerror")->findChild<QPushButton*>(QStringLiteral("Button1")));
    EXPECT_TRUE(QFile::exists(folder.file(QStringLiteral("Data1/QX/pharmacie.db"))));

    // 4. The list cleared with its own button; Guide opens the table again.
    const auto clearList = [this] {
        answers.expect(QStringLiteral("DeleteALL"), answer(QMessageBox::Yes));
        click(control<QPushButton>(::control<ProgramListsArea>(main, "Area_C"), "BitBtn3"));
        ASSERT_TRUE(answers.allAnswered()) << script().toStdString();
        ASSERT_EQ(normalList()->count(), 0);
    };
    clearList();
    answers.expect(QStringLiteral("frmAskOpen"), press("Button1")); // the normal list
    answers.expect(QStringLiteral("open file"), chooseFile(QStringLiteral("pharmacie.db")));
    click(::control<QPushButton>(main, "btn13"));
    ASSERT_TRUE(answers.allAnswered()) << script().toStdString();
    EXPECT_EQ(rowCaptions(normalList()), rows);

    // 5. Tools > History lists the send with its date and the list's name, and restores it
    // into the emptied list and sends it again to the crosses of the record.
    clearList();
    const QVector<HistoryListRow> records = objects->history.listAll();
    ASSERT_EQ(records.size(), 1);
    TfrmHistory* history = openHistory();
    ASSERT_EQ(history->findChild<QTableView*>(QStringLiteral("dbgrd1"))->model()->rowCount(), 1);
    EXPECT_EQ(shownRecord(history, 0), (QStringList { records[0].Datatime, records[0].Name }));
    fake.clearReceived();
    const QRect record
        = history->findChild<QTableView*>(QStringLiteral("dbgrd1"))
              ->visualRect(history->findChild<QTableView*>(QStringLiteral("dbgrd1"))->model()->index(0, 1));
    QTest::mouseClick(
        history->findChild<QTableView*>(QStringLiteral("dbgrd1"))->viewport(), Qt::LeftButton, {}, record.center());
    answers.expect(QStringLiteral("FRegeditShow"), [](QWidget* w) {
        ASSERT_NE(qobject_cast<TFRegeditShow*>(w), nullptr);
        auto* crosses = control<QListWidget>(w, "CheckListBox1");
        ASSERT_EQ(crosses->count(), 1);
        EXPECT_EQ(crosses->item(0)->checkState(), Qt::Checked);
        click(control<QPushButton>(w, "Button1"));
    });
    answers.expect(QStringLiteral("frmNewBright"), press("Button1"));
    answers.expect(QStringLiteral("timeForm"), press("Button9"));
    answers.expect(QStringLiteral("Savehint"), answer(QMessageBox::No));
    answers.expect(QStringLiteral("Sendhint"), answer(QMessageBox::Yes));
    click(history->findChild<QPushButton*>(QStringLiteral("btn1")));
    ASSERT_TRUE(answers.allAnswered()) << script().toStdString();
    EXPECT_FALSE(history->isVisible());
    EXPECT_EQ(rowCaptions(normalList()), rows);
    ASSERT_TRUE(startDisplayWritten());
    EXPECT_EQ(wire(), fullSend(textPieces()));
    EXPECT_EQ(objects->history.listAll().size(), 2);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('|')).toStdString();
}
