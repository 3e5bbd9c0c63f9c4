#pragma once

#include <memory>

#include <QVariantMap>

#include "dialogs/connectionlisters.h"
#include "ui/widgetoverlaycontent.h"

class SettingsStore;

namespace Ui {
class DialogNewProtocol;
}

// The welcome page and the "New profile" dialog: a built-in profile or a device type
// for a new own profile, loading a file, or the display's service commands.
class DialogNewProtocol : public WidgetOverlayContent
{
    Q_OBJECT

public:
    // Values of Choice().
    static constexpr int ChoiceOwnProfile = 0;
    static constexpr int ChoicePredefined = 1;
    static constexpr int ChoiceNone = 3;

    explicit DialogNewProtocol(QWidget *parent = nullptr);
    ~DialogNewProtocol() override;

    int Choice() const;
    // The catalogue row behind the choice: a DeviceTypes row for an own profile, a
    // PredefinedProfiles row for a built-in one; -1 without a choice or a selection.
    int SelectedRow() const;

    void Retranslate();
    // Gives the keyboard to the list shown.
    void FocusList();
    // The store its splitter layout lives in, restored from it at once; none is kept until then.
    void SetSettingsStore(SettingsStore &store);
    bool RestoreSplitter();
    // Handed to the display settings this dialog opens.
    void SetConnectionListers(const ConnectionListers &listers);
    void SaveSplitter();
    // What SaveSplitter stores, keyed as stored.
    QVariantMap SplitterValues() const;

signals:
    void LoadClicked(DialogNewProtocol *dialog);

private slots:
    void on_twdDevices_cellDoubleClicked(int row, int column);
    void on_twdProtocolList_cellDoubleClicked(int row, int column);
    void on_btnCancel_clicked();
    void on_btnAccept_clicked();
    void on_btnLoadProtocol_clicked();
    void on_twdDevices_itemSelectionChanged();
    void on_twdProtocolList_itemSelectionChanged();
    void on_btnPredefined_clicked();
    void on_btnCreate_clicked();
    void on_btnDisplaySettings_clicked();

private:
    void ShowPage(bool create);
    void UpdateAcceptText();

    std::unique_ptr<Ui::DialogNewProtocol> m_ui;
    int m_choice = ChoiceNone;
    ConnectionListers m_listers = ConnectionListers::System();
    SettingsStore *m_settings = nullptr;
};
