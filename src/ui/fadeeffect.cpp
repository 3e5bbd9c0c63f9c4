#include "fadeeffect.h"

#include <QPainter>

FadeEffect::FadeEffect(QObject *parent)
    : QGraphicsOpacityEffect(parent)
{}

void FadeEffect::Invalidate()
{
    Discard();
    update();
}

void FadeEffect::Discard()
{
    m_image = QPixmap();
}

void FadeEffect::draw(QPainter *painter)
{
    if (opacity() <= 0.0)
        return;
    // In the widget's own coordinates, so that the rendering stays right where the widget
    // moves (a toast pushed up by the next one).
    if (m_image.isNull())
        m_image = sourcePixmap(Qt::LogicalCoordinates, &m_offset, QGraphicsEffect::NoPad);
    painter->save();
    painter->setOpacity(opacity());
    painter->drawPixmap(m_offset, m_image);
    painter->restore();
}

void FadeEffect::sourceChanged(ChangeFlags flags)
{
    m_image = QPixmap();
    QGraphicsOpacityEffect::sourceChanged(flags);
}
