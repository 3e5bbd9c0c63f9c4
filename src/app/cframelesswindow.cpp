/*
 * Gives a main window without a system frame its resize bands, its dragging by the title bar and
 * its margins while maximised. Two paths lead to the same hit tests. With a native frame,
 * nativeEvent answers the system's messages in physical pixels; otherwise an event filter on the
 * application feeds mouse events to HandleMouse, which works in logical ones. Both rest on
 * BorderHit for the edges and IsCaptionAt for the title bar, so the bar must be given through
 * setTitleBar before a drag can start. On the native path a timer also nudges the window's size
 * after a change of monitor.
 */
#include "cframelesswindow.h"

#include <cmath>

#include <QApplication>
#include <QMouseEvent>
#include <QWindow>

#include "platform/nativeframe.h"

namespace {

// The first wait follows a change of monitor. The longer one replaces it at each hit test while
// the change is pending, so the nudge waits until the pointer rests.
constexpr int MonitorDelayMs = 50;
constexpr int MonitorHoverDelayMs = 100;

int Near(double value)
{
    return static_cast<int>(std::trunc(value + 0.5));
}

// Only the system's own platform plugin has a native window behind the handle; on Windows
// too the offscreen and minimal ones get the stand-ins.
bool UsesNativeFrame()
{
    return Platform::hasNativeFrame()
           && QGuiApplication::platformName() == QLatin1String("windows");
}

// Each resize band: the window edges it moves and the cursor it shows.
struct BorderBand
{
    int hit;
    Qt::Edges edges;
    Qt::CursorShape cursor;
};

// The result points into a static table and stays valid; it is null for HitNone and HitCaption,
// which have no band.
const BorderBand *BandOf(int hit)
{
    static const BorderBand bands[] = {
        {CFramelessWindow::HitLeft, Qt::LeftEdge, Qt::SizeHorCursor},
        {CFramelessWindow::HitRight, Qt::RightEdge, Qt::SizeHorCursor},
        {CFramelessWindow::HitTop, Qt::TopEdge, Qt::SizeVerCursor},
        {CFramelessWindow::HitBottom, Qt::BottomEdge, Qt::SizeVerCursor},
        {CFramelessWindow::HitTopLeft, Qt::TopEdge | Qt::LeftEdge, Qt::SizeFDiagCursor},
        {CFramelessWindow::HitTopRight, Qt::TopEdge | Qt::RightEdge, Qt::SizeBDiagCursor},
        {CFramelessWindow::HitBottomLeft, Qt::BottomEdge | Qt::LeftEdge, Qt::SizeBDiagCursor},
        {CFramelessWindow::HitBottomRight, Qt::BottomEdge | Qt::RightEdge, Qt::SizeFDiagCursor},
    };
    for (const BorderBand &band : bands) {
        if (band.hit == hit)
            return &band;
    }
    return nullptr;
}

Qt::Edges EdgesOf(int hit)
{
    const BorderBand *band = BandOf(hit);
    return band ? band->edges : Qt::Edges();
}

// The arrow doubles as the answer for no band, which UpdateBorderCursor relies on: a band added
// with an arrow cursor would never show it.
Qt::CursorShape CursorOf(int hit)
{
    const BorderBand *band = BandOf(hit);
    return band ? band->cursor : Qt::ArrowCursor;
}

} // namespace

CFramelessWindow::CFramelessWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setWindowFlags(windowFlags() | Qt::Window | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint);
    const bool visible = isVisible();
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    // winId() creates the native window if there is none yet. The filter goes on the application,
    // not on this window, because presses on child widgets must be seen before those widgets take
    // them.
    if (UsesNativeFrame())
        Platform::prepareFramelessWindow(winId());
    else
        qApp->installEventFilter(this);
    if (visible)
        show();

    // Starting a running single-shot timer restarts it, so a burst of changes ends in one nudge.
    m_monitorTimer.setSingleShot(true);
    connect(&m_monitorTimer, &QTimer::timeout, this, [this] { onMonitorTimer(); });
}

