#pragma once

#include <QScrollArea>

// Holds a message's word-wrapped label: as tall as the text at the width it is given, and
// scrolling when the room is less, so that a long message fits into a box on a small screen.
class MessageArea : public QScrollArea
{
public:
    explicit MessageArea(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    // The arrows up and down, PageUp, PageDown, Home and End typed into `widget` (an answer
    // button, which keeps the focus) scroll the message while it is taller than its room.
    void ScrollByKeysOf(QWidget *widget);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};
