#include "dialognewprotocol.h"
#include "ui_dialognewprotocol.h"

#include "dialogs/dialogdisplaysettings.h"
#include "model/devicetypes.h"
#include "model/predefinedprofiles.h"
#include "ui/accessible/accessiblechoicebutton.h"
#include "ui/listrowkeys.h"
#include "ui/overlaycomponent.h"
#include "ui/settingsstore.h"
#include "ui/splitterlayout.h"
#include "ui/uiutils.h"

namespace {

constexpr int PageDevices = 0;
constexpr int PageProtocols = 1;

void AppendRow(QTableWidget *table, const QString &text)
{
    const int row = table->rowCount();
    table->insertRow(row);
    table->setItem(row, 0, MakeTableItem(text, false));
}

} // namespace

DialogNewProtocol::DialogNewProtocol(QWidget *parent)
    : WidgetOverlayContent(parent)
    , m_ui(std::make_unique<Ui::DialogNewProtocol>())
{
    m_ui->setupUi(this);
    // Which list is shown reads as the checked one of two choices.
    AccessibleChoiceButton::Mark(m_ui->btnPredefined);
    AccessibleChoiceButton::Mark(m_ui->btnCreate);
    ShowPage(false);

    m_ui->twdDevices->setRowCount(0);
    for (const DeviceType &type : DeviceTypes::Instance())
        AppendRow(m_ui->twdDevices, type.name);
    m_ui->twdProtocolList->setRowCount(0);
    for (const PredefinedProfiles::Entry &profile : PredefinedProfiles::Instance())
        AppendRow(m_ui->twdProtocolList, profile.first);

    new ListRowKeys(m_ui->twdDevices, m_ui->btnAccept);
    new ListRowKeys(m_ui->twdProtocolList, m_ui->btnAccept);
}

DialogNewProtocol::~DialogNewProtocol() = default;

int DialogNewProtocol::Choice() const
{
    return m_choice;
}

int DialogNewProtocol::SelectedRow() const
{
    switch (m_choice) {
    case ChoiceOwnProfile:
        return ::SelectedRow(m_ui->twdDevices);
    case ChoicePredefined:
        return ::SelectedRow(m_ui->twdProtocolList);
    default:
        return -1;
    }
}

void DialogNewProtocol::Retranslate()
{
    m_ui->retranslateUi(this);
    UpdateAcceptText();
}

void DialogNewProtocol::SetSettingsStore(SettingsStore &store)
{
    m_settings = &store;
    RestoreSplitter();
}

bool DialogNewProtocol::RestoreSplitter()
{
    if (!m_settings)
        return false;
    return RestoreSplitterLayout(*m_settings, m_ui->splitterWelcomePage,
                                 SettingsKey::NewProtocolSplitterGeo,
                                 SettingsKey::NewProtocolSplitterState);
}

void DialogNewProtocol::SaveSplitter()
{
    if (m_settings)
        m_settings->SetValues(SplitterValues());
}

QVariantMap DialogNewProtocol::SplitterValues() const
{
    return SplitterLayout(m_ui->splitterWelcomePage, SettingsKey::NewProtocolSplitterGeo,
                          SettingsKey::NewProtocolSplitterState);
}

void DialogNewProtocol::on_twdDevices_cellDoubleClicked(int, int)
{
    on_btnAccept_clicked();
}

void DialogNewProtocol::on_twdProtocolList_cellDoubleClicked(int, int)
{
    on_btnAccept_clicked();
}

void DialogNewProtocol::on_btnCancel_clicked()
{
    m_choice = ChoiceNone;
    Negative();
}

void DialogNewProtocol::on_btnAccept_clicked()
{
    m_choice = m_ui->btnCreate->IsSelected() ? ChoiceOwnProfile : ChoicePredefined;
    Positive();
}

void DialogNewProtocol::on_btnLoadProtocol_clicked()
{
    emit LoadClicked(this);
}

void DialogNewProtocol::on_twdDevices_itemSelectionChanged()
{
    m_ui->btnAccept->setEnabled(::SelectedRow(m_ui->twdDevices) >= 0);
}

void DialogNewProtocol::on_twdProtocolList_itemSelectionChanged()
{
    m_ui->btnAccept->setEnabled(::SelectedRow(m_ui->twdProtocolList) >= 0);
}

void DialogNewProtocol::on_btnPredefined_clicked()
{
    ShowPage(false);
}

void DialogNewProtocol::SetConnectionListers(const ConnectionListers &listers)
{
    m_listers = listers;
}

void DialogNewProtocol::on_btnCreate_clicked()
{
    ShowPage(true);
}

void DialogNewProtocol::on_btnDisplaySettings_clicked()
{
    auto *dialog = new DialogDisplaySettings(this);
    dialog->SetConnectionListers(m_listers);
    ShowOverlayModal(this, dialog, true, tr("Display settings"));
}

// Shows the device list for a new own profile (create) or the built-in profiles; the
// list that comes into view starts without a selection or a current row.
void DialogNewProtocol::ShowPage(bool create)
{
    if (create) {
        m_ui->btnPredefined->Deselect();
        m_ui->btnCreate->Select();
    } else {
        m_ui->btnPredefined->Select();
        m_ui->btnCreate->Deselect();
    }
    UpdateAcceptText();
    m_ui->swdWelcome->setCurrentIndex(create ? PageDevices : PageProtocols);
    m_ui->btnAccept->setEnabled(false);
    // No row chosen, and none marked for the keys either.
    (create ? m_ui->twdDevices : m_ui->twdProtocolList)->setCurrentIndex(QModelIndex());
}

void DialogNewProtocol::FocusList()
{
    QTableWidget *list = m_ui->btnCreate->IsSelected() ? m_ui->twdDevices : m_ui->twdProtocolList;
    list->setFocus(Qt::OtherFocusReason);
}

void DialogNewProtocol::UpdateAcceptText()
{
    m_ui->btnAccept->setText(m_ui->btnCreate->IsSelected() ? tr("Create") : tr("Choose"));
}
