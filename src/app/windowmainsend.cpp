// The main window's send flow: the profile checked, the send dialog, and a toast for the result.

#include "ui_windowmain.h"
#include "windowmain.h"

#include <QPointer>

#include "app/recoveryflow.h"
#include "communication/communication.h"
#include "communication/datasender.h"
#include "communication/device.h"
#include "communication/generalexception.h"
#include "dialogs/connectionlisters.h"
#include "dialogs/connectionparams.h"
#include "dialogs/dialogquestion.h"
#include "dialogs/dialogsendprotocol.h"

void WindowMain::on_wdtMarkerEdit_SendClicked()
{
    if (IsBusy())
        return;
    // A display that hangs the link, or a send that ends the program, loses nothing.
    m_recovery->KeepNow();
    const Protocol profile = ui->wdtMarkerEdit->protocol;
    const QSet<QString> errors = profile.Validate();
    if (!errors.isEmpty()) {
        auto *question =
            new DialogQuestion(this, ErrorsText(errors), tr("OK"), DialogQuestion::IconWarning);
        ShowModal(question, true, tr("Protocol error"));
        return;
    }
    QPointer<DialogSendProtocol> dialog = new DialogSendProtocol(this, *m_listers);
    if (ShowModal(dialog, true, tr("Send protocol")) != WidgetOverlayContent::DialogPositive
        || !dialog)
        return;
    try {
        DataSender *sender = dialog->GetConnection().SendThrough(
            [&profile](Device *device) { return Communication::SendProtocol(device, profile); });
        connect(sender, &DataSender::finished, this, &WindowMain::onFinished);
        connect(sender, &DataSender::error, this, &WindowMain::onFinished);
    } catch (const GeneralException &exception) {
        onShowToast(exception.GetMessage(), ToastWarning);
    }
}

void WindowMain::onFinished(DataSender *sender)
{
    switch (sender->state) {
    case DataSender::Success:
        onShowToast(tr("Sending finished succesfully."), ToastSuccess);
        break;
    case DataSender::Error:
        onShowToast(tr("An error occured during sending"), ToastWarning);
        break;
    case DataSender::Canceled:
        onShowToast(tr("Sending canceled"), ToastInformation);
        break;
    default:
        break;
    }
}
