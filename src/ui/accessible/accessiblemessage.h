#pragma once

#include <QAccessibleWidget>

class QLabel;

// A label holding a message of several lines (a list of errors), which a screen reader reads
// line by line: the label's text with its line breaks.
class AccessibleMessage : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit AccessibleMessage(QLabel *label);

    // Makes the label read this way; in place of what Qt made.
    static void Mark(QLabel *label);

    QString text(QAccessible::Text t) const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTextInterface: the text without a caret or a selection.
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

    static QAccessibleInterface *Create(const QString &className, QObject *object);

private:
    QString Text() const;
};
