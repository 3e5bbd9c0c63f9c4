#pragma once

#include <QWidget>

// Base of every dialog shown in an overlay: holds the dialog's result and tells
// the overlay when the dialog has ended.
class WidgetOverlayContent : public QWidget
{
    Q_OBJECT

public:
    enum DialogState : int {
        DialogPositive = 0, // Enter, accept buttons
        DialogNeutral = 1,  // Escape, a click outside the frame, neutral buttons
        DialogNegative = 2, // the overlay's close button, Cancel and Close buttons
        DialogNoHost = 3,   // never shown: no window to show it over
    };
    Q_ENUM(DialogState)

    explicit WidgetOverlayContent(QWidget *parent = nullptr);

    // False closes the overlay at once, without the fade-out.
    bool AnimateOnClose() const;
    void SetAnimateOnClose(bool animate);
    // Enter and Return call Positive().
    bool AcceptOnEnter() const;
    void SetAcceptOnEnter(bool accept);

    // The answer that the overlay's close button gives: DialogNegative unless set to
    // DialogNeutral, for dialogs whose negative answer discards work.
    DialogState CloseButtonState() const;
    void SetCloseButtonState(DialogState state);

    bool IsFinished() const;
    DialogState Result() const;
    // True while a modal wait is blocked on this dialog.
    bool IsWaitedOn() const;

public slots:
    virtual void Positive();
    virtual void Neutral();
    virtual void Negative();
    // Releases what the dialog holds outside itself. Runs when the dialog closes
    // and once more before it is deleted, so it must allow a second call.
    virtual void OnClosing();

signals:
    void Closed(WidgetOverlayContent::DialogState state, WidgetOverlayContent *widget);
    // The overlay let go of the dialog while a wait was blocked on it; the
    // waiter deletes it once the wait has returned.
    void Released();

protected:
    bool m_animateOnClose = true;
    bool m_acceptOnEnter = true;
    bool m_finished = false;
    DialogState m_result = DialogNegative;

private:
    friend class OverlayComponent;
    friend class WidgetOverlay;

    void Finish(DialogState state);
    // Hands the dialog to its waiter: no parent, Released emitted.
    void Release();

    DialogState m_closeButtonState = DialogNegative;
    int m_waiters = 0;
    bool m_released = false;
};
