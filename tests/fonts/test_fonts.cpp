// The faces the windows are drawn in do not depend on the desktop's font preferences.
#include "core/FontFamilies.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The installed faces come from a lambda over a fixed list, so the result does not depend on the
// fonts of the machine that runs the test.
TEST(FontFamilies, EachFamilyBecomesItselfOrTheFirstInstalledChoice)
{
    struct Case {
        QStringList installed;
        QString family;
        QString face;
    };
    // The lower-case "arial" checks that letter case does not matter in the lookup. An empty list
    // of installed faces must give an empty face and not some default name.
    const Case cases[] = {
        { { "DejaVu Sans", "Comic Neue", "Liberation Sans", "DejaVu Sans Mono" }, "Comic Sans MS", "Comic Neue" },
        { { "DejaVu Sans", "Comic Neue", "Liberation Sans", "DejaVu Sans Mono" }, "arial", "Liberation Sans" },
        { { "DejaVu Sans", "Comic Neue", "Liberation Sans", "DejaVu Sans Mono" }, "Fixedsys", "DejaVu Sans Mono" },
        // The real face wins where it is installed.
        { { "DejaVu Sans", "Comic Neue", "Comic Sans MS" }, "Comic Sans MS", "Comic Sans MS" },
        // Without its chosen face a family is drawn with the default face, as is an unknown one.
        { { "DejaVu Sans", "Liberation Sans" }, "Comic Sans MS", "DejaVu Sans" },
        { { "DejaVu Sans", "Liberation Mono" }, "Fixedsys", "Liberation Mono" },
        { { "DejaVu Sans" }, "Wingdings", "DejaVu Sans" },
        { { "Liberation Sans" }, "Wingdings", "Liberation Sans" },
        { {}, "Arial", "" },
    };
    for (const Case& c : cases) {
        const FontFamilies fonts([&](const QString& face) { return c.installed.contains(face); });
        EXPECT_EQ(fonts.face(c.family), c.face)
            << qPrintable(c.family) << " over " << qPrintable(c.installed.join(','));
    }
}

namespace {

// A fontconfig set-up over the system's own: extra rules after it.
void writeConfig(const QString& file, const QString& rules)
{
    // A failed assertion leaves only this function, not the test that called it. ASSERT_TRUE needs
    // a function that returns void, which is why the text is not returned or a bool given back.
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
                           "<include ignore_missing=\"no\">/etc/fonts/fonts.conf</include>\n%1</fontconfig>\n")
                .arg(rules)
                .toUtf8());
}

// Builds a rule that puts the face ahead of the whole family list of a request. A request for
// "Arial" with the face "Nimbus Sans" becomes the list "Nimbus Sans", "Arial", and the strong
// binding lets that first entry win.
QString prefer(const QString& family, const QString& face)
{
    return QStringLiteral("<match target=\"pattern\"><test name=\"family\"><string>%1</string></test>"
                          "<edit name=\"family\" mode=\"prepend_first\" binding=\"strong\"><string>%2</string></edit>"
                          "</match>\n")
        .arg(family, face);
}

// Runs the report in a process of its own, because fontconfig takes its set-up from the
// environment when it starts up in a process. An empty file name stands for the system's own
// set-up. On failure it records the error and returns an empty string, as ASSERT macros cannot be
// used in a function that returns a value.
QString runReport(const QString& fontconfigFile)
{
    QProcess report;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the windows be drawn without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // A variable inherited from the caller's environment would otherwise replace the system's
    // set-up.
    if (fontconfigFile.isEmpty())
        env.remove(QStringLiteral("FONTCONFIG_FILE"));
    else
        env.insert(QStringLiteral("FONTCONFIG_FILE"), fontconfigFile);
    report.setProcessEnvironment(env);
    report.start(QStringLiteral(QV_FONT_REPORT), { QStringLiteral(QV_PROGRAM_DIR) });
    // The wait is at most two minutes and also fails when the program could not be started. The
    // exit status is looked at before the exit code, which has a meaning only after a normal exit.
    if (!report.waitForFinished(120000) || report.exitStatus() != QProcess::NormalExit || report.exitCode() != 0) {
        ADD_FAILURE() << "the report failed: " << report.readAllStandardError().constData();
        return {};
    }
    return QString::fromUtf8(report.readAllStandardOutput());
}

} // namespace

TEST(FontFamilies, WindowsDrawTheSameFacesWhicheverFacesTheDesktopPrefers)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString withoutUrw = dir.filePath(QStringLiteral("without-urw.conf"));
    const QString urwPreferred = dir.filePath(QStringLiteral("urw-preferred.conf"));
    // The URW faces come with Ghostscript and ImageMagick; with them fontconfig answers
    // "Comic Sans MS" with the calligraphic Z003.
    writeConfig(withoutUrw,
        QStringLiteral("<selectfont><rejectfont><glob>/usr/share/fonts/opentype/urw-base35/*</glob>"
                       "<glob>/usr/share/fonts/type1/urw-base35/*</glob><glob>/usr/share/fonts/X11/Type1/*</glob>"
                       "</rejectfont></selectfont>\n"));
    writeConfig(urwPreferred,
        prefer(QStringLiteral("Comic Sans MS"), QStringLiteral("Z003"))
            + prefer(QStringLiteral("Arial"), QStringLiteral("Nimbus Sans"))
            + prefer(QStringLiteral("sans-serif"), QStringLiteral("Nimbus Sans"))
            + prefer(QStringLiteral("Sans Serif"), QStringLiteral("Nimbus Sans"))
            + prefer(QStringLiteral("monospace"), QStringLiteral("Nimbus Mono PS"))
            + prefer(QStringLiteral("Monospace"), QStringLiteral("Nimbus Mono PS"))
            + prefer(QStringLiteral("Fixedsys"), QStringLiteral("Nimbus Mono PS")));

    // This run is the yardstick for the other two. It must not be empty, or failed runs, which
    // give empty strings as well, would compare as equal.
    const QString plain = runReport(withoutUrw);
    ASSERT_FALSE(plain.isEmpty());
    EXPECT_EQ(runReport(urwPreferred).toStdString(), plain.toStdString());
    EXPECT_EQ(runReport(QString()).toStdString(), plain.toStdString()) << "the system's own set-up";

    // Collects what follows the first ": " of a line: in "tpform/btn11: Comic Neue" it is found at
    // 12, which leaves "Comic Neue". The picture lines hold no ": " and drop out.
    QSet<QString> faces;
    const QStringList lines = plain.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& line : lines)
        if (const int at = line.indexOf(QStringLiteral(": ")); at > 0)
            faces.insert(line.mid(at + 2));
    // Equal reports alone would also pass if all set-ups drew the same wrong face, so the set of
    // faces and two known controls are checked by name.
    EXPECT_EQ(faces, (QSet<QString> { "Comic Neue", "Liberation Sans", "DejaVu Sans", "DejaVu Sans Mono" }))
        << qPrintable(plain);
    EXPECT_TRUE(lines.contains(QStringLiteral("tpform/btn11: Comic Neue"))) << qPrintable(plain);
    EXPECT_TRUE(lines.contains(QStringLiteral("frmDataMonitorWnd/RichEdit1: DejaVu Sans Mono"))) << qPrintable(plain);
}
