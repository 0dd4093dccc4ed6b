// Draws screenshots of the program's main windows, its tools menu, its language-panel dialogs and
// the translated dialogs other windows open (pairing, open question, warnings, opening hours,
// on-duty periods, cross chooser, the box that names what the desktop could not open, the box of
// a write the disk refused) headless, in the faces the program chooses, one set per language:
//   make_screenshots PROGRAM_FOLDER OUT_DIR [--after-change-from FIRST] LANGUAGE...
// Each language runs on its own copy of the program folder with the demonstration cross
// 88888-8888 paired, after START; the files are OUT_DIR/<window>-<LANGUAGE>.png. With
// --after-change-from the program starts in FIRST and, after START, the language dialog
// switches it to LANGUAGE.
#include "app/ProcessObjects.h"
#include "app/widgets/ProgramWindows.h"
#include "core/FontFamilies.h"
#include "core/IniFile.h"
#include "core/MessageTexts.h"
#include "core/SafeFile.h"
#include "core/widgets/TfrmAnimationFlash.h"
#include "kit/DesktopOpener.h"
#include "kit/FormRegistry.h"
#include "kit/PictureSparingStyle.h"
#include "ui/widgets/HomeScreenArea.h"
#include "ui/widgets/ItemEditorArea.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <cerrno>
#include <cstdio>

namespace {

bool copyFolder(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(file);
        QDir().mkpath(QFileInfo(target).path());
        if (!QFile::copy(file, target))
            return false;
    }
    return true;
}

void settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

bool save(QWidget* w, const QString& outDir, const char* name, const QString& language)
{
    settle();
    const QString file
        = outDir + QLatin1Char('/') + QLatin1String(name) + QLatin1Char('-') + language + QStringLiteral(".png");
    if (!w->grab().save(file)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return false;
    }
    // On a real X server with a window manager, QV_SHOTS_ROOT=1 also keeps the whole screen as
    // the server shows it (frames, stacking), as <window>-<LANGUAGE>-screen.png.
    if (qEnvironmentVariableIsSet("QV_SHOTS_ROOT")) {
        w->raise();
        QElapsedTimer shown;
        shown.start();
        while (shown.elapsed() < 300)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QString screen = file;
        screen.replace(QStringLiteral(".png"), QStringLiteral("-screen.png"));
        if (QProcess::execute(QStringLiteral("import"), { QStringLiteral("-window"), QStringLiteral("root"), screen })
            != 0) {
            std::fprintf(stderr, "cannot capture the screen into %s\n", qPrintable(screen));
            return false;
        }
    }
    return true;
}

// Types text into a box as the keyboard does.
void typeInto(QWidget* box, const QString& text)
{
    box->setFocus();
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &release);
        if (QWidget* now = box->window()->focusWidget())
            box = now; // the two-line boxes move the caret on to line 2
    }
}

// The editor's page of each kind, as its kind button opens it, and the main window with a
// typed text and a typed two-line text.
bool shootEditor(Ttpform* main, const QString& outDir, const QString& language)
{
    ItemEditorArea* editor = main->findChild<ItemEditorArea*>(QStringLiteral("Area_B"));
    auto button = [editor](const char* name) { return editor->findChild<QPushButton*>(QLatin1String(name)); };
    bool ok = true;
    button("btn5")->click();
    typeInto(editor->findChild<QPlainTextEdit*>(QStringLiteral("Memo2")), QStringLiteral("PHARMACIE"));
    // The text scrolls in from the right: the cross shows it once it has come in.
    QEventLoop scrolling;
    QTimer::singleShot(1500, &scrolling, &QEventLoop::quit);
    scrolling.exec();
    ok = save(editor, outDir, "editor-text", language) && ok;
    ok = save(main, outDir, "main-window-text", language) && ok;
    button("btn6")->click();
    typeInto(editor->findChild<QLineEdit*>(QStringLiteral("edt5")), QStringLiteral("PHARMA24OPEN"));
    ok = save(editor, outDir, "editor-two-line", language) && ok;
    ok = save(main, outDir, "main-window-two-line", language) && ok;
    const struct {
        const char* button;
        const char* name;
    } pages[] = { { "btn2", "editor-time" }, { "btn3", "editor-date" }, { "btn4", "editor-temperature" } };
    for (const auto& page : pages) {
        button(page.button)->click();
        ok = save(editor, outDir, page.name, language) && ok;
    }
    editor->addKind(1); // the animation button from the keyboard: the first animation
    ok = save(editor, outDir, "editor-animation", language) && ok;
    return ok;
}

