#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVariantMap>
#include <QVector>

class QMainWindow;
class QScreen;
class QWidget;
class SettingsStore;

// Where a main window stands and how large it is: its layouts stored under a page's keys, kept
// on the screen it stands on, with its minimum lowered to what that screen has room for. The
// window keeps its pages; this keeps their geometry.
class WindowPlacement : public QObject
{
    Q_OBJECT

public:
    // The window and the store outlive this.
    WindowPlacement(QMainWindow &window, SettingsStore &settings);

    // The window itself or a widget inside it whose minimum, taken now as its form gives it, is
    // lowered to the screen's room less reservedHeight (what stands above it, such as a title
    // bar).
    void AddFittedWidget(QWidget *widget, int reservedHeight = 0);

    // The window's stored geometry and state under the keys; false when none is stored. A
    // normal window comes back on a screen and inside it.
    bool Restore(const QString &geometryKey, const QString &stateKey);
    // Stores the window's geometry and state under the keys, with the page's own values, in
    // one write.
    void Save(const QString &geometryKey, const QString &stateKey, QVariantMap values) const;
    // The first start: the window at its minimum size in the centre of the primary screen.
    void Centre();
    // Shrinks a normal window to the available area of the screen it stands on (of its own
    // screen when it stands on none) and moves it inside, so that its title bar and buttons can
    // be reached.
    void KeepOnScreen();
    // Lowers the minimum sizes of the fitted widgets to what the screen has
    // room for, so that a maximised window shows every control on a small or scaled screen.
    void FitMinimumToScreen(QScreen *screen);
    // The window's screen; the primary one before the window exists on the system.
    QScreen *Screen() const;

    // The normal geometry inside what QWidget::saveGeometry wrote; null when it is not there.
    static QRect StoredNormalGeometry(const QByteArray &geometry);
    // The shift that brings rect inside area: the top left wins when rect is the larger.
    static QPoint ShiftInto(const QRect &rect, const QRect &area);

private:
    struct FittedWidget
    {
        QWidget *widget;
        QSize minimum;
        int reservedHeight;
    };

    QMainWindow &m_window;
    SettingsStore &m_settings;
    QVector<FittedWidget> m_fitted;
};
