#pragma once

#include <QPointer>
#include <QString>

#include "ui/widgetoverlaycontent.h"

class QSize;
class QWidget;
class WidgetOverlay;

// Owned by whatever can host an overlay (the main window and every overlay):
// creates the host's overlay on first need and hands dialogs to it.
class OverlayComponent
{
public:
    // Exec's and ShowOverlayModal's result when no host was found.
    static constexpr WidgetOverlayContent::DialogState NoHost = WidgetOverlayContent::DialogNoHost;

    explicit OverlayComponent(QWidget *host);
    virtual ~OverlayComponent();
    OverlayComponent(const OverlayComponent &) = delete;
    OverlayComponent &operator=(const OverlayComponent &) = delete;

    WidgetOverlay *Init(QWidget *host);
    // Creates the overlay over `host`, hidden; null when one exists already.
    WidgetOverlay *CreateOverlay(QWidget *host);
    void Resize(const QSize &size);
    // Shows `content` in the overlay, replacing what it showed. False when the
    // overlay went away before the content could be shown.
    bool ShowContent(WidgetOverlayContent *content, bool closable, const QString &title,
                     bool large);

    WidgetOverlay *Overlay() const;

    // The component that a dialog opened from `from` goes to: the innermost
    // overlay or the main window above `from`; null when there is none.
    static OverlayComponent *FindHost(QWidget *from);
    // Shows without waiting; false without a host.
    static bool Show(QWidget *from, WidgetOverlayContent *content, bool closable,
                     const QString &title, bool large = false);
    // Shows and waits for the dialog's result; NoHost without a host.
    static int Exec(QWidget *from, WidgetOverlayContent *content, bool closable,
                    const QString &title, bool large = false);
    // Waits until the overlay above `from` has faded in or its content has finished.
    static void Wait(QWidget *from);
    // Blocks until `content` has finished and returns its result. Also returns
    // when the overlay lets go of the content (its result so far) or the content
    // is destroyed (DialogNegative). The content is never deleted under the wait.
    static int WaitResult(WidgetOverlayContent *content);

private:
    QWidget *m_host;
    QPointer<WidgetOverlay> m_overlay;
};

// Shows `content` over the window of `from` and waits for its result; NoHost
// (nothing shown) without a host.
WidgetOverlayContent::DialogState ShowOverlayModal(QWidget *from, WidgetOverlayContent *content,
                                                   bool closable, const QString &title);
