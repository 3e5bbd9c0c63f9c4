#include "elidelabel.h"

#include <QPainter>
#include <QStyle>

ElideLabel::ElideLabel(QWidget *parent)
    : QLabel(parent)
{}

Qt::TextElideMode ElideLabel::elideMode() const
{
    return m_elideMode;
}

void ElideLabel::setElideMode(Qt::TextElideMode mode)
{
    m_elideMode = mode;
    updateGeometry();
    update();
}

QString ElideLabel::DisplayedText() const
{
    if (m_elideMode == Qt::ElideNone)
        return text();
    return fontMetrics().elidedText(text(), m_elideMode, contentsRect().width());
}

QSize ElideLabel::minimumSizeHint() const
{
    if (m_elideMode == Qt::ElideNone)
        return QLabel::minimumSizeHint();
    const QFontMetrics metrics = fontMetrics();
    return QSize(metrics.horizontalAdvance(QStringLiteral("...")), metrics.height());
}

void ElideLabel::paintEvent(QPaintEvent *event)
{
    if (m_elideMode == Qt::ElideNone) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    style()->drawItemText(&painter, contentsRect(), static_cast<int>(alignment()), palette(),
                          isEnabled(), DisplayedText(), foregroundRole());
}
