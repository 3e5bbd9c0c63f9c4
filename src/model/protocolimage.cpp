// The byte image of a profile as the display reads it. Every offset and width here is part
// of the wire format; the layouts are written in offset order, one line per field.

#include "model/protocol.h"

#include <initializer_list>

#include <QByteArray>
#include <QVector>

#include "model/chartable.h"

namespace {

constexpr int AdvertisingAreaSize = 2 * CommonData::UserTextCapacity;
// The display's own marker for a character missing from its table.
constexpr quint8 MissingPage = 0xFF;

// Fills a zeroed block of fixed size. Each write names its offset, so the code below can be
// read against the layout; a write out of order or out of the block trips an assertion in
// debug builds and is dropped otherwise.
class ImageWriter
{
public:
    explicit ImageWriter(int size)
        : m_image(size, '\0')
    {}

    void Byte(int offset, int value) { Put(offset, QByteArray(1, char(quint8(value)))); }
    void Flag(int offset, bool value) { Byte(offset, value ? 1 : 0); }
    // The display counts some settings from 0 where the profile counts from 1.
    void MinusOne(int offset, quint8 value) { Byte(offset, quint8(value - 1)); }
    void Text(int offset, const StatusText &text) { Put(offset, text.toByteArray()); }
    void Zeros(int offset, int count) { Put(offset, QByteArray(count, '\0')); }

    template<typename Container>
    void Bytes(int offset, const Container &values)
    {
        QByteArray bytes;
        for (auto value : values)
            bytes.append(char(quint8(value)));
        Put(offset, bytes);
    }

    void Put(int offset, const QByteArray &bytes)
    {
        Q_ASSERT_X(offset == m_next, "ImageWriter", "layout written out of order");
        m_next = offset + bytes.size();
        if (offset < 0 || m_next > m_image.size())
            return;
        m_image.replace(offset, bytes.size(), bytes);
    }

    QByteArray Image() const
    {
        Q_ASSERT_X(m_next == m_image.size(), "ImageWriter", "layout leaves a gap at the end");
        return m_image;
    }

private:
    QByteArray m_image;
    int m_next = 0;
};

// Type, Bytes0, Bytes1, Text (8), [a zero byte], Position0, BitPosition, ActiveState.
void WriteTextMarker(ImageWriter &w, int offset, const MarkerData &m, bool zeroAfterText)
{
    w.Byte(offset, m.Type);
    w.Byte(offset + 1, m.Bytes0);
    w.Byte(offset + 2, m.Bytes1);
    w.Text(offset + 3, m.Text);
    int next = offset + 3 + StatusText::Size;
    if (zeroAfterText)
        w.Zeros(next++, 1);
    w.Byte(next, m.Position0);
    w.Byte(next + 1, m.BitPosition);
    w.Flag(next + 2, m.ActiveState);
}

// Id, X, Y.
void WriteSpec(ImageWriter &w, int offset, const SpecData &special)
{
    w.Bytes(offset, std::initializer_list<quint8>{special.Id, special.X, special.Y});
}

// Type, Bytes0, Bytes1, DisplayedCharacter, DisplayedCharacter2, BitPosition, Position0,
// ActiveState.
void WriteLight(ImageWriter &w, int offset, const MarkerData &m)
{
    w.Bytes(offset,
            std::initializer_list<quint8>{m.Type, m.Bytes0, m.Bytes1, m.DisplayedCharacter,
                                          m.DisplayedCharacter2, m.BitPosition, m.Position0});
    w.Flag(offset + 7, m.ActiveState);
}

// Two bytes per character, page then code; a text longer than the area is cut so that the
// block keeps its size.
QByteArray AdvertisingArea(const QString &text)
{
    EnsureCharTable();
    QByteArray area;
    area.reserve(AdvertisingAreaSize);
    const QVector<CharEntry> entries = TextToDisplayCodes(text.left(CommonData::UserTextCapacity));
    for (const CharEntry &entry : entries) {
        if (entry.page < 0) {
            area.append(char(MissingPage));
            area.append('\0');
        } else {
            area.append(char(quint8(entry.page)));
            area.append(char(entry.code));
        }
    }
    area.append(QByteArray(AdvertisingAreaSize - area.size(), '\0'));
    return area;
}

// Flag i is bit 7 - (i mod 8) of byte i div 8: the first flag is the top bit.
QByteArray IgnoredBytesBitmap(const ResultData &result)
{
    QByteArray bitmap(10, '\0');
    for (int i = 0; i < ResultData::IgnoredByteCount; ++i) {
        if (result.IgnoredBytes[i])
            bitmap[i / 8] = char(quint8(bitmap[i / 8]) | (0x80 >> (i % 8)));
    }
    return bitmap;
}

// Two formats per byte, the odd element in the high nibble.
QByteArray MultiplierFormats(const ResultData &result)
{
    QByteArray formats;
    for (int k = 0; k < ResultData::MultiplierCount / 2; ++k) {
        const int low = result.Multipliers[2 * k];
        const int high = result.Multipliers[2 * k + 1];
        formats.append(char(quint8(high * 16 + low)));
    }
    return formats;
}

} // namespace

