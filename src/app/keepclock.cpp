#include "app/keepclock.h"

#include <QTimer>

namespace {

class SystemTimer : public KeepTimer
{
public:
    SystemTimer(int intervalMs, QObject *parent)
        : KeepTimer(parent)
    {
        m_timer.setSingleShot(true);
        m_timer.setInterval(intervalMs);
        connect(&m_timer, &QTimer::timeout, this, &KeepTimer::timeout);
    }

    bool isActive() const override { return m_timer.isActive(); }
    void start() override { m_timer.start(); }
    void stop() override { m_timer.stop(); }

private:
    QTimer m_timer;
};

class SystemClock : public KeepClock
{
public:
    KeepTimer *NewTimer(int intervalMs, QObject *parent) override
    {
        return new SystemTimer(intervalMs, parent);
    }
};

} // namespace

KeepClock &KeepClock::System()
{
    static SystemClock clock;
    return clock;
}
