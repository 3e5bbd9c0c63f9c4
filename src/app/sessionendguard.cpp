#include "sessionendguard.h"

#include <utility>

#include <QGuiApplication>
#include <QSessionManager>
#include <QTimer>
#include <QWidget>

#include "platform/sessionend.h"

SessionEndGuard::SessionEndGuard(QWidget *window, std::function<bool()> hasUnsavedChanges,
                                 std::function<bool()> ask)
    : QObject(window)
    , m_window(window)
    , m_hasUnsavedChanges(std::move(hasUnsavedChanges))
    , m_ask(std::move(ask))
{
    // The window answers the end of the session itself: Qt's fallback would close it from
    // inside the system's message, and the question about unsaved changes would block it.
    QGuiApplication::setFallbackSessionManagementEnabled(false);
    connect(qApp, &QGuiApplication::commitDataRequest, this, &SessionEndGuard::CommitData,
            Qt::DirectConnection);
}

bool SessionEndGuard::TakeCloseAnswered()
{
    return std::exchange(m_closeAnswered, false);
}

void SessionEndGuard::CommitData(QSessionManager &manager)
{
    if (!m_hasUnsavedChanges()) {
        emit EndingNow();
        return;
    }
    // The system waits for the answer: refuse at once, with the reason, and ask afterwards.
    emit EndingWithUnsavedChanges();
    // Refusing is an interaction of its own: only a manager that allows one takes it (X11's
    // protocol has no refusal without it). Windows also lets input through to the program again.
    if (manager.allowsInteraction())
        manager.cancel();
    Platform::holdSessionEnd(m_window->winId(), tr("The profile has unsaved changes."));
    if (!std::exchange(m_queued, true))
        QTimer::singleShot(0, this, &SessionEndGuard::AskBeforeEnd);
}

void SessionEndGuard::AskBeforeEnd()
{
    const bool close = m_ask();
    Platform::releaseSessionEnd(m_window->winId());
    m_queued = false;
    if (close) {
        m_closeAnswered = true;
        // The answer was for that close only: a close refused (a busy window) leaves the next
        // one to ask again.
        if (!m_window->close())
            m_closeAnswered = false;
    }
}
