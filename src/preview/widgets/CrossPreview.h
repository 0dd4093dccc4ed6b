#pragma once
#include <QImage>
#include <QWidget>

class CrossPreviewEngine;

// The on-screen cross (component "Image11"): a 192 x 192 area that only shows the picture the
// preview engine draws. The engine owns the drawing; this widget repaints when told.
class CrossPreview : public QWidget
{
    Q_OBJECT
public:
    explicit CrossPreview(QWidget* parent = nullptr);

    // Shows a copy of the given picture (drawn at the top left, unscaled) and repaints.
    void setImage(const QImage& image);
    const QImage& image() const { return m_image; }

    // Follows the engine: shows its picture now and after every change of it.
    void showEngine(CrossPreviewEngine& engine);

    QSize sizeHint() const override { return { 192, 192 }; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_image;
};
