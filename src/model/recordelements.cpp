// The XML element of every profile sub-record: each writer returns its element
// unattached, each reader takes the first child of that name under a parent.

#include <initializer_list>
#include <utility>

#include <QDomDocument>
#include <QDomElement>

#include "model/bidirectionaldata.h"
#include "model/commondata.h"
#include "model/domvalue.h"
#include "model/fontdata.h"
#include "model/markerdata.h"
#include "model/reactiondata.h"
#include "model/resultdata.h"
#include "model/specdata.h"
#include "model/terminalconnection.h"
#include "model/tlsymbol.h"
#include "model/trafficlightdata.h"

namespace {

// Pairs an attribute name with a pointer to the member that holds its value, so that writing and
// reading run over the same list. All members in one table share one type; a member of another
// type does not compile and needs its own table or its own line. Passing a table by value copies
// only the handle, not the entries.
template<typename Record, typename Field>
using FieldTable = std::initializer_list<std::pair<const char *, Field Record::*>>;

template<typename Record, typename Field>
void WriteFields(QDomElement &element, const Record &record, FieldTable<Record, Field> fields)
{
    // The member access binds first, so this is record.*(field.second). The cast hands bytes and
    // flags over alike as numbers: a bool arrives as 0 or 1, which is what ReadFlags expects back.
    for (const auto &field : fields)
        DomValue::SetNumber(element, QLatin1String(field.first), qlonglong(record.*field.second));
}

// Byte fields keep the low 8 bits of the number read.
template<typename Record>
void ReadBytes(const QDomElement &element, Record &record, FieldTable<Record, quint8> fields)
{
    // The loop visits every entry of the table, whether or not the element carries the attribute.
    // To leave a field of the record alone, a reader has to use a table without it, as the short
    // forms do.
    for (const auto &field : fields)
        record.*field.second = DomValue::Byte(element, QLatin1String(field.first));
}

// A flag is set only by the number 1.
template<typename Record>
void ReadFlags(const QDomElement &element, Record &record, FieldTable<Record, bool> fields)
{
    for (const auto &field : fields)
        record.*field.second = DomValue::IsOne(element, QLatin1String(field.first));
}

// These strings are built during start-up, like the other QString constants here, so the writers
// and readers must not be called from the initialiser of a global in another source file.
const QString TextList = QStringLiteral("Text");
const QString TextEntry = QStringLiteral("Char");
const QString TextValue = QStringLiteral("value");

// QDomDocument is a shared handle, so the copy taken by value still creates elements in the
// caller's document. The same holds for each Write method below.
QDomElement WriteStatusText(QDomDocument document, const StatusText &text)
{
    return DomValue::WriteList(document, TextList, TextEntry, TextValue, StatusText::Size,
                               [&](int i) { return text.at(i); });
}

void ReadStatusText(const QDomElement &element, StatusText &text)
{
    // The cast keeps the low 8 bits, as for the byte fields: 300 is stored as 44.
    DomValue::ReadList(element, TextList, TextEntry, TextValue, StatusText::Size,
                       [&](int slot, int value) { text.set(slot, quint8(value)); });
}

// Wraps modulo 256: 300 becomes 44 and -1 becomes 255. It is a function so that it can be handed
// to ReadArray as the converter.
quint8 ToByte(int value)
{
    return static_cast<quint8>(value);
}

// The byte lists of the records, by the names of their list, entry and value.
struct ListNames
{
    QString list;
    QString entry;
    QString value;
};

const ListNames IgnoredBytesList{QStringLiteral("IgnoredBytes"), QStringLiteral("IgnoredByte"),
                                 QStringLiteral("Byte")};
// The entry and value names differ only in the case of the first letter. XML names are
// case-sensitive, so both spellings must stay as they are for existing files to be read.
const ListNames MultipliersList{QStringLiteral("Multipliers"), QStringLiteral("Multiplier"),
                                QStringLiteral("multiplier")};
const ListNames RequestList{QStringLiteral("RequestBytes"), QStringLiteral("RequestByte"),
                            QStringLiteral("Byte")};
const ListNames ReplyList{QStringLiteral("ReplyBytes"), QStringLiteral("ReplyByte"),
                          QStringLiteral("Byte")};
const ListNames IpList{QStringLiteral("TerminalIp"), QStringLiteral("IpByte"),
                       QStringLiteral("Byte")};

// Passes on the full size of the array, so the slots beyond a record's own count are written as
// well: requestSize does not shorten RequestBytes.
template<typename Array>
QDomElement WriteArray(QDomDocument document, const ListNames &names, const Array &array)
{
    return DomValue::WriteList(document, names.list, names.entry, names.value, int(array.size()),
                               [&](int i) { return array[size_t(i)]; });
}

// The converter is a parameter because the element types differ: IgnoredBytes holds flags, the
// other lists hold bytes. The array keeps its size, which is passed on as the number of slots.
template<typename Array, typename Convert>
void ReadArray(const QDomElement &element, const ListNames &names, Array &array, Convert convert)
{
    DomValue::ReadList(element, names.list, names.entry, names.value, int(array.size()),
                       [&](int slot, int value) { array[size_t(slot)] = convert(value); });
}

} // namespace

