#include "eventwait.h"

#include <QEventLoop>

EventWait::EventWait(QObject *parent)
    : QObject(parent)
{}

void EventWait::WakeOnDestroyed(const QObject *object)
{
    connect(object, &QObject::destroyed, this, &EventWait::Wake);
}

bool EventWait::Until(const std::function<bool()> &done)
{
    while (!done()) {
        if (!m_woken) {
            QEventLoop loop;
            m_loop = &loop;
            loop.exec();
            m_loop = nullptr;
            // Ended from outside (QCoreApplication::exit): no further event will come.
            if (!m_woken)
                return done();
        }
        m_woken = false;
    }
    return true;
}

void EventWait::Wake()
{
    m_woken = true;
    if (m_loop)
        m_loop->quit();
}
