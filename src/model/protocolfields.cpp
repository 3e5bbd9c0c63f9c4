#include "protocol.h"

#include <algorithm>

// Every field id resolves to a typed slot in the record; GetValue and SetValue then share one
// conversion per kind, so the two always agree on the member they touch.

namespace {

enum class Kind {
    Invalid,
    Byte,        // int, stored in 8 bits
    Flag,        // bool
    NonZeroFlag, // bool, stored as toInt() != 0
    OneFlag,     // int 1 or 0, stored as toInt() == 1
    ByteFlag,    // a byte read as bool (== 1), stored as 0 or 1
    Port,        // int, stored in 16 bits
    String,
    Text,        // the 8-byte status text
    Bytes,       // QByteArray, stored up to the capacity
    Flags,       // QVariantList of bools, stored up to the capacity
    ResultStart, // moves the end with the start
    ResultLength,
    NegativePosition, // -1 while the sign is in the result area
    LightPosition,    // both lights and every symbol
};

struct Slot
{
    Kind kind = Kind::Invalid;
    quint8 *byte = nullptr;
    quint8 *pairedByte = nullptr; // written with the same value
    bool *flag = nullptr;
    bool *oppositeFlag = nullptr; // written with the negated value
    qint16 *port = nullptr;
    QString *string = nullptr;
    StatusText *text = nullptr;
    quint8 *bytes = nullptr;
    bool *flags = nullptr;
    int count = 0;
};

enum class Access { Read, Write };

Slot byteSlot(quint8 &byte, quint8 *paired = nullptr, Kind kind = Kind::Byte)
{
    Slot slot;
    slot.kind = kind;
    slot.byte = &byte;
    slot.pairedByte = paired;
    return slot;
}

Slot flagSlot(bool &flag, Kind kind = Kind::Flag, bool *opposite = nullptr)
{
    Slot slot;
    slot.kind = kind;
    slot.flag = &flag;
    slot.oppositeFlag = opposite;
    return slot;
}

Slot portSlot(qint16 &port)
{
    Slot slot;
    slot.kind = Kind::Port;
    slot.port = &port;
    return slot;
}

Slot stringSlot(QString &string)
{
    Slot slot;
    slot.kind = Kind::String;
    slot.string = &string;
    return slot;
}

Slot textSlot(StatusText &text)
{
    Slot slot;
    slot.kind = Kind::Text;
    slot.text = &text;
    return slot;
}

template<std::size_t N>
Slot bytesSlot(std::array<quint8, N> &bytes)
{
    Slot slot;
    slot.kind = Kind::Bytes;
    slot.bytes = bytes.data();
    slot.count = int(N);
    return slot;
}

template<std::size_t N>
Slot flagsSlot(std::array<bool, N> &flags)
{
    Slot slot;
    slot.kind = Kind::Flags;
    slot.flags = flags.data();
    slot.count = int(N);
    return slot;
}

Slot kindSlot(Kind kind)
{
    Slot slot;
    slot.kind = kind;
    return slot;
}

constexpr quint32 markers(std::initializer_list<int> list)
{
    quint32 mask = 0;
    for (int marker : list)
        mask |= 1u << marker;
    return mask;
}

bool serves(quint32 mask, int marker)
{
    return marker >= 0 && marker < 32 && ((mask >> marker) & 1u);
}

// Markers whose own record is read by the marker ids; Gross/Net reads the fault record.
constexpr quint32 SpecMarkers =
    markers({MarkerOverload, MarkerUnderload, MarkerError, MarkerFault, MarkerNotReady});
constexpr quint32 WritableStatusNoNegative = SpecMarkers | markers({MarkerMotion});
constexpr quint32 WritableStatus = WritableStatusNoNegative | markers({MarkerNegative});
constexpr quint32 StatusMarkers = WritableStatus | markers({MarkerGrossNet});
constexpr quint32 TypeMarkers = StatusMarkers | markers({MarkerTrafficLights});
constexpr quint32 ReadablePositions =
    TypeMarkers | markers({MarkerRequired, MarkerResult, MarkerFont, MarkerUnits, MarkerDecimal});
constexpr quint32 WritablePositions = WritableStatus | markers({MarkerTrafficLights});

// The records of the status markers; Gross/Net reads the fault record.
struct StatusRecords
{
    int marker;
    MarkerData Protocol::*record;
    SpecData Protocol::*special; // null: the marker has no special command
};

const StatusRecords StatusTable[] = {
    {MarkerNegative, &Protocol::negative, nullptr},
    {MarkerMotion, &Protocol::instability, nullptr},
    {MarkerOverload, &Protocol::maxWeight, &Protocol::maxWeightSpec},
    {MarkerUnderload, &Protocol::minWeight, &Protocol::minWeightSpec},
    {MarkerError, &Protocol::error, &Protocol::errorSpec},
    {MarkerGrossNet, &Protocol::fault, nullptr},
    {MarkerFault, &Protocol::fault, &Protocol::faultSpec},
    {MarkerNotReady, &Protocol::notready, &Protocol::notreadySpec},
};

const StatusRecords *statusRecords(int marker)
{
    for (const StatusRecords &row : StatusTable) {
        if (row.marker == marker)
            return &row;
    }
    return nullptr;
}

MarkerData *markerRecord(Protocol &p, int marker)
{
    if (marker == MarkerTrafficLights)
        return &p.trafficLightData.Red;
    const StatusRecords *row = statusRecords(marker);
    return row ? &(p.*row->record) : nullptr;
}

SpecData *specRecord(Protocol &p, int marker)
{
    const StatusRecords *row = statusRecords(marker);
    return row && row->special ? &(p.*row->special) : nullptr;
}

ReactionData *reactionRecord(Protocol &p, int marker)
{
    if (marker == MarkerNoCommunication)
        return &p.commError;
    if (marker == MarkerResultZero)
        return &p.zero;
    return nullptr;
}

Slot markerType(Protocol &p, int marker)
{
    if (!serves(TypeMarkers, marker))
        return {};
    // Both halves of Gross/Net and both traffic lights share one kind.
    quint8 *paired = nullptr;
    if (marker == MarkerGrossNet)
        paired = &p.notready.Type;
    else if (marker == MarkerTrafficLights)
        paired = &p.trafficLightData.Green.Type;
    return byteSlot(markerRecord(p, marker)->Type, paired);
}

Slot markerPosition(Protocol &p, int marker, int index, Access access)
{
    if (!serves(access == Access::Read ? ReadablePositions : WritablePositions, marker))
        return {};
    CommonData &common = p.commonData;
    ResultData &result = p.resultData;
    switch (marker) {
    case MarkerRequired:
        if (index == 0)
            return byteSlot(common.necessaryBytesPosition0);
        if (index == 1)
            return byteSlot(common.necessaryBytesPosition1);
        return {};
    case MarkerResult:
        return byteSlot(result.startPosition);
    case MarkerNegative:
        return kindSlot(Kind::NegativePosition);
    case MarkerFont:
        return byteSlot(p.fontData.bytePosition);
    case MarkerUnits:
        return byteSlot(result.unitPosition);
    case MarkerDecimal:
        return byteSlot(result.multiplierPosition);
    case MarkerTrafficLights:
        return kindSlot(Kind::LightPosition);
    default:
        return byteSlot(markerRecord(p, marker)->Position0);
    }
}

Slot markerMember(Protocol &p, int field, int marker, Access access)
{
    const bool read = access == Access::Read;
    quint32 mask = read ? StatusMarkers : WritableStatus;
    if (!read && (field == FieldMarkerByte1 || field == FieldMarkerText))
        mask = WritableStatusNoNegative;
    if (!serves(mask, marker))
        return {};

    MarkerData &record = *markerRecord(p, marker);
    switch (field) {
    case FieldMarkerByte0:
        return byteSlot(record.Bytes0);
    case FieldMarkerByte1:
        return byteSlot(record.Bytes1);
    case FieldMarkerBitPosition:
        return byteSlot(record.BitPosition);
    case FieldMarkerActiveState:
        return flagSlot(record.ActiveState, Kind::NonZeroFlag);
    case FieldMarkerDisplayedCharacter:
        return byteSlot(record.DisplayedCharacter);
    case FieldMarkerText:
        return textSlot(record.Text);
    default:
        return {};
    }
}

Slot specMember(Protocol &p, int field, int marker)
{
    if (!serves(SpecMarkers, marker))
        return {};
    SpecData &special = *specRecord(p, marker);
    if (field == FieldSpecId)
        return byteSlot(special.Id);
    if (field == FieldSpecX)
        return byteSlot(special.X);
    return byteSlot(special.Y);
}

Slot reactionMember(Protocol &p, int field, int marker)
{
    ReactionData *reaction = reactionRecord(p, marker);
    if (!reaction)
        return {};
    if (field == FieldReactionType)
        return byteSlot(reaction->Type);
    if (field == FieldReactionTimeout)
        return byteSlot(reaction->Timeout);
    return textSlot(reaction->Text);
}

// Picks one of two members by index 0 or 1; anything else reaches no member.
Slot pairSlot(quint8 &first, quint8 &second, int index)
{
    if (index == 0)
        return byteSlot(first);
    if (index == 1)
        return byteSlot(second);
    return {};
}

Slot symbolMember(Protocol &p, int field, int index)
{
    if (index < 0 || index >= TrafficLightData::SymbolCount)
        return {};
    TLSymbol &symbol = p.trafficLightData.TLSymbols[std::size_t(index)];
    if (field == FieldSymbolByte)
        return byteSlot(symbol.Byte);
    if (field == FieldSymbolRed)
        return byteSlot(symbol.DisplayedCharacterRed);
    return byteSlot(symbol.DisplayedCharacterGreen);
}

Slot resolve(Protocol &p, int field, int marker, int index, Access access)
{
    CommonData &common = p.commonData;
    TerminalConnection &link = p.connectionData;
    FontData &font = p.fontData;
    ResultData &result = p.resultData;
    BidirectionalData &bidi = p.bidirectionalData;
    TrafficLightData &lights = p.trafficLightData;

    if (field >= FieldMultiplier0 && field <= FieldMultiplier7)
        return byteSlot(result.Multipliers[std::size_t(field - FieldMultiplier0)]);

    // One line per field: the table reads against the list of field ids.
    // clang-format off
    switch (field) {
    case FieldLength: return byteSlot(common.length);
    case FieldName: return stringSlot(common.name);
    case FieldBaudrate: return byteSlot(link.baudrate);
    case FieldParity: return byteSlot(link.parity);
    case FieldBits: return byteSlot(link.bits);
    case FieldCommunicationType: return byteSlot(link.terminalCommunicationType);
    case FieldPort: return portSlot(link.port);

    case FieldMarkerType: return markerType(p, marker);
    case FieldMarkerPosition: return markerPosition(p, marker, index, access);
    case FieldMarkerByte0:
    case FieldMarkerByte1:
    case FieldMarkerBitPosition:
    case FieldMarkerActiveState:
    case FieldMarkerDisplayedCharacter:
    case FieldMarkerText: return markerMember(p, field, marker, access);
    case FieldSpecId:
    case FieldSpecX:
    case FieldSpecY: return specMember(p, field, marker);

    case FieldStartByteLength: return byteSlot(common.startByteLength);
    case FieldStartByte0: return byteSlot(common.startBytes0);
    case FieldStartByte1: return byteSlot(common.startBytes1);

    case FieldFontBytePosition: return byteSlot(font.bytePosition);
    case FieldFontCharNormal: return byteSlot(font.charNormal);
    case FieldFontCharNormal2: return byteSlot(font.charNormal2);
    case FieldFontCharBold: return byteSlot(font.charBold);
    case FieldFontCharBold2: return byteSlot(font.charBold2);
    case FieldFontCharBold3: return byteSlot(font.charBold3);

    case FieldUnitPosition: return byteSlot(result.unitPosition);
    case FieldUnitCharLength: return byteSlot(result.unitCharLength);
    case FieldUnitKg0: return byteSlot(result.unitBytes0);
    case FieldUnitKg1: return byteSlot(result.unitBytes1);
    case FieldUnitT0: return byteSlot(result.unitCharT0);
    case FieldUnitT1: return byteSlot(result.unitCharT1);
    case FieldUnitLb0: return byteSlot(result.unitCharLb0);
    case FieldUnitLb1: return byteSlot(result.unitCharLb1);
    case FieldUnitOz0: return byteSlot(result.unitCharOz0);
    case FieldUnitOz1: return byteSlot(result.unitCharOz1);
    case FieldUnitG0: return byteSlot(result.unitCharG0);
    case FieldUnitG1: return byteSlot(result.unitCharG1);

    // Gross and Net share one position, one bit and opposite active states.
    case FieldGrossNetPosition: return byteSlot(p.fault.Position0, &p.notready.Position0);
    case FieldGrossByte0: return byteSlot(p.fault.Bytes0);
    case FieldGrossByte1: return byteSlot(p.fault.Bytes1);
    case FieldNetByte0: return byteSlot(p.notready.Bytes0);
    case FieldNetByte1: return byteSlot(p.notready.Bytes1);
    case FieldGrossNetBitPosition:
        return byteSlot(p.fault.BitPosition, &p.notready.BitPosition);
    case FieldGrossNetActiveState:
        return flagSlot(p.fault.ActiveState, Kind::Flag, &p.notready.ActiveState);

    case FieldResultStart: return byteSlot(result.startPosition, nullptr, Kind::ResultStart);
    case FieldResultLength: return kindSlot(Kind::ResultLength);
    case FieldResultFormat: return byteSlot(result.resultFormat);
    case FieldSeparator: return byteSlot(result.separatorCharacter);
    case FieldSeparatorDisplayed: return byteSlot(result.separatorCharacterDisplayed);
    case FieldShowAllCharacters: return flagSlot(result.showAllCharacters);
    case FieldShowLeadingZeroes: return flagSlot(result.showLeadingZeroes);
    case FieldIgnoredBytes: return flagsSlot(result.IgnoredBytes);
    case FieldMultiplierPosition: return byteSlot(result.multiplierPosition);
    case FieldMultiplierLength: return byteSlot(result.multiplierLength);
    case FieldMultiplierBitPosition: return byteSlot(result.multiplierBitPosition);

    case FieldRequiredByteLength: return byteSlot(common.necessaryByteLength);
    case FieldRequiredByte0: return byteSlot(common.necessaryBytes0);
    case FieldRequiredByte1: return byteSlot(common.necessaryBytes1);
    case FieldRequiredBytePosition0: return byteSlot(common.necessaryBytesPosition0);
    case FieldRequiredBytePosition1: return byteSlot(common.necessaryBytesPosition1);

    case FieldReactionType:
    case FieldReactionTimeout:
    case FieldReactionText: return reactionMember(p, field, marker);
    case FieldZeroKeepZeros: return flagSlot(common.zeroKeepZeros);

    case FieldFontType: return byteSlot(font.type);
    case FieldFontScrollSpeed: return byteSlot(font.scrollSpeed);
    case FieldFontCharGap: return byteSlot(font.charGap);
    case FieldUnits: return byteSlot(result.units);

    case FieldBrightnessAuto: return flagSlot(common.brightnessAuto, Kind::OneFlag);
    case FieldBrightness: return byteSlot(common.brightness);
    case FieldBrightnessProfile: return byteSlot(common.brightnessProfile);

    case FieldBidirectionalType: return byteSlot(bidi.type);
    case FieldBidirectionalInterface: return byteSlot(bidi.interface);
    case FieldTerminalIp: return bytesSlot(bidi.TerminalIp);
    case FieldBidirectionalFrequency: return byteSlot(bidi.frequency);
    case FieldRequestSize: return byteSlot(bidi.requestSize);
    case FieldReplySize: return byteSlot(bidi.replySize);
    case FieldRequestBytes: return bytesSlot(bidi.RequestBytes);
    case FieldReplyBytes: return bytesSlot(bidi.ReplyBytes);

    case FieldUserTextFont: return byteSlot(common.userTextFont, nullptr, Kind::ByteFlag);
    case FieldUserTextSpeed: return byteSlot(common.userTextSpeed);
    case FieldUserText: return stringSlot(common.userText);

    case FieldDryContactReaction: return byteSlot(lights.DryContactReaction);
    case FieldDryContactTimeout: return byteSlot(lights.Timeout);
    case FieldTimeoutCharacter:
        return pairSlot(lights.TimeoutCharacterDisplayed1, lights.TimeoutCharacterDisplayed2,
                        index);
    case FieldDryContactRed:
        return pairSlot(lights.DryContactRed1, lights.DryContactRed2, index);
    case FieldDryContactGreen:
        return pairSlot(lights.DryContactGreen1, lights.DryContactGreen2, index);
    case FieldRedByte: return byteSlot(lights.Red.Bytes0);
    case FieldRedDisplayedCharacter:
        return byteSlot(index == 0 ? lights.Red.DisplayedCharacter
                                   : lights.Red.DisplayedCharacter2);
    case FieldGreenByte: return byteSlot(lights.Green.Bytes0);
    case FieldGreenDisplayedCharacter:
        return byteSlot(index == 0 ? lights.Green.DisplayedCharacter
                                   : lights.Green.DisplayedCharacter2);
    case FieldSymbolByte:
    case FieldSymbolRed:
    case FieldSymbolGreen: return symbolMember(p, field, index);

    default:
        return {};
    }
    // clang-format on
}

quint8 toByte(const QVariant &value)
{
    return static_cast<quint8>(value.toInt());
}

} // namespace

