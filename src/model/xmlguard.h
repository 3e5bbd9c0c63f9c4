#pragma once

#include <QByteArray>
#include <QString>

class QDomDocument;

// Every XML document read from outside goes through here before the DOM parse:
// the DOM parser recurses per nesting level and dies on deep input, so text that
// nests too deep, is too large or declares a DTD (whose entities could expand to
// markup) is refused without being parsed.
class XmlGuard
{
public:
    // Far above anything the program writes (its documents nest six levels).
    static constexpr int MaxDepth = 32;
    // In UTF-16 units for text, in bytes for raw data. A saved profile is some 15 KB;
    // the cap keeps the DOM of a hostile document of empty elements small.
    static constexpr int MaxSize = 1024 * 1024;

    static bool IsAcceptable(const QString &text);

    // Checks the text and parses it; false when it is refused or does not parse,
    // in which case the document is left empty.
    static bool SetContent(QDomDocument &document, const QString &text);
    // Raw file data is taken as UTF-8 (a byte-order mark is skipped).
    static bool SetContent(QDomDocument &document, const QByteArray &utf8);
};
