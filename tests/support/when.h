#pragma once

#include <functional>

#include <QObject>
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
