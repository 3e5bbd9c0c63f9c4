#include "tintedicon.h"

#include "ui/tintedpixmap.h"

void TintedIcon::SetPath(const QString &path)
{
    m_path = path;
    Retint();
}

void TintedIcon::SetColor(const QColor &color)
{
    m_color = color;
    Retint();
}

void TintedIcon::Retint()
{
    m_pixmap = TintedPixmap(m_path, m_color);
}
