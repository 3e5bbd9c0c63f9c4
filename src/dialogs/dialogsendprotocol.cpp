#include "dialogsendprotocol.h"
#include "ui_dialogsendprotocol.h"

#include <QComboBox>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QTableWidget>

#include "communication/ipv4address.h"
#include "communication/recentconnections.h"
#include "communication/serialportscanner.h"
#include "model/ipv4text.h"
#include "ui/currentitemannouncer.h"
#include "ui/listrowkeys.h"
#include "ui/uiutils.h"

namespace {

const QString DefaultIp = QStringLiteral("192.168.0.11");

// Whether the address field holds a whole address by the one dotted IPv4 rule of the input
// fields: text from a stored connection that the rule does not read (an IPv4-mapped IPv6
// address, say) is no address either.
bool IsCompleteIp(const QString &text)
{
    return ParseIpv4(text).has_value();
}

} // namespace

DialogSendProtocol::DialogSendProtocol(QWidget *parent, const ConnectionListers &listers)
    : WidgetOverlayContent(parent)
    , m_ui(std::make_unique<Ui::DialogSendProtocol>())
    , m_listers(listers)
{
    m_ui->setupUi(this);
    if (m_listers.probing) {
        m_portScanner = new SerialPortScanner(m_listers.probing, this);
        connect(m_portScanner, &SerialPortScanner::Finished, this,
                &DialogSendProtocol::ShowSerialPorts);
    }
    ShowInterface(ConnectionData::Lan);
    SetIpValidator(m_ui->ledIP);
    m_ui->ledIP->setText(DefaultIp);
    FillSerialPorts();
    on_btnRefreshLanCard_clicked();
    FillRecentConnections();
    UpdateAcceptButton();
    // The row the user chooses, by the pointer or the keys (an arrow, Space or Enter on the
    // marked row), is applied; the table marks no row before the user moves onto one.
    new ListRowKeys(m_ui->twdConnections);
    connect(m_ui->twdConnections, &QTableWidget::itemSelectionChanged, this, [this] {
        const int row = SelectedRow(m_ui->twdConnections);
        if (row >= 0)
            on_twdConnections_cellClicked(row, 0);
    });
    CurrentItemAnnouncer::Install(m_ui->twdConnections);
    // The chosen row reads as chosen only while the fields hold it.
    connect(m_ui->ledIP, &QLineEdit::textChanged, this, &DialogSendProtocol::KeepChosenRowTrue);
    connect(m_ui->sbxPort, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &DialogSendProtocol::KeepChosenRowTrue);
    for (QComboBox *box : {m_ui->cbxInterfaceType, m_ui->cbxLanCard, m_ui->cbxSerialInterface})
        connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &DialogSendProtocol::KeepChosenRowTrue);
}

DialogSendProtocol::~DialogSendProtocol() = default;

ConnectionParams DialogSendProtocol::GetConnection() const
{
    ConnectionParams params;
    if (m_ui->cbxInterfaceType->currentIndex() == ConnectionData::Lan) {
        params.interfaceType = ConnectionData::Lan;
        params.ip = Ipv4Address(m_ui->ledIP->text());
        params.port = m_ui->sbxPort->value();
        const int card = m_ui->cbxLanCard->currentIndex() - 1;
        if (card >= 0 && card < m_networkCards.size())
            params.card = m_networkCards.at(card);
    } else {
        params.interfaceType = ConnectionData::Serial;
        params.serialPort = m_ui->cbxSerialInterface->currentText();
    }
    return params;
}

void DialogSendProtocol::on_btnCancel_clicked()
{
    Negative();
}

void DialogSendProtocol::on_btnAccept_clicked()
{
    Positive();
}

void DialogSendProtocol::on_cbxRecentConnections_stateChanged(int arg1)
{
    m_ui->wdtConnections->setVisible(arg1 == Qt::Checked);
}

void DialogSendProtocol::on_cbxInterfaceType_currentIndexChanged(int index)
{
    ShowInterface(index);
    UpdateAcceptButton();
}

void DialogSendProtocol::on_ledIP_textChanged(const QString &)
{
    UpdateAcceptButton();
}

