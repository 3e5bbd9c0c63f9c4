#include "accessibleshowntext.h"

#include <QRect>

void AccessibleShownText::selection(int, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
}

int AccessibleShownText::selectionCount() const
{
    return 0;
}

void AccessibleShownText::addSelection(int, int)
{}

void AccessibleShownText::removeSelection(int)
{}

void AccessibleShownText::setSelection(int, int, int)
{}

int AccessibleShownText::cursorPosition() const
{
    return 0;
}

void AccessibleShownText::setCursorPosition(int)
{}

QString AccessibleShownText::text(int startOffset, int endOffset) const
{
    const QString all = ShownText();
    startOffset = qBound(0, startOffset, all.size());
    endOffset = endOffset < 0 ? all.size() : qBound(startOffset, endOffset, all.size());
    return all.mid(startOffset, endOffset - startOffset);
}

int AccessibleShownText::characterCount() const
{
    return ShownText().size();
}

QRect AccessibleShownText::characterRect(int) const
{
    return QRect();
}

int AccessibleShownText::offsetAtPoint(const QPoint &) const
{
    return -1;
}

void AccessibleShownText::scrollToSubstring(int, int)
{}

QString AccessibleShownText::attributes(int, int *startOffset, int *endOffset) const
{
    // One run over the whole text: a reader that reads a text run by run (Orca, for the
    // language) stops at the end of the last run it is given.
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
}
