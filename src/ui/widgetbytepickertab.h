#pragma once

#include <QColor>
#include <QMap>
#include <QString>
#include <QWidget>

class QKeyEvent;
class QPainter;

// The grid of 128 byte values (8 columns of 16) from which the byte picker's popup picks one.
class WidgetBytePickerTab : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor textNormalColor READ textNormalColor WRITE setTextNormalColor)
    Q_PROPERTY(QColor textCharacterColor READ textCharacterColor WRITE setTextCharacterColor)
    Q_PROPERTY(QColor lineColor READ lineColor WRITE setLineColor)
    Q_PROPERTY(QColor hoverColor READ hoverColor WRITE setHoverColor)
    Q_PROPERTY(QColor pressedColor READ pressedColor WRITE setPressedColor)
    Q_PROPERTY(QColor pressedNoHoverColor READ pressedNoHoverColor WRITE setPressedNoHoverColor)

public:
    static constexpr int Columns = 8;
    static constexpr int Rows = 16;
    static constexpr int CellCount = Columns * Rows;
    // The values of both pages.
    static constexpr int ValueCount = 2 * CellCount;

    explicit WidgetBytePickerTab(QWidget *parent = nullptr);

    void SetMap(const QMap<int, QString> &images);
    void SetHex(bool hex);
    void SetOffset(int offset);
    int Offset() const { return m_offset; }
    // The cell that the keys move and pick, -1 for none.
    void SetCurrent(int cell);
    int Current() const { return m_currentIndex; }
    bool IsHex() const { return m_hex; }

    // The cell under a point in the grid's own coordinates, -1 outside the grid.
    int CellAt(const QPoint &pos) const;
    QRect CellRect(int cell) const;
    // The number shown in a cell's left half.
    QString CellNumber(int value) const;

    // What a screen reader says of a cell: its value in decimal and hexadecimal, and the
    // character it shows.
    QString CellName(int cell) const;
    // The same for any value, with the images that stand for values.
    static QString ValueName(int value, const QMap<int, QString> &images);

    // Whether a byte value shows as a character of its own (0x20 to 0x7F).
    static bool HasCharacter(int value) { return value >= 0x20 && value <= 0x7F; }
    // What the grid shows in a cell's right half when no image stands there.
    static QString CellCharacter(int value);
    // That character as a screen reader says it, a blank by its name.
    static QString SpokenCharacter(int value);
    // What a value shows as a screen reader says it: its image's name (an arrow, the power
    // sign) where one stands for it, else its character; empty for neither.
    static QString SpokenShown(int value, const QMap<int, QString> &images);
    // Draws the tinted image at path scaled to 16 x 16, centred in area.
    static void DrawImage(QPainter &painter, const QRect &area, const QString &path,
                          const QColor &color);

    QColor textNormalColor() const { return m_textNormalColor; }
    void setTextNormalColor(const QColor &color) { m_textNormalColor = color; }
    QColor textCharacterColor() const { return m_textCharacterColor; }
    void setTextCharacterColor(const QColor &color) { m_textCharacterColor = color; }
    QColor lineColor() const { return m_lineColor; }
    void setLineColor(const QColor &color) { m_lineColor = color; }
    QColor hoverColor() const { return m_hoverColor; }
    void setHoverColor(const QColor &color) { m_hoverColor = color; }
    QColor pressedColor() const { return m_pressedColor; }
    void setPressedColor(const QColor &color) { m_pressedColor = color; }
    QColor pressedNoHoverColor() const { return m_pressedNoHoverColor; }
    void setPressedNoHoverColor(const QColor &color) { m_pressedNoHoverColor = color; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void Clicked(int index);
    // The keys moved the current cell onto the other page, whose first value is offset.
    void OffsetMoved(int offset);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void HoverLeft(const QPoint &pos);
    void SetHoverIndex(int index);
    // Tells a screen reader which cell the keyboard is on.
    void AnnounceCurrent();

    QColor m_textNormalColor;
    QColor m_textCharacterColor;
    QColor m_lineColor;
    QColor m_hoverColor;
    QColor m_pressedColor;
    QColor m_pressedNoHoverColor;
    int m_hoverIndex = -1;
    int m_pressedIndex = -1;
    int m_currentIndex = 0;
    bool m_pressed = false;
    int m_cellWidth = 80;
    int m_cellHeight = 26;
    int m_offset = 0;
    bool m_hex = true;
    QMap<int, QString> m_images;
};
