#include "readingorder.h"

#include <algorithm>

#include <QApplication>
#include <QWidget>

namespace ReadingOrder {

namespace {

QRect RectIn(const QWidget *widget, const QWidget *root)
{
    return QRect(widget->mapTo(root, QPoint(0, 0)), widget->size());
}

// The first stop outside owner after (or before) from in the window's focus chain.
QWidget *StopOutside(QWidget *from, const QWidget *owner, bool next)
{
    for (QWidget *w = next ? from->nextInFocusChain() : from->previousInFocusChain(); w != from;
         w = next ? w->nextInFocusChain() : w->previousInFocusChain()) {
        if (!owner->isAncestorOf(w) && w->window() == from->window() && IsStop(w))
            return w;
    }
    return nullptr;
}

} // namespace

bool IsStop(const QWidget *widget)
{
    return widget->isVisible() && widget->isEnabled() && !widget->focusProxy()
           && (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

QWidgetList Stops(const QWidget *root)
{
    QWidgetList stops;
    for (QWidget *widget : root->findChildren<QWidget *>()) {
        if (IsStop(widget))
            stops.append(widget);
    }
    std::stable_sort(stops.begin(), stops.end(), [root](QWidget *a, QWidget *b) {
        return RectIn(a, root).top() < RectIn(b, root).top();
    });
    // A widget whose middle lies within the line begun above it stands on that line.
    QWidgetList ordered;
    auto line = stops.begin();
    while (line != stops.end()) {
        int bottom = RectIn(*line, root).bottom();
        auto end = line + 1;
        while (end != stops.end() && RectIn(*end, root).center().y() <= bottom) {
            bottom = qMax(bottom, RectIn(*end, root).bottom());
            ++end;
        }
        std::stable_sort(line, end, [root](QWidget *a, QWidget *b) {
            return RectIn(a, root).left() < RectIn(b, root).left();
        });
        for (auto it = line; it != end; ++it)
            ordered.append(*it);
        line = end;
    }
    return ordered;
}

bool MoveFocus(const QWidgetList &stops, const QWidget *owner, bool next)
{
    QWidget *focus = QApplication::focusWidget();
    const int at = stops.indexOf(focus);
    if (at < 0)
        return false;
    const Qt::FocusReason reason = next ? Qt::TabFocusReason : Qt::BacktabFocusReason;
    const int to = at + (next ? 1 : -1);
    QWidget *target = to >= 0 && to < stops.size() ? stops.at(to) : StopOutside(focus, owner, next);
    if (!target)
        target = next ? stops.first() : stops.last();
    target->setFocus(reason);
    return true;
}

} // namespace ReadingOrder
