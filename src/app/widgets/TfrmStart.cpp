/*
 * Shows a fixed-size splash centred in the primary screen's available area; a repeating timer
 * raises the step and requests a repaint that draws that step.
 */
#include "app/widgets/TfrmStart.h"

#include "app/SplashPicture.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>

TfrmStart::TfrmStart(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
    , m_animation(new QTimer(this))
{
    setObjectName(QStringLiteral("frmStart"));
    // Qt does not erase the background before paintEvent, so the drawing has to cover the whole
    // widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(kSplashWidth, kSplashHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    m_animation->setInterval(kSplashStepMs);
    connect(m_animation, &QTimer::timeout, this, [this] {
        ++m_step;
        update();
    });
    m_animation->start();
}

void TfrmStart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintSplash(painter, m_step);
}
