#pragma once

#include <QAnimationDriver>

// While it lives, no Qt animation moves by the clock: a test moves the running
// animations below an object by hand, so a fade ends exactly when the test says,
// however slow the machine is.
class ManualAnimationDriver : public QAnimationDriver
{
    Q_OBJECT

public:
    explicit ManualAnimationDriver(QObject *parent = nullptr);
    ~ManualAnimationDriver() override;

    // Moves every running animation below `root` on by `ms`, in small steps so that
    // an animation started when another one ends gets its share of the time.
    static void Advance(QObject *root, int ms);

    // Frozen: the animation framework's own clock never moves while this is installed.
    qint64 elapsed() const override;

protected:
    // Kept running from installation on: whenever the framework starts a stopped driver
    // it reads the wall clock once, and a slow machine could move animations by that.
    void stop() override;
};
