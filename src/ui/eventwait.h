#pragma once

#include <functional>

#include <QObject>

class QEventLoop;

// Blocks its caller until a condition holds while the GUI keeps handling
// events. It sleeps until one of the watched signals fires or a watched object
// is destroyed, then checks the condition again: no busy polling.
class EventWait : public QObject
{
    Q_OBJECT

public:
    explicit EventWait(QObject *parent = nullptr);

    // A signal after which the condition may have changed.
    template<typename Sender, typename Signal>
    void WakeOn(const Sender *sender, Signal signal)
    {
        connect(sender, signal, this, &EventWait::Wake);
    }
    // An object whose destruction may change the condition.
    void WakeOnDestroyed(const QObject *object);

    // Returns true once `done` holds; `done` is checked first, so a condition
    // that already holds returns at once. Returns false, without waiting any
    // longer, when the application ends its event loops meanwhile.
    bool Until(const std::function<bool()> &done);

public slots:
    void Wake();

private:
    QEventLoop *m_loop = nullptr;
    bool m_woken = false;
};
