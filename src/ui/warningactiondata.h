#pragma once

#include <QString>

// One row of a warnings popup: its text and an optional action button.
struct WarningActionData
{
    WarningActionData() = default;
    WarningActionData(int id, const QString &text, const QString &actionText = QString())
        : id(id)
        , text(text)
        , actionText(actionText)
    {}

    // Reported by WidgetWarningAction::ActionClicked.
    int id = 0;
    QString text;
    // Caption of the action button; empty means no button.
    QString actionText;
};
