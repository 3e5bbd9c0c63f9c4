#pragma once

#include <QObject>
#include <QPointer>

class QWidget;
#if defined(Q_OS_WIN) && defined(DALMIX_WINEXTRAS)
class QWinTaskbarProgress;
#endif

// The progress shown on a window's taskbar button. Keeps range, value and visibility
// itself, so the same state can be read where the platform has no taskbar progress;
// on Windows with Qt's Windows Extras it drives the button as well.
class TaskbarProgress : public QObject
{
    Q_OBJECT

public:
    // The one taskbar progress of window, created on first use as its child.
    static TaskbarProgress *ForWindow(QWidget *window);

    // The dialog that drives the progress now. A dialog that has been replaced by a
    // newer one no longer moves or hides it.
    void Claim(QObject *owner);
    bool IsOwner(const QObject *owner) const;
    // Hides the progress when owner still drives it.
    void Release(const QObject *owner);

    int Maximum() const;
    int Value() const;
    bool IsVisible() const;

    void SetMaximum(int maximum);
    // A value outside 0 to the maximum is ignored, as the taskbar does.
    void SetValue(int value);
    void SetVisible(bool visible);
    void Hide();

private:
    explicit TaskbarProgress(QWidget *window);

    QPointer<QObject> m_owner;
    int m_maximum = 100;
    int m_value = 0;
    bool m_visible = false;
#if defined(Q_OS_WIN) && defined(DALMIX_WINEXTRAS)
    QWinTaskbarProgress *m_progress = nullptr;
#endif
};
