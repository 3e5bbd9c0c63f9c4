#pragma once

#include <memory>

#include <QAccessible>
#include <QPointer>
#include <QWidget>

#include "ui/overlaycomponent.h"
#include "ui/widgetoverlaycontent.h"

class QPropertyAnimation;

namespace Ui {
class WidgetOverlay;
}

// Translucent layer over the whole host that dims it and shows one dialog
// centred in a frame with a small title bar; fades in and out.
class WidgetOverlay : public QWidget
{
    Q_OBJECT

public:
    explicit WidgetOverlay(QWidget *parent = nullptr);
    ~WidgetOverlay() override;

    // The component for dialogs opened from the content shown here.
    OverlayComponent *GetOverlayComponent();
    bool HasContent() const;
    WidgetOverlayContent *Content() const;
    bool IsOpen() const;
    bool IsContentFinished() const;
    bool IsAnimating() const;
    bool IsClosable() const;
    // The state of the last close.
    WidgetOverlayContent::DialogState Result() const;
    // The title shown above the dialog; empty when the title bar is hidden.
    QString Title() const;

    void ResizeTo(const QSize &size);
    // Lets a running fade finish, then removes the content.
    void ClearContent();
    bool SetContent(WidgetOverlayContent *content, const QString &title, bool closable, bool large);
    void FadeIn();
    void FadeOut();

signals:
    void Closed(WidgetOverlayContent *widget, WidgetOverlayContent::DialogState accepted);
    void Minimize();
    // A fade ended, or the content or its state changed.
    void StateChanged();

public slots:
    void onMinimizeOverlay();
    void onClose(WidgetOverlayContent::DialogState accepted);

private slots:
    void on_btnClose_clicked();
    void on_btnMinimize_clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // Starts a fade of the backdrop, frame and dialog; `done` runs at its end.
    void StartFade(qreal from, qreal to, int durationMs, void (WidgetOverlay::*done)());
    void StopFade();
    void FadeInFinished();
    void FadeOutFinished();
    // Closing steps shared by the immediate close and the end of the fade-out.
    void FinishClose();
    // Blocks until no fade runs; false when the overlay was destroyed meanwhile.
    bool WaitForFade();
    // Tells a screen reader that a dialog opened or closed here.
    void Announce(QAccessible::Event type);
    // Takes the content off the overlay: deleted later, or handed to its waiter.
    void DisposeContent();
    bool IsOutsideFrame(const QPoint &pos) const;
    // Whether Tab may stop at widget: a control of the frame that takes the keyboard.
    bool IsTabStop(const QWidget *widget) const;
    // The content's default button, else its first tab stop, else the overlay itself.
    QWidget *FirstFocus();
    // Hands the keyboard back to where it was before the overlay opened.
    void ReturnFocus();
    // Caps the content's minimum size at the room the overlay's frame has.
    void FitContent();

    std::unique_ptr<Ui::WidgetOverlay> m_ui;
    QPointer<QPropertyAnimation> m_animation;
    OverlayComponent m_overlayComponent;
    int m_fadeInMs = 175;
    int m_fadeOutMs = 150;
    bool m_animating = false;
    bool m_open = false;
    bool m_pressedOutside = false;
    bool m_closable = true;
    QPointer<WidgetOverlayContent> m_content;
    // The content's minimum size as its form gives it.
    QSize m_contentMinimum;
    // Had the keyboard focus before the overlay opened: the page's or the outer dialog's.
    QPointer<QWidget> m_focusBefore;
    WidgetOverlayContent::DialogState m_result = WidgetOverlayContent::DialogNegative;
};
