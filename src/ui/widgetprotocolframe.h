#pragma once

#include <array>

#include <QColor>
#include <QMap>
#include <QPixmap>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>

#include "model/framenode.h"
#include "ui/tintedicon.h"

class MenuPopup;
class QFontMetrics;

// The indicator's frame drawn byte by byte: numbered columns, one box per part of the profile
// stacked in lanes where parts share bytes, and shaded warning columns with their popup.
class WidgetProtocolFrame : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor)
    Q_PROPERTY(QColor outlineColor READ outlineColor WRITE setOutlineColor)
    Q_PROPERTY(QColor interlineColor READ interlineColor WRITE setInterlineColor)
    Q_PROPERTY(
        QColor backgroundHeaderColor READ backgroundHeaderColor WRITE setBackgroundHeaderColor)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor)
    Q_PROPERTY(QColor warningCellColor READ warningCellColor WRITE setWarningCellColor)
    Q_PROPERTY(QString textFont READ textFont WRITE setTextFont)
    Q_PROPERTY(int textSize READ textSize WRITE setTextSize)
    Q_PROPERTY(QColor nodeBorderColor READ nodeBorderColor WRITE setNodeBorderColor)
    Q_PROPERTY(QColor nodeBorderHoverColor READ nodeBorderHoverColor WRITE setNodeBorderHoverColor)
    Q_PROPERTY(
        QColor nodeBorderPressedColor READ nodeBorderPressedColor WRITE setNodeBorderPressedColor)
    Q_PROPERTY(QColor nodeBorderSelectedColor READ nodeBorderSelectedColor WRITE
                   setNodeBorderSelectedColor)
    Q_PROPERTY(QColor nodeColor1 READ nodeColor1 WRITE setNodeColor1)
    Q_PROPERTY(QColor nodeColor2 READ nodeColor2 WRITE setNodeColor2)
    Q_PROPERTY(QColor nodeColor3 READ nodeColor3 WRITE setNodeColor3)
    Q_PROPERTY(QColor nodeColor4 READ nodeColor4 WRITE setNodeColor4)
    Q_PROPERTY(QColor nodeColor5 READ nodeColor5 WRITE setNodeColor5)
    Q_PROPERTY(QColor nodeColor6 READ nodeColor6 WRITE setNodeColor6)
    Q_PROPERTY(QColor nodeColor7 READ nodeColor7 WRITE setNodeColor7)
    Q_PROPERTY(QColor nodeColor8 READ nodeColor8 WRITE setNodeColor8)
    Q_PROPERTY(QColor nodeColor9 READ nodeColor9 WRITE setNodeColor9)
    Q_PROPERTY(QColor nodeColor10 READ nodeColor10 WRITE setNodeColor10)
    Q_PROPERTY(QColor nodeColor11 READ nodeColor11 WRITE setNodeColor11)
    Q_PROPERTY(QColor nodeColor12 READ nodeColor12 WRITE setNodeColor12)
    Q_PROPERTY(QColor nodeColor13 READ nodeColor13 WRITE setNodeColor13)
    Q_PROPERTY(QColor nodeColor14 READ nodeColor14 WRITE setNodeColor14)
    Q_PROPERTY(QColor nodeColor15 READ nodeColor15 WRITE setNodeColor15)
    Q_PROPERTY(QColor iconColor READ iconColor WRITE setIconColor)
    Q_PROPERTY(QString iconWarning READ iconWarning WRITE setIconWarning)

