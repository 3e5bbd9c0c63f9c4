#pragma once

#include <QPushButton>

// Push button whose icon follows the theme's tint.
class PushButtonFlat : public QPushButton
{
    Q_OBJECT

public:
    explicit PushButtonFlat(QWidget *parent = nullptr);

    // Sets the icon and tints it to the theme.
    void SetIcon(const QIcon &icon);

protected:
    bool event(QEvent *event) override;
};
