#include "messagearea.h"

#include <QKeyEvent>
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

void MessageArea::ScrollByKeysOf(QWidget *widget)
{
    widget->installEventFilter(this);
}

bool MessageArea::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return QScrollArea::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    QScrollBar *bar = verticalScrollBar();
    // The keys stay the button's own while the whole message is in view.
    if (bar->maximum() == 0 || key->modifiers() != Qt::NoModifier)
        return QScrollArea::eventFilter(watched, event);
    static const struct
    {
        int key;
        QAbstractSlider::SliderAction action;
    } Steps[] = {
        {Qt::Key_Up, QAbstractSlider::SliderSingleStepSub},
        {Qt::Key_Down, QAbstractSlider::SliderSingleStepAdd},
        {Qt::Key_PageUp, QAbstractSlider::SliderPageStepSub},
        {Qt::Key_PageDown, QAbstractSlider::SliderPageStepAdd},
        {Qt::Key_Home, QAbstractSlider::SliderToMinimum},
        {Qt::Key_End, QAbstractSlider::SliderToMaximum},
    };
    for (const auto &step : Steps) {
        if (step.key != key->key())
            continue;
        // Taken before any shortcut of the window can claim it.
        if (event->type() == QEvent::KeyPress)
            bar->triggerAction(step.action);
        event->accept();
        return true;
    }
    return QScrollArea::eventFilter(watched, event);
}

void MessageArea::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    // A new width wraps the text anew: the height it needs follows.
    if (event->size().width() != event->oldSize().width())
        updateGeometry();
}