// ---- CommonData

namespace {
// A new byte member of the record is saved and loaded only once it has an entry here. The strings
// are the file format: a member can be renamed freely, but a changed string no longer matches the
// attribute in existing files.
const FieldTable<CommonData, quint8> CommonBytes = {
    {"brightness", &CommonData::brightness},
    {"brightnessProfile", &CommonData::brightnessProfile},
    {"userTextFont", &CommonData::userTextFont},
    {"userTextSpeed", &CommonData::userTextSpeed},
    {"length", &CommonData::length},
    {"startByteLength", &CommonData::startByteLength},
    {"startBytes0", &CommonData::startBytes0},
    {"startBytes1", &CommonData::startBytes1},
    {"necessaryByteLength", &CommonData::necessaryByteLength},
    {"necessaryBytes0", &CommonData::necessaryBytes0},
    {"necessaryBytes1", &CommonData::necessaryBytes1},
    {"necessaryBytesPosition0", &CommonData::necessaryBytesPosition0},
    {"necessaryBytesPosition1", &CommonData::necessaryBytesPosition1},
};
const FieldTable<CommonData, bool> CommonFlags = {
    {"brightnessAuto", &CommonData::brightnessAuto},
    {"zeroKeepZeros", &CommonData::zeroKeepZeros},
};
// The short form carries this flag but not brightnessAuto, so ReadShort leaves brightnessAuto as
// it was.
const FieldTable<CommonData, bool> CommonShortFlags = {
    {"zeroKeepZeros", &CommonData::zeroKeepZeros},
};
// The full and the short form use the same element name, so the element does not tell which one it
// is. The caller has to pair Write with Read and WriteShort with ReadShort.
const QString CommonElement = QStringLiteral("CommonData");
// These two stay out of the tables because they have rules of their own: the device type is read
// as a whole number, not cut to a byte, and both can be left out of the short form.
const QString DeviceTypeName = QStringLiteral("deviceType");
const QString TrafficLightsName = QStringLiteral("trafficLights");
} // namespace

// Leaves profileIndex out, although Read accepts it. A record filled from an element written here
// therefore keeps the profileIndex it already had.
QDomElement CommonData::Write(QDomDocument document) const
{
    QDomElement element = document.createElement(CommonElement);
    DomValue::SetNumber(element, DeviceTypeName, deviceType);
    DomValue::SetNumber(element, TrafficLightsName, trafficLights);
    DomValue::SetText(element, QStringLiteral("name"), name);
    DomValue::SetText(element, QStringLiteral("userText"), userText);
    WriteFields(element, *this, CommonBytes);
    WriteFields(element, *this, CommonFlags);
    return element;
}

void CommonData::Read(const QDomElement &parent)
{
    // If the parent has no such child, this is a null element and hasAttribute gives false, so
    // profileIndex and trafficLights keep their values. The other fields are assigned all the
    // same.
    const QDomElement element = parent.firstChildElement(CommonElement);
    const QString profileIndexName = QStringLiteral("profileIndex");
    // The cast narrows to a signed byte, so 255 is taken as -1.
    if (element.hasAttribute(profileIndexName))
        profileIndex = static_cast<qint8>(DomValue::Number(element, profileIndexName));
    deviceType = DomValue::Number(element, DeviceTypeName);
    // An element without this attribute leaves the flag as it is. Any number but 0 sets it, so 2
    // counts as set here, while the flags in CommonFlags need exactly 1.
    if (element.hasAttribute(TrafficLightsName))
        trafficLights = DomValue::NonZero(element, TrafficLightsName);
    name = DomValue::Text(element, QStringLiteral("name"));
    userText = DomValue::Text(element, QStringLiteral("userText"));
    ReadBytes(element, *this, CommonBytes);
    ReadFlags(element, *this, CommonFlags);
}

