#include "widgetoverlaycontent.h"

#include <QPointer>

#include "ui/accessible/accessiblefactories.h"

WidgetOverlayContent::WidgetOverlayContent(QWidget *parent)
    : QWidget(parent)
{
    // Before the dialog's form: its controls get the program's interfaces.
    InstallAccessibleFactories();
    // A QWidget subclass paints no style-sheet background by itself; dialogs need theirs.
    setAttribute(Qt::WA_StyledBackground);
}

bool WidgetOverlayContent::AnimateOnClose() const
{
    return m_animateOnClose;
}

void WidgetOverlayContent::SetAnimateOnClose(bool animate)
{
    m_animateOnClose = animate;
}

bool WidgetOverlayContent::AcceptOnEnter() const
{
    return m_acceptOnEnter;
}

void WidgetOverlayContent::SetAcceptOnEnter(bool accept)
{
    m_acceptOnEnter = accept;
}

bool WidgetOverlayContent::IsFinished() const
{
    return m_finished;
}

WidgetOverlayContent::DialogState WidgetOverlayContent::Result() const
{
    return m_result;
}

bool WidgetOverlayContent::IsWaitedOn() const
{
    return m_waiters > 0;
}

WidgetOverlayContent::DialogState WidgetOverlayContent::CloseButtonState() const
{
    return m_closeButtonState;
}

void WidgetOverlayContent::SetCloseButtonState(DialogState state)
{
    m_closeButtonState = state;
}

void WidgetOverlayContent::Positive()
{
    Finish(DialogPositive);
}

void WidgetOverlayContent::Neutral()
{
    Finish(DialogNeutral);
}

void WidgetOverlayContent::Negative()
{
    Finish(DialogNegative);
}

void WidgetOverlayContent::OnClosing()
{}

void WidgetOverlayContent::Finish(DialogState state)
{
    // A slot of Closed may delete the dialog.
    QPointer<WidgetOverlayContent> self(this);
    m_result = state;
    emit Closed(state, this);
    if (self)
        m_finished = true;
}

void WidgetOverlayContent::Release()
{
    setParent(nullptr);
    m_released = true;
    emit Released();
}
