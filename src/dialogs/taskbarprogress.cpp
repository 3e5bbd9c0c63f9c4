#include "taskbarprogress.h"

#include <QWidget>

#if defined(Q_OS_WIN) && defined(DALMIX_WINEXTRAS)
#include <QWinTaskbarButton>
#include <QWinTaskbarProgress>
#endif

TaskbarProgress *TaskbarProgress::ForWindow(QWidget *window)
{
    // One per window: every progress dialog of the window drives the same button.
    auto *existing = window->findChild<TaskbarProgress *>(QString(), Qt::FindDirectChildrenOnly);
    if (existing)
        return existing;
    return new TaskbarProgress(window);
}

TaskbarProgress::TaskbarProgress(QWidget *window)
    : QObject(window)
{
#if defined(Q_OS_WIN) && defined(DALMIX_WINEXTRAS)
    auto *button = new QWinTaskbarButton(this);
    // A window not shown yet has no native window; without one the button shows nothing.
    window->winId();
    button->setWindow(window->windowHandle());
    m_progress = button->progress();
#endif
}

void TaskbarProgress::Claim(QObject *owner)
{
    m_owner = owner;
}

bool TaskbarProgress::IsOwner(const QObject *owner) const
{
    return owner && m_owner == owner;
}

void TaskbarProgress::Release(const QObject *owner)
{
    if (!IsOwner(owner))
        return;
    m_owner = nullptr;
    Hide();
}

int TaskbarProgress::Maximum() const
{
    return m_maximum;
}

int TaskbarProgress::Value() const
{
    return m_value;
}

bool TaskbarProgress::IsVisible() const
{
    return m_visible;
}

void TaskbarProgress::SetMaximum(int maximum)
{
    m_maximum = qMax(0, maximum);
    m_value = qMin(m_value, m_maximum);
#if defined(Q_OS_WIN) && defined(DALMIX_WINEXTRAS)
    m_progress->setMaximum(maximum);
#endif
}

void TaskbarProgress::SetValue(int value)
{
    if (value < 0 || value > m_maximum)
        return;
    m_value = value;
#if defined(Q_OS_WIN) && defined(DALMIX_WINEXTRAS)
    m_progress->setValue(value);
#endif
}

void TaskbarProgress::SetVisible(bool visible)
{
    m_visible = visible;
#if defined(Q_OS_WIN) && defined(DALMIX_WINEXTRAS)
    m_progress->setVisible(visible);
#endif
}

void TaskbarProgress::Hide()
{
    SetVisible(false);
}
