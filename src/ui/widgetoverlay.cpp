#include "widgetoverlay.h"
#include "ui_widgetoverlay.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QPushButton>

#include "ui/accessible/accessiblefactories.h"
#include "ui/eventwait.h"
#include "ui/uiutils.h"

WidgetOverlay::WidgetOverlay(QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::WidgetOverlay>())
    , m_overlayComponent(this)
{
    InstallAccessibleFactories();
    m_ui->setupUi(this);
    m_ui->wdtTitlebar->hide();
    // Minimising hides the whole window: by mouse only, never on the dialog's Tab round.
    m_ui->btnMinimize->setFocusPolicy(Qt::NoFocus);
}

WidgetOverlay::~WidgetOverlay()
{
    StopFade();
    if (m_content) {
        if (m_content->m_waiters > 0) {
            // Its waiter still reads the result: hand the dialog over instead of deleting it.
            disconnect(m_content, nullptr, this, nullptr);
            m_content->Release();
        } else {
            delete m_content.data();
        }
    }
}

OverlayComponent *WidgetOverlay::GetOverlayComponent()
{
    return &m_overlayComponent;
}

bool WidgetOverlay::HasContent() const
{
    return m_content;
}

WidgetOverlayContent *WidgetOverlay::Content() const
{
    return m_content;
}

bool WidgetOverlay::IsOpen() const
{
    return m_content && m_open;
}

bool WidgetOverlay::IsContentFinished() const
{
    return m_content && m_content->m_finished;
}

bool WidgetOverlay::IsAnimating() const
{
    return m_animating;
}

bool WidgetOverlay::IsClosable() const
{
    return m_closable;
}

WidgetOverlayContent::DialogState WidgetOverlay::Result() const
{
    return m_result;
}

QString WidgetOverlay::Title() const
{
    return m_ui->wdtTitlebar->isHidden() ? QString() : m_ui->lblTitle->text();
}

void WidgetOverlay::ResizeTo(const QSize &size)
{
    setGeometry(0, 0, size.width(), size.height());
}

void WidgetOverlay::ClearContent()
{
    if (!m_content || !WaitForFade())
        return;
    DisposeContent();
    emit StateChanged();
}

bool WidgetOverlay::SetContent(WidgetOverlayContent *content, const QString &title, bool closable,
                               bool large)
{
    if (WidgetOverlay *nested = m_overlayComponent.Init(this))
        connect(nested, &WidgetOverlay::Minimize, this, &WidgetOverlay::onMinimizeOverlay);
    if (!WaitForFade())
        return false;
    if (!content) {
        hide();
        return false;
    }
    const bool another = m_content != content;
    if (m_content && m_content != content)
        DisposeContent();

    const QSizePolicy::Policy framePolicy = large ? QSizePolicy::Expanding : QSizePolicy::Minimum;
    const QSizePolicy::Policy expanderPolicy = large ? QSizePolicy::Minimum
                                                     : QSizePolicy::Expanding;
    QSizePolicy frame(framePolicy, framePolicy);
    frame.setHorizontalStretch(large ? 4 : 0);
    frame.setVerticalStretch(large ? 4 : 0);
    m_ui->wdtContent->setSizePolicy(frame);
    QSizePolicy sides(expanderPolicy, expanderPolicy);
    sides.setHorizontalStretch(large ? 0 : 2);
    m_ui->wdtExpanderLeft->setSizePolicy(sides);
    m_ui->wdtExpanderRight->setSizePolicy(sides);
    QSizePolicy ends(expanderPolicy, expanderPolicy);
    ends.setVerticalStretch(large ? 0 : 2);
    m_ui->wdtExpanderTop->setSizePolicy(ends);
    m_ui->wdtExpanderBottom->setSizePolicy(ends);

    if (isHidden()) {
        QWidget *focus = window()->focusWidget();
        m_focusBefore = focus && !isAncestorOf(focus) ? focus : nullptr;
    }
    m_ui->lblTitle->setText(title);
    m_ui->wdtTitlebar->setVisible(!title.isEmpty());
    m_closable = closable;
    m_result = WidgetOverlayContent::DialogNegative;

    content->m_released = false;
    if (content != m_content)
        m_contentMinimum = content->minimumSize();
    m_ui->verticalLayout_3->addWidget(content);
    content->show();
    connect(content, &WidgetOverlayContent::Closed, this, &WidgetOverlay::onClose,
            Qt::UniqueConnection);
    m_content = content;
    m_ui->btnClose->setVisible(closable);
    if (another) {
        // Another dialog, perhaps in the overlay that a reader met with the one before: the
        // overlay is new to the reader, with its title; so is the dialog, which a reader that
        // met it where it was made would keep there, outside the overlay.
        RenewAccessible(this);
        for (QWidget *inside : findChildren<QWidget *>())
            RenewAccessible(inside);
    }
    FitContent();

    FadeIn();
    Announce(QAccessible::DialogStart);
    // The keyboard stays in the dialog while it waits for its answer.
    FirstFocus()->setFocus(Qt::PopupFocusReason);
    emit StateChanged();
    return true;
}

