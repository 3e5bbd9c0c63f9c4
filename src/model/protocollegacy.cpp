// The fixed-layout ".dx2" profiles, read only: "ZEPT-DX-W" holds a whole
// profile (the built-in ones are of this kind), "ZEPT-DX-P" a built-in base by
// name and the few settings changed over it. The reads follow the stored layout
// in offset order.

#include "model/protocol.h"

#include <climits>
#include <initializer_list>

#include "model/bytereader.h"
#include "model/chartable.h"
#include "model/logging.h"
#include "model/predefinedprofiles.h"
#include "model/progressemiter.h"

namespace {

constexpr int NameSize = 30;
constexpr int IgnoredBitmapSize = 10;
constexpr int MultiplierByteCount = 6;
constexpr double LegacyStep = 0.1;

constexpr int Version2 = 0x20002;
constexpr int Version3 = 0x20003;
constexpr int Version4 = 0x20004;
constexpr int Version5 = 0x20005;

// Stored brightness above this means automatic, with the profile added to 50.
constexpr quint8 ManualBrightnessMax = 10;

// Successive plain bytes, in the order given.
void ReadInto(ByteReader &reader, std::initializer_list<quint8 *> fields)
{
    for (quint8 *field : fields)
        *field = reader.ReadU8();
}

bool Flag(ByteReader &reader)
{
    return reader.ReadU8() == 1;
}

// Fields stored as their value minus one.
quint8 PlusOne(ByteReader &reader)
{
    return static_cast<quint8>(reader.ReadU8() + 1);
}

quint8 DataBits(ByteReader &reader)
{
    return reader.ReadU8() == 7 ? 0 : 1;
}

StatusText ReadText(ByteReader &reader)
{
    quint8 bytes[StatusText::Size];
    reader.ReadBytes(StatusText::Size, bytes);
    return StatusText(QByteArray(reinterpret_cast<const char *>(bytes), StatusText::Size));
}

// Type, Bytes0, Bytes1, Position0, BitPosition, ActiveState, then the text.
void ReadMarker(ByteReader &reader, MarkerData &marker)
{
    ReadInto(reader, {&marker.Type, &marker.Bytes0, &marker.Bytes1, &marker.Position0,
                      &marker.BitPosition});
    marker.ActiveState = Flag(reader);
    marker.Text = ReadText(reader);
}

// The lost-connection and zero-result reactions, stored alike in both formats.
void ReadReactions(ByteReader &reader, ReactionData &commError, ReactionData &zero)
{
    commError.Type = reader.ReadU8();
    commError.Text = ReadText(reader);
    ReadInto(reader, {&zero.Type, &zero.Timeout});
    zero.Text = ReadText(reader);
}

void ReadSpec(ByteReader &reader, SpecData &special)
{
    ReadInto(reader, {&special.Id, &special.X, &special.Y});
}

template<typename Array>
void ReadArray(ByteReader &reader, Array &array)
{
    reader.ReadBytes(int(array.size()), array.data());
}

// A count of pairs, then the pairs. Only the pairs that fit the text area and
// are present in the file become text; the fields after it still begin after
// all the stored pairs, however many the count claims.
QString ReadAdvertisingText(ByteReader &reader)
{
    // A count cut by the end of the file reads as 0xFFFFFFFF pairs: no text, and
    // the bytes left over are its, not the next fields'.
    if (reader.remaining() < 4) {
        reader.Skip(reader.remaining());
        return {};
    }
    const quint32 count = reader.ReadU32();
    const qint64 fitting = qMin<qint64>(count, CommonData::UserTextCapacity);
    const int pairs = static_cast<int>(qMin<qint64>(fitting, reader.remaining() / 2));
    const QByteArray area = reader.Mid(2 * pairs);
    reader.Skip(static_cast<int>(qMin<qint64>(2 * qint64(count), INT_MAX)));
    EnsureCharTable();
    return DisplayCodesToText(area.constData(), area.size());
}

} // namespace

