/*
 * Checks the artwork and help texts both where they are made and where they end up. Frames written
 * by GifWriter are read back through Qt, and the frames of CrossAnimations are examined dot by
 * dot. The staged tests look at the program folder whose path is fixed at compile time by
 * QV_PROGRAM_DIR, so that folder must be filled before they run. The last test takes the FAQ texts
 * from faqDocuments(), not from the PDF files, and compares them with the language files under
 * QV_DATA_DIR.
 */
#include "CrossAnimations.h"
#include "FaqTexts.h"
#include "GifWriter.h"
#include "core/IniFile.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QMovie>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QDir programFolder()
{
    return QDir(QStringLiteral(QV_PROGRAM_DIR));
}

} // namespace

TEST(GifWriter, FramesReadBackWithTheirColours)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("t.gif"));
    QVector<GifWriter::Frame> frames;
    for (int i = 0; i < 3; ++i) {
        QImage image(8, 4, QImage::Format_Indexed8);
        // The pixels hold indexes into this table, not colours: 0 is black and 1 is green, as the
        // checks after reading confirm.
        image.setColorTable(CrossAnimations::colours());
        image.fill(0);
        image.setPixel(i, 1, 1); // one green dot moving right
        // GIF stores delays in hundredths of a second, so 120 ms becomes 12 and comes back
        // exactly; 125 would not.
        frames.append({ image, 120 });
    }
    // write() returns an error text, so an empty string means success.
    ASSERT_EQ(GifWriter(CrossAnimations::colours()).write(file, frames), QString());

    QImageReader reader(file);
    ASSERT_TRUE(reader.supportsAnimation());
    EXPECT_EQ(reader.imageCount(), 3);
    EXPECT_EQ(reader.loopCount(), -1); // loops for ever
    for (int i = 0; i < 3; ++i) {
        const QImage shown = reader.read();
        ASSERT_FALSE(shown.isNull()) << i;
        EXPECT_EQ(shown.pixel(i, 1), qRgb(0, 255, 0)) << i;
        // For the last frame, i = 2, this looks at x = 0, where the first frame had its dot. It
        // would still be green if frames were drawn over each other without clearing the old dot.
        EXPECT_EQ(shown.pixel((i + 1) % 3, 1), qRgb(0, 0, 0)) << i;
        EXPECT_EQ(reader.nextImageDelay(), 120);
    }
}

