/*
 * Searches a program's output line by line; the text sought may stand anywhere in a line, not only
 * at its start.
 */
#include "programlog.h"

#include <QStringList>

QString LineAfter(const QString &output, const QString &prefix)
{
    const QStringList lines = output.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const int at = line.indexOf(prefix);
        if (at >= 0)
            return line.mid(at + prefix.size()).trimmed();
    }
    return QString();
}
