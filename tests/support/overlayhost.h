#pragma once

#include <QResizeEvent>
#include <QSize>
#include <QWidget>

#include "ui/overlaycomponent.h"
#include "ui/overlayhostwindow.h"
#include "ui/widgetoverlay.h"
#include "ui/widgettoaster.h"

// Stands in for the main window in widget tests: the outermost overlay host, with a toast
// column above it. Header only and without Q_OBJECT, so the support library that tests
// without Qt Widgets link needs no Widgets for it.
class OverlayHost : public QWidget, public OverlayHostWindow
{
public:
    explicit OverlayHost(const QSize &size)
        : m_component(this)
    {
        resize(size);
        m_component.Init(this);
    }

    OverlayComponent *GetOverlayComponent() override { return &m_component; }
    WidgetOverlay *Overlay() const { return m_component.Overlay(); }

    // The toast column dialogs report to; made on demand, like the main window does.
    WidgetToaster *Toaster()
    {
        if (!m_toaster) {
            m_toaster = new WidgetToaster(this);
            m_toaster->UpdateGeometry(size());
            m_toaster->show();
        }
        return m_toaster;
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        m_component.Resize(event->size());
    }

private:
    OverlayComponent m_component;
    WidgetToaster *m_toaster = nullptr;
};
