#include "widgetheaderaction.h"
#include "ui_widgetheaderaction.h"

#include "ui/thememanager.h"

WidgetHeaderAction::WidgetHeaderAction(const QString &text, const QPixmap &icon, QWidget *parent)
    : WidgetCustomAction(parent)
    , m_ui(std::make_unique<Ui::WidgetHeaderAction>())
{
    m_ui->setupUi(this);
    m_ui->lblText->setText(text);
    m_ui->lblIcon->SetPixmap(icon);
    ThemeManager::Instance()->UpdateIcon(m_ui->btnClose, ThemeManager::TintNormal);
}

WidgetHeaderAction::~WidgetHeaderAction() = default;

void WidgetHeaderAction::on_btnClose_clicked()
{
    emit CloseClicked();
}
