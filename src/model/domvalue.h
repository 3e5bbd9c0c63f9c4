#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QString>

// The value rules shared by every profile element: numbers are decimal
// attributes, a malformed or missing one reads as 0, and a list is a list element
// with one entry per slot carrying its slot in "index".
class DomValue
{
public:
    // QString::toInt in base 10; 0 when missing or malformed.
    static int Number(const QDomElement &element, const QString &name);
    static quint8 Byte(const QDomElement &element, const QString &name)
    {
        return static_cast<quint8>(Number(element, name));
    }
    static bool IsOne(const QDomElement &element, const QString &name)
    {
        return Number(element, name) == 1;
    }
    static bool NonZero(const QDomElement &element, const QString &name)
    {
        return Number(element, name) != 0;
    }

    static void SetNumber(QDomElement &element, const QString &name, qlonglong value)
    {
        element.setAttribute(name, value);
    }
    // XML cannot carry U+0000 (it would end the stored text), U+FFFE or U+FFFF (the
    // parser refuses them). The non-characters are dropped; each U+0000 is left out of
    // the text and its position listed in a companion attribute "<name>NulAt", so that
    // Text() puts it back where it was. Every other character stays.
    static void SetText(QDomElement &element, const QString &name, const QString &text);
    // The text as SetText stored it; a missing attribute reads as empty.
    static QString Text(const QDomElement &element, const QString &name);
    // The text as it reads back: without the non-characters.
    static QString WritableText(const QString &text);

    // One entry per slot, in slot order; value(i) gives slot i.
    template<typename Value>
    static QDomElement WriteList(QDomDocument document, const QString &listName,
                                 const QString &entryName, const QString &valueName, int count,
                                 Value value)
    {
        QDomElement list = document.createElement(listName);
        for (int i = 0; i < count; ++i) {
            QDomElement entry = document.createElement(entryName);
            entry.setAttribute(QStringLiteral("index"), i);
            entry.setAttribute(valueName, qlonglong(value(i)));
            list.appendChild(entry);
        }
        return list;
    }

    // Calls store(slot, entry) for every entry of the first list element whose
    // index lies in 0..count-1; other slots keep their values.
    template<typename Store>
    static void ForEachEntry(const QDomElement &parent, const QString &listName,
                             const QString &entryName, int count, Store store)
    {
        const QDomElement list = parent.firstChildElement(listName);
        for (QDomElement entry = list.firstChildElement(entryName); !entry.isNull();
             entry = entry.nextSiblingElement(entryName)) {
            const int slot = Number(entry, QStringLiteral("index"));
            if (slot >= 0 && slot < count)
                store(slot, entry);
        }
    }

    template<typename Store>
    static void ReadList(const QDomElement &parent, const QString &listName,
                         const QString &entryName, const QString &valueName, int count, Store store)
    {
        ForEachEntry(parent, listName, entryName, count, [&](int slot, const QDomElement &entry) {
            store(slot, Number(entry, valueName));
        });
    }
};
