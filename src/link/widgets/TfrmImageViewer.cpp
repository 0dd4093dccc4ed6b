/*
 * Shows a picture in a label inside a scroll area, scaled by a percentage. Showing the window
 * loads the file and derives the first zoom from the screen's height, and the wheel then
 * multiplies that zoom. Both go through setZoom, which resizes the label and leaves the loaded
 * pixmap at full size, so repeated zooming does not degrade it.
 */
#include "link/widgets/TfrmImageViewer.h"

#include "kit/ControlKind.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>

namespace {

constexpr double FullHeightPixels = 3558;

// The tile holds two white 16-pixel squares on one diagonal and grey on the other, so repeating it
// as a brush gives an unbroken chessboard.
QBrush chessboard()
{
    QPixmap tile(32, 32);
    tile.fill(QColor(204, 204, 204));
    QPainter p(&tile);
    p.fillRect(0, 0, 16, 16, QColor(255, 255, 255));
    p.fillRect(16, 16, 16, 16, QColor(255, 255, 255));
    return QBrush(tile);
}

} // namespace

TfrmImageViewer::TfrmImageViewer(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmImageViewer"));
    setWindowTitle(QString());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    ImageView = new QScrollArea(this);
    ImageView->setObjectName(QStringLiteral("ImageView"));
    ImageView->setAlignment(Qt::AlignCenter);
    QPalette pal = ImageView->palette();
    pal.setBrush(QPalette::Window, chessboard());
    ImageView->setPalette(pal);
    ImageView->setBackgroundRole(QPalette::Window);
    m_label = new QLabel;
    m_label->setScaledContents(true);
    ImageView->setWidget(m_label);
    // Wheel events arrive at the viewport, not at the scroll area itself, so the filter has to sit
    // there.
    ImageView->viewport()->installEventFilter(this);

    Valider = markControl(new QPushButton(QStringLiteral("Valider"), this), ControlKind::None, "Valider");
    connect(Valider, &QPushButton::clicked, this, &QDialog::accept);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(Valider);
    bottom->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ImageView, 1);
    layout->addLayout(bottom);
}

void TfrmImageViewer::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, such as a restore after minimising;
    // reloading then would throw away the user's zoom.
    if (!event->spontaneous())
        FormShow();
}

void TfrmImageViewer::FormShow()
{
    m_picture = QPixmap(m_path);
    const QScreen* s = screen();
    const double height = s ? s->availableGeometry().height() : 768;
    // An available height of 1080 gives 1080 / 3558 * 100, about 30.4 percent; without a screen,
    // 768 gives about 21.6.
    setZoom(height / FullHeightPixels * 100);
    setWindowTitle(QString());
    setWindowState(windowState() | Qt::WindowMaximized);
}

void TfrmImageViewer::setZoom(double percent)
{
    // The limited zoom is stored even without a picture, so zoom() stays within 1 to 800.
    m_zoom = qBound(1.0, percent, 800.0);
    if (m_picture.isNull()) {
        m_label->clear();
        m_label->resize(1, 1);
        return;
    }
    m_label->setPixmap(m_picture);
    m_label->resize(m_picture.size() * (m_zoom / 100));
}

bool TfrmImageViewer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ImageView->viewport() && event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        // One notch of a usual wheel is 120: a delta of 240 gives 2 steps, and 100 percent becomes
        // 121.
        const int steps = wheel->angleDelta().y() / 120;
        if (steps != 0)
            setZoom(m_zoom * std::pow(1.1, steps));
        // Consuming the event keeps the scroll area from scrolling on the same wheel turn.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
