#include "afterfirstframe.h"

#include <utility>

#include <QEvent>
#include <QTimer>
#include <QWindow>

AfterFirstFrame::AfterFirstFrame(QWindow *window, std::function<void()> call, QObject *parent)
    : QObject(parent)
    , m_call(std::move(call))
{
    if (window)
        window->installEventFilter(this);
    else
        QTimer::singleShot(0, this, &AfterFirstFrame::RunNow);
}

AfterFirstFrame::~AfterFirstFrame() = default;

void AfterFirstFrame::RunNow()
{
    if (const auto call = std::exchange(m_call, nullptr))
        call();
}

bool AfterFirstFrame::eventFilter(QObject *watched, QEvent *event)
{
    // The frame is drawn while the expose is handled, after this filter: the call waits for
    // the next turn of the event loop.
    if (event->type() == QEvent::Expose && static_cast<QWindow *>(watched)->isExposed()) {
        watched->removeEventFilter(this);
        QTimer::singleShot(0, this, &AfterFirstFrame::RunNow);
    }
    return QObject::eventFilter(watched, event);
}
