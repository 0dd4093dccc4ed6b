#pragma once
#include <QTimer>
#include <QtGlobal>

#include <functional>

// A window timer of the preview: interval, on/off and the Tag the blink mode uses as its
// flag. The engine runs on this interface so that tests can fire ticks by hand.
class PreviewTimer
{
public:
    virtual ~PreviewTimer() = default;

    virtual void setInterval(int ms) = 0;
    virtual int interval() const = 0;
    // Switches the timer on; with an interval of 0 or less it stays silent, like a window
    // timer without interval.
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

    void setHandler(std::function<void()> handler) { m_handler = std::move(handler); }

    qint32 Tag = 0;

protected:
    void fire()
    {
        if (m_handler)
            m_handler();
    }

private:
    std::function<void()> m_handler;
};

// The production timer on the event loop.
class QtPreviewTimer : public PreviewTimer
{
public:
    QtPreviewTimer();
    void setInterval(int ms) override;
    int interval() const override { return m_interval; }
    void start() override;
    void stop() override;
    bool isActive() const override { return m_on; }

private:
    QTimer m_timer;
    int m_interval = 1000;
    bool m_on = false;
};

// A timer that fires only when told to: tests and benchmarks step the preview with it.
class ManualPreviewTimer : public PreviewTimer
{
public:
    void setInterval(int ms) override { m_interval = ms; }
    int interval() const override { return m_interval; }
    void start() override { m_on = true; }
    void stop() override { m_on = false; }
    bool isActive() const override { return m_on; }

    // Runs the handler once when the timer is on; returns whether it ran.
    bool tick()
    {
        if (!m_on)
            return false;
        fire();
        return true;
    }

private:
    int m_interval = 1000;
    bool m_on = false;
};
