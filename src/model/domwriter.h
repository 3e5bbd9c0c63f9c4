#pragma once

#include <QByteArray>

class QDomDocument;

// A document as UTF-8 text that depends on its content alone: each element's attributes in the
// order of their names. QDomDocument::save writes them in the order of a hash seeded anew in
// each process, so that two saves of one profile would differ.
class DomWriter
{
public:
    // Indented by one blank per level, as the profile files have always been.
    static QByteArray Write(const QDomDocument &document);
};
