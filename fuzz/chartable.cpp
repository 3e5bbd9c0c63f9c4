// The display character table both ways: arbitrary UTF-16 text to (page, code) pairs and
// arbitrary pairs to text. A pair that came from the table must come back to itself.

#include <cstddef>
#include <cstdint>

#include <QString>

#include "fuzzsupport.h"
#include "model/chartable.h"

using namespace FuzzSupport;

extern "C" int LLVMFuzzerInitialize(int *, char ***argv)
{
    Initialize((*argv)[0]);
    EnsureCharTable();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = Bytes(data, size);
    // Odd lengths too: the reader must stop at the last whole pair.
    const QString decoded = DisplayCodesToText(bytes.constData(), bytes.size());
    Check(decoded.size() == bytes.size() / 2, "one character per pair");

    const QString text(reinterpret_cast<const QChar *>(data), int(size / 2));
    const QVector<CharEntry> codes = TextToDisplayCodes(text);
    Check(codes.size() == text.size(), "one entry per code unit");
    QByteArray pairs;
    for (const CharEntry &entry : codes) {
        if (entry.page < 0)
            continue;
        pairs.append(char(entry.page));
        pairs.append(char(entry.code));
    }
    const QString back = DisplayCodesToText(pairs.constData(), pairs.size());
    const QVector<CharEntry> again = TextToDisplayCodes(back);
    Check(again.size() == pairs.size() / 2, "round trip keeps the length");
    for (int i = 0; i < again.size(); ++i) {
        Check(again.at(i).page == quint8(pairs.at(2 * i))
                  && again.at(i).code == quint8(pairs.at(2 * i + 1)),
              "a pair from the table converts back to itself");
    }
    return 0;
}
