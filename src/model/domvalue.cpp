#include "domvalue.h"

int DomValue::Number(const QDomElement &element, const QString &name)
{
    bool ok = false;
    const int value = element.attribute(name).toInt(&ok, 10);
    return ok ? value : 0;
}

QString DomValue::WritableText(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        const ushort unit = c.unicode();
        if (unit != 0x0000 && unit != 0xFFFE && unit != 0xFFFF)
            result.append(c);
    }
    return result;
}

void DomValue::SetText(QDomElement &element, const QString &name, const QString &text)
{
    element.setAttribute(name, WritableText(text));
}
