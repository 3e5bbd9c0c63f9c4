#pragma once

#include <QEvent>

// Events after which a widget that follows the theme re-tints its icon: a new
// style sheet, and the first polish, which comes after a form has set its icons.
inline bool IsRetintEvent(const QEvent *event)
{
    return event->type() == QEvent::StyleChange || event->type() == QEvent::Polish;
}
