#pragma once

#include <QLabel>

// Label showing a single-colour pixmap tinted to the theme; shows its tool tip
// as soon as the pointer enters it.
class IconLabel : public QLabel
{
    Q_OBJECT

public:
    explicit IconLabel(QWidget *parent = nullptr);

    // Re-tints the current pixmap; call it after setPixmap().
    void UpdateIcon();
    // setPixmap() followed by UpdateIcon().
    void SetPixmap(const QPixmap &pixmap);

    bool IsHovered() const;

protected:
    bool event(QEvent *event) override;

private:
    void HoverEntered(const QPoint &pos);

    bool m_hovered = false;
};
