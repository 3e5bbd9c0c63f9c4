#include "sendflow.h"

#include <QCoreApplication>

#include "app/logging.h"
#include "app/windowtext.h"
#include "communication/communication.h"
#include "communication/datasender.h"
#include "communication/device.h"
#include "communication/generalexception.h"
#include "communication/serialportscanner.h"
#include "dialogs/connectionlisters.h"
#include "dialogs/connectionparams.h"
#include "dialogs/dialogquestion.h"
#include "dialogs/dialogsendprotocol.h"

SendFlow::SendFlow(QWidget *dialogParent, std::function<Protocol()> profile, ShowDialog show)
    : QObject(dialogParent)
    , m_dialogParent(dialogParent)
    , m_profile(std::move(profile))
    , m_show(std::move(show))
    , m_listers(std::make_unique<ConnectionListers>(ConnectionListers::System()))
{}

SendFlow::~SendFlow()
{
    // The system may keep the program until such an open returns; it shows nothing meanwhile.
    for (const QString &port : SerialPortsInProbe())
        qCWarning(lcApp).noquote().nospace()
            << "The program ends while the open of serial port " << port
            << " has not returned: the system may keep it until it does";
}

void SendFlow::SetConnectionListers(const ConnectionListers &listers)
{
    *m_listers = listers;
}

void SendFlow::Send()
{
    emit Starting();
    const Protocol profile = m_profile();
    const QSet<QString> errors = profile.Validate();
    if (!errors.isEmpty()) {
        auto *question = new DialogQuestion(m_dialogParent, WindowErrorsText(errors),
                                            QCoreApplication::translate("WindowMain", "OK"),
                                            DialogQuestion::IconWarning);
        m_show(question, true, QCoreApplication::translate("WindowMain", "Protocol error"));
        return;
    }
    m_dialog = new DialogSendProtocol(m_dialogParent, *m_listers);
    const QPointer<DialogSendProtocol> dialog = m_dialog;
    const int state =
        m_show(dialog, true, QCoreApplication::translate("WindowMain", "Send protocol"));
    m_dialog.clear();
    if (state != WidgetOverlayContent::DialogPositive || !dialog)
        return;
    try {
        DataSender *sender = dialog->GetConnection().SendThrough(
            [&profile](Device *device) { return Communication::SendProtocol(device, profile); });
        connect(sender, &DataSender::finished, this, &SendFlow::onFinished);
        connect(sender, &DataSender::error, this, &SendFlow::onFinished);
    } catch (const GeneralException &exception) {
        emit ShowToast(exception.GetMessage(), ToastWarning);
    }
}

bool SendFlow::IsAsking() const
{
    return m_dialog && !m_dialog->IsFinished();
}

void SendFlow::Abandon()
{
    if (IsAsking())
        m_dialog->Negative();
}

void SendFlow::onFinished(DataSender *sender)
{
    switch (sender->state) {
    case DataSender::Success:
        emit ShowToast(QCoreApplication::translate("WindowMain", "Sending finished succesfully."),
                       ToastSuccess);
        break;
    case DataSender::Error:
        emit ShowToast(QCoreApplication::translate("WindowMain", "An error occured during sending"),
                       ToastWarning);
        break;
    case DataSender::Canceled:
        emit ShowToast(QCoreApplication::translate("WindowMain", "Sending canceled"),
                       ToastInformation);
        break;
    default:
        break;
    }
}