QVariant Protocol::GetValue(int field, int marker, int index) const
{
    // Resolving needs a mutable record to hand out member pointers; reading changes nothing.
    Protocol &self = const_cast<Protocol &>(*this);
    const Slot slot = resolve(self, field, marker, index, Access::Read);

    switch (slot.kind) {
    case Kind::Invalid:
        return {};
    case Kind::Byte:
    case Kind::ResultStart:
        return int(*slot.byte);
    case Kind::Flag:
    case Kind::NonZeroFlag:
        return *slot.flag;
    case Kind::OneFlag:
        return *slot.flag ? 1 : 0;
    case Kind::ByteFlag:
        return *slot.byte == 1;
    case Kind::Port:
        return int(*slot.port);
    case Kind::String:
        return *slot.string;
    case Kind::Text:
        return slot.text->toByteArray();
    case Kind::Bytes:
        return QByteArray(reinterpret_cast<const char *>(slot.bytes), slot.count);
    case Kind::Flags: {
        QVariantList list;
        list.reserve(slot.count);
        for (int i = 0; i < slot.count; ++i)
            list.append(slot.flags[i]);
        return list;
    }
    case Kind::ResultLength:
        return int(resultData.endPosition) - int(resultData.startPosition) + 1;
    case Kind::NegativePosition:
        return negative.Type == MarkerData::InResultArea ? -1 : int(negative.Position0);
    case Kind::LightPosition:
        return int(trafficLightData.Red.Position0);
    }
    return {};
}

