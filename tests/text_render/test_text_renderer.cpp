/*
 * Drives the text renderer with an editor state and checks what follows from it: the item's stored
 * text and style, the bitmap files in model order, the preview, and the changes handed back for
 * the editor box. The rig's writer records a name before it writes or fails, so a test can see
 * both the order and the stopping point. Files are read back through the bitmap decoder and
 * compared with what the painting functions give directly.
 */
#include "core/BmpFile.h"
#include "core/DisplayModels.h"
#include "core/SafeFile.h"
#include "preview/PreviewTestKit.h"
#include "preview/TextBitmapRenderer.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// A preview rig with the current item in list 0 and a renderer whose writes are recorded and
// go to a temporary folder.
struct RendererRig : PreviewRig {
    QTemporaryDir dir;
    QStringList written;
    QString failOn; // model code whose write fails
    // The writer lambda captures the rig and uses written and failOn, so these stand before the
    // renderer: members are built in order and destroyed in reverse.
    TextBitmapRenderer renderer { program, engine.get(), [this](const QString& name, const QByteArray& bytes) {
                                     written << name;
                                     // The name is already in the list when this throws, so a
                                     // failed model is counted among the writes although it has no
                                     // file.
                                     if (!failOn.isEmpty() && name.endsWith(failOn + QLatin1String(".bmp")))
                                         throw std::runtime_error("Unable to write to " + name.toStdString());
                                     writeFileWhole(name, bytes);
                                 } };

    RendererRig()
    {
        item().name = ContentCode::Text;
        item().dirtext = dir.filePath(QStringLiteral("txt1.bmp"));
        item().fontsize = 12;
        item().inmode = 1;
        item().inspeed = 3;
        item().stoptime = 1;
    }
    QString file(const char* model) const
    {
        return modelTextBitmapName(dir.filePath(QStringLiteral("txt1.bmp")), QString::fromUtf8(model));
    }
    QImage read(const char* model) const
    {
        QFile f(file(model));
        // A file that cannot be opened gives a null image, so the comparison in the test fails
        // instead of the read.
        return f.open(QIODevice::ReadOnly) ? decodeBmp(f.readAll()) : QImage();
    }
    QStringList allFiles() const
    {
        QStringList l;
        for (const DisplayModel& m : DisplayModels)
            l << file(m.code);
        return l;
    }
};

TextEditorState editorWith(const QString& text, TextStyle style = {})
{
    TextEditorState e;
    e.text = text;
    e.style = style;
    return e;
}

} // namespace

TEST(TextRenderer, TwoLineTextWritesTheTenBitmapsInOrder)
{
    RendererRig rig;
    rig.item().Font5x7 = 1;
    const QString text = QStringLiteral("AB\r\nCDEFGHIJ");
    const TextEditorUpdate update = rig.renderer.render(editorWith(text));
    EXPECT_FALSE(update.textChanged);
    EXPECT_EQ(rig.written, rig.allFiles());
    EXPECT_EQ(rig.item().text, text);
    for (const DisplayModel& m : DisplayModels) {
        const QImage expected = paintTwoLineText(text, QLatin1String(m.code));
        EXPECT_EQ(rig.read(m.code), expected) << m.code;
        EXPECT_EQ(QImage(rig.file(m.code)).convertToFormat(QImage::Format_RGB32), expected) << m.code;
    }
    // The picture preview shows the ZN0 bitmap: A of line 1 starts at column 18.
    EXPECT_TRUE(rig.timeDraw().isActive());
    // Column 18 is the first of the A's cell, but the letter's top row starts one dot further in,
    // so 19 is lit and 18 is dark.
    EXPECT_EQ(rig.engine->data.PreviewDots[0][19], 1);
    EXPECT_EQ(rig.engine->data.PreviewDots[0][18], 0);

    // A third line is dropped from the box and the item.
    const TextEditorUpdate three = rig.renderer.render(editorWith(QStringLiteral("AB\r\nCD\r\nEF")));
    EXPECT_TRUE(three.textChanged);
    EXPECT_EQ(three.text, QStringLiteral("AB\r\nCD"));
    EXPECT_EQ(rig.item().text, QStringLiteral("AB\r\nCD"));
}

