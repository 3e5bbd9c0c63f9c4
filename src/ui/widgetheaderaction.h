#pragma once

#include <memory>

#include "ui/widgetcustomaction.h"

namespace Ui {
class WidgetHeaderAction;
}

// First row of a popup: icon, bold title and a close button.
class WidgetHeaderAction : public WidgetCustomAction
{
    Q_OBJECT

public:
    WidgetHeaderAction(const QString &text, const QPixmap &icon, QWidget *parent = nullptr);
    ~WidgetHeaderAction() override;

signals:
    void CloseClicked();

private slots:
    void on_btnClose_clicked();

private:
    std::unique_ptr<Ui::WidgetHeaderAction> m_ui;
};
