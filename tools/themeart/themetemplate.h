#pragma once

#include <QMap>
#include <QString>

// A palette is "name = value" lines; lines starting with '#' are comments.
QMap<QString, QString> ParsePalette(const QString &text);
// Replaces every @name@ of the template; names the palette lacks are reported in missing.
QString ExpandTemplate(QString text, const QMap<QString, QString> &palette, QStringList *missing);
