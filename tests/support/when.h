#pragma once

#include <functional>
#include <memory>

#include <QCoreApplication>
#include <QObject>
#include <QTest>
#include <QTimer>

// Runs step once ready holds, polling from the event loop: inside a modal wait, the menu that
// the next key opens, or the application's own loop. The poll ends with context.
inline void When(QObject *context, std::function<bool()> ready, std::function<void()> step)
{
    auto *timer = new QTimer(context);
    QObject::connect(timer, &QTimer::timeout, context, [timer, ready, step] {
        if (!ready())
            return;
        timer->stop();
        timer->deleteLater();
        step();
    });
    timer->start(2);
}

// Waits until every event posted so far on this thread was delivered, so whatever one of them
// would have brought (a zero-delay timer's question, a queued close) has come by now.
inline bool PostedEventsDelivered(int timeoutMs = 15000)
{
    auto delivered = std::make_shared<bool>(false);
    QMetaObject::invokeMethod(
        qApp, [delivered] { *delivered = true; }, Qt::QueuedConnection);
    return QTest::qWaitFor([delivered] { return *delivered; }, timeoutMs);
}