void WidgetOverlay::FadeIn()
{
    StartFade(0.0, 1.0, m_fadeInMs, &WidgetOverlay::FadeInFinished);
    show();
}

void WidgetOverlay::FadeOut()
{
    StartFade(1.0, 0.0, m_fadeOutMs, &WidgetOverlay::FadeOutFinished);
}

void WidgetOverlay::onMinimizeOverlay()
{
    emit Minimize();
}

void WidgetOverlay::onClose(WidgetOverlayContent::DialogState accepted)
{
    m_result = accepted;
    if (m_content && !m_content->m_animateOnClose) {
        // A fade-in still running would otherwise mark the hidden overlay open.
        StopFade();
        FinishClose();
    } else {
        FadeOut();
    }
    emit StateChanged();
}

void WidgetOverlay::on_btnClose_clicked()
{
    if (!m_content)
        return;
    if (m_content->CloseButtonState() == WidgetOverlayContent::DialogNeutral)
        m_content->Neutral();
    else
        m_content->Negative();
}

void WidgetOverlay::on_btnMinimize_clicked()
{
    emit Minimize();
}

void WidgetOverlay::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    if (IsOutsideFrame(event->pos()) && !m_animating && m_closable)
        m_pressedOutside = true;
    event->accept();
}

void WidgetOverlay::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    if (m_pressedOutside) {
        if (IsOutsideFrame(event->pos()) && !m_animating && m_closable && m_content)
            m_content->Neutral();
        m_pressedOutside = false;
    }
    event->accept();
}

void WidgetOverlay::keyPressEvent(QKeyEvent *event)
{
    if (m_content) {
        switch (event->key()) {
        case Qt::Key_Escape:
            m_content->Neutral();
            event->accept();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (m_content->m_acceptOnEnter)
                m_content->Positive();
            event->accept();
            return;
        default:
            break;
        }
    }
    QWidget::keyPressEvent(event);
}

void WidgetOverlay::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FitContent();
    m_overlayComponent.Resize(size());
}

void WidgetOverlay::FitContent()
{
    if (!m_content)
        return;
    // A dialog's own minimum gives way to the overlay's area, as the window's minimum gives way
    // to the screen's: its panes shrink down to what their layout needs.
    const QMargins margins = m_ui->gridLayout->contentsMargins();
    QSize room = size().shrunkBy(margins);
    if (!m_ui->wdtTitlebar->isHidden())
        room.rheight() -= m_ui->wdtTitlebar->minimumHeight();
    QSize minimum = m_contentMinimum;
    if (minimum.width() > room.width() || minimum.height() > room.height()) {
        minimum = minimum.boundedTo(room.expandedTo(QSize(0, 0)));
        if (const QLayout *layout = m_content->layout())
            minimum = minimum.expandedTo(layout->minimumSize());
    }
    m_content->setMinimumSize(minimum);
}

