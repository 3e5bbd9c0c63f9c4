#include "xmlguard.h"

#include <QDomDocument>
#include <QStringView>

#include "model/logging.h"

namespace {

// Finds the end of a construct that begins at from; -1 when it never ends.
int EndOf(const QString &text, int from, QLatin1String terminator)
{
    const int at = text.indexOf(terminator, from);
    return at < 0 ? -1 : at + terminator.size();
}

// Scans the markup the way the parser nests it. Where the two could differ, the
// scan counts deeper, never shallower; broken markup is left to the parser,
// which stops at the first error.
bool ScanMarkup(const QString &text)
{
    const int size = text.size();
    const QChar *chars = text.constData();
    int depth = 0;
    int i = 0;
    while (i < size) {
        i = text.indexOf(QLatin1Char('<'), i);
        if (i < 0)
            return true;
        const QStringView rest = QStringView(text).mid(i);
        if (rest.startsWith(QLatin1String("<?"))) {
            i = EndOf(text, i + 2, QLatin1String("?>"));
        } else if (rest.startsWith(QLatin1String("<!--"))) {
            i = EndOf(text, i + 4, QLatin1String("-->"));
        } else if (rest.startsWith(QLatin1String("<![CDATA["))) {
            i = EndOf(text, i + 9, QLatin1String("]]>"));
        } else if (rest.startsWith(QLatin1String("<!"))) {
            return false; // a DTD: never written by us, and entities may hide markup
        } else if (rest.startsWith(QLatin1String("</"))) {
            depth = qMax(0, depth - 1);
            i = EndOf(text, i + 2, QLatin1String(">"));
        } else {
            if (++depth > XmlGuard::MaxDepth)
                return false;
            QChar quote;
            int j = i + 1;
            for (; j < size; ++j) {
                const QChar c = chars[j];
                if (!quote.isNull()) {
                    if (c == quote)
                        quote = QChar();
                } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                    quote = c;
                } else if (c == QLatin1Char('>')) {
                    if (chars[j - 1] == QLatin1Char('/'))
                        --depth;
                    break;
                }
            }
            i = j < size ? j + 1 : -1;
        }
        if (i < 0)
            return true;
    }
    return true;
}

} // namespace

bool XmlGuard::IsAcceptable(const QString &text)
{
    return text.size() <= MaxSize && ScanMarkup(text);
}

bool XmlGuard::SetContent(QDomDocument &document, const QString &text)
{
    document.clear();
    if (!IsAcceptable(text)) {
        qCWarning(lcModel) << "XML refused: too large, nested deeper than" << MaxDepth
                           << "levels, or with a DTD";
        return false;
    }
    QString error;
    int line = 0;
    int column = 0;
    if (document.setContent(text, &error, &line, &column))
        return true;
    qCWarning(lcModel).nospace() << "XML does not parse: " << error << " at line " << line
                                 << ", column " << column;
    document.clear();
    return false;
}

bool XmlGuard::SetContent(QDomDocument &document, const QByteArray &utf8)
{
    document.clear();
    if (utf8.size() > MaxSize) {
        qCWarning(lcModel) << "XML refused:" << utf8.size() << "bytes, more than" << MaxSize;
        return false;
    }
    const bool bom = utf8.startsWith("\xEF\xBB\xBF");
    const QString text =
        QString::fromUtf8(utf8.constData() + (bom ? 3 : 0), utf8.size() - (bom ? 3 : 0));
    return SetContent(document, text);
}