QDomElement CommonData::WriteShort(QDomDocument document) const
{
    QDomElement element = document.createElement(CommonElement);
    // An unset device type is left out together with the traffic light flag that belongs to it.
    // ReadShort then finds neither attribute and keeps both values of the record it fills, so a
    // short element without a device can be applied to a record that has one.
    if (deviceType != DeviceType::Unset) {
        DomValue::SetNumber(element, DeviceTypeName, deviceType);
        DomValue::SetNumber(element, TrafficLightsName, trafficLights);
    }
    WriteFields(element, *this, CommonShortFlags);
    return element;
}

void CommonData::ReadShort(const QDomElement &parent)
{
    const QDomElement element = parent.firstChildElement(CommonElement);
    // Files without a device type keep the one the record has.
    if (element.hasAttribute(DeviceTypeName))
        deviceType = DomValue::Number(element, DeviceTypeName);
    if (element.hasAttribute(TrafficLightsName))
        trafficLights = DomValue::NonZero(element, TrafficLightsName);
    // Unlike the two fields above, this flag is assigned whether or not the attribute is present.
    ReadFlags(element, *this, CommonShortFlags);
}

// ---- TerminalConnection

namespace {
// The port is not listed because it needs 16 bits; in this table it would be cut to its low 8.
const FieldTable<TerminalConnection, quint8> ConnectionBytes = {
    {"baudrate", &TerminalConnection::baudrate},
    {"bits", &TerminalConnection::bits},
    {"parity", &TerminalConnection::parity},
    {"terminalCommunicationType", &TerminalConnection::terminalCommunicationType},
};
} // namespace

QDomElement TerminalConnection::Write(QDomDocument document) const
{
    QDomElement element = document.createElement(QStringLiteral("ConnectionData"));
    WriteFields(element, *this, ConnectionBytes);
    // Writes the port as it is held, which can be the negative form; Read accepts either form.
    DomValue::SetNumber(element, QStringLiteral("port"), port);
    return element;
}

void TerminalConnection::Read(const QDomElement &parent)
{
    const QDomElement element = parent.firstChildElement(QStringLiteral("ConnectionData"));
    ReadBytes(element, *this, ConnectionBytes);
    // The low 16 bits: 40000 and -25536 are the same port.
    port = static_cast<qint16>(
        static_cast<quint16>(DomValue::Number(element, QStringLiteral("port"))));
}

// ---- FontData

namespace {
const QString FontElement = QStringLiteral("FontData");
const FieldTable<FontData, quint8> FontBytes = {
    {"type", &FontData::type},
    {"charNormal", &FontData::charNormal},
    {"charBold", &FontData::charBold},
    {"bytePosition", &FontData::bytePosition},
    {"charNormal2", &FontData::charNormal2},
    {"charBold2", &FontData::charBold2},
    {"charBold3", &FontData::charBold3},
    {"scrollSpeed", &FontData::scrollSpeed},
    {"charGap", &FontData::charGap},
};
// A subset of FontBytes. An entry here must use the same name as in the full table, so that
// ReadShort can also take its three fields from an element made by Write.
const FieldTable<FontData, quint8> FontShortBytes = {
    {"type", &FontData::type},
    {"scrollSpeed", &FontData::scrollSpeed},
    {"charGap", &FontData::charGap},
};
} // namespace

QDomElement FontData::Write(QDomDocument document) const
{
    QDomElement element = document.createElement(FontElement);
    WriteFields(element, *this, FontBytes);
    return element;
}

void FontData::Read(const QDomElement &parent)
{
    ReadBytes(parent.firstChildElement(FontElement), *this, FontBytes);
}

QDomElement FontData::WriteShort(QDomDocument document) const
{
    QDomElement element = document.createElement(FontElement);
    WriteFields(element, *this, FontShortBytes);
    return element;
}

// Changes only the type, the scroll speed and the character gap; the byte position and the
// character codes in the record stay as they were.
void FontData::ReadShort(const QDomElement &parent)
{
    ReadBytes(parent.firstChildElement(FontElement), *this, FontShortBytes);
}

// ---- ResultData

