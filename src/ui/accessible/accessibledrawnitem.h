#pragma once

#include <QAccessibleInterface>
#include <QVector>

// A part of a widget that the widget draws itself (a cell of the byte grid, a part of the frame
// view), for a screen reader: no object of its own, no children, and read by its index in the
// widget's interface.
class AccessibleDrawnItem : public QAccessibleInterface
{
public:
    AccessibleDrawnItem(QAccessibleInterface *owner, int index);

    bool isValid() const override;
    QObject *object() const override;
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    void setText(QAccessible::Text t, const QString &text) override;

protected:
    int Index() const { return m_index; }

private:
    QAccessibleInterface *m_owner;
    int m_index;
};

// The drawn items of one widget's interface, made when first asked for and gone with it.
class AccessibleDrawnItems
{
public:
    AccessibleDrawnItems() = default;
    ~AccessibleDrawnItems();
    AccessibleDrawnItems(const AccessibleDrawnItems &) = delete;
    AccessibleDrawnItems &operator=(const AccessibleDrawnItems &) = delete;

    // Item index, made by make(i) for each index not made yet.
    template<typename Make>
    QAccessibleInterface *At(int index, Make make)
    {
        while (m_ids.size() <= index)
            m_ids.append(QAccessible::registerAccessibleInterface(make(m_ids.size())));
        return QAccessible::accessibleInterface(m_ids.at(index));
    }
    // The index of an item made here, -1 for another interface.
    int IndexOf(const QAccessibleInterface *item) const;

private:
    QVector<QAccessible::Id> m_ids;
};