QByteArray Protocol::ToByteArray() const
{
    const CommonData &c = commonData;
    const TerminalConnection &link = connectionData;
    const FontData &f = fontData;
    const ResultData &r = resultData;
    const BidirectionalData &b = bidirectionalData;
    const quint16 terminalPort = quint16(link.port);

    ImageWriter w(Protocol::ImageSize);
    w.Byte(0, link.baudrate);
    w.Byte(1, link.bits != 0 ? 8 : 7);
    w.Byte(2, link.parity);
    w.Flag(3, c.trafficLights);
    w.Byte(4, c.length);
    w.Byte(5, c.startByteLength);
    w.Byte(6, c.startBytes0);
    w.Byte(7, c.startBytes1);
    w.Flag(8, c.necessaryByteLength >= 1);
    w.Byte(9, c.necessaryBytes0);
    w.Byte(10, c.necessaryBytesPosition0);
    w.Flag(11, c.necessaryByteLength >= 2);
    w.Byte(12, c.necessaryBytes1);
    w.Byte(13, c.necessaryBytesPosition1);
    w.Byte(14, f.type);
    w.Flag(15, f.type == FontData::FromFrame);
    w.Byte(16, f.charNormal);
    w.Byte(17, f.charBold);
    w.Byte(18, f.bytePosition);
    w.Byte(19, r.startPosition);
    w.Byte(20, r.endPosition);
    WriteTextMarker(w, 21, minWeight, false); // 21..34
    WriteTextMarker(w, 35, maxWeight, false); // 35..48
    w.Byte(49, instability.Type);
    w.Byte(50, instability.Bytes0);
    w.Byte(51, instability.Bytes1);
    w.Byte(52, instability.DisplayedCharacter);
    w.Byte(53, instability.Position0);
    w.Byte(54, instability.BitPosition);
    w.Flag(55, instability.ActiveState);
    WriteTextMarker(w, 56, error, false); // 56..69
    w.Byte(70, negative.Type);
    w.Byte(71, negative.Bytes0);
    w.Byte(72, negative.DisplayedCharacter);
    w.Byte(73, negative.Position0);
    w.Byte(74, negative.BitPosition);
    w.Byte(75, r.resultFormat);
    w.Byte(76, r.separatorCharacter);
    w.Byte(77, r.separatorCharacterDisplayed);
    w.Byte(78, r.units);
    w.Byte(79, r.unitPosition);
    w.Byte(80, r.unitBytes0);
    w.Byte(81, r.unitBytes1);
    w.Byte(82, r.showLeadingZeroes);
    w.Byte(83, r.showAllCharacters);
    w.Byte(84, commError.Type);
    w.Byte(85, commError.Timeout);
    w.Text(86, commError.Text);
    w.Byte(94, c.zeroKeepZeros * 4 + zero.Type);
    w.Byte(95, zero.Timeout);
    w.Text(96, zero.Text);
    w.Put(104, AdvertisingArea(c.userText)); // 104..403
    w.Byte(404, c.userTextFont);
    w.MinusOne(405, c.userTextSpeed);
    w.Flag(406, negative.ActiveState);
    w.Byte(407, terminalPort >> 8);
    w.Byte(408, terminalPort & 0xFF);
    w.Byte(409, link.terminalCommunicationType);
    w.Byte(410,
           c.brightnessAuto ? c.brightnessProfile + CommonData::AutoBrightnessBase : c.brightness);
    w.Byte(411, (((b.interface << 2) | b.frequency) << 2) | b.type);
    w.Byte(412, (b.requestSize << 4) | b.replySize);
    w.Bytes(413, b.RequestBytes);      // 413..422
    w.Bytes(423, b.ReplyBytes);        // 423..432
    w.Bytes(433, b.TerminalIp);        // 433..436
    w.Put(437, IgnoredBytesBitmap(r)); // 437..446
    w.Byte(447, f.scrollSpeed);
    w.MinusOne(448, r.multiplierLength);
    w.Byte(449, r.multiplierPosition);
    w.Byte(450, r.multiplierBitPosition);
    w.Put(451, MultiplierFormats(r)); // 451..454
    w.MinusOne(455, f.charGap);
    w.Byte(456, f.charNormal2);
    w.Byte(457, f.charBold2);
    w.Byte(458, f.charBold3);
    w.MinusOne(459, r.unitCharLength);
    w.Bytes(460, std::initializer_list<quint8>{r.unitCharT0, r.unitCharT1, r.unitCharLb0,
                                               r.unitCharLb1, r.unitCharG0, r.unitCharG1,
                                               r.unitCharOz0, r.unitCharOz1});
    WriteTextMarker(w, 468, fault, true);    // 468..482, zero at 479
    WriteTextMarker(w, 483, notready, true); // 483..497, zero at 494
    // The overload group comes before the underload one, unlike the members.
    WriteSpec(w, 498, maxWeightSpec);
    WriteSpec(w, 501, minWeightSpec);
    WriteSpec(w, 504, errorSpec);
    WriteSpec(w, 507, notreadySpec);
    WriteSpec(w, 510, faultSpec);
    w.Zeros(513, 29);
    return w.Image();
}

