#pragma once

#include <memory>

#include <QVector>

#include "model/devicetype.h"
#include "ui/widgetoverlaycontent.h"

namespace Ui {
class DialogDevicePick;
}

// Asks for the display model of a profile, offering every catalogue entry whose
// device class is not excluded.
class DialogDevicePick : public WidgetOverlayContent
{
    Q_OBJECT

public:
    explicit DialogDevicePick(QWidget *parent = nullptr);
    ~DialogDevicePick() override;

    // Lists the device types anew; the selection is dropped.
    void SetExcludedClasses(QVector<int> classes);
    // Of the type on the selected row; -1 and false without a selection.
    int SelectedDeviceClass() const;
    bool SelectedTrafficLights() const;

private slots:
    void on_btnAccept_clicked();
    void on_twdDevices_itemSelectionChanged();
    void on_twdDevices_cellDoubleClicked(int row, int column);

private:
    void FillDevices();
    DeviceType SelectedType() const;

    std::unique_ptr<Ui::DialogDevicePick> m_ui;
    QVector<int> m_excludedClasses;
    // The catalogue entries behind the rows.
    QVector<DeviceType> m_shown;
};
