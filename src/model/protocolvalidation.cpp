/*
 * Checks the frame layout of a profile and turns the findings into one text. Validate walks the
 * frame parts in use and compares the byte range of each with the start bytes, the required bytes
 * and the frame length; ErrorsText joins the messages under a heading. Messages are kept in a set,
 * so the same finding from several parts appears once, and their order is not fixed.
 */
#include "protocol.h"

#include <algorithm>

#include <QObject>

namespace {

// A file may hold any count; the record has two required-byte slots.
constexpr int RequiredSlots = 2;

} // namespace

QSet<QString> Protocol::Validate() const
{
    QSet<QString> messages;
    const QString sharedBytes = QObject::tr("%1 can't share bytes with other data");

    const int length = GetValue(FieldLength).toInt();
    const int startLength = GetValue(FieldStartByteLength).toInt();
    const int requiredCount = std::min(GetValue(FieldRequiredByteLength).toInt(), RequiredSlots);
    const int required0 = GetValue(FieldRequiredBytePosition0).toInt();
    const int required1 = GetValue(FieldRequiredBytePosition1).toInt();

    for (int part = MarkerStart; part < MarkerBidirectional; ++part) {
        if (!IsMarkerAllowed(part) || !IsMarkerEnabled(part))
            continue;

        int occurrences = 1;
        if (part == MarkerRequired) {
            occurrences = requiredCount;
            if (requiredCount == 2 && required0 == required1)
                messages.insert(QObject::tr("Both required bytes are on same position"));
        }

        const int size = MarkerByteCount(part);
        for (int i = 0; i < occurrences; ++i) {
            // The start bytes have no stored position: they always begin the frame.
            const int pos = part == MarkerStart ? 0
                                                : GetValue(FieldMarkerPosition, part, i).toInt();

            if (part != MarkerStart && pos < startLength && pos + size > 0)
                messages.insert(sharedBytes.arg(ItemName(MarkerStart)));

            // A required byte would cover its own position, so a clash between the two is tested
            // by comparing positions above.
            if (part != MarkerRequired && requiredCount > 0) {
                const auto covers = [pos, size](int position) {
                    return pos <= position && position < pos + size;
                };
                // With a count of 1 the second position is ignored, whatever it holds.
                if (covers(required0) || (requiredCount == 2 && covers(required1)))
                    messages.insert(sharedBytes.arg(ItemName(MarkerRequired)));
            }

            // With a length of 10, two bytes at position 8 end at 10 and fit; at position 9 they
            // end at 11 and are reported.
            if (pos + size > length)
                messages.insert(QObject::tr("%1 are out of bounds").arg(ItemName(part)));
        }
    }
    return messages;
}

// A null translate leaves the heading untranslated. An empty set still yields the heading and the
// full stop.
QString Protocol::ErrorsText(const QSet<QString> &errors, QString (*translate)(const char *))
{
    static const char head[] = QT_TRANSLATE_NOOP("WindowMain", "Profile contains errors:");
    QString text = translate ? translate(head) : QString::fromLatin1(head);
    bool first = true;
    for (const QString &error : errors) {
        if (!first)
            text += QLatin1Char(',');
        text += QStringLiteral("\n- ") + error;
        first = false;
    }
    return text + QLatin1Char('.');
}
