#pragma once

#include <functional>

#include <QObject>

class QSessionManager;
class QWidget;

// The window's answer to the end of the session (a log-off, a shutdown): at once when nothing
// would be lost; with unsaved changes the end is refused at once, with the reason, and the
// question is asked once the system's message has been answered. A question answered to close
// closes the window, whose close then asks no more.
class SessionEndGuard : public QObject
{
    Q_OBJECT

public:
    // hasUnsavedChanges tells whether ending would lose work; ask puts the question of a close
    // and is true to close. The guard answers for window, which outlives it.
    SessionEndGuard(QWidget *window, std::function<bool()> hasUnsavedChanges,
                    std::function<bool()> ask);

    // True once after the session's question was answered to close: the close that follows
    // needs no question of its own.
    bool TakeCloseAnswered();

    // The system's request as Qt hands it over; public for the platforms that call it.
    void CommitData(QSessionManager &manager);

signals:
    // The end is refused for unsaved changes, and the system may still end the program before
    // the question is answered: whatever must survive that is to be written now.
    void EndingWithUnsavedChanges();
    // The session may end now and the system may end the program without tearing its window
    // down: whatever the window keeps is to be stored.
    void EndingNow();

private:
    void AskBeforeEnd();

    QWidget *m_window;
    std::function<bool()> m_hasUnsavedChanges;
    std::function<bool()> m_ask;
    // A refused end of the session waits for its question; that question was answered to close.
    bool m_queued = false;
    bool m_closeAnswered = false;
};
