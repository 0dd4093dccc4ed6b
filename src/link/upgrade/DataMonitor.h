#pragma once
#include <QObject>
#include <QStringList>

#include <functional>

// What the upgrade's data monitor shows: a line "Send===>> " with a row of hexadecimal pairs
// before every firmware and animation frame. The pairs are random (the monitor shows that data
// moves, not the data itself). The list is cleared when it grows beyond its limit.
class DataMonitor : public QObject
{
    Q_OBJECT
public:
    static constexpr int FirmwareLineLimit = 2000;
    static constexpr int AnimationLineLimit = 100;
    static constexpr int OverFrameBytes = 2048;

    using QObject::QObject;

    // The numbers the pairs are made of; by default the system's random generator.
    std::function<quint32(quint32 bound)> random;

    QStringList lines() const { return m_lines; }
    // A firmware frame of frameBytes bytes: "OVER " first for a frame of 2048 bytes or more,
    // then one random pair per byte.
    void firmwareFrame(int frameBytes);
    // An animation frame: a random count (0 to 99) of random pairs.
    void animationFrame();
    void clear();

signals:
    void changed(); // the view shows lines() and scrolls to the end

private:
    void append(const QString& line, int limit);
    QString pairs(int count);
    quint32 next(quint32 bound);

    QStringList m_lines;
};
