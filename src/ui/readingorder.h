#pragma once

#include <QWidgetList>

class QWidget;

// The Tab key's way through widgets as a reader meets them on the screen.
namespace ReadingOrder {

// Whether Tab stops at the widget now: shown, enabled, taking focus by Tab, no proxy.
bool IsStop(const QWidget *widget);
// The stops under root, line by line from the top, each line from the left.
QWidgetList Stops(const QWidget *root);
// Moves the focus from the focused stop to the next (or previous) one of stops; at either
// end on to the nearest stop outside owner in the window's focus chain. False when the
// focus is on none of the stops.
bool MoveFocus(const QWidgetList &stops, const QWidget *owner, bool next);

} // namespace ReadingOrder