QByteArray Protocol::TrafficLightsToByteArray() const
{
    if (!commonData.trafficLights)
        return QByteArray();

    const TrafficLightData &t = trafficLightData;
    const bool lightsOn = t.Red.Type != MarkerData::Absent;

    ImageWriter w(Protocol::TrafficLightImageSize);
    WriteLight(w, 0, t.Red);                                  // 0..7
    WriteLight(w, 8, t.Green);                                // 8..15
    for (int k = 0; k < TrafficLightData::SymbolCount; ++k) { // 16..55
        const TLSymbol &symbol = t.TLSymbols[k];
        const bool used = lightsOn && symbol.Byte != 0;
        w.Bytes(16 + 4 * k, std::initializer_list<quint8>{quint8(used ? symbol.Position : 0),
                                                          symbol.Byte, symbol.DisplayedCharacterRed,
                                                          symbol.DisplayedCharacterGreen});
    }
    w.Byte(56, t.DryContactRed1);
    w.Byte(57, t.DryContactRed2);
    w.Byte(58, t.DryContactGreen1);
    w.Byte(59, t.DryContactGreen2);
    w.Byte(60, lightsOn ? t.DryContactReaction : 0);
    w.Byte(61, t.Timeout);
    w.Byte(62, t.TimeoutCharacterDisplayed1);
    w.Byte(63, t.TimeoutCharacterDisplayed2);
    w.Zeros(64, 30);
    return w.Image();
}
