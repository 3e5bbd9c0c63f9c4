#include "windowplacement.h"

#include <QDataStream>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QWindow>

#include "ui/settingsstore.h"

WindowPlacement::WindowPlacement(QMainWindow &window, SettingsStore &settings)
    : m_window(window)
    , m_settings(settings)
{}

void WindowPlacement::AddFittedWidget(QWidget *widget, int reservedHeight)
{
    m_fitted.append({widget, widget->minimumSize(), reservedHeight});
}

bool WindowPlacement::Restore(const QString &geometryKey, const QString &stateKey)
{
    const auto settings = m_settings.Open();
    if (!SettingsContains(*settings, geometryKey))
        return false;
    const QByteArray geometry = StoredValue(*settings, geometryKey).toByteArray();
    // Qt refuses a geometry stored at another scale and leaves the window as it was: on the
    // screen all the same.
    const bool restored = m_window.restoreGeometry(geometry);
    if (!m_window.isMaximized() && !m_window.isFullScreen()) {
        // Qt keeps room for a system caption above the window: this one has none.
        const QRect normal = restored ? StoredNormalGeometry(geometry) : QRect();
        if (normal.isValid())
            m_window.setGeometry(normal);
        KeepOnScreen();
    }
    m_window.restoreState(StoredValue(*settings, stateKey).toByteArray(), 0);
    return true;
}

void WindowPlacement::Save(const QString &geometryKey, const QString &stateKey,
                           QVariantMap values) const
{
    // One write for all: each write syncs the store to disk, and closing waits for it.
    values.insert(geometryKey, m_window.saveGeometry());
    values.insert(stateKey, m_window.saveState(0));
    m_settings.SetValues(values);
}

void WindowPlacement::Centre()
{
    const QSize minimum = m_window.minimumSize();
    m_window.resize(minimum);
    QScreen *screen = QGuiApplication::primaryScreen();
    const QPoint centre = screen ? screen->availableGeometry().center() : QPoint();
    m_window.move(centre.x() - minimum.width() / 2, centre.y() - minimum.height() / 2);
    KeepOnScreen();
}

void WindowPlacement::KeepOnScreen()
{
    QScreen *home = Screen();
    QScreen *screen = home ? home->virtualSiblingAt(m_window.geometry().center()) : nullptr;
    if (!screen)
        screen = home;
    if (!screen)
        return;
    // A size stored at another scale or on a larger screen: as large as the screen has room
    // for, as at the first start.
    FitMinimumToScreen(screen);
    const QRect area = screen->availableGeometry();
    const QSize frame = m_window.frameGeometry().size() - m_window.size();
    const QSize fitted = m_window.size().boundedTo(area.size() - frame);
    if (fitted != m_window.size())
        m_window.resize(fitted);
    m_window.move(m_window.pos() + ShiftInto(m_window.frameGeometry(), area));
}

void WindowPlacement::FitMinimumToScreen(QScreen *screen)
{
    if (!screen)
        return;
    const QSize room = screen->availableGeometry().size();
    for (const FittedWidget &fitted : qAsConst(m_fitted)) {
        const QSize widgetRoom(room.width(), room.height() - fitted.reservedHeight);
        fitted.widget->setMinimumSize(fitted.minimum.boundedTo(widgetRoom));
    }
}

QScreen *WindowPlacement::Screen() const
{
    const QWindow *handle = m_window.windowHandle();
    return handle ? handle->screen() : QGuiApplication::primaryScreen();
}

QRect WindowPlacement::StoredNormalGeometry(const QByteArray &geometry)
{
    QDataStream stream(geometry);
    stream.setVersion(QDataStream::Qt_4_0);
    quint32 magic = 0;
    quint16 major = 0;
    quint16 minor = 0;
    QRect frame;
    QRect normal;
    stream >> magic >> major >> minor >> frame >> normal;
    if (stream.status() != QDataStream::Ok || magic != 0x1D9D0CB || major < 1)
        return QRect();
    return normal;
}

QPoint WindowPlacement::ShiftInto(const QRect &rect, const QRect &area)
{
    int dx = qMin(0, area.right() - rect.right());
    int dy = qMin(0, area.bottom() - rect.bottom());
    dx = qMax(dx, area.left() - rect.left());
    dy = qMax(dy, area.top() - rect.top());
    return QPoint(dx, dy);
}