namespace {
const FieldTable<ResultData, quint8> ResultBytes = {
    {"startPosition", &ResultData::startPosition},
    {"endPosition", &ResultData::endPosition},
    {"resultFormat", &ResultData::resultFormat},
    {"separatorCharacter", &ResultData::separatorCharacter},
    {"separatorCharacterDisplayed", &ResultData::separatorCharacterDisplayed},
    {"units", &ResultData::units},
    {"unitPosition", &ResultData::unitPosition},
    {"unitBytes0", &ResultData::unitBytes0},
    {"unitBytes1", &ResultData::unitBytes1},
    {"multiplierLength", &ResultData::multiplierLength},
    {"multiplierPosition", &ResultData::multiplierPosition},
    {"multiplierBitPosition", &ResultData::multiplierBitPosition},
    {"unitCharLength", &ResultData::unitCharLength},
    {"unitCharT0", &ResultData::unitCharT0},
    {"unitCharT1", &ResultData::unitCharT1},
    {"unitCharLb0", &ResultData::unitCharLb0},
    {"unitCharLb1", &ResultData::unitCharLb1},
    {"unitCharG0", &ResultData::unitCharG0},
    {"unitCharG1", &ResultData::unitCharG1},
    {"unitCharOz0", &ResultData::unitCharOz0},
    {"unitCharOz1", &ResultData::unitCharOz1},
};
// Read has its own loop for these flags, so a change to ReadFlags does not reach them.
const FieldTable<ResultData, bool> ResultFlags = {
    {"showLeadingZeroes", &ResultData::showLeadingZeroes},
    {"showAllCharacters", &ResultData::showAllCharacters},
};
} // namespace

QDomElement ResultData::Write(QDomDocument document) const
{
    QDomElement element = document.createElement(QStringLiteral("ResultData"));
    WriteFields(element, *this, ResultBytes);
    WriteFields(element, *this, ResultFlags);
    // The arrays become child elements, while the plain fields are set on the element itself. Read
    // looks for the lists under this element, so they must be attached here and not to the parent.
    element.appendChild(WriteArray(document, IgnoredBytesList, IgnoredBytes));
    element.appendChild(WriteArray(document, MultipliersList, Multipliers));
    return element;
}

void ResultData::Read(const QDomElement &parent)
{
    const QDomElement element = parent.firstChildElement(QStringLiteral("ResultData"));
    ReadBytes(element, *this, ResultBytes);
    // Written out instead of calling ReadFlags, because these flags accept any number but 0: a
    // stored 2 sets showLeadingZeroes, whereas ReadFlags would clear it.
    for (const auto &flag : ResultFlags)
        this->*flag.second = DomValue::NonZero(element, QLatin1String(flag.first));
    // Compares the whole number with 0 instead of going through ToByte, which would turn 256 into
    // 0 and so lose the flag.
    ReadArray(element, IgnoredBytesList, IgnoredBytes, [](int value) { return value != 0; });
    ReadArray(element, MultipliersList, Multipliers, ToByte);
}

// ---- BidirectionalData

namespace {
// The sizes are stored as plain numbers beside the lists and are not derived from them, so code
// that changes RequestBytes or ReplyBytes has to keep requestSize and replySize in step itself.
const FieldTable<BidirectionalData, quint8> BidirectionalBytes = {
    {"type", &BidirectionalData::type},           {"frequency", &BidirectionalData::frequency},
    {"interface", &BidirectionalData::interface}, {"requestSize", &BidirectionalData::requestSize},
    {"replySize", &BidirectionalData::replySize},
};
const QString BidirectionalElement = QStringLiteral("BidirectionalData");
} // namespace

QDomElement BidirectionalData::Write(QDomDocument document) const
{
    QDomElement element = document.createElement(BidirectionalElement);
    WriteFields(element, *this, BidirectionalBytes);
    element.appendChild(WriteArray(document, RequestList, RequestBytes));
    element.appendChild(WriteArray(document, ReplyList, ReplyBytes));
    element.appendChild(WriteArray(document, IpList, TerminalIp));
    return element;
}

void BidirectionalData::Read(const QDomElement &parent)
{
    const QDomElement element = parent.firstChildElement(BidirectionalElement);
    ReadBytes(element, *this, BidirectionalBytes);
    ReadArray(element, RequestList, RequestBytes, ToByte);
    ReadArray(element, ReplyList, ReplyBytes, ToByte);
    ReadArray(element, IpList, TerminalIp, ToByte);
}