CFramelessWindow::~CFramelessWindow() = default;

void CFramelessWindow::setTitleBar(QWidget *titleBar)
{
    // The bar is not owned. An earlier bar stays connected after a replacement, which is why
    // onTitleBarDestroyed compares the sender before it clears the pointer.
    m_titleBar = titleBar;
    if (titleBar)
        connect(titleBar, SIGNAL(destroyed(QObject *)), this, SLOT(onTitleBarDestroyed()));
}

void CFramelessWindow::addCaptionWidget(QWidget *widget)
{
    if (!widget || m_captionWidgets.contains(widget))
        return;
    // These pointers are only compared with what childAt returns, never dereferenced.
    m_captionWidgets.append(widget);
}

void CFramelessWindow::onTitleBarDestroyed()
{
    if (sender() == m_titleBar)
        m_titleBar = nullptr;
}

// Hides QWidget's function of that name, which is not virtual: a call through a QWidget pointer
// leaves the maximised margins in place.
void CFramelessWindow::showFullScreen()
{
    if (isMaximized()) {
        setContentsMargins(m_baseMargins);
        m_frameMargins = QMargins();
    }
    QMainWindow::showFullScreen();
}

int CFramelessWindow::BorderHit(const QRect &rect, const QPoint &pos, int border, bool horizontal,
                                bool vertical)
{
    const int left = rect.left();
    const int top = rect.top();
    // Exclusive ends, as a native window rectangle has them.
    const int right = rect.left() + rect.width();
    const int bottom = rect.top() + rect.height();
    // Both ends are tested, so a position outside the rectangle hits nothing. With a left of 0, a
    // width of 100 and a border of 5, the bands cover x from 0 to 4 and from 95 to 99.
    const bool inLeft = pos.x() >= left && pos.x() < left + border;
    const bool inRight = pos.x() >= right - border && pos.x() < right;
    const bool inTop = pos.y() >= top && pos.y() < top + border;
    const bool inBottom = pos.y() >= bottom - border && pos.y() < bottom;

    // Later rows win: a corner over its edges.
    int hit = HitNone;
    if (horizontal && inLeft)
        hit = HitLeft;
    if (horizontal && inRight)
        hit = HitRight;
    if (vertical && inBottom)
        hit = HitBottom;
    if (vertical && inTop)
        hit = HitTop;
    // At (97, 2) in a 100 by 50 rectangle at the origin with border 5, hit goes from HitRight to
    // HitTop and ends as HitTopRight. If only one direction can resize, the corner stays a plain
    // edge.
    if (horizontal && vertical) {
        if (inLeft && inBottom)
            hit = HitBottomLeft;
        if (inRight && inBottom)
            hit = HitBottomRight;
        if (inLeft && inTop)
            hit = HitTopLeft;
        if (inRight && inTop)
            hit = HitTopRight;
    }
    return hit;
}

bool CFramelessWindow::IsCaptionAt(const QPoint &globalPos) const
{
    if (!m_titleBar)
        return false;
    const QPoint local = m_titleBar->mapFromGlobal(globalPos);
    if (!m_titleBar->rect().contains(local))
        return false;
    // childAt gives the innermost visible child, so a widget nested in a caption widget does not
    // count as caption unless it is added itself.
    QWidget *child = m_titleBar->childAt(local);
    return !child || m_captionWidgets.contains(child);
}

