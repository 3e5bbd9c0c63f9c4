#pragma once

#include <QFontMetrics>
#include <QLabel>
#include <QRegion>

#include "ui/toast.h"

// Whether the toast's label shows its whole text: the text as given, with room for all of its
// lines, none of it clipped by the toast, its column or the mask of toaster (the widget that
// lets only its toasts through to the window).
inline bool ToastShownWhole(const Toast *toast, const QWidget *toaster)
{
    const auto *label = toast->findChild<QLabel *>(QStringLiteral("label"));
    if (!label || !label->isVisible())
        return false;
    const QRect room = label->contentsRect();
    const QRect needed = label->fontMetrics().boundingRect(
        QRect(room.topLeft(), QSize(room.width(), QWIDGETSIZE_MAX)),
        int(label->alignment()) | Qt::TextWordWrap, label->text());
    const QRect inToaster(label->mapTo(toaster, room.topLeft()), room.size());
    // The label's own measure of the height its lines need: the font metrics' box may differ by
    // a pixel from the label's layout (as on Windows).
    return QString(label->text()).remove(QChar(0x200B)) == toast->Text()
           && needed.width() <= room.width()
           && label->heightForWidth(label->width()) <= label->height()
           && (QRegion(room) - label->visibleRegion()).isEmpty()
           && (toaster->mask().isEmpty() || (QRegion(inToaster) - toaster->mask()).isEmpty());
}
