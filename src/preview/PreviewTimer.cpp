#include "preview/PreviewTimer.h"

QtPreviewTimer::QtPreviewTimer()
{
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { fire(); });
}

void QtPreviewTimer::setInterval(int ms)
{
    m_interval = ms;
    if (m_on) {
        // A new interval restarts a running timer; without one it falls silent but stays on.
        if (ms > 0)
            m_timer.start(ms);
        else
            m_timer.stop();
    }
}

void QtPreviewTimer::start()
{
    if (m_on)
        return; // switching on a running timer leaves its rhythm alone
    m_on = true;
    if (m_interval > 0)
        m_timer.start(m_interval);
}

void QtPreviewTimer::stop()
{
    m_on = false;
    m_timer.stop();
}
