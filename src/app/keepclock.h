#pragma once

#include <QObject>

// A single-shot timer of the recovery keeper. start() restarts it.
class KeepTimer : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual bool isActive() const = 0;

public slots:
    virtual void start() = 0;
    virtual void stop() = 0;

signals:
    void timeout();
};

// Where the recovery keeper's timers come from: Qt's timers in the program; tests hand the
// keeper a clock that they advance themselves.
class KeepClock
{
public:
    virtual ~KeepClock() = default;

    // The program's clock.
    static KeepClock &System();

    virtual KeepTimer *NewTimer(int intervalMs, QObject *parent) = 0;
};
