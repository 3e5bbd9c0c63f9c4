#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

// A single-colour icon that a style sheet gives by its path and its colour, tinted again
// whenever either changes and when the theme asks for it.
class TintedIcon
{
public:
    const QString &Path() const { return m_path; }
    const QColor &Color() const { return m_color; }
    const QPixmap &Pixmap() const { return m_pixmap; }

    void SetPath(const QString &path);
    void SetColor(const QColor &color);
    void Retint();

private:
    QString m_path;
    QColor m_color;
    QPixmap m_pixmap;
};
