/*
 * Builds the monitor's lines from random pairs and keeps them in one list, signalling changed
 * after each append or clear.
 */
#include "link/upgrade/DataMonitor.h"

#include <QRandomGenerator>

quint32 DataMonitor::next(quint32 bound)
{
    return random ? random(bound) : QRandomGenerator::global()->bounded(bound);
}

QString DataMonitor::pairs(int count)
{
    QString out;
    out.reserve(qsizetype(count) * 3);
    // Padded to two digits, so the value 10 gives " 0A".
    for (int i = 0; i < count; ++i)
        out += QLatin1Char(' ') + QStringLiteral("%1").arg(next(256), 2, 16, QLatin1Char('0')).toUpper();
    return out;
}

void DataMonitor::append(const QString& line, int limit)
{
    // Tested before the append, so with a limit of 100 the list reaches 101 lines; the next line
    // then starts it afresh.
    if (m_lines.size() > limit)
        m_lines.clear();
    m_lines.append(line);
    emit changed();
}

void DataMonitor::firmwareFrame(int frameBytes)
{
    if (frameBytes >= OverFrameBytes)
        append(QStringLiteral("OVER "), FirmwareLineLimit);
    append(QStringLiteral("Send===>> ") + pairs(frameBytes), FirmwareLineLimit);
}

void DataMonitor::animationFrame()
{
    append(QStringLiteral("Send===>> ") + pairs(int(next(100))), AnimationLineLimit);
}

void DataMonitor::clear()
{
    m_lines.clear();
    emit changed();
}
