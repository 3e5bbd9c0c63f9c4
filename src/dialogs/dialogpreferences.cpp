#include "dialogpreferences.h"
#include "ui_dialogpreferences.h"

#include "ui/settingsstore.h"

DialogPreferences::DialogPreferences(SettingsStore &store, QWidget *parent)
    : WidgetOverlayContent(parent)
    , m_ui(std::make_unique<Ui::DialogPreferences>())
    , m_settings(store)
{
    m_ui->setupUi(this);
    // An unknown stored format would leave no entry chosen, and accepting would store -1.
    const int format = m_settings.NumberFormat();
    m_ui->cbxNumberFormat->setCurrentIndex(
        format >= 0 && format < m_ui->cbxNumberFormat->count() ? format : 0);
}

DialogPreferences::~DialogPreferences() = default;

void DialogPreferences::Positive()
{
    m_settings.SetNumberFormat(m_ui->cbxNumberFormat->currentIndex());
    WidgetOverlayContent::Positive();
}

void DialogPreferences::on_btnPositive_clicked()
{
    Positive();
}

void DialogPreferences::on_btnNegative_clicked()
{
    Negative();
}
