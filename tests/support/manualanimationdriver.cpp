/*
 * Replaces Qt's animation clock with one that stays at 0 and moves animations by setting their
 * current time directly. Advance touches only the object tree below its root, delivering posted
 * events before each step and once more at the end.
 */
#include "manualanimationdriver.h"

#include <QAbstractAnimation>
#include <QCoreApplication>
#include <QPointer>
#include <QVector>

ManualAnimationDriver::ManualAnimationDriver(QObject *parent)
    : QAnimationDriver(parent)
{
    install();
    start();
}

ManualAnimationDriver::~ManualAnimationDriver()
{
    // The base version is named because the override does nothing.
    QAnimationDriver::stop();
    uninstall();
}

void ManualAnimationDriver::Advance(QObject *root, int ms)
{
    constexpr int Step = 10;
    for (int done = 0; done < ms; done += Step) {
        // Animations and their follow-ups may arrive through queued calls.
        QCoreApplication::sendPostedEvents();
        QVector<QPointer<QAbstractAnimation>> running;
        const auto animations = root->findChildren<QAbstractAnimation *>();
        for (QAbstractAnimation *animation : animations) {
            // A group moves its own members, so advancing them here too would count the time
            // twice.
            if (animation->state() == QAbstractAnimation::Running && !animation->group())
                running.append(animation);
        }
        // The last step may be shorter: 25 ms runs as 10, 10 and 5.
        const int step = qMin(Step, ms - done);
        for (const QPointer<QAbstractAnimation> &animation : running) {
            if (animation && animation->state() == QAbstractAnimation::Running)
                animation->setCurrentTime(animation->currentTime() + step);
        }
    }
    QCoreApplication::sendPostedEvents();
}

qint64 ManualAnimationDriver::elapsed() const
{
    return 0;
}

void ManualAnimationDriver::stop()
{
    // The framework's requests are ignored; only the destructor stops the driver.
}