bool WidgetOverlay::focusNextPrevChild(bool next)
{
    if (!m_content || !isVisible())
        return QWidget::focusNextPrevChild(next);
    // Tab and Shift+Tab cycle among the dialog's own controls only, in the order of creation.
    QWidget *start = QApplication::focusWidget();
    if (!start || !isAncestorOf(start))
        start = this;
    QWidget *widget = start;
    do {
        widget = next ? widget->nextInFocusChain() : widget->previousInFocusChain();
        if (IsTabStop(widget) && !(next && widget->isAncestorOf(start))) {
            widget->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    } while (widget != start);
    return true;
}

void WidgetOverlay::StartFade(qreal from, qreal to, int durationMs, void (WidgetOverlay::*done)())
{
    StopFade();
    m_animating = true;
    // The frame and the dialog are children of the backdrop: all three fade together.
    m_animation = MakeOpacityFade(m_ui->wdtMainOverlayShadow, from, to, durationMs, this);
    connect(m_animation, &QPropertyAnimation::finished, this, done);
    m_animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void WidgetOverlay::StopFade()
{
    if (!m_animation)
        return;
    QPropertyAnimation *animation = m_animation;
    m_animation = nullptr;
    disconnect(animation, nullptr, this, nullptr);
    animation->stop();
    m_animating = false;
}

void WidgetOverlay::FadeInFinished()
{
    m_animation = nullptr;
    m_animating = false;
    // Fully shown: a graphics effect would repaint only the changed part of its translucent
    // backdrop over the old one, darkening it wherever the dialog's layout changes.
    m_ui->wdtMainOverlayShadow->setGraphicsEffect(nullptr);
    m_open = true;
    emit StateChanged();
}

void WidgetOverlay::FadeOutFinished()
{
    m_animation = nullptr;
    m_animating = false;
    FinishClose();
    emit StateChanged();
}

void WidgetOverlay::FinishClose()
{
    if (m_content) {
        m_content->OnClosing();
        emit Closed(m_content, m_result);
    }
    Announce(QAccessible::DialogEnd);
    // Before hiding: a hidden focus widget would pass the keyboard on to any next widget.
    ReturnFocus();
    hide();
    m_ui->wdtTitlebar->hide();
    m_open = false;
}

void WidgetOverlay::Announce(QAccessible::Event type)
{
    QAccessibleEvent event(this, type);
    QAccessible::updateAccessibility(&event);
}

bool WidgetOverlay::WaitForFade()
{
    const QPointer<WidgetOverlay> self(this);
    EventWait wait;
    wait.WakeOn(this, &WidgetOverlay::StateChanged);
    wait.WakeOnDestroyed(this);
    wait.Until([&self] { return !self || !self->m_animation; });
    return self;
}

void WidgetOverlay::DisposeContent()
{
    WidgetOverlayContent *content = m_content;
    m_content = nullptr;
    content->OnClosing();
    disconnect(content, nullptr, this, nullptr);
    m_ui->verticalLayout_3->removeWidget(content);
    content->hide();
    if (content->m_waiters > 0) {
        // A wait still reads this dialog: it deletes it once it has returned.
        content->Release();
    } else {
        // Deferred: the dialog may be the sender of the event that replaced it.
        content->deleteLater();
    }
}

bool WidgetOverlay::IsOutsideFrame(const QPoint &pos) const
{
    const QRect frame(m_ui->wdtContent->mapTo(this, QPoint(0, 0)), m_ui->wdtContent->size());
    return rect().contains(pos) && !frame.contains(pos);
}

bool WidgetOverlay::IsTabStop(const QWidget *widget) const
{
    return (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !widget->focusProxy()
           && widget->isVisible() && widget->isEnabled() && m_ui->wdtContent->isAncestorOf(widget);
}

QWidget *WidgetOverlay::FirstFocus()
{
    const QList<QPushButton *> buttons = m_content->findChildren<QPushButton *>();
    for (QPushButton *button : buttons) {
        if (button->isDefault() && IsTabStop(button))
            return button;
    }
    // Controls made after the dialog's form stand further on in the window's chain.
    for (QWidget *widget = m_content->nextInFocusChain(); widget != m_content;
         widget = widget->nextInFocusChain()) {
        if (m_content->isAncestorOf(widget) && IsTabStop(widget))
            return widget;
    }
    return this;
}

void WidgetOverlay::ReturnFocus()
{
    // The window's own: the application has none while another window (a file dialog) is
    // active, and the window may have given the keyboard elsewhere meanwhile.
    QWidget *focus = window()->focusWidget();
    if (focus && !isAncestorOf(focus) && focus != this)
        return;
    if (m_focusBefore && m_focusBefore->isVisible() && m_focusBefore->isEnabled()) {
        m_focusBefore->setFocus(Qt::PopupFocusReason);
    } else if (auto *outer = qobject_cast<WidgetOverlay *>(parentWidget())) {
        // The outer dialog's control went away: its overlay still takes Escape and Enter.
        if (outer->isVisible())
            outer->setFocus(Qt::PopupFocusReason);
    }
    m_focusBefore = nullptr;
}
