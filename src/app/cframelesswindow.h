#pragma once

#include <QList>
#include <QMainWindow>
#include <QMargins>
#include <QPoint>
#include <QTimer>

// A main window without the system caption and frame that still resizes at its edges, drags
// and maximises by its own title bar (a child widget of the form) and keeps the frame's
// thickness as margins while maximised. On Windows the non-client messages do the work;
// elsewhere the window's own mouse handling stands in for them.
class CFramelessWindow : public QMainWindow
{
    Q_OBJECT

public:
    // Hit-test answers, numbered as Windows numbers them.
    enum HitArea {
        HitNone = 0,
        HitCaption = 2,
        HitLeft = 10,
        HitRight = 11,
        HitTop = 12,
        HitTopLeft = 13,
        HitTopRight = 14,
        HitBottom = 15,
        HitBottomLeft = 16,
        HitBottomRight = 17
    };

    explicit CFramelessWindow(QWidget *parent = nullptr);
    ~CFramelessWindow() override;

    void setTitleBar(QWidget *titleBar);
    void addCaptionWidget(QWidget *widget);
    QWidget *TitleBar() const { return m_titleBar; }
    int BorderWidth() const { return m_borderWidth; }

    // The resize band under pos inside rect (same units for both); HitNone outside the bands.
    static int BorderHit(const QRect &rect, const QPoint &pos, int border, bool horizontal,
                         bool vertical);
    // Whether a press at globalPos (logical screen coordinates) drags the window: on the
    // title bar itself or on one of its caption widgets, not on any other child.
    bool IsCaptionAt(const QPoint &globalPos) const;

public slots:
    void onTitleBarDestroyed();
    void showFullScreen();

protected:
    bool nativeEvent(const QByteArray &eventType, void *message, long *result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Hand the move or resize to the window manager; false when there is none to take it.
    virtual bool StartSystemMove();
    // Whether move() places the window, so a drag can follow the pointer exactly.
    virtual bool CanMoveByHand() const;
    virtual bool StartSystemResize(Qt::Edges edges);

private:
    bool NativeHitTest(const QPoint &physicalCursor, long *result);
    void NativeMinMaxInfo(quintptr window);
    void onMonitorTimer();
    // Stand-ins for the native caption and border where the system has none.
    bool HandleMouse(QWidget *widget, QEvent *event);
    // The resize band under globalPos; none while maximised or full screen.
    int BorderHitAt(const QPoint &globalPos) const;
    void UpdateBorderCursor(const QPoint &globalPos);

    QWidget *m_titleBar = nullptr;
    QList<QWidget *> m_captionWidgets;
    int m_borderWidth = 5;
    QMargins m_baseMargins;
    QMargins m_frameMargins;
    bool m_justMaximized = false;
    QTimer m_monitorTimer;
    bool m_monitorChanged = false;
    quintptr m_lastMonitor = 0;

    bool m_pressOnCaption = false;
    QPoint m_pressPos;
    bool m_dragging = false;
    QPoint m_dragOffset;
    bool m_borderCursor = false;
};
