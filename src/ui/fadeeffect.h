#pragma once

#include <QGraphicsOpacityEffect>
#include <QPixmap>

// An opacity effect for fades: the widget is rendered into a pixmap once, and each later frame
// only draws that pixmap at the new opacity. A new size of the widget renders it again, and so
// do Invalidate and Discard, for a change of what the widget shows.
class FadeEffect : public QGraphicsOpacityEffect
{
    Q_OBJECT

public:
    explicit FadeEffect(QObject *parent = nullptr);

    // Renders the widget anew at the next frame.
    void Invalidate();
    // Renders the widget anew when it is next drawn, without asking for a frame: for a change
    // during a fade, whose next frame comes anyway.
    void Discard();

protected:
    void draw(QPainter *painter) override;
    void sourceChanged(ChangeFlags flags) override;

private:
    QPixmap m_image;
    QPoint m_offset;
};
