#pragma once

#include <array>

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include "ui/tintedicon.h"

// A row of toggle cells, one per byte of the result, marking the bytes the display ignores.
// A click toggles one cell; a drag toggles every cell the pointer enters.
class WidgetIgnoredBytes : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor iconColorIgnore READ iconColorIgnore WRITE setIconColorIgnore)
    Q_PROPERTY(QString iconIgnore READ iconIgnore WRITE setIconIgnore)
    Q_PROPERTY(QColor iconColorNormal READ iconColorNormal WRITE setIconColorNormal)
    Q_PROPERTY(QString iconNormal READ iconNormal WRITE setIconNormal)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor)
    Q_PROPERTY(QColor outlineColor READ outlineColor WRITE setOutlineColor)
    Q_PROPERTY(
        QColor backgroundHeaderColor READ backgroundHeaderColor WRITE setBackgroundHeaderColor)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor)
    Q_PROPERTY(QColor interlineColor READ interlineColor WRITE setInterlineColor)
    Q_PROPERTY(QColor pressedColor READ pressedColor WRITE setPressedColor)
    Q_PROPERTY(QColor hoverColor READ hoverColor WRITE setHoverColor)
    Q_PROPERTY(QString textFont READ textFont WRITE setTextFont)
    Q_PROPERTY(int textSize READ textSize WRITE setTextSize)

public:
    static constexpr int FlagCount = 50;
    static constexpr int CellWidth = 32;
    static constexpr int HeaderHeight = 16;
    static constexpr int CellHeight = 32;

    explicit WidgetIgnoredBytes(QWidget *parent = nullptr);

    void SetCount(int count);
    int Count() const { return m_count; }
    void SetData(const QList<bool> &data);
    QList<bool> GetData() const;

    QColor iconColorIgnore() const { return m_ignoreIcon.Color(); }
    void setIconColorIgnore(const QColor &color);
    QString iconIgnore() const { return m_ignoreIcon.Path(); }
    void setIconIgnore(const QString &path);
    QColor iconColorNormal() const { return m_normalIcon.Color(); }
    void setIconColorNormal(const QColor &color);
    QString iconNormal() const { return m_normalIcon.Path(); }
    void setIconNormal(const QString &path);
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor &color) { m_textColor = color; }
    QColor outlineColor() const { return m_outlineColor; }
    void setOutlineColor(const QColor &color) { m_outlineColor = color; }
    QColor backgroundHeaderColor() const { return m_backgroundHeaderColor; }
    void setBackgroundHeaderColor(const QColor &color) { m_backgroundHeaderColor = color; }
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor &color) { m_backgroundColor = color; }
    QColor interlineColor() const { return m_interlineColor; }
    void setInterlineColor(const QColor &color) { m_interlineColor = color; }
    QColor pressedColor() const { return m_pressedColor; }
    void setPressedColor(const QColor &color) { m_pressedColor = color; }
    QColor hoverColor() const { return m_hoverColor; }
    void setHoverColor(const QColor &color) { m_hoverColor = color; }
    QString textFont() const { return m_textFont; }
    void setTextFont(const QString &family) { m_textFont = family; }
    int textSize() const { return m_textSize; }
    void setTextSize(int size) { m_textSize = size; }

signals:
    void ValueChanged(int index, bool value);
    void DataChanged(const QList<bool> &data);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void HoverEntered();
    void HoverLeft();
    void HoverMoved(const QPoint &pos);
    // The cell under a position in the cell band, -1 for none.
    int CellAt(const QPoint &pos) const;
    void Toggle(int cell);
    void RetintIcons();

    int m_count = FlagCount;
    std::array<bool, FlagCount> m_flags{};
    int m_hoverIndex = -1;
    bool m_pressed = false;
    bool m_hovered = false;
    TintedIcon m_ignoreIcon;
    TintedIcon m_normalIcon;
    QColor m_textColor;
    QColor m_outlineColor;
    QColor m_interlineColor;
    QColor m_backgroundHeaderColor;
    QColor m_backgroundColor;
    QColor m_pressedColor;
    QColor m_hoverColor;
    QString m_textFont;
    int m_textSize = 10;
};
