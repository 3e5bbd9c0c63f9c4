#include "messagearea.h"

#include <QResizeEvent>
#include <QScrollBar>

MessageArea::MessageArea(QWidget *parent)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Read, not edited: the keyboard goes on to the dialog's answers.
    setFocusPolicy(Qt::NoFocus);
    // The dialog's own background, not a panel's.
    viewport()->setAutoFillBackground(false);
}

QSize MessageArea::sizeHint() const
{
    const QWidget *text = widget();
    if (!text)
        return QScrollArea::sizeHint();
    const QSize preferred = text->sizeHint();
    // Once laid out, the width the text has; before, the one it asks for.
    const int width = testAttribute(Qt::WA_Resized) ? viewport()->width() : preferred.width();
    const int height = text->hasHeightForWidth() ? text->heightForWidth(width) : preferred.height();
    const int frame = 2 * frameWidth();
    return QSize(preferred.width() + frame, height + frame);
}

void MessageArea::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    // A new width wraps the text anew: the height it needs follows.
    if (event->size().width() != event->oldSize().width())
        updateGeometry();
}