bool Protocol::ReadFormatW(ByteReader &reader, int version, ProgressEmiter *progress)
{
    CommonData &common = commonData;
    common.name = reader.ReadString(NameSize);
    common.trafficLights = true;
    ReadInto(reader, {&commError.Timeout, &connectionData.baudrate, &common.length});
    common.startByteLength = PlusOne(reader);
    ReadInto(reader, {&common.startBytes0, &common.startBytes1});
    connectionData.bits = DataBits(reader);
    connectionData.parity = reader.ReadU8();
    const int first = Flag(reader) ? 1 : 0;
    const int second = Flag(reader) ? 1 : 0;
    // The record has two required-byte slots; both flags set claim three.
    common.necessaryByteLength = static_cast<quint8>(qMin(first + 2 * second, 2));
    ReadInto(reader,
             {&common.necessaryBytes0, &common.necessaryBytes1, &common.necessaryBytesPosition0,
              &common.necessaryBytesPosition1, &fontData.type});
    if (Flag(reader))
        fontData.type = FontData::FromFrame;
    ReadInto(reader, {&fontData.charNormal, &fontData.charBold, &fontData.bytePosition});
    ProgressEmiter::Step(progress, LegacyStep);

    ReadMarker(reader, minWeight);
    ReadMarker(reader, maxWeight);
    ReadInto(reader,
             {&instability.Type, &instability.Bytes0, &instability.Bytes1,
              &instability.DisplayedCharacter, &instability.Position0, &instability.BitPosition});
    instability.ActiveState = Flag(reader);
    ReadMarker(reader, error);
    ReadInto(reader, {&negative.Type, &negative.Bytes0, &negative.DisplayedCharacter,
                      &negative.Position0, &negative.BitPosition});
    negative.ActiveState = Flag(reader);
    ProgressEmiter::Step(progress, LegacyStep);

    ReadReactions(reader, commError, zero);
    ResultData &result = resultData;
    ReadInto(reader, {&result.startPosition, &result.endPosition, &result.resultFormat,
                      &result.separatorCharacter, &result.separatorCharacterDisplayed,
                      &result.units, &result.unitPosition, &result.unitBytes0, &result.unitBytes1});
    result.showLeadingZeroes = Flag(reader);
    result.showAllCharacters = Flag(reader);
    ProgressEmiter::Step(progress, LegacyStep);

    common.userTextSpeed = PlusOne(reader);
    ReadInto(reader, {&common.userTextFont, &connectionData.terminalCommunicationType});
    connectionData.port = static_cast<qint16>(reader.ReadU16());
    common.userText = ReadAdvertisingText(reader);

    quint8 bitmap[IgnoredBitmapSize];
    reader.ReadBytes(IgnoredBitmapSize, bitmap);
    for (int i = 0; i < ResultData::IgnoredByteCount; ++i)
        result.IgnoredBytes[size_t(i)] = (bitmap[i / 8] >> (7 - i % 8)) & 1;
    const quint8 brightness = reader.ReadU8();
    if (brightness <= ManualBrightnessMax) {
        common.brightness = brightness;
        common.brightnessAuto = false;
    } else {
        common.brightnessAuto = true;
        common.brightnessProfile = static_cast<quint8>(brightness - CommonData::AutoBrightnessBase);
        common.brightness = ManualBrightnessMax;
    }
    BidirectionalData &bidirectional = bidirectionalData;
    ReadInto(reader, {&bidirectional.type, &bidirectional.frequency, &bidirectional.requestSize,
                      &bidirectional.replySize});
    ProgressEmiter::Step(progress, LegacyStep);
    ReadArray(reader, bidirectional.RequestBytes);
    ReadArray(reader, bidirectional.ReplyBytes);
    ReadArray(reader, bidirectional.TerminalIp);

    if (version >= Version2) {
        fontData.scrollSpeed = reader.ReadU8();
        result.multiplierLength = PlusOne(reader);
        ReadInto(reader, {&result.multiplierBitPosition, &result.multiplierPosition});
        quint8 m[MultiplierByteCount];
        reader.ReadBytes(MultiplierByteCount, m);
        // A two-bit field needs four formats, kept in the first two bytes; a
        // wider one takes eight from the last four.
        const bool twoBits = result.multiplierLength == 2;
        const int count = twoBits ? 4 : ResultData::MultiplierCount;
        const quint8 *source = twoBits ? m : m + 2;
        for (int i = 0; i < count; ++i)
            result.Multipliers[size_t(i)] = (source[i / 2] >> (4 * (i % 2))) & 0x0F;
    }
    ProgressEmiter::Step(progress, LegacyStep);

    if (version >= Version3)
        fontData.charGap = PlusOne(reader);
    if (version >= Version4) {
        ReadInto(reader, {&fontData.charNormal2, &fontData.charBold2, &fontData.charBold3});
        result.unitCharLength = PlusOne(reader);
        ReadInto(reader, {&result.unitCharT0, &result.unitCharT1, &result.unitCharLb0,
                          &result.unitCharLb1, &result.unitCharG0, &result.unitCharG1,
                          &result.unitCharOz0, &result.unitCharOz1});
        ReadMarker(reader, notready);
        ReadMarker(reader, fault);
        ReadSpec(reader, minWeightSpec);
        ReadSpec(reader, maxWeightSpec);
        ReadSpec(reader, errorSpec);
        ReadSpec(reader, faultSpec);
        ReadSpec(reader, notreadySpec);
    }
    ProgressEmiter::Step(progress, LegacyStep);

    if (version >= Version5) {
        common.zeroKeepZeros = reader.ReadU8() != 0;
        // The last byte repeats the bidirectional type and overrides it.
        bidirectional.type = reader.ReadU8();
    }
    ProgressEmiter::Step(progress, LegacyStep);
    return true;
}

bool Protocol::ReadFormatP(ByteReader &reader, int version, ProgressEmiter *progress)
{
    Q_UNUSED(version)
    const QString baseName = reader.ReadString(NameSize);
    const int row = PredefinedProfiles::IndexOf(baseName);
    if (row < 0) {
        qCWarning(lcModel) << "The file's built-in profile" << baseName << "is unknown";
        return false;
    }
    if (!LoadPredefined(PredefinedProfiles::At(row).second, row, progress)) {
        qCWarning(lcModel) << "Cannot load the file's built-in profile" << baseName;
        return false;
    }

    CommonData &common = commonData;
    common.trafficLights = true;
    common.name = reader.ReadString(NameSize);
    fontData.type = reader.ReadU8();
    if (reader.ReadU8() != 0)
        fontData.type = FontData::FromFrame;
    fontData.scrollSpeed = reader.ReadU8();
    fontData.charGap = PlusOne(reader);
    for (MarkerData Protocol::*marker : {&Protocol::minWeight, &Protocol::maxWeight,
                                         &Protocol::error, &Protocol::fault, &Protocol::notready})
        (this->*marker).Text = ReadText(reader);
    ProgressEmiter::Step(progress, LegacyStep);

    ReadReactions(reader, commError, zero);
    resultData.units = reader.ReadU8();
    common.userTextSpeed = PlusOne(reader);
    common.userTextFont = reader.ReadU8();
    common.userText = ReadAdvertisingText(reader);
    ReadInto(reader, {&connectionData.baudrate, &connectionData.parity});
    connectionData.bits = DataBits(reader);
    connectionData.terminalCommunicationType = reader.ReadU8();
    connectionData.port = static_cast<qint16>(reader.ReadU16());
    ProgressEmiter::Step(progress, LegacyStep);
    return true;
}
