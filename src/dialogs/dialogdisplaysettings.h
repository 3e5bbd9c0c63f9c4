#pragma once

#include <memory>

#include "dialogs/connectionlisters.h"
#include "dialogs/connectionparams.h"
#include "dialogs/networksettingsdata.h"
#include "ui/widgetoverlaycontent.h"

class DataSender;
class ToolButtonMenu;

namespace Ui {
class DialogDisplaySettings;
}

// The display's service commands: factory settings, firmware, current profile, one of
// the built-in profiles, network settings. Stays open so several can be sent in turn.
class DialogDisplaySettings : public WidgetOverlayContent
{
    Q_OBJECT

public:
    enum Command : int {
        CommandFactorySettings = 0,
        CommandFirmware = 1,
        CommandShowProfile = 2,
        CommandSetProfile = 3,
        CommandNetwork = 4,
        CommandNone = 5,
    };

    explicit DialogDisplaySettings(QWidget *parent = nullptr);
    ~DialogDisplaySettings() override;

    // The command of the last Next; CommandNone before the first.
    int LastCommand() const;
    // Where the send dialog of each command takes its card and port lists from.
    void SetConnectionListers(const ConnectionListers &listers);

private slots:
    void onFinished(DataSender *sender);
    void on_btnNegative_clicked();
    void on_btnPositive_clicked();
    void on_btnReset_clicked();
    void on_btnFirmware_clicked();
    void on_btnShowProfile_clicked();
    void on_btnSetProfile_clicked();
    void on_btnSetNetwork_clicked();

private:
    void SelectCommand(ToolButtonMenu *button);
    void SendCommand(int command, ConnectionParams connection, int profile,
                     NetworkSettingsData network);
    QList<ToolButtonMenu *> CommandButtons() const;

    std::unique_ptr<Ui::DialogDisplaySettings> m_ui;
    int m_command = CommandNone;
    ConnectionListers m_listers = ConnectionListers::System();
};
