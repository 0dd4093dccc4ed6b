/*
 * Turns the text of a list item into one bitmap per display model and restarts the simulated cross
 * from the ZN0 bitmap. render settles text and style once, then loops over DisplayModels with
 * PainText2Bmp when Font5x7 is set and with PainBmp otherwise. Both painters store the text in the
 * item, write the file through m_write and only then restart the preview, because a picture
 * preview is given the file by name. Changes for the text box travel back in a TextEditorUpdate.
 */
#include "preview/TextBitmapRenderer.h"

#include "core/BmpFile.h"
#include "core/DisplayModels.h"
#include "core/SafeFile.h"
#include "preview/CrossPreviewEngine.h"

#include <QFile>
#include <QFontMetrics>

namespace {

const QString ZN0 = QStringLiteral("ZN0");

bool isDateTimeOrTemperature(quint8 code)
{
    return code == ContentCode::Date || code == ContentCode::Time || code == ContentCode::Temperature;
}

// The first two lines of a text, joined as the memo joins them.
QString firstTwoLines(const QString& text)
{
    const QStringList lines = editorLines(text);
    return lines.mid(0, 2).join(QLatin1String("\r\n"));
}

} // namespace

TextBitmapRenderer::TextBitmapRenderer(ProgramData& data, CrossPreviewEngine* preview, FileWriter writer)
    : m_data(data)
    , m_preview(preview)
    , m_write(writer ? std::move(writer) : FileWriter([](const QString& fileName, const QByteArray& bytes) {
        // A row click renders its text again: a bitmap that already holds these bytes stays
        // as it is. Otherwise rewritten on every keystroke and made again from the text: no
        // sync to the disk.
        QFile existing(fileName);
        // Sizes are compared first, so a changed length costs no read. A missing file has size 0
        // but fails to open, so it is written even when there are no bytes.
        if (existing.size() == bytes.size() && existing.open(QIODevice::ReadOnly) && existing.readAll() == bytes)
            return;
        writeFilesWhole({ qMakePair(fileName, bytes) }, SyncToDisk::No);
    }))
{
}

// Null when the active list has no items or the index is outside it; callers then do nothing.
// Writes through the pointer change the list's own element.
ProgramItem* TextBitmapRenderer::item(int index) const
{
    ProgramItems* items = m_data.items(m_data.activeList());
    if (!items || index < 0 || index >= int(items->size()))
        return nullptr;
    return &(*items)[size_t(index)];
}

TextEditorUpdate TextBitmapRenderer::render(const TextEditorState& editor)
{
    TextEditorUpdate update;
    update.text = editor.text;
    ProgramItem* current = item(m_data.CurrentItem);
    if (!current)
        return update;
    // The old preview is cleared before the kind of item is checked, so the cross is also cleared
    // for items that return early below.
    if (m_preview) {
        m_preview->tmrShowText().stop();
        m_preview->ClearCrossPreview();
    }

    TextEditorState state = editor;
    if (current->Font5x7 != 0) {
        // A third line is dropped before anything is drawn; the box keeps the first two.
        if (editorLines(state.text).size() > 2) {
            state.text = firstTwoLines(state.text);
            update.text = state.text;
            update.textChanged = true;
        }
        for (const DisplayModel& m : DisplayModels)
            PainText2Bmp(m_data.CurrentItem, QLatin1String(m.code), state);
        return update;
    }

    if (isDateTimeOrTemperature(current->name))
        return update;
    // Bold is settled before measuring, because it changes the character widths that the cut
    // depends on.
    if (current->showlab_1 == 0xA0 && !state.style.bold) {
        state.style.bold = true;
        update.makeBold = true;
    }
    // A text too wide for the targets is shortened once to what every model that cuts can
    // show, so that all ten bitmaps are drawn from the same text.
    const int limit = textWidthLimit(m_data.TargetIsClass01 != 0, m_data.TargetHasVR != 0);
    const QString cut = textAfterCut(state.text, state.style, current->fontsize, limit);
    if (cut != state.text) {
        state.text = cut;
        update.text = cut;
        update.textChanged = true;
        update.maxLength = int(cut.size());
    }
    for (const DisplayModel& m : DisplayModels) {
        const TextEditorUpdate one = PainBmp(m_data.CurrentItem, QLatin1String(m.code), state);
        if (one.maxLength >= 0)
            update.maxLength = one.maxLength;
    }
    return update;
}

// Each model that cuts can only shorten the result further. If one font leaves 60 characters and a
// later one 50, the result is 50, which still fits the first font because a shorter prefix is
// narrower.
QString TextBitmapRenderer::textAfterCut(const QString& text, const TextStyle& style, int fontsize, int limit) const
{
    QString result = text;
    for (const DisplayModel& m : DisplayModels) {
        const QString code = QLatin1String(m.code);
        if (!widthLimitCutsEditor(limit, code))
            continue;
        const QFont font = textBitmapFont(textFontPoints(code, fontsize), style);
        if (QFontMetrics(font).horizontalAdvance(result) >= limit)
            result = longestPrefixBelow(result, font, limit);
    }
    return result;
}

