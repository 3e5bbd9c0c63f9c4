#include "domvalue.h"

#include <algorithm>

#include <QStringList>
#include <QVector>

int DomValue::Number(const QDomElement &element, const QString &name)
{
    bool ok = false;
    const int value = element.attribute(name).toInt(&ok, 10);
    return ok ? value : 0;
}

namespace {

QString NulPositionsName(const QString &name)
{
    return name + QStringLiteral("NulAt");
}

} // namespace

QString DomValue::WritableText(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() != 0xFFFE && c.unicode() != 0xFFFF)
            result.append(c);
    }
    return result;
}

void DomValue::SetText(QDomElement &element, const QString &name, const QString &text)
{
    const QString kept = WritableText(text);
    QString written;
    written.reserve(kept.size());
    QStringList nulPositions;
    for (int i = 0; i < kept.size(); ++i) {
        if (kept.at(i).unicode() == 0x0000)
            nulPositions.append(QString::number(i));
        else
            written.append(kept.at(i));
    }
    element.setAttribute(name, written);
    // Only texts that hold U+0000 get the list: every other element stays as it always was.
    if (!nulPositions.isEmpty())
        element.setAttribute(NulPositionsName(name), nulPositions.join(QLatin1Char(' ')));
}

QString DomValue::Text(const QDomElement &element, const QString &name)
{
    const QString text = element.attribute(name);
    const QString listed = element.attribute(NulPositionsName(name));
    if (listed.isEmpty())
        return text;
    QVector<int> positions;
    for (const QStringRef &entry : listed.splitRef(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int position = entry.toInt(&ok, 10);
        if (ok && position >= 0)
            positions.append(position);
    }
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    // Ascending, each position counts the ones put back before it. Built in one pass: a
    // hostile list may be as long as the text.
    QString result;
    result.reserve(text.size() + positions.size());
    int copied = 0;
    for (const int position : qAsConst(positions)) {
        const int take = position - result.size();
        if (take > text.size() - copied)
            break;
        result.append(text.midRef(copied, take));
        copied += take;
        result.append(QChar(0x0000));
    }
    result.append(text.midRef(copied));
    return result;
}