// The language dialog, opened from the menu, switches the program to another language.
bool chooseLanguage(Ttpform* main, FormRegistry& forms, const QString& language)
{
    main->findChild<QAction*>(QStringLiteral("Language1"))->trigger();
    QWidget* dialog = forms.find(QStringLiteral("languageForm"));
    auto* list = dialog ? dialog->findChild<QComboBox*>(QStringLiteral("languagecombobox")) : nullptr;
    auto* ok = dialog ? dialog->findChild<QPushButton*>(QStringLiteral("Button1")) : nullptr;
    if (!list || !ok)
        return false;
    list->setEditText(language);
    ok->click();
    return !dialog->isVisible();
}

bool shoot(const QString& programFolder, const QString& outDir, const QString& language, const QString& firstLanguage)
{
    QTemporaryDir dir;
    if (!dir.isValid() || !copyFolder(programFolder, dir.path()))
        return false;
    {
        IniFile settings(dir.filePath(QStringLiteral("tiaoping.ini")));
        settings.writeString(
            QStringLiteral("Language"), QStringLiteral("Language"), firstLanguage.isEmpty() ? language : firstLanguage);
        settings.writeString(QStringLiteral("system"), QStringLiteral("check"), QStringLiteral("1"));
    }
    ProcessObjects objects { ProgramFolder(dir.path()) };
    objects.registry.registerCross(QStringLiteral("88888-8888"), 1);
    Ttpform::Services services;
    services.informationBox = [](QWidget*, const QString&, const QString&) {};
    services.errorBox
        = [](QWidget*, const QString&, const QString& text) { std::fprintf(stderr, "%s\n", qPrintable(text)); };
    services.fontFolder = dir.filePath(QStringLiteral("fonts"));
    services.openDocument = [](const QString&) {};
    ProgramWindows windows(objects, services);
    windows.createAll();
    Ttpform* main = windows.mainWindow();
    main->show();
    settle();
    main->findChild<QPushButton*>(QStringLiteral("btn11"))->click(); // START: a new normal list, the text page open
    if (!firstLanguage.isEmpty() && !chooseLanguage(main, windows.forms(), language)) {
        std::fprintf(stderr, "cannot switch to %s\n", qPrintable(language));
        return false;
    }
    bool ok = save(main, outDir, "main-window", language)
        && save(main->findChild<HomeScreenArea*>(QStringLiteral("Area_A")), outDir, "home-screen", language);
    ok = shootEditor(main, outDir, language) && ok;

    // The tools menu, with the pictures of two of its entries.
    main->findChild<QMenu*>(QStringLiteral("N1menu"))->popup(main->mapToGlobal(QPoint(0, 0)));
    ok = save(main->findChild<QMenu*>(QStringLiteral("N1menu")), outDir, "menu", language) && ok;
    main->findChild<QMenu*>(QStringLiteral("N1menu"))->hide();

    main->findChild<QAction*>(QStringLiteral("Tovrane1"))->trigger();
    if (QWidget* about = windows.forms().find(QStringLiteral("Tovrane"))) {
        ok = save(about, outDir, "about", language) && ok;
        about->hide();
    }
    // The box over the main window that names a file the desktop could not open: a missing
    // file, so that no opener runs.
    openOrSay(main, dir.filePath(QStringLiteral("FAQ/missing/FAQ.pdf")),
        [&objects](const QString& target) { return objects.texts.openFailedText(target); });
    QMessageBox* box = nullptr;
    QElapsedTimer waited;
    waited.start();
    while (!(box = main->findChild<QMessageBox*>(QLatin1String(OpenFailedBoxName))) && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (box) {
        ok = save(box, outDir, "openFailedBox", language) && ok;
        delete box;
    } else {
        std::fprintf(stderr, "no box for a file that could not be opened\n");
        ok = false;
    }
    // The box of a write the disk refused: the list that START could not save.
    {
        QMessageBox refused(QMessageBox::Critical, objects.state.ApplicationTitle,
            objects.texts.writeRefusedText(
                FileWriteError(dir.filePath(QStringLiteral("Data1/QX/week.db")), QString(), ENOSPC)),
            QMessageBox::Ok, main);
        refused.show();
        settle();
        ok = save(&refused, outDir, "writeRefusedBox", language) && ok;
    }
    // The windows that show one panel per language instead of translated texts (the status
    // window shows its help after a failed exchange).
    // The Port dialog and the history window draw their pictures when first shown.
    for (const char* name : { "RegisterFail", "frmPortErr", "formerror", "frmNewBright", "setform", "frmHistory" }) {
        if (QWidget* w = windows.forms().find(QLatin1String(name))) {
            w->show();
            if (qstrcmp(name, "formerror") == 0) {
                objects.status.showAnswerError();
                // A send's progress, drawn once its held-back drawing is due.
                objects.status.setProgress(60);
                QElapsedTimer due;
                due.start();
                while (due.elapsed() < 200)
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            }
            ok = save(w, outDir, name, language) && ok;
            w->hide();
        }
    }
    // Translated dialogs that other windows open modally, drawn here without the modal wait.
    for (const char* name : { "RER", "frmAskOpen", "frmMessage", "timeForm", "newTime", "FRegeditShow" }) {
        if (QWidget* w = windows.forms().find(QLatin1String(name))) {
            w->show();
            ok = save(w, outDir, name, language) && ok;
            w->hide();
        }
    }
    // The non-stop warning, once with each of its two notes.
    if (QWidget* w = windows.forms().find(QStringLiteral("frmNonStopMsg"))) {
        QWidget* ticked = w->findChild<QWidget*>(QStringLiteral("Panel1"));
        QWidget* clear = w->findChild<QWidget*>(QStringLiteral("Panel2"));
        for (const bool tick : { true, false }) {
            if (ticked && clear) {
                ticked->setVisible(tick);
                clear->setVisible(!tick);
            }
            w->show();
            ok = save(w, outDir, tick ? "frmNonStopMsg-ticked" : "frmNonStopMsg-clear", language) && ok;
            w->hide();
        }
    }
    if (auto* picker = windows.forms().get<TfrmAnimationFlash>(QStringLiteral("frmAnimationFlash"))) {
        picker->FormShow();
        picker->show();
        ok = save(picker, outDir, "picker", language) && ok;
        // The limit message over the picker: ticks until one more than the list takes (the
        // random-play question on the way is answered No).
        bool limitShown = false;
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            if (box->icon() == QMessageBox::Question) {
                box->reject();
                return;
            }
            ok = save(box, outDir, "pickerLimitBox", language) && ok;
            limitShown = true;
            box->accept();
        });
        answer.start(50);
        for (const char* name : { "ListView1", "ListView2" }) {
            auto* list = picker->findChild<QListWidget*>(QLatin1String(name));
            for (int i = 0; list && i < list->count() && !limitShown; ++i)
                list->item(i)->setCheckState(Qt::Checked);
        }
        answer.stop();
        if (!limitShown) {
            std::fprintf(stderr, "no limit message in the picker\n");
            ok = false;
        }
        picker->hide();
    }
    main->hide();
    return ok;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setStyle(new PictureSparingStyle); // drawn as the program draws
    FontFamilies::installedFaces().install();
    QStringList args = app.arguments().mid(1);
    QString firstLanguage;
    if (const int at = args.indexOf(QStringLiteral("--after-change-from")); at >= 0 && at + 1 < args.size()) {
        firstLanguage = args.at(at + 1);
        args.remove(at, 2);
    }
    if (args.size() < 3) {
        std::fprintf(
            stderr, "usage: make_screenshots PROGRAM_FOLDER OUT_DIR [--after-change-from FIRST] LANGUAGE...\n");
        return 2;
    }
    const QString programFolder = QFileInfo(args.at(0)).absoluteFilePath();
    const QString outDir = QFileInfo(args.at(1)).absoluteFilePath();
    QDir().mkpath(outDir);
    bool ok = true;
    for (const QString& language : args.mid(2))
        ok = shoot(programFolder, outDir, language, firstLanguage) && ok;
    return ok ? 0 : 1;
}
