#include "widgetwarningaction.h"
#include "ui_widgetwarningaction.h"

WidgetWarningAction::WidgetWarningAction(const WarningActionData &data, QWidget *parent)
    : WidgetCustomAction(parent)
    , m_ui(std::make_unique<Ui::WidgetWarningAction>())
    , m_data(data)
{
    m_ui->setupUi(this);
    m_ui->lblText->setText(data.text);
    if (data.actionText.isEmpty())
        m_ui->btnAction->hide();
    else
        m_ui->btnAction->setText(data.actionText);
}

WidgetWarningAction::~WidgetWarningAction() = default;

WarningActionData WidgetWarningAction::Data() const
{
    return m_data;
}

void WidgetWarningAction::on_btnAction_clicked()
{
    emit ActionClicked(m_data.id);
}
