// Draws the preview pictures of the built-in animations into a program folder:
//   video/<n>.gif                        moving preview of animation n
//   video/Ani_Static/<n>.gif             its still picture
//   video/SAnimination/<Folder>/<n>.gif  and .../<Folder>/S/<n>.gif for the animations whose
//                                        picture carries words of a language
// Usage: make_animation_previews <settings file> <language folder> <program folder>
// The animations drawn are every number the shipped settings file offers ([Animination] and
// the lists of [AnimationList]); the language-specific ones are those of [MKAnimination]
// LanguageAni, their words taken from the language files' animation names.

#include "CrossAnimations.h"
#include "GifWriter.h"

#include "core/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cstdio>

namespace {

// Merges two sources, the switch lines of one section and the number lists of another, into a set,
// so a number named in both is drawn once.
QSet<int> offeredAnimations(const IniFile& settings)
{
    QSet<int> numbers;
    const QStringList lines = settings.sectionLines(QStringLiteral("Animination"));
    for (const QString& line : lines) {
        const int eq = line.indexOf(QLatin1Char('='));
        // The number starts after a nine-character prefix, so '=' must stand at index 10 or later;
        // a line without '=' gives -1 and is skipped too. With '=' at index 11, mid(9, 2) reads
        // two digits. Only lines ending in 1 count.
        if (eq < 10 || !line.endsWith(QLatin1Char('1')))
            continue;
        bool ok = false;
        const int n = line.mid(9, eq - 9).toInt(&ok);
        if (ok && n > 0)
            numbers.insert(n);
    }
    for (const char* key : { "SpecilList", "ZNList", "MKList", "RandomList", "RandomList_MK", "RandomList_VR" }) {
        const QString list = settings.readString(QStringLiteral("AnimationList"), QLatin1String(key), QString());
        // Comma and space both separate and empty parts are dropped, so "3, 5" gives 3 and 5.
        // Entries that are no number, or not above zero, are ignored.
        for (const QString& entry : list.split(QRegularExpression(QStringLiteral("[, ]")), Qt::SkipEmptyParts)) {
            bool ok = false;
            const int n = entry.toInt(&ok);
            if (ok && n > 0)
                numbers.insert(n);
        }
    }
    return numbers;
}

// Converts each dot frame to a picture and gives all of them the animation's single delay. An
// animation without frames fails with the writer's "no frames". Errors are printed here, so
// callers only need the result.
bool writeAnimation(const QString& file, const CrossAnimations::Animation& a)
{
    QVector<GifWriter::Frame> frames;
    for (const auto& dots : a.frames)
        frames.append({ CrossAnimations::toCrossPicture(dots), a.delayMs });
    const QString error = GifWriter(CrossAnimations::colours()).write(file, frames);
    if (!error.isEmpty())
        std::fprintf(stderr, "make_animation_previews: %s\n", qPrintable(error));
    return error.isEmpty();
}

// Passes a single frame, so the writer leaves out the loop block and the delay of 100 does not
// animate anything.
bool writeStill(const QString& file, const CrossAnimations::DotFrame& dots)
{
    const QString error
        = GifWriter(CrossAnimations::colours()).write(file, { { CrossAnimations::toCrossPicture(dots), 100 } });
    if (!error.isEmpty())
        std::fprintf(stderr, "make_animation_previews: %s\n", qPrintable(error));
    return error.isEmpty();
}

} // namespace

int main(int argc, char** argv)
{
    // Must be set before the application object exists, because the platform plugin is chosen in
    // its constructor; offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // painting needs the font and raster setup of a GUI app
    const QStringList args = app.arguments();
    // The program name counts as an argument, so three operands make 4.
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: make_animation_previews SETTINGS LANGUAGE_FOLDER PROGRAM_FOLDER\n");
        return 2;
    }
    const IniFile settings(args.at(1));
    const QDir languages(args.at(2));
    const QDir program(args.at(3));

    // A QSet has no fixed order; sorting makes the drawing and the error messages run in ascending
    // number.
    QList<int> numbers = offeredAnimations(settings).values();
    std::sort(numbers.begin(), numbers.end());
    if (numbers.isEmpty()) {
        std::fprintf(stderr, "make_animation_previews: %s offers no animation\n", qPrintable(args.at(1)));
        return 1;
    }
    const QString languageAni = settings.readString(QStringLiteral("MKAnimination"), QStringLiteral("LanguageAni"),
        QStringLiteral("14,15,16,17,19,20,21,23,24,25"));

    struct LanguageFolder {
        const char* language;
        const char* folder;
    };
    // The first name selects the language file, the second the output folder. They are not always
    // alike: NEDERLANDS.ini supplies the words for the Belgium folder.
    const LanguageFolder languageFolders[]
        = { { "ENGLISH", "English" }, { "NEDERLANDS", "Belgium" }, { "ITALIANO", "Italian" } };

    bool ok = program.mkpath(QStringLiteral("video/Ani_Static"));
    // mkpath also creates the missing parents, so asking for S creates the language's own folder
    // as well. The writer makes no folders, hence the stop below if one is missing.
    for (const auto& lf : languageFolders)
        ok = program.mkpath(QStringLiteral("video/SAnimination/%1/S").arg(QLatin1String(lf.folder))) && ok;
    if (!ok) {
        std::fprintf(
            stderr, "make_animation_previews: cannot create the video folders in %s\n", qPrintable(program.path()));
        return 1;
    }

    // The pictures directly under video/ take their words from French, which is why French has no
    // entry in languageFolders.
    const IniFile french(languages.filePath(QStringLiteral("FRANCAIS.ini")));
    // The caption keys count from 0 while animations count from 1: animation 14 reads the key
    // ending in .13.
    const auto caption = [](const IniFile& file, int number) {
        return file.readString(QStringLiteral("Translations"),
            QStringLiteral("filetypeForm.ComboBox2Items.%1").arg(number - 1), QString());
    };

    for (const int n : numbers) {
        const QString name = QString::number(n) + QStringLiteral(".gif");
        const QString frenchCaption = caption(french, n);
        // The call stands left of "&& ok" so that it still runs after an earlier failure. One bad
        // picture is reported and the rest are drawn; swapping the operands would skip everything
        // after the first error.
        ok = writeAnimation(
                 program.filePath(QStringLiteral("video/") + name), CrossAnimations::animation(n, frenchCaption))
            && ok;
        ok = writeStill(program.filePath(QStringLiteral("video/Ani_Static/") + name),
                 CrossAnimations::staticFrame(n, frenchCaption))
            && ok;
        // Language-specific: the three-digit number occurs in LanguageAni.
        if (!languageAni.contains(QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'))))
            continue;
        // The number and the file name stay the same for each language; only the words and the
        // folder change. The moving picture goes into the language's folder, the still into its S
        // subfolder.
        for (const auto& lf : languageFolders) {
            const IniFile language(languages.filePath(QLatin1String(lf.language) + QStringLiteral(".ini")));
            const QString words = caption(language, n);
            const QString folder = QStringLiteral("video/SAnimination/%1/").arg(QLatin1String(lf.folder));
            ok = writeAnimation(program.filePath(folder + name), CrossAnimations::animation(n, words)) && ok;
            ok = writeStill(
                     program.filePath(folder + QStringLiteral("S/") + name), CrossAnimations::staticFrame(n, words))
                && ok;
        }
    }
    // Returns 1 if even one picture failed, although the others have been written; 2 is kept for
    // wrong usage.
    return ok ? 0 : 1;
}
