#pragma once

#include <QScrollArea>

// Holds a message's word-wrapped label: as tall as the text at the width it is given, and
// scrolling when the room is less, so that a long message fits into a box on a small screen.
class MessageArea : public QScrollArea
{
public:
    explicit MessageArea(QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
};
