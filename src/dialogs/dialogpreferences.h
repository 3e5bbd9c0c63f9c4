#pragma once

#include <memory>

#include "ui/widgetoverlaycontent.h"

class SettingsStore;

namespace Ui {
class DialogPreferences;
}

// Chooses the number format of the whole program; stores it when accepted.
class DialogPreferences : public WidgetOverlayContent
{
    Q_OBJECT

public:
    // The program's store when none is handed.
    explicit DialogPreferences(SettingsStore &store, QWidget *parent = nullptr);
    ~DialogPreferences() override;

public slots:
    // Enter ends here as well, so it stores the choice like the Accept button.
    void Positive() override;

private slots:
    void on_btnPositive_clicked();
    void on_btnNegative_clicked();

private:
    std::unique_ptr<Ui::DialogPreferences> m_ui;
    SettingsStore &m_settings;
};
