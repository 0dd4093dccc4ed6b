// Draws the main window after START and the windows a new user meets, as the program draws them,
// and prints one line per visible control: "<window>/<control>: <face>", then one line per window
// with a checksum of its picture. Used by the fonts test under several fontconfig set-ups.
//   font_faces_report PROGRAM_FOLDER
#include "app/ProcessObjects.h"
#include "app/widgets/ProgramWindows.h"
#include "core/FontFamilies.h"
#include "core/IniFile.h"
#include "kit/FormRegistry.h"
#include "kit/PictureSparingStyle.h"
#include "ui/widgets/HomeScreenArea.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Recreates the files below one folder in another under their relative paths, making the parent
// folders as it goes. The first file that cannot be copied ends it with false and leaves the
// earlier copies in place; QFile::copy also refuses a target that already exists. Folders without
// files are not created.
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
    // Handling one round of events can post further ones, such as layout and paint requests, so
    // several rounds run before anything is measured.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// Controls without an object name go by their class name, so several of them can yield the same
// line in the report.
QString controlName(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// Prints the resolved face, not the requested family: QFontInfo tells what the font system really
// chose for the widget's font.
void report(QWidget* window, const QString& name)
{
    settle();
    QStringList lines;
    lines << name + QStringLiteral(": ") + QFontInfo(window->font()).family();
    const QList<QWidget*> children = window->findChildren<QWidget*>();
    for (const QWidget* w : children)
        if (w->isVisibleTo(window))
            lines << name + QLatin1Char('/') + controlName(w) + QStringLiteral(": ") + QFontInfo(w->font()).family();
    // Sorting makes the output independent of the order in which the children were created, so
    // that two runs can be compared as plain text.
    lines.sort();
    lines.removeDuplicates();
    for (const QString& line : std::as_const(lines))
        std::printf("%s\n", qPrintable(line));
    // The checksum covers the raw pixel memory, so one differing pixel changes it even where the
    // face names agree.
    const QImage picture = window->grab().toImage();
    const QByteArray bits(reinterpret_cast<const char*>(picture.constBits()), picture.sizeInBytes());
    std::printf("%s picture %s\n", qPrintable(name),
        QCryptographicHash::hash(bits, QCryptographicHash::Md5).toHex().constData());
}

} // namespace

// Exit code 2 means a missing argument and 1 a failed copy or a window that was not found; the
// fonts test takes anything but 0 as a failure.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setStyle(new PictureSparingStyle);
    FontFamilies::installedFaces().install(); // as the program does before its first window
    if (argc < 2) {
        std::fprintf(stderr, "usage: font_faces_report PROGRAM_FOLDER\n");
        return 2;
    }
    // The windows work on a temporary copy, so the settings written below do not touch the folder
    // given on the command line.
    QTemporaryDir dir;
    if (!dir.isValid() || !copyFolder(QString::fromLocal8Bit(argv[1]), dir.path()))
        return 1;
    {
        // The settings are written, and their object is gone, before the program objects are built
        // on the same folder.
        IniFile settings(dir.filePath(QStringLiteral("tiaoping.ini")));
        settings.writeString(QStringLiteral("Language"), QStringLiteral("Language"), QStringLiteral("ENGLISH"));
        settings.writeString(QStringLiteral("system"), QStringLiteral("check"), QStringLiteral("1"));
    }
    ProcessObjects objects { ProgramFolder(dir.path()) };
    objects.registry.registerCross(QStringLiteral("88888-8888"), 1);
    Ttpform::Services services;
    // The boxes do nothing here, since nobody is there to answer a message during the run.
    services.informationBox = [](QWidget*, const QString&, const QString&) {};
    services.errorBox = [](QWidget*, const QString&, const QString&) {};
    services.fontFolder = dir.filePath(QStringLiteral("fonts"));
    services.openDocument = [](const QString&) {};
    ProgramWindows windows(objects, services);
    windows.createAll();
    Ttpform* main = windows.mainWindow();
    main->show();
    settle();
    main->findChild<QPushButton*>(QStringLiteral("btn11"))->click(); // START: a new normal list, the text page open
    report(main, QStringLiteral("tpform"));
    // Each window is hidden again before the next one is shown.
    for (const char* name : { "RER", "Tovrane", "frmHistory", "frmPortErr", "frmNewBright", "frmDataMonitorWnd" }) {
        QWidget* w = windows.forms().find(QLatin1String(name));
        if (!w) {
            std::fprintf(stderr, "no window %s\n", name);
            return 1;
        }
        w->show();
        report(w, QLatin1String(name));
        w->hide();
    }
    main->hide();
    return 0;
}
