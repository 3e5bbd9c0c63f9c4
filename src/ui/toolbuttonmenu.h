#pragma once

#include <QColor>
#include <QToolButton>

// Tool button of the page, tab and choice bars: a selected button carries a
// coloured bar on one of its edges. Colour, thickness and edge come from the
// style sheets.
class ToolButtonMenu : public QToolButton
{
    Q_OBJECT
    Q_PROPERTY(QColor selectionColor READ selectionColor WRITE setSelectionColor)
    // The style sheets use this spelling.
    Q_PROPERTY(int seletionSize READ selectionSize WRITE setSelectionSize)
    Q_PROPERTY(QString selectionPosition READ selectionPosition WRITE setSelectionPosition)

public:
    enum SelectionPosition { Bottom = 0, Top = 1, Left = 2, Right = 3 };

    explicit ToolButtonMenu(QWidget *parent = nullptr);

    void Select();
    void Deselect();
    bool IsSelected() const;

    // Sets the icon and tints it to the theme.
    void SetIcon(const QIcon &icon);

    QColor selectionColor() const;
    void setSelectionColor(const QColor &color);
    int selectionSize() const;
    void setSelectionSize(int size);
    QString selectionPosition() const;
    void setSelectionPosition(const QString &position);

    // The bar inside `area` for the current edge and thickness.
    QRect SelectionRect(const QRect &area) const;

    // Underlines the character at index of the text (the letter of the button's Alt key);
    // -1 underlines none. The text itself stays as it is.
    void SetMnemonicIndex(int index);
    int MnemonicIndex() const;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int m_selectionSize = 4;
    QColor m_selectionColor;
    bool m_selected = false;
    int m_selectionPosition = Bottom;
    int m_mnemonicIndex = -1;
};