// The short form holds the terminal address alone. Type, frequency, interface, request and reply
// are left out, and ReadShort does not touch them.
QDomElement BidirectionalData::WriteShort(QDomDocument document) const
{
    QDomElement element = document.createElement(BidirectionalElement);
    element.appendChild(WriteArray(document, IpList, TerminalIp));
    return element;
}

void BidirectionalData::ReadShort(const QDomElement &parent)
{
    // The list has the same name and place in both forms, so this also picks the address out of a
    // full element.
    ReadArray(parent.firstChildElement(BidirectionalElement), IpList, TerminalIp, ToByte);
}

// ---- MarkerData

namespace {
const FieldTable<MarkerData, quint8> MarkerBytes = {
    {"Type", &MarkerData::Type},
    {"Bytes0", &MarkerData::Bytes0},
    {"Bytes1", &MarkerData::Bytes1},
    {"Position0", &MarkerData::Position0},
    {"Position1", &MarkerData::Position1},
    {"BitPosition", &MarkerData::BitPosition},
    {"DisplayedCharacter", &MarkerData::DisplayedCharacter},
    {"DisplayedCharacter2", &MarkerData::DisplayedCharacter2},
};
// Kept apart from MarkerBytes because it is read as a flag: only the number 1 sets it, where a
// byte field would take any value.
const QString ActiveStateName = QStringLiteral("ActiveState");
} // namespace

// The record does not know its own element name. The caller supplies it and must give Read the
// same one, or the reader finds no element.
QDomElement MarkerData::Write(QDomDocument document, const QString &name) const
{
    QDomElement element = document.createElement(name);
    WriteFields(element, *this, MarkerBytes);
    DomValue::SetNumber(element, ActiveStateName, ActiveState);
    element.appendChild(WriteStatusText(document, Text));
    return element;
}

void MarkerData::Read(const QDomElement &parent, const QString &name)
{
    const QDomElement element = parent.firstChildElement(name);
    ReadBytes(element, *this, MarkerBytes);
    ActiveState = DomValue::IsOne(element, ActiveStateName);
    ReadStatusText(element, Text);
}

// Nests the text just as Write does, so ReadText works on a full element as well as on this one.
QDomElement MarkerData::WriteText(QDomDocument document, const QString &name) const
{
    QDomElement element = document.createElement(name);
    element.appendChild(WriteStatusText(document, Text));
    return element;
}

// Replaces nothing but the text; type, bytes, positions and the active state of the marker stay.
void MarkerData::ReadText(const QDomElement &parent, const QString &name)
{
    ReadStatusText(parent.firstChildElement(name), Text);
}

// ---- ReactionData

namespace {
// The text is not in the table because it is a list of characters; it goes through WriteStatusText
// and ReadStatusText, in the same layout as a marker's text.
const FieldTable<ReactionData, quint8> ReactionBytes = {
    {"Type", &ReactionData::Type},
    {"Timeout", &ReactionData::Timeout},
};
} // namespace

QDomElement ReactionData::Write(QDomDocument document, const QString &name) const
{
    QDomElement element = document.createElement(name);
    WriteFields(element, *this, ReactionBytes);
    element.appendChild(WriteStatusText(document, Text));
    return element;
}

void ReactionData::Read(const QDomElement &parent, const QString &name)
{
    // The text list is looked up under this element and not under the parent, so the texts of
    // records with different names stay apart.
    const QDomElement element = parent.firstChildElement(name);
    ReadBytes(element, *this, ReactionBytes);
    ReadStatusText(element, Text);
}

// ---- SpecData

namespace {
const FieldTable<SpecData, quint8> SpecBytes = {
    {"Id", &SpecData::Id},
    {"X", &SpecData::X},
    {"Y", &SpecData::Y},
};
} // namespace

QDomElement SpecData::Write(QDomDocument document, const QString &name) const
{
    QDomElement element = document.createElement(name);
    WriteFields(element, *this, SpecBytes);
    return element;
}

// All three fields are assigned from the first child with this name; a second child of the same
// name is ignored.
void SpecData::Read(const QDomElement &parent, const QString &name)
{
    ReadBytes(parent.firstChildElement(name), *this, SpecBytes);
}

// ---- TLSymbol

namespace {
const FieldTable<TLSymbol, quint8> SymbolBytes = {
    {"Byte", &TLSymbol::Byte},
    {"DisplayedCharacterRed", &TLSymbol::DisplayedCharacterRed},
    {"DisplayedCharacterGreen", &TLSymbol::DisplayedCharacterGreen},
};
// Not in SymbolBytes, because the position is read as a whole number and not reduced to its low 8
// bits.
const QString SymbolPosition = QStringLiteral("Position");
const QString SymbolEntry = QStringLiteral("TLS");
} // namespace

