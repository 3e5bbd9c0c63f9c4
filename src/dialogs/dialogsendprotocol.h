#pragma once

#include <memory>

#include <QList>
#include <QStringList>

#include "communication/connectiondata.h"
#include "communication/networkcarddata.h"
#include "dialogs/connectionlisters.h"
#include "dialogs/connectionparams.h"
#include "ui/widgetoverlaycontent.h"

namespace Ui {
class DialogSendProtocol;
}

// Asks for the connection to a display: IP address, port and local card, a serial
// port, or a recent connection. Sends and stores nothing itself.
class DialogSendProtocol : public WidgetOverlayContent
{
    Q_OBJECT

public:
    explicit DialogSendProtocol(QWidget *parent = nullptr,
                                const ConnectionListers &listers = ConnectionListers::System());
    ~DialogSendProtocol() override;

    // Only what belongs to the chosen interface type is taken from the form.
    ConnectionParams GetConnection() const;

private slots:
    void on_btnCancel_clicked();
    void on_btnAccept_clicked();
    void on_cbxRecentConnections_stateChanged(int arg1);
    void on_cbxInterfaceType_currentIndexChanged(int index);
    void on_ledIP_textChanged(const QString &arg1);
    void on_cbxSerialInterface_currentIndexChanged(int index);
    void on_btnRefreshSerialInterface_clicked();
    void on_btnRefreshLanCard_clicked();
    void on_twdConnections_cellClicked(int row, int column);

private:
    void FillRecentConnections();
    void FillSerialPorts();
    void ShowSerialPorts(const SerialPortScan &scan);
    void ShowSerialState();
    void UpdateAcceptButton();
    void ShowInterface(int index);
    QString RecentConnectionText(const ConnectionData &connection) const;
    // Whether the fields can hold the stored connection as it is.
    bool IsUsable(const ConnectionData &connection) const;
    // Unchooses the chosen recent connection once the fields no longer hold it.
    void KeepChosenRowTrue();
    bool Shows(const ConnectionData &connection) const;

    std::unique_ptr<Ui::DialogSendProtocol> m_ui;
    ConnectionListers m_listers;
    QList<NetworkCardData> m_networkCards;
    QList<ConnectionData> m_recentConnections;
    // Opens the system's ports off the GUI thread; none for a list known at once.
    SerialPortScanner *m_portScanner = nullptr;
    // The port of a recent connection applied while the ports were still being found.
    QString m_wantedPort;
    bool m_applying = false;
};