TEST(TextRenderer, FontTextStoresStyleAndWritesFourBitBitmaps)
{
    RendererRig rig;
    rig.item().showlab_1 = 0xA0; // the bold size code
    rig.item().fontbold = 0x10; // inverse display, kept
    const TextEditorUpdate update = rig.renderer.render(editorWith(QStringLiteral("Pharmacie"), { false, true, true }));
    // The style passed in is not bold. The size code in showlab_1 forces it, which is reported in
    // makeBold and stored as bit 0x01 beside the kept 0x10, giving 0x11.
    EXPECT_TRUE(update.makeBold);
    EXPECT_FALSE(update.textChanged);
    EXPECT_EQ(update.maxLength, -1);
    EXPECT_EQ(rig.item().text, QStringLiteral("Pharmacie"));
    EXPECT_EQ(rig.item().fontbold, 0x11);
    EXPECT_EQ(rig.item().fontitalic, 1);
    EXPECT_EQ(rig.item().fontunderline, 1);
    EXPECT_EQ(rig.written, rig.allFiles());
    for (const DisplayModel& m : DisplayModels) {
        QFile f(rig.file(m.code));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        EXPECT_EQ(bytes.at(28), 4) << m.code; // bits per pixel
        const QImage ours = decodeBmp(bytes);
        EXPECT_EQ(ours.height(), m.height);
        EXPECT_EQ(ours.width() % m.block, 0);
        EXPECT_EQ(QImage(rig.file(m.code)).convertToFormat(QImage::Format_RGB32), ours) << m.code;
        const QString code = QLatin1String(m.code);
        // The expected picture is drawn bold, though the editor style was not, since the forced
        // bold must reach the bitmap and not just the item.
        const QImage drawn = paintFontText(
            QStringLiteral("Pharmacie"), textBitmapFont(textFontPoints(code, 12), { true, true, true }), code, false);
        EXPECT_EQ(ours, drawn.convertToFormat(QImage::Format_RGB32)) << m.code;
    }
}

TEST(TextRenderer, TextsTooWideForClass01Targets)
{
    RendererRig rig;
    rig.program.TargetIsClass01 = 1;
    const QString text = QString(60, QLatin1Char('W')); // wider than 720 at every size of fontsize 12
    const QFont zn0 = textBitmapFont(textFontPoints(QStringLiteral("ZN0"), 12), {});
    const QFont qx1 = textBitmapFont(textFontPoints(QStringLiteral("QX1"), 12), {});
    // If the font were narrow enough for the text to fit, the cut below would go untested.
    ASSERT_GE(QFontMetrics(zn0).horizontalAdvance(text), 720);

    // ZN0: the box is cut until the text fits; nothing is drawn for the long text.
    const TextEditorUpdate cut = rig.renderer.PainBmp(0, QStringLiteral("ZN0"), editorWith(text));
    EXPECT_TRUE(cut.textChanged);
    EXPECT_LT(QFontMetrics(zn0).horizontalAdvance(cut.text), 720);
    // One more W would reach 720, which shows that the cut keeps as much as the limit lets
    // through.
    EXPECT_GE(QFontMetrics(zn0).horizontalAdvance(cut.text + QLatin1Char('W')), 720);
    EXPECT_EQ(cut.maxLength, cut.text.size());
    EXPECT_TRUE(rig.written.isEmpty());

    // QX1: the bitmap shows the prefix below 720 pixels; the box keeps the whole text.
    const TextEditorUpdate clipped = rig.renderer.PainBmp(0, QStringLiteral("QX1"), editorWith(text));
    EXPECT_FALSE(clipped.textChanged);
    const QString prefix = longestPrefixBelow(text, qx1, 720);
    EXPECT_EQ(rig.read("QX1").width(), textBitmapWidth(QFontMetrics(qx1).horizontalAdvance(prefix), 72));
    // A prefix of at most 719 pixels gives 719 / 72 = 9 full blocks and one more, so 720 is the
    // widest result.
    EXPECT_LE(rig.read("QX1").width(), 720);

    // The whole change: the box text is cut once, and all ten bitmaps show what it keeps.
    rig.written.clear();
    const TextEditorUpdate all = rig.renderer.render(editorWith(text));
    EXPECT_EQ(all.text, cut.text);
    EXPECT_EQ(all.maxLength, cut.text.size());
    EXPECT_EQ(rig.item().text, cut.text);
    // ZN0 is among the files this time: the direct call wrote nothing after cutting, while the
    // whole render goes on to draw the shortened text for all models.
    EXPECT_EQ(rig.written, rig.allFiles());

    // Without a class 0/1 target the limit is 1080 and the 16-dot models draw the whole text.
    rig.program.TargetIsClass01 = 0;
    const TextEditorUpdate wide = rig.renderer.PainBmp(0, QStringLiteral("ZN0"), editorWith(text));
    EXPECT_FALSE(wide.textChanged);
    EXPECT_EQ(rig.read("ZN0").width(), textBitmapWidth(QFontMetrics(zn0).horizontalAdvance(text), 48));
}

