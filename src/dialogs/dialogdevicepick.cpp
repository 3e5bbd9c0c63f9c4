#include "dialogdevicepick.h"
#include "ui_dialogdevicepick.h"

#include "model/devicetypes.h"
#include "ui/listrowkeys.h"
#include "ui/uiutils.h"

DialogDevicePick::DialogDevicePick(QWidget *parent)
    : WidgetOverlayContent(parent)
    , m_ui(std::make_unique<Ui::DialogDevicePick>())
{
    m_ui->setupUi(this);
    FillDevices();
    m_ui->btnAccept->setEnabled(false);
    SetAcceptOnEnter(false);
    new ListRowKeys(m_ui->twdDevices, m_ui->btnAccept);
}

DialogDevicePick::~DialogDevicePick() = default;

void DialogDevicePick::SetExcludedClasses(QVector<int> classes)
{
    m_excludedClasses = std::move(classes);
    FillDevices();
    on_twdDevices_itemSelectionChanged();
}

int DialogDevicePick::SelectedDeviceClass() const
{
    return SelectedType().deviceClass;
}

bool DialogDevicePick::SelectedTrafficLights() const
{
    return SelectedType().trafficLights;
}

void DialogDevicePick::on_btnAccept_clicked()
{
    Positive();
}

void DialogDevicePick::on_twdDevices_itemSelectionChanged()
{
    const bool selected = SelectedRow(m_ui->twdDevices) >= 0;
    m_ui->btnAccept->setEnabled(selected);
    // Without a selection Enter would hand the editor device class -1.
    SetAcceptOnEnter(selected);
}

void DialogDevicePick::on_twdDevices_cellDoubleClicked(int, int)
{
    on_btnAccept_clicked();
}

void DialogDevicePick::FillDevices()
{
    m_ui->twdDevices->setRowCount(0);
    m_shown.clear();
    for (const DeviceType &type : DeviceTypes::Instance()) {
        if (m_excludedClasses.contains(type.deviceClass))
            continue;
        const int row = m_ui->twdDevices->rowCount();
        m_ui->twdDevices->insertRow(row);
        m_ui->twdDevices->setItem(row, 0, MakeTableItem(type.name, false));
        m_shown.append(type);
    }
}

DeviceType DialogDevicePick::SelectedType() const
{
    const int row = SelectedRow(m_ui->twdDevices);
    // The empty entry stands for no selection: class -1, no traffic lights.
    return row >= 0 && row < m_shown.size() ? m_shown.at(row) : DeviceTypes::At(-1);
}
