#include "accessiblelineedit.h"

#include <QLineEdit>
#include <QValidator>

#include "ui/accessible/accessiblefactories.h"
#include "ui/adtextedit.h"

AccessibleLineEdit::AccessibleLineEdit(QLineEdit *edit)
    : QAccessibleWidget(edit, QAccessible::EditableText)
{
    addControllingSignal(QLatin1String("textChanged(const QString&)"));
    addControllingSignal(QLatin1String("returnPressed()"));
}

QLineEdit *AccessibleLineEdit::Edit() const
{
    return static_cast<QLineEdit *>(widget());
}

QString AccessibleLineEdit::Shown() const
{
    // The display's own characters are drawn as images: a reader gets what they show.
    if (qobject_cast<const AdTextEdit *>(Edit()))
        return AdTextEdit::ShownText(Edit()->text());
    return Edit()->text();
}

QString AccessibleLineEdit::Readable() const
{
    return Edit()->echoMode() == QLineEdit::Normal ? Shown() : QString();
}

bool AccessibleLineEdit::Hidden(int *startOffset, int *endOffset) const
{
    if (Edit()->echoMode() == QLineEdit::Normal)
        return false;
    *startOffset = *endOffset = -1;
    return true;
}

int AccessibleLineEdit::At(int offset) const
{
    // -2 is the cursor's place.
    return offset == -2 ? cursorPosition() : offset;
}

void *AccessibleLineEdit::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString AccessibleLineEdit::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value) {
        if (Edit()->echoMode() == QLineEdit::Normal)
            return Shown();
        return Edit()->echoMode() == QLineEdit::NoEcho ? QString() : Edit()->displayText();
    }
    QString found = QAccessibleWidget::text(t);
    if (t == QAccessible::Name && found.isEmpty())
        found = Edit()->placeholderText();
    return found;
}

void AccessibleLineEdit::setText(QAccessible::Text t, const QString &text)
{
    if (t != QAccessible::Value) {
        QAccessibleWidget::setText(t, text);
        return;
    }
    QString fixed = qobject_cast<AdTextEdit *>(Edit()) ? AdTextEdit::FromShownText(text) : text;
    int position = 0;
    if (const QValidator *validator = Edit()->validator()) {
        if (validator->validate(fixed, position) == QValidator::Invalid)
            return;
    }
    Edit()->setText(fixed);
}

QAccessible::State AccessibleLineEdit::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    if (Edit()->isReadOnly())
        state.readOnly = true;
    else
        state.editable = true;
    if (Edit()->echoMode() != QLineEdit::Normal)
        state.passwordEdit = true;
    state.selectable = true;
    const Qt::ContextMenuPolicy menu = Edit()->contextMenuPolicy();
    if (menu != Qt::NoContextMenu && menu != Qt::PreventContextMenu)
        state.hasPopup = true;
    return state;
}

void AccessibleLineEdit::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

QString AccessibleLineEdit::attributes(int offset, int *startOffset, int *endOffset) const
{
    // One run without attributes over the whole text.
    Q_UNUSED(offset)
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
}

int AccessibleLineEdit::cursorPosition() const
{
    return Edit()->cursorPosition();
}

QRect AccessibleLineEdit::characterRect(int offset) const
{
    // Measured from the cursor, whose place is known, so that nothing moves.
    const QString shown = Edit()->displayText();
    if (offset < 0 || offset >= shown.size())
        return QRect();
    const QFontMetrics metrics(Edit()->font());
    const QRect cursor = Edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const int x = cursor.center().x() + metrics.horizontalAdvance(shown.left(offset))
                  - metrics.horizontalAdvance(shown.left(Edit()->cursorPosition()));
    const QRect rect(x, cursor.y(), metrics.horizontalAdvance(shown.at(offset)), cursor.height());
    return QRect(Edit()->mapToGlobal(rect.topLeft()), rect.size());
}

int AccessibleLineEdit::selectionCount() const
{
    return Edit()->hasSelectedText() ? 1 : 0;
}

int AccessibleLineEdit::offsetAtPoint(const QPoint &point) const
{
    const QPoint local = Edit()->mapFromGlobal(point);
    return Edit()->rect().contains(local) ? Edit()->cursorPositionAt(local) : -1;
}

void AccessibleLineEdit::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !Edit()->hasSelectedText())
        return;
    *startOffset = Edit()->selectionStart();
    *endOffset = *startOffset + Edit()->selectedText().size();
}

QString AccessibleLineEdit::text(int startOffset, int endOffset) const
{
    if (startOffset > endOffset)
        return QString();
    return Readable().mid(startOffset, endOffset - startOffset);
}

QString AccessibleLineEdit::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                             int *startOffset, int *endOffset) const
{
    if (Hidden(startOffset, endOffset))
        return QString();
    return QAccessibleTextInterface::textBeforeOffset(At(offset), boundaryType, startOffset,
                                                      endOffset);
}

QString AccessibleLineEdit::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int *startOffset, int *endOffset) const
{
    if (Hidden(startOffset, endOffset))
        return QString();
    return QAccessibleTextInterface::textAfterOffset(At(offset), boundaryType, startOffset,
                                                     endOffset);
}

QString AccessibleLineEdit::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int *startOffset, int *endOffset) const
{
    if (Hidden(startOffset, endOffset))
        return QString();
    return QAccessibleTextInterface::textAtOffset(At(offset), boundaryType, startOffset, endOffset);
}

void AccessibleLineEdit::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        Edit()->deselect();
}

void AccessibleLineEdit::setCursorPosition(int position)
{
    Edit()->setCursorPosition(position);
}

void AccessibleLineEdit::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex == 0)
        Edit()->setSelection(startOffset, endOffset - startOffset);
}

int AccessibleLineEdit::characterCount() const
{
    return Edit()->text().size();
}

void AccessibleLineEdit::scrollToSubstring(int startIndex, int endIndex)
{
    Q_UNUSED(endIndex)
    Edit()->setCursorPosition(startIndex);
}

void AccessibleLineEdit::deleteText(int startOffset, int endOffset)
{
    replaceText(startOffset, endOffset, QString());
}

void AccessibleLineEdit::insertText(int offset, const QString &text)
{
    replaceText(offset, offset, text);
}

void AccessibleLineEdit::replaceText(int startOffset, int endOffset, const QString &text)
{
    if (Edit()->isReadOnly())
        return;
    QString changed = Shown();
    changed.replace(startOffset, endOffset - startOffset, text);
    setText(QAccessible::Value, changed);
}

QAccessibleInterface *AccessibleLineEdit::Create(const QString &className, QObject *object)
{
    if (className != QLatin1String("QLineEdit") || IsSpinBoxEdit(object))
        return nullptr;
    auto *edit = qobject_cast<QLineEdit *>(object);
    return edit ? new AccessibleLineEdit(edit) : nullptr;
}
