// Draws the rotation help pictures "FAQ/Help/Fr/<index>.png" of the Port dialog into a program
// folder at build time: usage make_help_pictures <program folder>.
#include "link/RotationPicture.h"

#include <QDir>
#include <QImage>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_help_pictures <program folder>\n");
        return 2;
    }
    // The picture viewer zooms to the screen height / 3558: the pictures are drawn that high.
    constexpr int Size = 3558;
    const QString folder = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/FAQ/Help/Fr");
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(folder));
        return 1;
    }
    for (int index = 0; index < 3; ++index) {
        const QString file = folder + QStringLiteral("/%1.png").arg(index);
        if (!RotationPicture(index, Size).save(file, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
