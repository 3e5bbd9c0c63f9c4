#pragma once

#include <functional>
#include <memory>

#include <QObject>
#include <QPointer>

#include "model/protocol.h"
#include "ui/toasticon.h"

struct ConnectionListers;
class DataSender;
class DialogSendProtocol;
class QWidget;
class WidgetOverlayContent;

// The road of the edited profile to a display: the profile checked, the connection asked for
// in the send dialog, the send handed to the display link, and a toast when it ends.
class SendFlow : public QObject
{
    Q_OBJECT

public:
    // Shows a dialog of the flow and waits for its state: in the window's overlay, as a wait
    // of the window's.
    using ShowDialog =
        std::function<int(WidgetOverlayContent *dialog, bool closable, const QString &title)>;

    // The dialogs are children of dialogParent; profile gives the profile as the editor holds it.
    SendFlow(QWidget *dialogParent, std::function<Protocol()> profile, ShowDialog show);
    // Says, when the window ends and takes the flow with it, which serial port's open has not
    // returned yet.
    ~SendFlow() override;

    // Where the send dialog takes its card and port lists from (the system's by default).
    void SetConnectionListers(const ConnectionListers &listers);
    // From the editor's Send button to a queued send, or to the question that lists the
    // profile's errors.
    void Send();
    // True while the send dialog waits for the user. It holds nothing that a close or the end
    // of the session would lose.
    bool IsAsking() const;
    // Ends the send dialog as Cancel does, when it waits: the window goes.
    void Abandon();

signals:
    // Before the profile is checked: what must survive a link that hangs is to be kept now.
    void Starting();
    void ShowToast(const QString &message, ToastIcon icon);

private:
    void onFinished(DataSender *sender);

    QWidget *m_dialogParent;
    std::function<Protocol()> m_profile;
    ShowDialog m_show;
    std::unique_ptr<ConnectionListers> m_listers;
    QPointer<DialogSendProtocol> m_dialog;
};