void Protocol::SetValue(const QVariant &value, int field, int marker, int index)
{
    const Slot slot = resolve(*this, field, marker, index, Access::Write);

    switch (slot.kind) {
    case Kind::Invalid:
        return;
    case Kind::Byte:
        *slot.byte = toByte(value);
        if (slot.pairedByte)
            *slot.pairedByte = *slot.byte;
        return;
    case Kind::Flag:
    case Kind::NonZeroFlag:
    case Kind::OneFlag: {
        bool flag = value.toBool();
        if (slot.kind == Kind::NonZeroFlag)
            flag = value.toInt() != 0;
        else if (slot.kind == Kind::OneFlag)
            flag = value.toInt() == 1;
        *slot.flag = flag;
        if (slot.oppositeFlag)
            *slot.oppositeFlag = !flag;
        return;
    }
    case Kind::ByteFlag:
        *slot.byte = value.toBool() ? 1 : 0;
        return;
    case Kind::Port:
        *slot.port = static_cast<qint16>(static_cast<quint16>(value.toInt()));
        return;
    case Kind::String:
        *slot.string = value.toString();
        return;
    case Kind::Text:
        // The bytes GetValue gave are in the code page already (the undo history writes them
        // back); only a text is encoded, as toString() would read the bytes as UTF-8.
        *slot.text = value.userType() == QMetaType::QByteArray
                         ? StatusText(value.toByteArray())
                         : StatusText::fromText(value.toString());
        return;
    case Kind::Bytes: {
        const QByteArray bytes = value.toByteArray();
        const int count = std::min(bytes.size(), slot.count);
        for (int i = 0; i < count; ++i)
            slot.bytes[i] = static_cast<quint8>(bytes.at(i));
        return;
    }
    case Kind::Flags: {
        const QVariantList list = value.toList();
        const int count = std::min(list.size(), slot.count);
        for (int i = 0; i < count; ++i)
            slot.flags[i] = list.at(i).toBool();
        return;
    }
    case Kind::ResultStart: {
        // The result keeps its length when its start moves.
        const quint8 oldStart = resultData.startPosition;
        resultData.startPosition = toByte(value);
        resultData.endPosition =
            static_cast<quint8>(resultData.endPosition + resultData.startPosition - oldStart);
        return;
    }
    case Kind::ResultLength:
        resultData.endPosition = static_cast<quint8>(resultData.startPosition - 1 + value.toInt());
        return;
    case Kind::NegativePosition:
        negative.Position0 = toByte(value);
        return;
    case Kind::LightPosition: {
        // The symbols follow the traffic-light position at their own, wider width.
        const int position = value.toInt();
        trafficLightData.Red.Position0 = static_cast<quint8>(position);
        trafficLightData.Green.Position0 = static_cast<quint8>(position);
        for (TLSymbol &symbol : trafficLightData.TLSymbols)
            symbol.Position = position;
        return;
    }
    }
}
