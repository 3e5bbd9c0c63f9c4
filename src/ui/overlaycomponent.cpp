#include "overlaycomponent.h"

#include <QSize>
#include <QWidget>

#include "ui/eventwait.h"
#include "ui/logging.h"
#include "ui/overlayhostwindow.h"
#include "ui/thememanager.h"
#include "ui/widgetoverlay.h"

OverlayComponent::OverlayComponent(QWidget *host)
    : m_host(host)
{}

OverlayComponent::~OverlayComponent()
{
    delete m_overlay.data();
}

WidgetOverlay *OverlayComponent::Init(QWidget *host)
{
    return CreateOverlay(host);
}

WidgetOverlay *OverlayComponent::CreateOverlay(QWidget *host)
{
    if (m_overlay)
        return nullptr;
    m_overlay = new WidgetOverlay(host);
    m_overlay->setGeometry(0, 0, host->width(), host->height());
    m_overlay->hide();
    return m_overlay;
}

void OverlayComponent::Resize(const QSize &size)
{
    if (m_overlay)
        m_overlay->ResizeTo(size);
}

bool OverlayComponent::ShowContent(WidgetOverlayContent *content, bool closable,
                                   const QString &title, bool large)
{
    if (!m_overlay)
        CreateOverlay(m_host);
    const QPointer<WidgetOverlay> overlay = m_overlay;
    overlay->ClearContent();
    if (!overlay) {
        qCWarning(lcUi) << "The overlay went away while its content was cleared";
        return false;
    }
    ThemeManager::Instance()->LoadStyleSheet(overlay);
    overlay->ResizeTo(m_host->size());
    return overlay->SetContent(content, title, closable, large);
}

WidgetOverlay *OverlayComponent::Overlay() const
{
    return m_overlay;
}

OverlayComponent *OverlayComponent::FindHost(QWidget *from)
{
    for (QWidget *widget = from; widget; widget = widget->parentWidget()) {
        if (auto *overlay = qobject_cast<WidgetOverlay *>(widget))
            return overlay->GetOverlayComponent();
        if (auto *window = dynamic_cast<OverlayHostWindow *>(widget))
            return window->GetOverlayComponent();
    }
    return nullptr;
}

bool OverlayComponent::Show(QWidget *from, WidgetOverlayContent *content, bool closable,
                            const QString &title, bool large)
{
    OverlayComponent *host = FindHost(from);
    return host && host->ShowContent(content, closable, title, large);
}

int OverlayComponent::Exec(QWidget *from, WidgetOverlayContent *content, bool closable,
                           const QString &title, bool large)
{
    if (!Show(from, content, closable, title, large))
        return NoHost;
    return WaitResult(content);
}

void OverlayComponent::Wait(QWidget *from)
{
    OverlayComponent *host = FindHost(from);
    if (!host || !host->m_overlay)
        return;
    const QPointer<WidgetOverlay> overlay = host->m_overlay;
    EventWait wait;
    wait.WakeOn(overlay.data(), &WidgetOverlay::StateChanged);
    wait.WakeOnDestroyed(overlay);
    wait.Until([&overlay] {
        return !overlay || !overlay->HasContent() || overlay->IsOpen()
               || overlay->IsContentFinished();
    });
}

int OverlayComponent::WaitResult(WidgetOverlayContent *content)
{
    const QPointer<WidgetOverlayContent> guard(content);
    ++content->m_waiters;
    EventWait wait;
    wait.WakeOn(content, &WidgetOverlayContent::Closed);
    wait.WakeOn(content, &WidgetOverlayContent::Released);
    wait.WakeOnDestroyed(content);
    wait.Until([&guard] { return !guard || guard->m_finished || guard->m_released; });
    if (!guard)
        return WidgetOverlayContent::DialogNegative;
    const int result = guard->m_result;
    if (--guard->m_waiters == 0 && guard->m_released)
        guard->deleteLater();
    return result;
}

WidgetOverlayContent::DialogState ShowOverlayModal(QWidget *from, WidgetOverlayContent *content,
                                                   bool closable, const QString &title)
{
    const int result = OverlayComponent::Exec(from, content, closable, title, false);
    return static_cast<WidgetOverlayContent::DialogState>(result);
}
