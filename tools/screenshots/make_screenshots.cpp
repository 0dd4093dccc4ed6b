// Draws screenshots of the program's main windows, its tools menu, the pairing, history,
// opening-hours and on-duty windows and its language-panel dialogs headless, one set per language:
//   make_screenshots PROGRAM_FOLDER OUT_DIR [--after-change-from FIRST] LANGUAGE...
// Each language runs on its own copy of the program folder with the demonstration cross
// 88888-8888 paired, after START; the files are OUT_DIR/<window>-<LANGUAGE>.png. With
// --after-change-from the program starts in FIRST and, after START, the language dialog
// switches it to LANGUAGE.
#include "app/ProcessObjects.h"
#include "app/widgets/ProgramWindows.h"
#include "core/FontFamilies.h"
#include "core/IniFile.h"
#include "core/widgets/TfrmAnimationFlash.h"
#include "kit/FormRegistry.h"
#include "kit/PictureSparingStyle.h"
#include "ui/widgets/HomeScreenArea.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>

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
    return true;
}

// The language dialog, opened from the menu, switches the program to another language.
bool chooseLanguage(Ttpform* main, FormRegistry& forms, const QString& language)
{
    main->Language1->trigger();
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
    main->Area_A->btn11->click(); // START: a new normal list, the text page open
    if (!firstLanguage.isEmpty() && !chooseLanguage(main, windows.forms(), language)) {
        std::fprintf(stderr, "cannot switch to %s\n", qPrintable(language));
        return false;
    }
    bool ok = save(main, outDir, "main-window", language) && save(main->Area_A, outDir, "home-screen", language);

    // The tools menu, with the pictures of two of its entries.
    main->N1->popup(main->mapToGlobal(QPoint(0, 0)));
    ok = save(main->N1, outDir, "menu", language) && ok;
    main->N1->hide();

    main->Tovrane1->trigger();
    if (QWidget* about = windows.forms().find(QStringLiteral("Tovrane"))) {
        ok = save(about, outDir, "about", language) && ok;
        about->hide();
    }
    // The windows that show one panel per language instead of translated texts (the status
    // window shows its help after a failed exchange).
    // The Port dialog and the history window draw their pictures when first shown.
    for (const char* name : { "RegisterFail", "frmPortErr", "formerror", "frmNewBright", "setform", "frmHistory", "RER",
             "timeForm", "newTime" }) {
        if (QWidget* w = windows.forms().find(QLatin1String(name))) {
            w->show();
            if (qstrcmp(name, "formerror") == 0)
                objects.status.showAnswerError();
            ok = save(w, outDir, name, language) && ok;
            w->hide();
        }
    }
    if (auto* picker = windows.forms().get<TfrmAnimationFlash>(QStringLiteral("frmAnimationFlash"))) {
        picker->FormShow();
        picker->show();
        ok = save(picker, outDir, "picker", language) && ok;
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
