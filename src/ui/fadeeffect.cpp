#include "fadeeffect.h"

#include <QPainter>

FadeEffect::FadeEffect(QObject *parent)
    : QGraphicsOpacityEffect(parent)
{}

void FadeEffect::draw(QPainter *painter)
{
    if (opacity() <= 0.0)
        return;
    if (m_image.isNull())
        m_image = sourcePixmap(Qt::DeviceCoordinates, &m_offset, QGraphicsEffect::NoPad);
    painter->save();
    painter->setOpacity(opacity());
    painter->setWorldTransform(QTransform());
    painter->drawPixmap(m_offset, m_image);
    painter->restore();
}

void FadeEffect::sourceChanged(ChangeFlags flags)
{
    m_image = QPixmap();
    QGraphicsOpacityEffect::sourceChanged(flags);
}