void DialogSendProtocol::on_cbxSerialInterface_currentIndexChanged(int)
{
    UpdateAcceptButton();
}

void DialogSendProtocol::on_btnRefreshSerialInterface_clicked()
{
    FillSerialPorts();
    UpdateAcceptButton();
}

void DialogSendProtocol::on_btnRefreshLanCard_clicked()
{
    m_ui->cbxLanCard->clear();
    m_ui->cbxLanCard->addItem(tr("Default"));
    m_networkCards = m_listers.cards();
    for (const NetworkCardData &card : qAsConst(m_networkCards))
        m_ui->cbxLanCard->addItem(card.name + QStringLiteral(" (") + card.ip.toString()
                                  + QLatin1Char(')'));
}

void DialogSendProtocol::on_twdConnections_cellClicked(int row, int)
{
    if (row < 0 || row >= m_recentConnections.size() || !IsUsable(m_recentConnections.at(row)))
        return;
    const QScopedValueRollback<bool> applying(m_applying, true);
    const ConnectionData connection = m_recentConnections.at(row);
    // A stored interface type of neither kind is listed as serial, so it is applied as one.
    const bool lan = connection.interface == ConnectionData::Lan;
    m_ui->cbxInterfaceType->setCurrentIndex(lan ? ConnectionData::Lan : ConnectionData::Serial);
    if (lan) {
        m_ui->ledIP->setText(connection.address.toString());
        m_ui->sbxPort->setValue(connection.port);
        if (connection.card.IsDefault()) {
            m_ui->cbxLanCard->setCurrentIndex(0);
            return;
        }
        for (int card = 0; card < m_networkCards.size(); ++card) {
            if (m_networkCards.at(card).ip == connection.card.ip) {
                m_ui->cbxLanCard->setCurrentIndex(card + 1);
                return;
            }
        }
        return;
    }
    const int port = m_ui->cbxSerialInterface->findText(connection.comName, Qt::MatchExactly);
    if (port >= 0)
        m_ui->cbxSerialInterface->setCurrentIndex(port);
    else if (m_portScanner && m_portScanner->IsScanning())
        m_wantedPort = connection.comName;
}

void DialogSendProtocol::KeepChosenRowTrue()
{
    const int row = SelectedRow(m_ui->twdConnections);
    if (m_applying || row < 0 || row >= m_recentConnections.size()
        || Shows(m_recentConnections.at(row)))
        return;
    // The mark stays: Enter or Space applies the row again.
    m_ui->twdConnections->clearSelection();
}

// Whether the fields hold what applying the connection puts there; a card or port that is not
// present any more is left as it was by the applying, and so is not compared.
bool DialogSendProtocol::Shows(const ConnectionData &connection) const
{
    const bool lan = connection.interface == ConnectionData::Lan;
    if (m_ui->cbxInterfaceType->currentIndex()
        != (lan ? ConnectionData::Lan : ConnectionData::Serial))
        return false;
    if (!lan) {
        return m_ui->cbxSerialInterface->currentText() == connection.comName
               || m_ui->cbxSerialInterface->findText(connection.comName, Qt::MatchExactly) < 0;
    }
    if (m_ui->ledIP->text() != connection.address.toString()
        || m_ui->sbxPort->value() != connection.port)
        return false;
    if (connection.card.IsDefault())
        return m_ui->cbxLanCard->currentIndex() == 0;
    for (int card = 0; card < m_networkCards.size(); ++card) {
        if (m_networkCards.at(card).ip == connection.card.ip)
            return m_ui->cbxLanCard->currentIndex() == card + 1;
    }
    return true;
}

