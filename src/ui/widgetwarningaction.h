#pragma once

#include <memory>

#include "ui/warningactiondata.h"
#include "ui/widgetcustomaction.h"

namespace Ui {
class WidgetWarningAction;
}

// A warning row of a popup: a separator, the text and an optional action button.
class WidgetWarningAction : public WidgetCustomAction
{
    Q_OBJECT

public:
    explicit WidgetWarningAction(const WarningActionData &data, QWidget *parent = nullptr);
    ~WidgetWarningAction() override;

    WarningActionData Data() const;

signals:
    void ActionClicked(int id);

private slots:
    void on_btnAction_clicked();

private:
    std::unique_ptr<Ui::WidgetWarningAction> m_ui;
    WarningActionData m_data;
};
