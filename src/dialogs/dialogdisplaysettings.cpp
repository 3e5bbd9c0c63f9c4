#include "dialogdisplaysettings.h"
#include "ui_dialogdisplaysettings.h"

#include <QPointer>

#include "communication/communication.h"
#include "communication/datasender.h"
#include "communication/device.h"
#include "communication/generalexception.h"
#include "dialogs/dialogsendprotocol.h"
#include "dialogs/logging.h"
#include "model/ipv4text.h"
#include "ui/overlaycomponent.h"
#include "ui/uiutils.h"
#include "ui/widgettoaster.h"

namespace {

// The title of the send dialog for each command, in command order.
const char *const CommandTitles[] = {
    QT_TRANSLATE_NOOP("DialogDisplaySettings", "Set factory settings"),
    QT_TRANSLATE_NOOP("DialogDisplaySettings", "Show device firmware"),
    QT_TRANSLATE_NOOP("DialogDisplaySettings", "Show device profile"),
    QT_TRANSLATE_NOOP("DialogDisplaySettings", "Set device profile"),
    QT_TRANSLATE_NOOP("DialogDisplaySettings", "Set device network settings"),
};

struct ResultToast
{
    int state;
    const char *text;
    ToastIcon icon;
};

const ResultToast ResultToasts[] = {
    {DataSender::Success,
     QT_TRANSLATE_NOOP("DialogDisplaySettings", "Sending finished succesfully."), ToastSuccess},
    {DataSender::Error,
     QT_TRANSLATE_NOOP("DialogDisplaySettings", "An error occured during sending"), ToastWarning},
    {DataSender::Canceled, QT_TRANSLATE_NOOP("DialogDisplaySettings", "Sending canceled"),
     ToastInformation},
};

// Typed text goes through the decimal parser; text that is no complete address gives no
// numbers, so the display link refuses it.
QVector<int> AddressNumbers(const QString &text)
{
    const auto octets = ParseIpv4(text);
    if (!octets)
        return {};
    return QVector<int>(octets->cbegin(), octets->cend());
}

// Starts the service command on device; null for no command.
DataSender *StartCommand(Device *device, int command, int profile,
                         const NetworkSettingsData &network)
{
    switch (command) {
    case DialogDisplaySettings::CommandFactorySettings:
        return Communication::SendFactorySettings(device);
    case DialogDisplaySettings::CommandFirmware:
        return Communication::ShowFirmware(device);
    case DialogDisplaySettings::CommandShowProfile:
        return Communication::ShowParameters(device);
    case DialogDisplaySettings::CommandSetProfile:
        return Communication::SendProtocolRegular(device, static_cast<quint8>(profile));
    case DialogDisplaySettings::CommandNetwork:
        return Communication::SendNetworkSettings(device, AddressNumbers(network.ip),
                                                  AddressNumbers(network.mask),
                                                  static_cast<quint16>(network.port));
    default:
        return nullptr;
    }
}

} // namespace

DialogDisplaySettings::DialogDisplaySettings(QWidget *parent)
    : WidgetOverlayContent(parent)
    , m_ui(std::make_unique<Ui::DialogDisplaySettings>())
{
    m_ui->setupUi(this);
    m_ui->btnPositive->setEnabled(false);
    m_ui->wdtProfile->hide();
    m_ui->wdtNetwork->hide();
    SetIpValidator(m_ui->ledIP);
    SetIpValidator(m_ui->ledNetmask);
}

DialogDisplaySettings::~DialogDisplaySettings() = default;

void DialogDisplaySettings::SetConnectionListers(const ConnectionListers &listers)
{
    m_listers = listers;
}

int DialogDisplaySettings::LastCommand() const
{
    return m_command;
}

void DialogDisplaySettings::onFinished(DataSender *sender)
{
    for (const ResultToast &toast : ResultToasts) {
        if (toast.state == sender->state) {
            WidgetToaster::Show(tr(toast.text), toast.icon);
            return;
        }
    }
}

void DialogDisplaySettings::on_btnNegative_clicked()
{
    Negative();
}

void DialogDisplaySettings::on_btnPositive_clicked()
{
    QString title;
    const QList<ToolButtonMenu *> buttons = CommandButtons();
    for (int command = 0; command < buttons.size(); ++command) {
        if (buttons.at(command)->IsSelected()) {
            m_command = command;
            title = tr(CommandTitles[command]);
            break;
        }
    }

    auto *dialog = new DialogSendProtocol(this, m_listers);
    const QPointer<DialogDisplaySettings> self(this);
    if (ShowOverlayModal(this, dialog, true, title) != DialogPositive || !self)
        return;

    NetworkSettingsData network;
    network.ip = m_ui->ledIP->text();
    network.mask = m_ui->ledNetmask->text();
    network.port = m_ui->sbxPort->value();
    SendCommand(m_command, dialog->GetConnection(), m_ui->cbxProfile->currentIndex() + 1, network);
}

void DialogDisplaySettings::on_btnReset_clicked()
{
    SelectCommand(m_ui->btnReset);
}

void DialogDisplaySettings::on_btnFirmware_clicked()
{
    SelectCommand(m_ui->btnFirmware);
}

void DialogDisplaySettings::on_btnShowProfile_clicked()
{
    SelectCommand(m_ui->btnShowProfile);
}

void DialogDisplaySettings::on_btnSetProfile_clicked()
{
    SelectCommand(m_ui->btnSetProfile);
    m_ui->wdtProfile->show();
}

void DialogDisplaySettings::on_btnSetNetwork_clicked()
{
    SelectCommand(m_ui->btnSetNetwork);
    m_ui->wdtNetwork->show();
}

void DialogDisplaySettings::SelectCommand(ToolButtonMenu *button)
{
    for (ToolButtonMenu *other : CommandButtons())
        other->Deselect();
    button->Select();
    m_ui->btnPositive->setEnabled(true);
    m_ui->wdtProfile->hide();
    m_ui->wdtNetwork->hide();
}

void DialogDisplaySettings::SendCommand(int command, ConnectionParams connection, int profile,
                                        NetworkSettingsData network)
{
    DataSender *sender = nullptr;
    try {
        sender = connection.SendThrough(
            [&](Device *device) { return StartCommand(device, command, profile, network); });
    } catch (const GeneralException &exception) {
        // Nothing was queued; the dialog stays open for the user to mend the field.
        qCWarning(lcDialogs) << "Error:" << exception.GetMessage();
        WidgetToaster::Show(exception.GetMessage(), ToastWarning);
        return;
    }
    if (!sender) {
        qCWarning(lcDialogs) << "No display command" << command;
        return;
    }
    connect(sender, &DataSender::finished, this, &DialogDisplaySettings::onFinished);
    connect(sender, &DataSender::error, this, &DialogDisplaySettings::onFinished);
}

QList<ToolButtonMenu *> DialogDisplaySettings::CommandButtons() const
{
    return {m_ui->btnReset, m_ui->btnFirmware, m_ui->btnShowProfile, m_ui->btnSetProfile,
            m_ui->btnSetNetwork};
}
