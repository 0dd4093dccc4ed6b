#include "preview/widgets/CrossPreview.h"

#include "preview/CrossPreviewEngine.h"

#include <QPainter>

CrossPreview::CrossPreview(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Image11"));
    setFixedSize(192, 192);
    // The whole area is painted every time; nothing behind it needs to show through.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CrossPreview::setImage(const QImage& image)
{
    m_image = image;
    // Painted with the rest of the window: a change of the cross in the middle of a row's
    // loading must not flush the half-loaded editor beside it to the screen.
    update();
}

void CrossPreview::showEngine(CrossPreviewEngine& engine)
{
    connect(&engine, &CrossPreviewEngine::imageChanged, this, [this, &engine] { setImage(engine.image()); });
    setImage(engine.image());
}

void CrossPreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (!m_image.isNull())
        painter.drawImage(0, 0, m_image);
}