TEST(TextRenderer, NothingForDatesTimesTemperaturesOrWithoutAList)
{
    // A fresh rig per code keeps earlier writes out of the check. Besides writing no file, the
    // renderer must leave the item's own text alone.
    for (quint8 code : { ContentCode::Date, ContentCode::Time, ContentCode::Temperature }) {
        RendererRig rig;
        rig.item().name = code;
        rig.item().text = QStringLiteral("12:30");
        rig.renderer.render(editorWith(QStringLiteral("x")));
        rig.renderer.PainBmp(0, QStringLiteral("ZN0"), editorWith(QStringLiteral("x")));
        EXPECT_TRUE(rig.written.isEmpty());
        EXPECT_EQ(rig.item().text, QStringLiteral("12:30"));
    }
    RendererRig rig;
    rig.lists.setActiveList(ProgramList::None);
    rig.renderer.render(editorWith(QStringLiteral("x")));
    EXPECT_TRUE(rig.written.isEmpty());
}

TEST(TextRenderer, AFailedWriteStopsTheRemainingModels)
{
    // Both drawing paths, font and two-line, have to let the error out.
    for (int font5x7 : { 0, 1 }) {
        RendererRig rig;
        rig.item().Font5x7 = font5x7;
        rig.failOn = QStringLiteral("QX1");
        EXPECT_THROW(rig.renderer.render(editorWith(QStringLiteral("AB"))), std::runtime_error);
        // Five names: ZN0, ZN1, MK0, MK1 and the failing QX1, which was recorded before the throw.
        EXPECT_EQ(rig.written, rig.allFiles().mid(0, 5));
        EXPECT_FALSE(QFile::exists(rig.file("QX2")));
    }

    // A folder that does not exist: the program's writer names the file.
    RendererRig rig;
    // No writer is passed, so the renderer falls back on its default one. The first model already
    // fails, so ZN0 is the name to expect in the error.
    TextBitmapRenderer plain(rig.program, nullptr);
    rig.item().dirtext = rig.dir.filePath(QStringLiteral("missing/txt1.bmp"));
    try {
        plain.render(editorWith(QStringLiteral("AB")));
        FAIL() << "no error";
    } catch (const FileWriteError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("txt1_ZN0.bmp"))) << e.what();
    }
}

TEST(TextRenderer, ScrollingPreviewOfTheZN0Bitmap)
{
    RendererRig rig;
    rig.item().inmode = 3;
    rig.item().inspeed = 5;
    rig.renderer.render(editorWith(QStringLiteral("Pharmacie de garde")));
    const QImage zn0 = rig.read("ZN0");
    const PreviewData& d = rig.engine->data;
    EXPECT_TRUE(rig.showText().isActive());
    EXPECT_EQ(rig.showText().interval(), 5 * 19);
    EXPECT_EQ(d.LedPreview.style, 0);
    EXPECT_EQ(d.PreviewDotsWidth, zn0.width());
    ASSERT_EQ(d.PreviewDots.size(), 16u);
    // With 160 as the threshold, red 255 counts as lit and 0 as dark, and the preview must match
    // the file in every row and column.
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < zn0.width(); ++c)
            ASSERT_EQ(d.PreviewDots[size_t(r)][size_t(c)], qRed(zn0.pixel(c, r)) >= 160 ? 1 : 0) << r << "," << c;

    // inmode 3 gave style 0 and 4 gives style 1, so the second render has to take up the item's
    // new value.
    rig.item().inmode = 4;
    rig.renderer.render(editorWith(QStringLiteral("Pharmacie")));
    EXPECT_EQ(rig.engine->data.LedPreview.style, 1);
}