bool CFramelessWindow::nativeEvent(const QByteArray &eventType, void *message, long *result)
{
    if (!UsesNativeFrame())
        return QMainWindow::nativeEvent(eventType, message, result);

    if (isVisible()) {
        const quintptr monitor = Platform::nativeMonitor(winId());
        if (monitor != m_lastMonitor) {
            m_lastMonitor = monitor;
            m_monitorChanged = true;
            m_monitorTimer.start(MonitorDelayMs);
        }
    }

    const Platform::FrameMessageInfo info = Platform::readFrameMessage(message);
    switch (info.kind) {
    case Platform::FrameMessage::CalcSize:
        Platform::adjustCalcSize(message);
        *result = 0x0300; // WVR_REDRAW
        return true;
    case Platform::FrameMessage::HitTest:
        if (m_monitorChanged)
            m_monitorTimer.start(MonitorHoverDelayMs);
        return NativeHitTest(info.cursor, result);
    case Platform::FrameMessage::MinMaxInfo:
        // Only the margins are set here; returning false lets the usual handling of the message go
        // on.
        NativeMinMaxInfo(info.window);
        return false;
    case Platform::FrameMessage::Other:
        break;
    }
    return QMainWindow::nativeEvent(eventType, message, result);
}

bool CFramelessWindow::NativeHitTest(const QPoint &physicalCursor, long *result)
{
    *result = HitNone;
    // Window rectangle and cursor are both physical here, so the border width counts physical
    // pixels. Equal minimum and maximum sizes mean a fixed dimension, whose bands are left out.
    const QRect window = Platform::nativeWindowRect(winId());
    const int hit = BorderHit(window, physicalCursor, m_borderWidth,
                              minimumWidth() != maximumWidth(), minimumHeight() != maximumHeight());
    if (hit != HitNone) {
        *result = hit;
        return true;
    }
    // IsCaptionAt expects logical coordinates: at a ratio of 1.5, the cursor (300, 30) becomes
    // (200, 20).
    const double ratio = devicePixelRatioF();
    const QPoint logical(static_cast<int>(physicalCursor.x() / ratio),
                         static_cast<int>(physicalCursor.y() / ratio));
    if (!IsCaptionAt(logical))
        return false;
    *result = HitCaption;
    return true;
}

void CFramelessWindow::NativeMinMaxInfo(quintptr window)
{
    if (Platform::isNativeZoomed(window)) {
        const QMargins frame = Platform::overlappedFrame();
        const double ratio = devicePixelRatioF();
        // The top takes the bottom's thickness: the grown top would include a caption.
        m_frameMargins = QMargins(Near(frame.left() / ratio), Near(frame.bottom() / ratio),
                                  Near(frame.right() / ratio), Near(frame.bottom() / ratio));
        // Built from the base margins, not the current ones, so repeated messages while maximised
        // do not add the frame twice.
        setContentsMargins(m_baseMargins + m_frameMargins);
        m_justMaximized = true;
    } else if (m_justMaximized) {
        // The flag lets this run once after leaving the maximised state, rather than at each such
        // message.
        setContentsMargins(m_baseMargins);
        m_justMaximized = false;
        m_frameMargins = QMargins();
    }
}

void CFramelessWindow::onMonitorTimer()
{
    // A nudge makes the window re-layout for the new monitor's scale; the pixel goes back once
    // that layout is done, or every start (the first show counts as a change) would leave the
    // stored window a pixel wider.
    if (!isMaximized()) {
        const QSize size = this->size();
        resize(size.width() + 1, size.height());
        QTimer::singleShot(0, this, [this, size] {
            // The size is put back only if it is still the nudged one, so a resize made in
            // between, or a maximise, is not undone.
            if (!isMaximized() && this->size() == QSize(size.width() + 1, size.height()))
                resize(size);
        });
    }
    // Cleared even when a maximised window skipped the nudge; otherwise hit tests would keep
    // restarting the timer.
    m_monitorChanged = false;
}

bool CFramelessWindow::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        // The filter sees the whole application's events. Objects that are not widgets and widgets
        // of other windows, dialogs included, pass through untouched.
        QWidget *widget = qobject_cast<QWidget *>(watched);
        if (widget && widget->window() == this && HandleMouse(widget, event))
            return true;
        break;
    }
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

bool CFramelessWindow::StartSystemMove()
{
    return windowHandle() && windowHandle()->startSystemMove();
}