// A text too wide for a model that cuts comes back shortened and without a file; the caller has to
// pass the shortened text in again to get the bitmap.
TextEditorUpdate TextBitmapRenderer::PainBmp(int Losaveint, const QString& modelCode, const TextEditorState& editor)
{
    TextEditorUpdate update;
    update.text = editor.text;
    ProgramItem* target = item(Losaveint);
    if (!target || isDateTimeOrTemperature(target->name))
        return update;

    TextStyle style = editor.style;
    if (target->showlab_1 == 0xA0 && !style.bold) {
        style.bold = true;
        update.makeBold = true;
    }
    target->fontitalic = style.italic ? 1 : 0;
    // Only the low four bits are replaced and the higher ones are kept: 0x21 with bold off becomes
    // 0x20.
    target->fontbold = (target->fontbold & ~0x0F) | (style.bold ? 1 : 0);
    target->fontunderline = style.underline ? 1 : 0;
    target->text = editor.text;

    const QFont font = textBitmapFont(textFontPoints(modelCode, target->fontsize), style);
    const int limit = textWidthLimit(m_data.TargetIsClass01 != 0, m_data.TargetHasVR != 0);
    QString drawn = editor.text;
    // A width equal to the limit is already too wide: with limit 720 the widest text drawn is 719
    // pixels.
    if (QFontMetrics(font).horizontalAdvance(drawn) >= limit) {
        if (widthLimitCutsEditor(limit, modelCode)) {
            // The box gives up characters until the text fits; nothing is drawn for the long text.
            update.text = longestPrefixBelow(editor.text, font, limit);
            update.textChanged = true;
            update.maxLength = int(update.text.size());
            return update;
        }
        // Only the bitmap is clipped here; the item and the box keep the whole text.
        drawn = longestPrefixBelow(drawn, font, limit);
    }

    const QImage bitmap = paintFontText(drawn, font, modelCode, editor.outline);
    m_write(modelTextBitmapName(target->dirtext, modelCode), encodeBmp(bitmap, BmpFormat::Palette4));
    if (modelCode == ZN0)
        restartFontTextPreview(bitmap);
    return update;
}

// Width limit and font style play no part here, as the dot glyphs have a fixed size. The cut to
// two lines is repeated for callers that do not come through render.
void TextBitmapRenderer::PainText2Bmp(int Losaveint, const QString& modelCode, const TextEditorState& editor)
{
    ProgramItem* target = item(Losaveint);
    if (!target)
        return;
    target->text = editorLines(editor.text).size() > 2 ? firstTwoLines(editor.text) : editor.text;
    const QImage bitmap = paintTwoLineText(target->text, modelCode);
    m_write(modelTextBitmapName(target->dirtext, modelCode), encodeBmp(bitmap, BmpFormat::Rgb24));
    if (modelCode == ZN0)
        restartPicturePreview(*target);
}

void TextBitmapRenderer::restartPicturePreview(const ProgramItem& renderedItem)
{
    if (!m_preview)
        return;
    if (m_showPanel)
        m_showPanel();
    m_preview->StartPicturePreview(renderedItem.inmode, renderedItem.showlab_1, 0, renderedItem.inspeed,
        renderedItem.stoptime, modelTextBitmapName(renderedItem.dirtext, ZN0));
}

// Modes 1 and 2 play the bitmap file, while modes 3 and 4 run on dots copied from the image in
// memory. Other modes start nothing, but tmrtimeDraw is stopped for them too.
void TextBitmapRenderer::restartFontTextPreview(const QImage& bitmap)
{
    const ProgramItem* current = item(m_data.CurrentItem);
    if (!m_preview || !current)
        return;
    m_preview->tmrtimeDraw().stop();
    switch (current->inmode) {
    case 1:
    case 2:
        if (m_showPanel)
            m_showPanel();
        m_preview->ClearCrossPreview();
        m_preview->StartPicturePreview(current->inmode, current->showlab_1, 0, current->inspeed, current->stoptime,
            modelTextBitmapName(current->dirtext, ZN0));
        break;
    case 3:
    case 4: {
        PreviewData& d = m_preview->data;
        d.LedPreview.style = current->inmode == 3 ? 0 : 1;
        d.LedPreview.Fontname = QStringLiteral("Arial");
        d.LedPreview.ismid = 0;
        // The dot array must have the bitmap's width before the loop below writes into it by
        // index.
        d.resetDots(16, bitmap.width());
        const int rows = qMin(16, bitmap.height());
        for (int r = 0; r < rows; ++r) {
            const uchar* line = bitmap.constScanLine(r);
            // One byte per column is right because paintFontText returns an Indexed8 image, where
            // 0 is dark and 1 is lit.
            for (int c = 0; c < bitmap.width(); ++c)
                d.PreviewDots[size_t(r)][size_t(c)] = line[c] != 0 ? 1 : 0;
        }
        d.PreviewDotsWidth = bitmap.width();
        // An inspeed of 5 gives a tick every 95 ms.
        m_preview->tmrShowText().setInterval(current->inspeed * 19);
        m_preview->tmrShowText().start();
        break;
    }
    default:
        break;
    }
}
