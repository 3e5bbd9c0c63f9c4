#include "widgettablecell.h"

#include <QIcon>

#include "ui_widgettablecell.h"

#include "ui/uiutils.h"

WidgetTableCell::WidgetTableCell(int type, QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::WidgetTableCell>())
{
    m_ui->setupUi(this);
    m_type = type;
    m_ui->wdtIcon->hide();
    m_ui->btnAction->hide();
}

WidgetTableCell::~WidgetTableCell() = default;

void WidgetTableCell::SetText(const QString &text, const QString &subtext)
{
    m_ui->lblText->setText(text);
    m_ui->lblSubtext->setText(subtext);
    m_ui->lblSubtext->setVisible(!subtext.isEmpty());
}

QString WidgetTableCell::Text() const
{
    return m_ui->lblText->text();
}

QString WidgetTableCell::AccessibleText() const
{
    if (m_ui->wdtTexts->isHidden())
        return m_ui->btnAction2->accessibleName();
    const QString subtext = m_ui->lblSubtext->text();
    return subtext.isEmpty() ? Text() : Text() + QLatin1String(", ") + subtext;
}

void WidgetTableCell::SetAction(const QString &icon, const QString &toolTip)
{
    if (icon.isEmpty()) {
        m_ui->btnAction->hide();
        return;
    }
    m_ui->btnAction->setToolTip(toolTip);
    // The button shows only its icon: a screen reader says its tip, then the row's part.
    SetAccessibleName(m_ui->btnAction, toolTip);
    SetAccessibleDescription(m_ui->btnAction, Text());
    // Tinted at once: the theme's style change may have passed before this icon was set.
    m_ui->btnAction->SetIcon(SharedIcon(icon));
    m_ui->btnAction->show();
}

void WidgetTableCell::SetAddButton(const QString &icon)
{
    m_ui->wdtInfo->hide();
    m_ui->wdtTexts->hide();
    m_ui->btnAction2->SetIcon(SharedIcon(icon));
    m_ui->wdtIcon->show();
}

QList<QWidget *> WidgetTableCell::FocusButtons() const
{
    return {m_ui->btnAction, m_ui->btnAction2};
}

void WidgetTableCell::on_btnAction_clicked()
{
    emit ButtonClicked(m_type);
}

void WidgetTableCell::on_btnAction2_clicked()
{
    emit ButtonClicked(m_type);
}