bool CFramelessWindow::CanMoveByHand() const
{
    // Wayland keeps window positions to the compositor.
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

bool CFramelessWindow::StartSystemResize(Qt::Edges edges)
{
    return windowHandle() && windowHandle()->startSystemResize(edges);
}

int CFramelessWindow::BorderHitAt(const QPoint &globalPos) const
{
    if (isMaximized() || isFullScreen())
        return HitNone;
    return BorderHit(rect(), mapFromGlobal(globalPos), m_borderWidth,
                     minimumWidth() != maximumWidth(), minimumHeight() != maximumHeight());
}

void CFramelessWindow::UpdateBorderCursor(const QPoint &globalPos)
{
    const Qt::CursorShape shape = CursorOf(BorderHitAt(globalPos));
    if (shape != Qt::ArrowCursor) {
        setCursor(shape);
        // Remembers that the cursor was set here, so that leaving a band does not unset one set
        // elsewhere.
        m_borderCursor = true;
    } else if (m_borderCursor) {
        unsetCursor();
        m_borderCursor = false;
    }
}

// Returning true keeps the event from the widget. A caption press only arms m_pressOnCaption; a
// move beyond the threshold turns that into m_dragging, and the release clears both.
bool CFramelessWindow::HandleMouse(QWidget *widget, QEvent *event)
{
    auto *mouse = static_cast<QMouseEvent *>(event);
    const QPoint global = mouse->globalPos();

    if (event->type() == QEvent::MouseMove) {
        // A move without the left button means the release went elsewhere, for instance to a
        // window manager, so stale drag state is dropped.
        if (!(mouse->buttons() & Qt::LeftButton)) {
            m_pressOnCaption = false;
            m_dragging = false;
            UpdateBorderCursor(global);
            return false;
        }
        if (m_pressOnCaption) {
            // The system move starts only once the press turns into a drag: a window manager
            // that takes the move keeps the following clicks, and with them the double click.
            if ((global - m_pressPos).manhattanLength() < QApplication::startDragDistance())
                return true;
            m_pressOnCaption = false;
            // By hand wherever the platform lets a window place itself: a system move starts
            // at the pointer's position of now and would leave the window behind by the
            // threshold. A maximised window goes to the window manager, which restores it.
            const bool movable = !isMaximized() && !isFullScreen();
            if (!(movable && CanMoveByHand()) && StartSystemMove())
                return true;
            if (movable) {
                m_dragging = true;
                // Measured from the press, not the current pointer, so the threshold is caught up:
                // window at (100, 100), press at (150, 110), offset (50, 10); a pointer at (170,
                // 115) puts the window at (120, 105).
                m_dragOffset = m_pressPos - pos();
            }
        }
        if (!m_dragging)
            return false;
        move(global - m_dragOffset);
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        // Only a release whose press was taken here is swallowed; others must reach their widget.
        if (mouse->button() != Qt::LeftButton || (!m_dragging && !m_pressOnCaption))
            return false;
        m_dragging = false;
        m_pressOnCaption = false;
        return true;
    }
    if (mouse->button() != Qt::LeftButton)
        return false;

    if (event->type() == QEvent::MouseButtonPress) {
        // Tested before the caption, so the topmost pixels of a title bar at the window's edge
        // resize instead of dragging. The press is consumed even if no system resize starts.
        const int hit = BorderHitAt(global);
        if (hit != HitNone) {
            StartSystemResize(EdgesOf(hit));
            return true;
        }
    }
    // Only presses that reach the title bar itself: an overlay above it keeps its clicks.
    const bool onTitleBar = m_titleBar
                            && (widget == m_titleBar || m_titleBar->isAncestorOf(widget));
    if (!onTitleBar || !IsCaptionAt(global))
        return false;

    if (event->type() == QEvent::MouseButtonDblClick) {
        // Disarms the drag, so a move with the button still held after the second click does not
        // drag the window.
        m_dragging = false;
        m_pressOnCaption = false;
        if (isMaximized())
            showNormal();
        else
            showMaximized();
        return true;
    }
    m_pressOnCaption = true;
    m_pressPos = global;
    return true;
}