void DialogSendProtocol::FillRecentConnections()
{
    m_recentConnections = LoadRecentConnections();
    m_ui->twdConnections->setRowCount(0);
    for (const ConnectionData &connection : qAsConst(m_recentConnections)) {
        const int row = m_ui->twdConnections->rowCount();
        m_ui->twdConnections->insertRow(row);
        QTableWidgetItem *item = MakeTableItem(RecentConnectionText(connection), false);
        // The port field cannot hold it: applying would send to another port than listed.
        if (!IsUsable(connection)) {
            item->setText(item->text() + QStringLiteral(" \u2013 ")
                          + tr("port out of range, not usable"));
            item->setFlags(item->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable));
        }
        m_ui->twdConnections->setItem(row, 0, item);
    }
    const bool any = !m_recentConnections.isEmpty();
    m_ui->cbxRecentConnections->setChecked(any);
    m_ui->wdtConnections->setVisible(any);
}

void DialogSendProtocol::FillSerialPorts()
{
    if (!m_portScanner) {
        ShowSerialPorts(m_listers.ports());
        return;
    }
    // The list stays empty, and Send on Serial off, until every port has answered or the
    // wait for it is over.
    m_ui->cbxSerialInterface->clear();
    m_ui->lblSerialSilent->clear();
    m_wantedPort.clear();
    m_portScanner->Start();
    ShowSerialState();
}

void DialogSendProtocol::ShowSerialPorts(const SerialPortScan &scan)
{
    m_ui->cbxSerialInterface->clear();
    m_ui->cbxSerialInterface->addItems(scan.ports);
    const int wanted = m_ui->cbxSerialInterface->findText(m_wantedPort, Qt::MatchExactly);
    if (!m_wantedPort.isEmpty() && wanted >= 0)
        m_ui->cbxSerialInterface->setCurrentIndex(wanted);
    m_wantedPort.clear();
    m_ui->lblSerialDenied->setText(
        scan.denied > 0 ? tr("Some serial ports cannot be opened: permission denied.") : QString());
    // A port stuck in its open is tried again by a refresh once that open has returned.
    m_ui->lblSerialSilent->setText(
        scan.silent.isEmpty() ? QString()
                              : tr("Not answering, so not listed: %1. Refresh to try again.")
                                    .arg(scan.silent.join(QStringLiteral(", "))));
    ShowSerialState();
    UpdateAcceptButton();
}

void DialogSendProtocol::ShowSerialState()
{
    const bool serial = !m_ui->wdtInterfaceSerial->isHidden();
    m_ui->lblSerialSearching->setVisible(serial && m_portScanner && m_portScanner->IsScanning());
    m_ui->lblSerialDenied->setVisible(serial && !m_ui->lblSerialDenied->text().isEmpty());
    m_ui->lblSerialSilent->setVisible(serial && !m_ui->lblSerialSilent->text().isEmpty());
}

void DialogSendProtocol::UpdateAcceptButton()
{
    const bool enabled = m_ui->cbxInterfaceType->currentIndex() == ConnectionData::Lan
                             ? IsCompleteIp(m_ui->ledIP->text())
                             : m_ui->cbxSerialInterface->currentIndex() >= 0;
    m_ui->btnAccept->setEnabled(enabled);
    // Enter would otherwise hand on an address or port that Send withholds.
    SetAcceptOnEnter(enabled);
}

void DialogSendProtocol::ShowInterface(int index)
{
    const bool lan = index == ConnectionData::Lan;
    m_ui->wdtEthernet->setVisible(lan);
    m_ui->wdtInterfaceSerial->setVisible(!lan);
    m_ui->wdtSerialInfo->setVisible(!lan);
    ShowSerialState();
}

bool DialogSendProtocol::IsUsable(const ConnectionData &connection) const
{
    return connection.interface != ConnectionData::Lan
           || (connection.port >= m_ui->sbxPort->minimum()
               && connection.port <= m_ui->sbxPort->maximum());
}

QString DialogSendProtocol::RecentConnectionText(const ConnectionData &connection) const
{
    if (connection.interface != ConnectionData::Lan)
        return tr("Serial") + QStringLiteral(": ") + connection.comName;
    const QString card = connection.card.IsDefault() ? tr("Default")
                                                     : connection.card.name + QStringLiteral(": ")
                                                           + connection.card.ip.toString();
    return tr("LAN") + QStringLiteral(": ") + connection.address.toString() + QLatin1Char(':')
           + QString::number(connection.port) + QStringLiteral(" (") + card + QLatin1Char(')');
}
