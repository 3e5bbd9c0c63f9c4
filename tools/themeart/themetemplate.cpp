/*
 * Fills a text template in one left-to-right pass, taking the value for each @name@ token from the
 * map that ParsePalette builds.
 */
#include "themetemplate.h"

#include <QRegularExpression>
#include <QStringList>

QMap<QString, QString> ParsePalette(const QString &text)
{
    QMap<QString, QString> palette;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (line.startsWith(QLatin1Char('#')) || line.trimmed().isEmpty())
            continue;
        // Splits at the first '=', so "a = b=c" maps a to "b=c"; a repeated name keeps its last
        // value.
        const int equals = line.indexOf(QLatin1Char('='));
        if (equals > 0)
            palette.insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    return palette;
}

QString ExpandTemplate(QString text, const QMap<QString, QString> &palette, QStringList *missing)
{
    static const QRegularExpression token(QStringLiteral("@([A-Za-z0-9]+)@"));
    QString result;
    int from = 0;
    // Matches come from the template alone, so a token inside an inserted value is not expanded.
    QRegularExpressionMatchIterator it = token.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        result += text.mid(from, match.capturedStart() - from);
        const QString name = match.captured(1);
        if (palette.contains(name))
            result += palette.value(name);
        else if (missing)
            missing->append(name);
        // Skips the token even when its name is unknown, so it leaves no text behind.
        from = match.capturedEnd();
    }
    return result + text.mid(from);
}