// The index is the symbol's place in the array of TrafficLightData. The symbol does not store it,
// so it has to be passed in.
QDomElement TLSymbol::Write(QDomDocument document, int index) const
{
    QDomElement element = document.createElement(SymbolEntry);
    DomValue::SetNumber(element, QStringLiteral("index"), index);
    DomValue::SetNumber(element, SymbolPosition, Position);
    WriteFields(element, *this, SymbolBytes);
    return element;
}

// Takes the entry itself and not its parent, unlike the other readers: all symbols share one
// element name, so a search for the first child would find the same symbol each time. The index
// attribute is not read here; the caller has already chosen the slot.
void TLSymbol::Read(const QDomElement &element)
{
    Position = DomValue::Number(element, SymbolPosition);
    ReadBytes(element, *this, SymbolBytes);
}

// ---- TrafficLightData

namespace {
const FieldTable<TrafficLightData, quint8> TrafficBytes = {
    {"DryContactRed1", &TrafficLightData::DryContactRed1},
    {"DryContactRed2", &TrafficLightData::DryContactRed2},
    {"DryContactGreen1", &TrafficLightData::DryContactGreen1},
    {"DryContactGreen2", &TrafficLightData::DryContactGreen2},
    {"Timeout", &TrafficLightData::Timeout},
    {"DryContactReaction", &TrafficLightData::DryContactReaction},
    {"TimeoutCharacterDisplayed1", &TrafficLightData::TimeoutCharacterDisplayed1},
    {"TimeoutCharacterDisplayed2", &TrafficLightData::TimeoutCharacterDisplayed2},
};
// A subset of TrafficBytes without the four dry contact numbers; ReadShort leaves those, the
// symbols, Green and Red unchanged.
const FieldTable<TrafficLightData, quint8> TrafficShortBytes = {
    {"Timeout", &TrafficLightData::Timeout},
    {"DryContactReaction", &TrafficLightData::DryContactReaction},
    {"TimeoutCharacterDisplayed1", &TrafficLightData::TimeoutCharacterDisplayed1},
    {"TimeoutCharacterDisplayed2", &TrafficLightData::TimeoutCharacterDisplayed2},
};
const QString GreenName = QStringLiteral("Green");
const QString RedName = QStringLiteral("Red");
const QString SymbolList = QStringLiteral("TLSymbols");
// The short form has a fixed element name, while the full form takes its name from the caller.
// ReadShort therefore finds a full element only if that was written under exactly this name,
// including the small first letter.
const QString TrafficShortElement = QStringLiteral("trafficLightData");
} // namespace

QDomElement TrafficLightData::Write(QDomDocument document, const QString &name) const
{
    QDomElement element = document.createElement(name);
    element.appendChild(Green.Write(document, GreenName));
    element.appendChild(Red.Write(document, RedName));
    WriteFields(element, *this, TrafficBytes);
    QDomElement symbols = document.createElement(SymbolList);
    // Every slot is written, used or not, and numbered from 0 to SymbolCount - 1.
    for (int i = 0; i < SymbolCount; ++i)
        symbols.appendChild(TLSymbols[size_t(i)].Write(document, i));
    element.appendChild(symbols);
    return element;
}

void TrafficLightData::Read(const QDomElement &parent, const QString &name)
{
    const QDomElement element = parent.firstChildElement(name);
    Green.Read(element, GreenName);
    Red.Read(element, RedName);
    ReadBytes(element, *this, TrafficBytes);
    // The callback receives the slot along with the entry and overwrites that symbol only; a slot
    // it is not called for keeps its earlier contents.
    DomValue::ForEachEntry(element, SymbolList, SymbolEntry, SymbolCount,
                           [&](int slot, const QDomElement &entry) {
                               TLSymbols[size_t(slot)].Read(entry);
                           });
}

QDomElement TrafficLightData::WriteShort(QDomDocument document) const
{
    QDomElement element = document.createElement(TrafficShortElement);
    WriteFields(element, *this, TrafficShortBytes);
    return element;
}

void TrafficLightData::ReadShort(const QDomElement &parent)
{
    ReadBytes(parent.firstChildElement(TrafficShortElement), *this, TrafficShortBytes);
}