public:
    static constexpr int ColumnWidth = 80;
    static constexpr int LaneHeight = 48;
    static constexpr int HeaderHeight = 16;
    static constexpr int NodeColorCount = 15;
    // Width of a node's coloured border, and the gap between a node and its cells' lines.
    static constexpr int BorderWidth = 3;
    static constexpr int NodeMargin = 3;

    explicit WidgetProtocolFrame(QWidget *parent = nullptr);

    void AddNode(const FrameNode &node);
    void ClearNodes();
    void SetWarnings(const QMap<int, QSet<QString>> &warnings);
    int NodeAt(const QPoint &pos) const;
    void UpdateColumns();
    void ShowWarnings(int column);

    QVector<FrameNode> Nodes() const { return m_nodes; }
    // The part that the keys move and click, -1 without parts.
    int CurrentNode() const;
    void SetCurrentNode(int index);
    // The warnings of the columns that a part covers.
    QStringList NodeWarnings(const FrameNode &node) const;
    int Length() const { return m_length; }
    int Columns() const { return m_columns; }
    int Lanes() const { return m_lanes; }
    MenuPopup *Popup() const;

    static QRect NodeRect(const FrameNode &node);
    // The rectangle of the warning icon in a column's header.
    static QRect WarningIconRect(int column);
    // The node's long name, or its short name cut from the end until it fits width.
    static QString NodeTitle(const FrameNode &node, const QFontMetrics &metrics, int width);

    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor &color) { m_textColor = color; }
    QColor outlineColor() const { return m_outlineColor; }
    void setOutlineColor(const QColor &color) { m_outlineColor = color; }
    QColor interlineColor() const { return m_interlineColor; }
    void setInterlineColor(const QColor &color) { m_interlineColor = color; }
    QColor backgroundHeaderColor() const { return m_backgroundHeaderColor; }
    void setBackgroundHeaderColor(const QColor &color) { m_backgroundHeaderColor = color; }
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor &color) { m_backgroundColor = color; }
    QColor warningCellColor() const { return m_warningCellColor; }
    void setWarningCellColor(const QColor &color) { m_warningCellColor = color; }
    QString textFont() const { return m_textFont; }
    void setTextFont(const QString &family) { m_textFont = family; }
    int textSize() const { return m_textSize; }
    void setTextSize(int size) { m_textSize = size; }
    QColor nodeBorderColor() const { return m_nodeBorderColor; }
    void setNodeBorderColor(const QColor &color) { m_nodeBorderColor = color; }
    QColor nodeBorderHoverColor() const { return m_nodeBorderHoverColor; }
    void setNodeBorderHoverColor(const QColor &color) { m_nodeBorderHoverColor = color; }
    QColor nodeBorderPressedColor() const { return m_nodeBorderPressedColor; }
    void setNodeBorderPressedColor(const QColor &color) { m_nodeBorderPressedColor = color; }
    QColor nodeBorderSelectedColor() const { return m_nodeBorderSelectedColor; }
    void setNodeBorderSelectedColor(const QColor &color) { m_nodeBorderSelectedColor = color; }
    QColor nodeColor1() const { return NodeColor(0); }
    void setNodeColor1(const QColor &color) { SetNodeColor(0, color); }
    QColor nodeColor2() const { return NodeColor(1); }
    void setNodeColor2(const QColor &color) { SetNodeColor(1, color); }
    QColor nodeColor3() const { return NodeColor(2); }
    void setNodeColor3(const QColor &color) { SetNodeColor(2, color); }
    QColor nodeColor4() const { return NodeColor(3); }
    void setNodeColor4(const QColor &color) { SetNodeColor(3, color); }
    QColor nodeColor5() const { return NodeColor(4); }
    void setNodeColor5(const QColor &color) { SetNodeColor(4, color); }
    QColor nodeColor6() const { return NodeColor(5); }
    void setNodeColor6(const QColor &color) { SetNodeColor(5, color); }
    QColor nodeColor7() const { return NodeColor(6); }
    void setNodeColor7(const QColor &color) { SetNodeColor(6, color); }
    QColor nodeColor8() const { return NodeColor(7); }
    void setNodeColor8(const QColor &color) { SetNodeColor(7, color); }
    QColor nodeColor9() const { return NodeColor(8); }
    void setNodeColor9(const QColor &color) { SetNodeColor(8, color); }
    QColor nodeColor10() const { return NodeColor(9); }
    void setNodeColor10(const QColor &color) { SetNodeColor(9, color); }
    QColor nodeColor11() const { return NodeColor(10); }
    void setNodeColor11(const QColor &color) { SetNodeColor(10, color); }
    QColor nodeColor12() const { return NodeColor(11); }
    void setNodeColor12(const QColor &color) { SetNodeColor(11, color); }
    QColor nodeColor13() const { return NodeColor(12); }
    void setNodeColor13(const QColor &color) { SetNodeColor(12, color); }
    QColor nodeColor14() const { return NodeColor(13); }
    void setNodeColor14(const QColor &color) { SetNodeColor(13, color); }
    QColor nodeColor15() const { return NodeColor(14); }
    void setNodeColor15(const QColor &color) { SetNodeColor(14, color); }
    QColor iconColor() const { return m_warningIcon.Color(); }
    void setIconColor(const QColor &color);
    QString iconWarning() const { return m_warningIcon.Path(); }
    void setIconWarning(const QString &path);

public slots:
    void SetLength(int length);
    void onCloseClicked();
    void onActionClicked(int id);

signals:
    void Click(FrameNode::ProtocolNode index);
    void HeightChanged(int height);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void HoverLeft();
    void HoverMoved(const QPoint &pos);
    QColor NodeColor(int index) const { return m_nodeColors[index]; }
    void SetNodeColor(int index, const QColor &color) { m_nodeColors[index] = color; }
    bool HasWarnings(int column) const;
    // The column whose warning icon lies under pos, -1 for none.
    int WarningAt(const QPoint &pos) const;
    void FixSize();
    // Tells a screen reader which part the keyboard is on.
    void AnnounceCurrent();

    QVector<FrameNode> m_nodes;
    QMap<int, QSet<QString>> m_warnings;
    int m_length = 20;
    int m_columns = 20;
    int m_lanes = 0;
    QPointer<MenuPopup> m_popup;
    bool m_pressedNode = false;
    int m_hoverWarning = -1;
    int m_pressedWarning = -1;
    int m_hoverNode = -1;
    int m_currentNode = 0;
    QColor m_textColor;
    QColor m_outlineColor;
    QColor m_interlineColor;
    QColor m_backgroundHeaderColor;
    QColor m_backgroundColor;
    QColor m_warningCellColor;
    QString m_textFont;
    int m_textSize = 8;
    QColor m_nodeBorderColor;
    QColor m_nodeBorderHoverColor;
    QColor m_nodeBorderPressedColor;
    QColor m_nodeBorderSelectedColor;
    std::array<QColor, NodeColorCount> m_nodeColors;
    TintedIcon m_warningIcon;
};
