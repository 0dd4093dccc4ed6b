/*
 * Wraps the base style and changes two things: the toolbar extension arrows become icons that load
 * on first use, and Fusion's group box frame is painted from a picture read once and cached. Any
 * other icon or primitive goes straight to the base style, and so does the frame whenever the
 * cached picture can't be used.
 */
#include "kit/PictureSparingStyle.h"

#include <QGroupBox>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>
#include <qdrawutil.h>

#include <functional>
#include <memory>

namespace {

// An icon whose pictures are asked for when it is first drawn or measured.
class DeferredIconEngine : public QIconEngine
{
public:
    explicit DeferredIconEngine(std::function<QIcon()> make)
        : m_state(std::make_shared<State>())
    {
        m_state->make = std::move(make);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }
    // Measuring needs the real picture as well, so a size query loads it just as drawing does.
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    QString key() const override { return QStringLiteral("deferred"); }
    // The copy shares the state, so a clone taken before the first drawing gets its picture from
    // whichever copy is drawn first.
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

private:
    struct State {
        std::function<QIcon()> make;
        QIcon icon;
        bool made = false;
    };

    QIcon& icon()
    {
        // A flag is tested rather than the icon, because the maker may return a null icon; that
        // result is kept too and not asked for again.
        if (!m_state->made) {
            m_state->icon = m_state->make();
            m_state->made = true;
        }
        return m_state->icon;
    }

    std::shared_ptr<State> m_state; // shared by the copies, so the pictures are read once
};

// Fusion's own numbers for the frame of a group box.
constexpr int kFusionGroupBoxTopMargin = 3;
// Corners of 6 by 6 pixels keep their size when the picture is stretched to the box.
constexpr int kFusionGroupBoxPictureMargin = 6;

} // namespace

PictureSparingStyle::PictureSparingStyle() = default;

QIcon PictureSparingStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    if (icon != SP_ToolBarHorizontalExtensionButton && icon != SP_ToolBarVerticalExtensionButton)
        return QProxyStyle::standardIcon(icon, option, widget);
    // The arrow does not keep the option or the widget: the menu bar asks for it once, unstyled.
    // A base style replaced in the meantime has no arrow to give.
    const QPointer<QStyle> base = baseStyle();
    // QIcon takes ownership of the engine. The base style is held by a guarded pointer, since the
    // icon may be drawn after that style is gone.
    return QIcon(new DeferredIconEngine([base, icon] { return base ? base->standardIcon(icon) : QIcon(); }));
}

void PictureSparingStyle::drawPrimitive(
    PrimitiveElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    // A false result means nothing was painted, so the base style can still draw the whole frame.
    if (element == PE_FrameGroupBox && drawFusionGroupBoxFrame(option, painter, widget))
        return;
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

bool PictureSparingStyle::drawFusionGroupBoxFrame(
    const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    // The picture and the margins belong to Fusion; under any other base style they would give the
    // wrong frame.
    if (baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
        return false;
    if (!m_groupBoxFrameRead) {
        // Set before the reading, so a picture that can't be read is tried once and not at every
        // repaint.
        m_groupBoxFrameRead = true;
        QImageReader reader(QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"), "png");
        // With the format named and detection off, the reader doesn't probe the file's content for
        // other formats.
        reader.setAutoDetectImageFormat(false);
        m_groupBoxFrame = QPixmap::fromImage(reader.read());
    }
    if (m_groupBoxFrame.isNull())
        return false; // another Qt keeps it elsewhere: Fusion draws it
    int topMargin = kFusionGroupBoxTopMargin;
    const auto* box = qobject_cast<const QGroupBox*>(widget);
    // Room is left above the frame for a title or check box, and also when the widget is no
    // QGroupBox and can't be asked. With an indicator of 14 and a font height of 17 the frame
    // starts 3 + 17 = 20 pixels down; a plain untitled box starts at 3.
    if (!box || box->isCheckable() || !box->title().isEmpty())
        topMargin += qMax(baseStyle()->pixelMetric(PM_ExclusiveIndicatorHeight), option->fontMetrics.height());
    const QMargins margins(kFusionGroupBoxPictureMargin, kFusionGroupBoxPictureMargin, kFusionGroupBoxPictureMargin,
        kFusionGroupBoxPictureMargin);
    // Only the top edge moves; the left, right and bottom edges stay on the option's rectangle.
    qDrawBorderPixmap(painter, option->rect.adjusted(0, topMargin, 0, 0), margins, m_groupBoxFrame);
    return true;
}