TEST(GifWriter, AFailedWriteLeavesNoFile)
{
    QTemporaryDir dir;
    // The folder "missing" is never created, so the file cannot be opened.
    const QString file = dir.filePath(QStringLiteral("missing/t.gif"));
    QImage image(4, 4, QImage::Format_Indexed8);
    image.setColorTable(CrossAnimations::colours());
    image.fill(0);
    EXPECT_NE(GifWriter(CrossAnimations::colours()).write(file, { { image, 100 } }), QString());
    EXPECT_FALSE(QFile::exists(file));

    // Frames of different sizes are refused, and the half-written file is removed.
    const QString other = dir.filePath(QStringLiteral("t.gif"));
    QImage small(2, 2, QImage::Format_Indexed8);
    small.setColorTable(CrossAnimations::colours());
    EXPECT_NE(GifWriter(CrossAnimations::colours()).write(other, { { image, 100 }, { small, 100 } }), QString());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST(CrossAnimations, NothingLightsOutsideTheCross)
{
    for (int n : { 1, 5, 9, 14, 26, 30, 77 }) {
        const auto a = CrossAnimations::animation(n);
        // Stops here with fewer than two frames, since first() below needs a frame and a single
        // one would be compared with itself.
        ASSERT_GT(a.frames.size(), 1) << n;
        bool anyLit = false;
        for (const auto& f : a.frames)
            for (int y = 0; y < 48; ++y)
                for (int x = 0; x < 48; ++x) {
                    // A dot is in a corner block when both its column and its row lie outside the
                    // middle third. Dot (10, 40) is in one; (20, 5) is not, because column 20
                    // belongs to the vertical arm.
                    const bool corner = (x < 16 || x >= 32) && (y < 16 || y >= 32);
                    if (f.pixel(x, y) != qRgb(0, 0, 0)) {
                        anyLit = true;
                        EXPECT_FALSE(corner) << n << " " << x << "," << y;
                    }
                }
        // An animation that is black throughout would pass the corner check, so at least one lit
        // dot is required.
        EXPECT_TRUE(anyLit) << n;
        // With two frames the middle index is 1, so the first frame is never compared with itself.
        EXPECT_NE(a.frames.first(), a.frames.at(a.frames.size() / 2)) << n << " does not move";
    }
}

TEST(CrossAnimations, CaptionsFoldToTheDotFont)
{
    // Folding does two things: letters become capitals, and accented ones lose their accent, so
    // "â" becomes "A".
    EXPECT_EQ(CrossAnimations::foldCaption(QStringLiteral("Joyeuses Pâques")), QStringLiteral("JOYEUSES PAQUES"));
    EXPECT_EQ(CrossAnimations::foldCaption(QStringLiteral("Fermé")), QStringLiteral("FERME"));
}

// The staged program folder holds a moving and a still preview for every animation the
// shipped catalogue offers, and one FAQ document per language.
TEST(StagedArtwork, EveryOfferedAnimationHasItsPreviews)
{
    const QDir program = programFolder();
    ASSERT_TRUE(program.exists(QStringLiteral("video"))) << program.path().toStdString();
    for (int n = 1; n <= 30; ++n) {
        const QString name = QString::number(n) + QStringLiteral(".gif");
        QMovie moving(program.filePath(QStringLiteral("video/") + name));
        EXPECT_GT(moving.frameCount(), 1) << n;
        QImageReader still(program.filePath(QStringLiteral("video/Ani_Static/") + name));
        // A missing or unreadable file gives an invalid size, so this check covers its existence
        // too.
        EXPECT_EQ(still.size(), QSize(192, 192)) << n;
    }
    for (const char* folder : { "English", "Belgium", "Italian" })
        for (int n : { 14, 15, 16, 17, 19, 20, 21 }) {
            const QString base = QStringLiteral("video/SAnimination/%1/").arg(QLatin1String(folder));
            EXPECT_GT(QMovie(program.filePath(base + QString::number(n) + QStringLiteral(".gif"))).frameCount(), 1)
                << folder << n;
            EXPECT_TRUE(program.exists(base + QStringLiteral("S/") + QString::number(n) + QStringLiteral(".gif")));
        }
}

TEST(StagedArtwork, OneFaqDocumentPerLanguage)
{
    const QDir program = programFolder();
    for (const char* name : { "FAQ_fr.pdf", "FAQ_en.pdf", "FAQ_hol.pdf", "FAQ_it.pdf" }) {
        QFile pdf(program.filePath(QStringLiteral("FAQ/") + QLatin1String(name)));
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << name;
        const QByteArray bytes = pdf.readAll();
        EXPECT_TRUE(bytes.startsWith("%PDF")) << name;
        EXPECT_TRUE(bytes.contains("/Type /Page")) << name;
        // The lower limit catches a document that is formally a PDF but has hardly any content.
        EXPECT_GT(bytes.size(), 10000) << name;
    }
}

// The FAQ leads the user through menus and buttons by their captions: each path it names in
// bold ("Tools > Register > Add") and each home-screen button must be what the windows show in
// that document's language.
TEST(FaqDocuments, NameTheCaptionsOfTheirLanguage)
{
    const QVector<FaqDocument> documents = faqDocuments();
    // The same index picks the document and its language file, so this list must keep the order of
    // faqDocuments().
    const char* const languages[] = { "FRANCAIS", "ENGLISH", "NEDERLANDS", "ITALIANO" };
    // The loop below indexes four documents, so a shorter list has to stop the test here.
    ASSERT_EQ(documents.size(), 4);
    const QRegularExpression bold(QStringLiteral("<b>([^<]*)</b>"));
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(languages[i]);
        const IniFile file(QStringLiteral(QV_DATA_DIR "/language/") + QLatin1String(languages[i]) + ".ini");
        QStringList captions;
        for (const QString& key : file.sectionKeys(QStringLiteral("Translations")))
            if (key.startsWith(QLatin1String("tpform.")) && key.endsWith(QLatin1String(".Caption")))
                captions.append(file.readString(QStringLiteral("Translations"), key, QString()));
        QString text;
        for (const FaqEntry& entry : documents[i].entries)
            text += entry.question + QLatin1Char(' ') + entry.answer;
        int paths = 0;
        for (const QRegularExpressionMatch& m : bold.globalMatch(text)) {
            // The answers are HTML, where ">" is written as "&gt;". "Tools &gt; Register &gt; Add"
            // splits into three captions, each of which is looked up. Bold text with a single part
            // is no path and is skipped.
            const QStringList parts = m.captured(1).split(QStringLiteral(" &gt; "));
            if (parts.size() < 2)
                continue;
            ++paths;
            for (const QString& part : parts)
                EXPECT_TRUE(captions.contains(part)) << part.toStdString();
        }
        // If the separator or the bold marks changed, no path would be found and the loop would
        // check nothing; at least six are required per language.
        EXPECT_GT(paths, 5);
        for (const char* button : { "tpform.btn11.Caption", "tpform.btn12.Caption", "tpform.btn13.Caption" }) {
            const QString caption = file.readString(QStringLiteral("Translations"), QLatin1String(button), QString());
            // The caption must fill the bold text completely; a mention in plain text or inside a
            // longer bold phrase does not count.
            EXPECT_TRUE(text.contains(QStringLiteral("<b>") + caption + QStringLiteral("</b>"))) << button;
        }
    }
}
