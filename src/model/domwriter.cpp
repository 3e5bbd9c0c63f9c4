#include "domwriter.h"

#include <algorithm>
#include <vector>

#include <QDomDocument>
#include <QDomNamedNodeMap>

namespace {

// Escapes as QDomDocument::save does, so that every character it kept is kept (control
// characters too: the reader takes them back). In an attribute the blanks that the reader
// would turn into spaces are written as references.
void AppendEscaped(QString &out, const QString &text, bool attribute)
{
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '<':
            out += QLatin1String("&lt;");
            break;
        case '>':
            out += QLatin1String("&gt;");
            break;
        case '&':
            out += QLatin1String("&amp;");
            break;
        case '"':
            out += attribute ? QLatin1String("&quot;") : QLatin1String("\"");
            break;
        case '\n':
            out += attribute ? QLatin1String("&#xa;") : QLatin1String("\n");
            break;
        case '\r':
            out += QLatin1String("&#xd;");
            break;
        case '\t':
            out += attribute ? QLatin1String("&#x9;") : QLatin1String("\t");
            break;
        default:
            out += c;
        }
    }
}

void AppendNode(QString &out, const QDomNode &node, int depth);

void AppendElement(QString &out, const QDomElement &element, int depth)
{
    out += QString(depth, QLatin1Char(' '));
    out += QLatin1Char('<');
    out += element.tagName();
    const QDomNamedNodeMap attributes = element.attributes();
    std::vector<QDomAttr> sorted;
    sorted.reserve(static_cast<size_t>(attributes.count()));
    for (int i = 0; i < attributes.count(); ++i)
        sorted.push_back(attributes.item(i).toAttr());
    std::sort(sorted.begin(), sorted.end(),
              [](const QDomAttr &a, const QDomAttr &b) { return a.name() < b.name(); });
    for (const QDomAttr &attribute : sorted) {
        out += QLatin1Char(' ');
        out += attribute.name();
        out += QLatin1String("=\"");
        AppendEscaped(out, attribute.value(), true);
        out += QLatin1Char('"');
    }
    QDomNode child = element.firstChild();
    if (child.isNull()) {
        out += QLatin1String("/>\n");
        return;
    }
    // Text alone stays on the element's line; child elements go one level in.
    const bool textOnly = child.isText() && child.nextSibling().isNull();
    out += textOnly ? QLatin1String(">") : QLatin1String(">\n");
    for (; !child.isNull(); child = child.nextSibling())
        AppendNode(out, child, depth + 1);
    if (!textOnly)
        out += QString(depth, QLatin1Char(' '));
    out += QLatin1String("</");
    out += element.tagName();
    out += QLatin1String(">\n");
}

void AppendNode(QString &out, const QDomNode &node, int depth)
{
    switch (node.nodeType()) {
    case QDomNode::ElementNode:
        AppendElement(out, node.toElement(), depth);
        break;
    case QDomNode::TextNode:
        AppendEscaped(out, node.nodeValue(), false);
        break;
    case QDomNode::ProcessingInstructionNode: {
        const QDomProcessingInstruction instruction = node.toProcessingInstruction();
        out += QLatin1String("<?") + instruction.target() + QLatin1Char(' ') + instruction.data()
               + QLatin1String("?>\n");
        break;
    }
    default:
        // The profile documents hold nothing else (no comments, entities or document type).
        break;
    }
}

} // namespace

QByteArray DomWriter::Write(const QDomDocument &document)
{
    QString out;
    for (QDomNode node = document.firstChild(); !node.isNull(); node = node.nextSibling())
        AppendNode(out, node, 0);
    return out.toUtf8();
}
