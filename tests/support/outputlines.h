#pragma once

#include <QString>
#include <QStringList>

// The rest of the first line of a program's output that holds `marker`, trimmed; a null string
// when no line holds it.
inline QString LineAfter(const QString &output, const QString &marker)
{
    const QStringList lines = output.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const int at = line.indexOf(marker);
        if (at >= 0)
            return line.mid(at + marker.size()).trimmed();
    }
    return QString();
}
