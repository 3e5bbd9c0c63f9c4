/*
 * Checks how Protocol::Load reads old binary ".dx2" profiles, both full ones and short ones that
 * override a built-in profile. LegacyWriter composes a file in memory, a test may patch or cut it,
 * and LoadBytes writes it to a temporary directory and loads it into a record prefilled with
 * marker values. Fields are then compared with the byte at their offset, or with the marker where
 * the file's version does not carry them. initTestCase has to run first, because the based
 * profiles need the built-in ones registered as resources.
 */
#include <algorithm>
#include <functional>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include "model/predefinedprofiles.h"
#include "model/progressemiter.h"
#include "model/protocol.h"

namespace {

// A version limit that every version reaches, for fields present in all files.
constexpr int Always = 0;
// The limits are compared with >=, so their rising order matters: a file of one version carries
// the fields of all lower ones.
constexpr int V1 = 0x20001;
constexpr int V2 = 0x20002;
constexpr int V3 = 0x20003;
constexpr int V4 = 0x20004;
constexpr int V5 = 0x20005;
// The four-byte count of text pairs is followed directly by the pairs. Whatever comes after them
// moves with the text length and is addressed relative to T.
constexpr int TextCountOffset = 160;
constexpr int TextOffset = 164;
// Stands for "not touched by the load". Where a field cannot hold it, such as a bool, true is used
// instead.
constexpr quint8 Sentinel = 0xEE;

// Writes ".dx2" files after the stored layout. Every body byte holds its own
// pattern value unless a test sets it, so a field read from the wrong offset
// shows.
class LegacyWriter
{
public:
    // The factor 5 is odd, so a value recurs only after 256 offsets, and neighbouring bytes differ
    // by 5. Offset 51 holds 0 (256 cut to a byte) and offset 52 holds 5, so a read shifted by one
    // shows.
    static quint8 Pattern(int offset) { return quint8(offset * 5 + 1); }

    // Bytes from T to the end of the file, by the newest version that a file reaches.
    static int Tail(int version)
    {
        // Newest first, because the first limit reached wins. Version 0x20009 takes 107 like V5;
        // in rising order it would stop at 49.
        const QVector<QPair<int, int>> tails = {{V5, 107}, {V4, 105}, {V3, 50}, {V2, 49}};
        for (const auto &tail : tails) {
            if (version >= tail.first)
                return tail.second;
        }
        // Anything below V2 ends here, including versions older than V1.
        return 39;
    }

    // A full profile holding count text pairs, given as bytes (page, code, ...).
    static QByteArray Full(int version, const QByteArray &pairs = {}, qint64 count = -1)
    {
        // The size is fixed before anything is patched in. Without text a V4 file has 164 + 0 +
        // 105 = 269 bytes.
        QByteArray bytes = Body(TextOffset + pairs.size() + Tail(version));
        Put(bytes, 21, QByteArray("Legacy full").leftJustified(30, '\0'));
        // A negative count means "as many as there are pairs"; any other value is stored as given
        // and may disagree with the bytes present.
        PutU32(bytes, TextCountOffset, quint32(count < 0 ? pairs.size() / 2 : count));
        Put(bytes, TextOffset, pairs);
        return Finish(bytes, "ZEPT-DX-W", quint32(version));
    }

    // Gives the position of the first byte after the text: 164 without pairs, 166 with one.
    static int T(const QByteArray &pairs = {}) { return TextOffset + pairs.size(); }

    // A profile based on the built-in one of the given name.
    static QByteArray Based(const QByteArray &base, const QByteArray &pairs = {})
    {
        // The six bytes after the pairs are the serial settings: baud rate, parity, data bits,
        // terminal link type and the two port bytes.
        QByteArray bytes = Body(151 + pairs.size() + 6);
        // Two names of 30 bytes, zero padded: the built-in profile to start from at 21, then the
        // profile's own name at 51.
        Put(bytes, 21, base.leftJustified(30, '\0'));
        Put(bytes, 51, QByteArray("Based name").leftJustified(30, '\0'));
        PutU32(bytes, 147, quint32(pairs.size() / 2));
        Put(bytes, 151, pairs);
        return Finish(bytes, "ZEPT-DX-P", quint32(V4));
    }

    static void Put(QByteArray &bytes, int offset, const QByteArray &data)
    {
        // Replaces as many bytes as it inserts, so a patch that fits inside the array leaves its
        // length, and the length stored in the header, unchanged.
        bytes.replace(offset, data.size(), data);
    }
    static void PutU32(QByteArray &bytes, int offset, quint32 value)
    {
        // Writes low byte first whatever the host's byte order. The array must already hold four
        // bytes from offset on, as nothing here extends it.
        qToLittleEndian(value, bytes.data() + offset);
    }

private:
    static QByteArray Body(int size)
    {
        QByteArray bytes(size, '\0');
        // The pattern starts after the 21 header bytes, which stay zero until Finish fills them.
        for (int offset = 21; offset < size; ++offset)
            bytes[offset] = char(Pattern(offset));
        return bytes;
    }
    // Called last, when the array has its final length, because that length goes into the header.
    // The magic takes bytes 0 to 8, the version 9 to 12, the length 13 to 16 and a word of four 1
    // bytes 17 to 20.
    static QByteArray Finish(QByteArray bytes, const QByteArray &magic, quint32 version)
    {
        Put(bytes, 0, magic);
        PutU32(bytes, 9, version);
        PutU32(bytes, 13, quint32(bytes.size()));
        PutU32(bytes, 17, 0x01010101);
        return bytes;
    }
};

using Getter = std::function<int(const Protocol &)>;

// How a stored byte becomes the field's value: unchanged, one higher, or true for exactly 1.
enum Conversion { Raw, PlusOne, Flag };

// Ties one stored byte to the field it must end up in. The getter returns int, so bytes, bools and
// single halves of a wider field can all be compared in the same way.
struct FieldAt
{
    const char *name;
    int offset; // from the file start, or from T when tRelative
    bool tRelative;
    int version; // first version that carries it
    Conversion conversion;
    Getter get;
};

int TextByte(const StatusText &text, int i)
{
    return text.at(i);
}

// The fields of the full format that are stored as plain bytes, in offset order.
const QVector<FieldAt> &FullFields()
{
    // Built on the first call and kept, so all callers share one table and later calls return at
    // once.
    static QVector<FieldAt> fields;
    if (!fields.isEmpty())
        return fields;
    // The vector is static, so this lambda can use it without capturing it.
    auto add = [](const char *name, int offset, bool t, int version, Conversion c, Getter g) {
        fields.append({name, offset, t, version, c, g});
    };
    add("commError.Timeout", 51, false, Always, Raw, [](auto &p) { return p.commError.Timeout; });
    add("baudrate", 52, false, Always, Raw, [](auto &p) { return p.connectionData.baudrate; });
    add("length", 53, false, Always, Raw, [](auto &p) { return p.commonData.length; });
    add("startByteLength", 54, false, Always, PlusOne,
        [](auto &p) { return p.commonData.startByteLength; });
    add("startBytes0", 55, false, Always, Raw, [](auto &p) { return p.commonData.startBytes0; });
    add("startBytes1", 56, false, Always, Raw, [](auto &p) { return p.commonData.startBytes1; });
    // Offset 57, the data bits, has no row because its conversion is none of the three;
    // storedByteRules covers it. The same holds for the two required-byte flags at 59 and 60.
    add("parity", 58, false, Always, Raw, [](auto &p) { return p.connectionData.parity; });
    add("necessaryBytes0", 61, false, Always, Raw,
        [](auto &p) { return p.commonData.necessaryBytes0; });
    add("necessaryBytes1", 62, false, Always, Raw,
        [](auto &p) { return p.commonData.necessaryBytes1; });
    add("necessaryBytesPosition0", 63, false, Always, Raw,
        [](auto &p) { return p.commonData.necessaryBytesPosition0; });
    add("necessaryBytesPosition1", 64, false, Always, Raw,
        [](auto &p) { return p.commonData.necessaryBytesPosition1; });
    // The from-frame flag follows at 66. Its pattern value is 75, not 1, so the stored type is
    // kept and can be compared directly.
    add("font.type", 65, false, Always, Raw, [](auto &p) { return p.fontData.type; });
    add("charNormal", 67, false, Always, Raw, [](auto &p) { return p.fontData.charNormal; });
    add("charBold", 68, false, Always, Raw, [](auto &p) { return p.fontData.charBold; });
    add("bytePosition", 69, false, Always, Raw, [](auto &p) { return p.fontData.bytePosition; });

    // The six-byte markers, each followed by its text where it has one.
    struct MarkerAt
    {
        const char *name;
        int offset;
        bool t;
        int version;
        // A pointer to member lets one loop describe all five markers, which share the same
        // 14-byte layout.
        MarkerData Protocol::*member;
    };
    // Offsets advance by 14 per marker: 70 to 84, and 62 to 76 after the text. Between overload
    // and error lie the seven bytes of instability, which has a displayed character instead of a
    // text.
    for (const MarkerAt &m : {MarkerAt{"minWeight", 70, false, Always, &Protocol::minWeight},
                              MarkerAt{"maxWeight", 84, false, Always, &Protocol::maxWeight},
                              MarkerAt{"error", 105, false, Always, &Protocol::error},
                              MarkerAt{"notready", 62, true, V4, &Protocol::notready},
                              MarkerAt{"fault", 76, true, V4, &Protocol::fault}}) {
        // The getters live on in the static table after the loop ends, so they hold their own copy
        // of the member pointer.
        auto member = m.member;
        add(m.name, m.offset, m.t, m.version, Raw, [=](auto &p) { return (p.*member).Type; });
        add(m.name, m.offset + 1, m.t, m.version, Raw, [=](auto &p) { return (p.*member).Bytes0; });
        add(m.name, m.offset + 2, m.t, m.version, Raw, [=](auto &p) { return (p.*member).Bytes1; });
        add(m.name, m.offset + 3, m.t, m.version, Raw,
            [=](auto &p) { return (p.*member).Position0; });
        add(m.name, m.offset + 4, m.t, m.version, Raw,
            [=](auto &p) { return (p.*member).BitPosition; });
        // Only a stored 1 means active, so the pattern normally gives false here; the value 1 is
        // tried in storedByteRules.
        add(m.name, m.offset + 5, m.t, m.version, Flag,
            [=](auto &p) { return (p.*member).ActiveState; });
        for (int i = 0; i < 8; ++i)
            add(m.name, m.offset + 6 + i, m.t, m.version, Raw,
                [=](auto &p) { return TextByte((p.*member).Text, i); });
    }
    add("instability.Type", 98, false, Always, Raw, [](auto &p) { return p.instability.Type; });
    add("instability.Bytes0", 99, false, Always, Raw, [](auto &p) { return p.instability.Bytes0; });
    add("instability.Bytes1", 100, false, Always, Raw,
        [](auto &p) { return p.instability.Bytes1; });
    add("instability.DisplayedCharacter", 101, false, Always, Raw,
        [](auto &p) { return p.instability.DisplayedCharacter; });
    add("instability.Position0", 102, false, Always, Raw,
        [](auto &p) { return p.instability.Position0; });
    add("instability.BitPosition", 103, false, Always, Raw,
        [](auto &p) { return p.instability.BitPosition; });
    add("instability.ActiveState", 104, false, Always, Flag,
        [](auto &p) { return p.instability.ActiveState; });
    add("negative.Type", 119, false, Always, Raw, [](auto &p) { return p.negative.Type; });
    add("negative.Bytes0", 120, false, Always, Raw, [](auto &p) { return p.negative.Bytes0; });
    add("negative.DisplayedCharacter", 121, false, Always, Raw,
        [](auto &p) { return p.negative.DisplayedCharacter; });
    add("negative.Position0", 122, false, Always, Raw,
        [](auto &p) { return p.negative.Position0; });
    add("negative.BitPosition", 123, false, Always, Raw,
        [](auto &p) { return p.negative.BitPosition; });
    add("negative.ActiveState", 124, false, Always, Flag,
        [](auto &p) { return p.negative.ActiveState; });
    // The communication error is split in the file: its timeout is at 51, its type and text are
    // here.
    add("commError.Type", 125, false, Always, Raw, [](auto &p) { return p.commError.Type; });
    for (int i = 0; i < 8; ++i)
        add("commError.Text", 126 + i, false, Always, Raw,
            [=](auto &p) { return TextByte(p.commError.Text, i); });
    add("zero.Type", 134, false, Always, Raw, [](auto &p) { return p.zero.Type; });
    add("zero.Timeout", 135, false, Always, Raw, [](auto &p) { return p.zero.Timeout; });
    for (int i = 0; i < 8; ++i)
        add("zero.Text", 136 + i, false, Always, Raw,
            [=](auto &p) { return TextByte(p.zero.Text, i); });
    // Nine consecutive bytes from 144 to 152. The list order is the file order, so swapping two
    // members would move both expectations.
    int offset = 144;
    for (quint8 ResultData::*member :
         {&ResultData::startPosition, &ResultData::endPosition, &ResultData::resultFormat,
          &ResultData::separatorCharacter, &ResultData::separatorCharacterDisplayed,
          &ResultData::units, &ResultData::unitPosition, &ResultData::unitBytes0,
          &ResultData::unitBytes1})
        add("result", offset++, false, Always, Raw, [=](auto &p) { return p.resultData.*member; });
    add("showLeadingZeroes", 153, false, Always, Flag,
        [](auto &p) { return p.resultData.showLeadingZeroes; });
    add("showAllCharacters", 154, false, Always, Flag,
        [](auto &p) { return p.resultData.showAllCharacters; });
    add("userTextSpeed", 155, false, Always, PlusOne,
        [](auto &p) { return p.commonData.userTextSpeed; });
    add("userTextFont", 156, false, Always, Raw, [](auto &p) { return p.commonData.userTextFont; });
    add("terminalCommunicationType", 157, false, Always, Raw,
        [](auto &p) { return p.connectionData.terminalCommunicationType; });
    // The port is checked one byte at a time, low byte first. The cast to quint16 keeps a negative
    // port from spreading its sign bits into the high half.
    add("port low", 158, false, Always, Raw,
        [](auto &p) { return quint16(p.connectionData.port) & 0xFF; });
    add("port high", 159, false, Always, Raw,
        [](auto &p) { return quint16(p.connectionData.port) >> 8; });

    // Offsets now count from T. Bytes 0 to 9 are the ignored-byte bitmap and 10 the brightness,
    // which have rules of their own; 11 is the bidirectional type, which depends on the version
    // and is compared separately.
    add("frequency", 12, true, Always, Raw, [](auto &p) { return p.bidirectionalData.frequency; });
    add("requestSize", 13, true, Always, Raw,
        [](auto &p) { return p.bidirectionalData.requestSize; });
    add("replySize", 14, true, Always, Raw, [](auto &p) { return p.bidirectionalData.replySize; });
    // Requests occupy T+15 to T+24 and replies T+25 to T+34; they are two areas, not alternating
    // bytes.
    for (int i = 0; i < 10; ++i) {
        add("RequestBytes", 15 + i, true, Always, Raw,
            [=](auto &p) { return p.bidirectionalData.RequestBytes[size_t(i)]; });
        add("ReplyBytes", 25 + i, true, Always, Raw,
            [=](auto &p) { return p.bidirectionalData.ReplyBytes[size_t(i)]; });
    }
    // T+38 is the last byte of a V1 file, which matches the tail length of 39.
    for (int i = 0; i < 4; ++i)
        add("TerminalIp", 35 + i, true, Always, Raw,
            [=](auto &p) { return p.bidirectionalData.TerminalIp[size_t(i)]; });
    // V2 adds ten bytes. The multiplier length at 40 and the packed multipliers at 43 to 48
    // interact, so they are tested in storedByteRules.
    add("scrollSpeed", 39, true, V2, Raw, [](auto &p) { return p.fontData.scrollSpeed; });
    add("multiplierBitPosition", 41, true, V2, Raw,
        [](auto &p) { return p.resultData.multiplierBitPosition; });
    add("multiplierPosition", 42, true, V2, Raw,
        [](auto &p) { return p.resultData.multiplierPosition; });
    // The single byte that V3 adds.
    add("charGap", 49, true, V3, PlusOne, [](auto &p) { return p.fontData.charGap; });
    // From here to T+104 come the V4 fields, 55 bytes including the not-ready and fault markers
    // entered above.
    add("charNormal2", 50, true, V4, Raw, [](auto &p) { return p.fontData.charNormal2; });
    add("charBold2", 51, true, V4, Raw, [](auto &p) { return p.fontData.charBold2; });
    add("charBold3", 52, true, V4, Raw, [](auto &p) { return p.fontData.charBold3; });
    add("unitCharLength", 53, true, V4, PlusOne,
        [](auto &p) { return p.resultData.unitCharLength; });
    offset = 54;
    for (quint8 ResultData::*member :
         {&ResultData::unitCharT0, &ResultData::unitCharT1, &ResultData::unitCharLb0,
          &ResultData::unitCharLb1, &ResultData::unitCharG0, &ResultData::unitCharG1,
          &ResultData::unitCharOz0, &ResultData::unitCharOz1})
        add("unitChar", offset++, true, V4, Raw, [=](auto &p) { return p.resultData.*member; });
    // Five triples fill T+90 to T+104. Underload comes first and fault precedes not ready, which
    // is not the order used in the block sent to the display.
    offset = 90;
    for (SpecData Protocol::*member :
         {&Protocol::minWeightSpec, &Protocol::maxWeightSpec, &Protocol::errorSpec,
          &Protocol::faultSpec, &Protocol::notreadySpec}) {
        add("special.Id", offset++, true, V4, Raw, [=](auto &p) { return (p.*member).Id; });
        add("special.X", offset++, true, V4, Raw, [=](auto &p) { return (p.*member).X; });
        add("special.Y", offset++, true, V4, Raw, [=](auto &p) { return (p.*member).Y; });
    }
    return fields;
}

int Converted(quint8 stored, Conversion conversion)
{
    switch (conversion) {
    case PlusOne:
        // Wraps within a byte: a stored 255 becomes 0, a stored 0 becomes 1.
        return quint8(stored + 1);
    case Flag:
        // A stored 2 is false, so this is not a plain test for non-zero.
        return stored == 1;
    case Raw:
        break;
    }
    return stored;
}

// The record a legacy file is read into, with every field that some version
// leaves alone set to a value no body byte holds.
Protocol SentinelProtocol()
{
    // Begins with no built-in profile selected; the refusal test relies on the index still being
    // -1 after a failed load.
    Protocol p(-1, false);
    p.fontData.scrollSpeed = p.fontData.charGap = p.fontData.charNormal2 = Sentinel;
    p.fontData.charBold2 = p.fontData.charBold3 = Sentinel;
    ResultData &r = p.resultData;
    r.multiplierLength = r.multiplierBitPosition = r.multiplierPosition = Sentinel;
    r.Multipliers.fill(Sentinel);
    r.unitCharLength = r.unitCharT0 = r.unitCharT1 = r.unitCharLb0 = r.unitCharLb1 = Sentinel;
    r.unitCharG0 = r.unitCharG1 = r.unitCharOz0 = r.unitCharOz1 = Sentinel;
    // A bool cannot hold the marker value, so ActiveState is set to true. A load that wrongly
    // converted a pattern byte would normally turn it to false.
    for (MarkerData *m : {&p.notready, &p.fault}) {
        m->Type = m->Bytes0 = m->Bytes1 = m->Position0 = m->BitPosition = Sentinel;
        m->ActiveState = true;
        for (int i = 0; i < StatusText::Size; ++i)
            m->Text.set(i, Sentinel);
    }
    for (SpecData *s :
         {&p.minWeightSpec, &p.maxWeightSpec, &p.errorSpec, &p.faultSpec, &p.notreadySpec})
        s->Id = s->X = s->Y = Sentinel;
    // The legacy tests expect no stored byte to reach this field, so it must still hold the marker
    // after loading.
    p.bidirectionalData.interface = Sentinel;
    // Starts as true so that files older than V5, which lack the byte, can be seen to leave it
    // alone.
    p.commonData.zeroKeepZeros = true;
    return p;
}

using Probe = std::function<int(const Protocol &)>;

// Data rows name a probe by text, which keeps their columns simple and their failures readable.
// Each probe reduces what it looks at to one int.
const QMap<QString, Probe> &Probes()
{
    static const QMap<QString, Probe> probes = {
        {"startByteLength", [](const Protocol &p) { return p.commonData.startByteLength; }},
        {"userTextSpeed", [](const Protocol &p) { return p.commonData.userTextSpeed; }},
        {"bits", [](const Protocol &p) { return p.connectionData.bits; }},
        {"minWeight.ActiveState", [](const Protocol &p) { return int(p.minWeight.ActiveState); }},
        {"zeroKeepZeros", [](const Protocol &p) { return int(p.commonData.zeroKeepZeros); }},
        {"necessaryByteLength", [](const Protocol &p) { return p.commonData.necessaryByteLength; }},
        {"brightness", [](const Protocol &p) { return p.commonData.brightness; }},
        {"brightnessAuto", [](const Protocol &p) { return int(p.commonData.brightnessAuto); }},
        {"brightnessProfile", [](const Protocol &p) { return p.commonData.brightnessProfile; }},
        {"font.type", [](const Protocol &p) { return p.fontData.type; }},
        {"fontFromFrame", [](const Protocol &p) { return int(p.fontFromFrame); }},
        {"ignored",
         [](const Protocol &p) {
             // The set slots as a number: bit i for slot i, up to slot 29, then
             // slot 49 as 1 << 30.
             int mask = 0;
             for (int i = 0; i < 30; ++i)
                 mask |= int(p.resultData.IgnoredBytes[size_t(i)]) << i;
             // Counts the set slots from 30 to 49. If there are more than slot 49 accounts for,
             // bit 31 is set and the comparison fails; with slot 49 alone the result is exactly 1
             // << 30.
             int high = 0;
             for (int i = 30; i < 50; ++i)
                 high += p.resultData.IgnoredBytes[size_t(i)];
             return mask | (p.resultData.IgnoredBytes[49] ? 1 << 30 : 0)
                    | (high > int(p.resultData.IgnoredBytes[49]) ? 1 << 31 : 0);
         }},
        {"multipliers",
         [](const Protocol &p) {
             // Slot 7 ends up in the highest hex digit and slot 0 in the lowest. Only the low half
             // of each slot counts, so an untouched slot shows as E.
             quint32 packed = 0;
             for (int i = 7; i >= 0; --i)
                 packed = packed * 16 + (p.resultData.Multipliers[size_t(i)] & 0x0F);
             return static_cast<int>(packed);
         }},
        {"multiplier4", [](const Protocol &p) { return p.resultData.Multipliers[4]; }},
    };
    return probes;
}

} // namespace

class TestProtocolLegacy : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void fieldsAtTheirOffsets_data();
    void fieldsAtTheirOffsets();
    void versionSizes_data();
    void versionSizes();
    void storedByteRules_data();
    void storedByteRules();
    void advertisingText_data();
    void advertisingText();
    void unknownPairSavesAndReloads_data();
    void unknownPairSavesAndReloads();
    void truncatedFileReadsOn_data();
    void truncatedFileReadsOn();
    void progressOfFullProfile();
    void basedOnKnownBuiltIn();
    void basedFontFlagIsAnyNonZero_data();
    void basedFontFlagIsAnyNonZero();
    void basedOnUnknownBuiltInIsRefused();

private:
    // Both pointers are optional: result receives what Load returned, progress is passed on to it.
    Protocol LoadBytes(const QByteArray &bytes, bool *result = nullptr,
                       ProgressEmiter *progress = nullptr);

    // Removes the directory and its files when the test object is destroyed.
    QTemporaryDir m_dir;
    // Numbers the files so that each load has its own name and no case can read what another left
    // behind.
    int m_files = 0;
};

void TestProtocolLegacy::initTestCase()
{
    // Registers the built-in profiles explicitly, as Qt requires when resources are linked in
    // through a static library. It must run before a based profile is loaded.
    Q_INIT_RESOURCE(model_protocols);
    QVERIFY(m_dir.isValid());
    // Stops early with a clear message; otherwise missing resources would surface later as failed
    // loads.
    QVERIFY2(QFile::exists(PredefinedProfiles::At(36).second), "built-in profiles are missing");
}

Protocol TestProtocolLegacy::LoadBytes(const QByteArray &bytes, bool *result,
                                       ProgressEmiter *progress)
{
    const QString path = m_dir.filePath(QStringLiteral("legacy%1.dx2").arg(m_files++));
    QFile file(path);
    // QVERIFY cannot be used here because it returns without a value, and this function has to
    // return a Protocol. The run is aborted instead.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the fixture");
    // Closing flushes the buffered bytes, so that Load sees the complete file.
    file.close();
    Protocol protocol = SentinelProtocol();
    const bool loaded = protocol.Load(path, progress);
    if (result)
        *result = loaded;
    return protocol;
}

void TestProtocolLegacy::fieldsAtTheirOffsets_data()
{
    QTest::addColumn<int>("version");

    QTest::newRow("version 0x20001 gates the later rows") << V1;
    QTest::newRow("version 0x20002 adds scroll speed and multipliers") << V2;
    QTest::newRow("version 0x20003 adds the character gap") << V3;
    QTest::newRow("version 0x20004 of the built-in profiles") << V4;
    QTest::newRow("version 0x20005 adds the last two bytes") << V5;
    // A version above the known ones is read like the newest, so it gets the longest tail and
    // expects every field.
    QTest::newRow("unknown later version reads everything") << 0x20009;
    QTest::newRow("older version reads the first rows") << 0x10000;
}

void TestProtocolLegacy::fieldsAtTheirOffsets()
{
    QFETCH(int, version);

    // One pair moves T from 164 to 166, so a reader that assumed a fixed offset after the text
    // would fail.
    const QByteArray pairs = QByteArray::fromHex("0041");
    bool result = false;
    const Protocol loaded = LoadBytes(LegacyWriter::Full(version, pairs), &result);
    QVERIFY(result);
    // Supplies the expected value of the fields that this version does not carry.
    const Protocol before = SentinelProtocol();
    const int t = LegacyWriter::T(pairs);
    for (const FieldAt &field : FullFields()) {
        const int offset = field.tRelative ? t + field.offset : field.offset;
        const bool carried = version >= field.version;
        const int expected = carried ? Converted(LegacyWriter::Pattern(offset), field.conversion)
                                     : field.get(before);
        // If the byte at that offset happened to convert to the prefilled value, "left alone" and
        // "wrongly read" would look alike, so such a row is rejected rather than passed.
        if (!carried
            && field.get(before) == Converted(LegacyWriter::Pattern(offset), field.conversion))
            QFAIL("a pattern byte equals its sentinel");
        QVERIFY2(field.get(loaded) == expected,
                 qPrintable(QStringLiteral("%1 at %2: %3, expected %4")
                                .arg(field.name)
                                .arg(offset)
                                .arg(field.get(loaded))
                                .arg(expected)));
    }
    QCOMPARE(loaded.commonData.name, QStringLiteral("Legacy full"));
    QVERIFY(loaded.commonData.trafficLights);
    QVERIFY(loaded.ownProtocol);
    // A loaded legacy profile counts as an own profile but has no file path, although it has just
    // been read from one.
    QVERIFY(loaded.filePath.isEmpty());
    QCOMPARE(loaded.commonData.userText, QStringLiteral("A"));
    QCOMPARE(loaded.bidirectionalData.interface, Sentinel);
    // The pattern byte at T+105 is 76 here, so V5 yields true as well; the false case needs a
    // patched byte and is in storedByteRules.
    QCOMPARE(loaded.commonData.zeroKeepZeros,
             version >= V5 ? LegacyWriter::Pattern(t + 105) != 0 : true);
    // The last byte of the newest version overrides the bidirectional type.
    QCOMPARE(loaded.bidirectionalData.type,
             LegacyWriter::Pattern(version >= V5 ? t + 106 : t + 11));
    // V1 files end before the multipliers, so all eight slots must keep what they held.
    if (version < V2)
        QCOMPARE(loaded.resultData.Multipliers, before.resultData.Multipliers);
}

void TestProtocolLegacy::versionSizes_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("size");

    // 164 + 105 = 269 and 164 + 107 = 271, the offset of the text plus the tail.
    QTest::newRow("0x20004 without text") << V4 << 269;
    QTest::newRow("0x20005 without text") << V5 << 271;
    QTest::newRow("0x20001 ends at T+39") << V1 << 164 + 39;
}

void TestProtocolLegacy::versionSizes()
{
    QFETCH(int, version);
    QFETCH(int, size);

    // The writer's lengths follow the layout; a byte past them would be read by nobody.
    QCOMPARE(LegacyWriter::Full(version).size(), size);
}

void TestProtocolLegacy::storedByteRules_data()
{
    QTest::addColumn<int>("offset"); // from the file start; negative: from T, minus 1000
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("probe");
    QTest::addColumn<int>("expected");

    // Encodes an offset after the text as a negative number: T+105 becomes -1105. The test
    // function turns it back with T - 1000 + 1105.
    const auto fromT = [](int offset) { return -1000 - offset; };
    // The explicit length is needed because a QByteArray made from a literal ends at the first
    // zero byte and would be empty.
    QTest::newRow("start byte count 0 gives 1")
        << 54 << QByteArray("\x00", 1) << "startByteLength" << 1;
    QTest::newRow("start byte count 255 wraps to 0")
        << 54 << QByteArray("\xff") << "startByteLength" << 0;
    QTest::newRow("text speed 11 gives 12") << 155 << QByteArray("\x0b") << "userTextSpeed" << 12;
    // The expected number is the field's code, not a count of bits: 1 stands for eight bits and 0
    // for seven. Only a stored 7 gives 0, so a stored 0 falls back to eight.
    QTest::newRow("data bits 8 give 8") << 57 << QByteArray("\x08") << "bits" << 1;
    QTest::newRow("data bits 7 give 7") << 57 << QByteArray("\x07") << "bits" << 0;
    QTest::newRow("data bits 0 give 8") << 57 << QByteArray("\x00", 1) << "bits" << 1;
    // Offset 75 is the sixth byte of the underload marker, 70 + 5.
    QTest::newRow("ActiveState 2 is false")
        << 75 << QByteArray("\x02") << "minWeight.ActiveState" << 0;
    QTest::newRow("ActiveState 1 is true")
        << 75 << QByteArray("\x01") << "minWeight.ActiveState" << 1;
    // Here any non-zero byte is true, in contrast to ActiveState, where 2 is false.
    QTest::newRow("zeroKeepZeros 2 is true")
        << fromT(105) << QByteArray("\x02") << "zeroKeepZeros" << 1;
    QTest::newRow("zeroKeepZeros 0 is false")
        << fromT(105) << QByteArray("\x00", 1) << "zeroKeepZeros" << 0;
    QTest::newRow("first required byte alone gives 1")
        << 59 << QByteArray("\x01\x00", 2) << "necessaryByteLength" << 1;
    // The flag of the second byte decides: it gives 2 even when the first flag is clear.
    QTest::newRow("second required byte alone gives 2")
        << 59 << QByteArray("\x00\x01", 2) << "necessaryByteLength" << 2;
    QTest::newRow("both required-byte flags give 2, not 3")
        << 59 << QByteArray("\x01\x01") << "necessaryByteLength" << 2;
    QTest::newRow("required-byte flag 2 is not set")
        << 59 << QByteArray("\x02\x02") << "necessaryByteLength" << 0;
    // The stored value is 50 plus the profile number, so 52 gives 2. Values up to 10 are manual
    // levels.
    QTest::newRow("brightness 52 is automatic profile 2")
        << fromT(10) << QByteArray("\x34") << "brightnessProfile" << 2;
    QTest::newRow("brightness 52 sets automatic")
        << fromT(10) << QByteArray("\x34") << "brightnessAuto" << 1;
    // In automatic mode the byte holds no manual level, and 10 is what the field is left with.
    QTest::newRow("brightness 52 leaves manual 10")
        << fromT(10) << QByteArray("\x34") << "brightness" << 10;
    QTest::newRow("brightness 5 is manual 5")
        << fromT(10) << QByteArray("\x05") << "brightness" << 5;
    QTest::newRow("brightness 5 is not automatic")
        << fromT(10) << QByteArray("\x05") << "brightnessAuto" << 0;
    QTest::newRow("brightness 10 is still manual")
        << fromT(10) << QByteArray("\x0a") << "brightnessAuto" << 0;
    // Anything above 10 counts as automatic, and 50 is taken off without a range check: 11 - 50 =
    // -39, which is 217 as a byte.
    QTest::newRow("brightness 11 wraps the profile")
        << fromT(10) << QByteArray("\x0b") << "brightnessProfile" << 217;
    // With the flag at 66 set to 1 the stored type 2 is replaced by 5, the value for a font taken
    // from the frame.
    QTest::newRow("font flag 1 takes the font from the frame")
        << 65 << QByteArray("\x02\x01") << "font.type" << 5;
    QTest::newRow("font flag 1 sets fontFromFrame")
        << 65 << QByteArray("\x02\x01") << "fontFromFrame" << 1;
    QTest::newRow("font flag 2 keeps the stored font")
        << 65 << QByteArray("\x03\x02") << "font.type" << 3;
    QTest::newRow("bitmap byte 0x80 marks byte 0 only")
        << fromT(0) << QByteArray("\x80\x00\x00\x00\x00\x00\x00\x00\x00\x00", 10) << "ignored" << 1;
    // Slots run from the highest bit down, so 0x40 in byte 6 is slot 6 * 8 + 1 = 49, the last one.
    QTest::newRow("bitmap byte 6 = 0x40 marks byte 49 only")
        << fromT(0) << QByteArray("\x00\x00\x00\x00\x00\x00\x40\x00\x00\x00", 10) << "ignored"
        << (1 << 30);
    // The remaining 30 bits are all set here and must not reach a slot.
    QTest::newRow("bitmap bits past byte 49 carry nothing")
        << fromT(0) << QByteArray("\x00\x00\x00\x00\x00\x00\x3f\xff\xff\xff", 10) << "ignored" << 0;
    // The lowest bit of byte 1 is slot 8 + 7 = 15, which confirms the bit order from the other
    // end.
    QTest::newRow("bitmap byte 1 = 0x01 marks byte 15")
        << fromT(0) << QByteArray("\x00\x01\x00\x00\x00\x00\x00\x00\x00\x00", 10) << "ignored"
        << (1 << 15);
    // Multiplier length stored minus one, then bit position, position and m0 to m5.
    QTest::newRow("two-bit multiplier takes m0 and m1")
        << fromT(40)
        << QByteArray::fromHex("010000"
                               "2143658709cb")
        << "multipliers" << static_cast<int>(0xEEEE4321u);
    // Looks at slot 4 as a whole byte, since the packed form above shows only its low half.
    QTest::newRow("two-bit multiplier keeps slots 4 to 7") << fromT(40)
                                                           << QByteArray::fromHex("010000"
                                                                                  "2143658709cb")
                                                           << "multiplier4" << int(Sentinel);
    // A stored 2 means three bits and thus eight multipliers, taken from m2 to m5. 0x65 puts 5 in
    // slot 0 and 6 in slot 1, and 0xCB puts 11 in slot 6 and 12 in slot 7.
    QTest::newRow("three-bit multiplier takes m2 to m5")
        << fromT(40)
        << QByteArray::fromHex("020000"
                               "2143658709cb")
        << "multipliers" << static_cast<int>(0xCB098765u);
}

void TestProtocolLegacy::storedByteRules()
{
    QFETCH(int, offset);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, probe);
    QFETCH(int, expected);

    // A misspelt probe would otherwise yield an empty std::function, and calling that throws.
    QVERIFY2(Probes().contains(probe), qPrintable(probe));
    // V5 contains every field, and without text T is 164, which the offset decoding below relies
    // on.
    QByteArray file = LegacyWriter::Full(V5);
    LegacyWriter::Put(file, offset >= 0 ? offset : LegacyWriter::T() - 1000 - offset, bytes);
    bool result = false;
    const Protocol loaded = LoadBytes(file, &result);
    QVERIFY(result);
    QCOMPARE(Probes().value(probe)(loaded), expected);
}

void TestProtocolLegacy::advertisingText_data()
{
    QTest::addColumn<QByteArray>("pairs");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<QString>("text");

    // Each pair is page and code, as in the image sent to the display: 00 41 is 'A' and 01 05 is
    // U+0144.
    QTest::newRow("pairs of the table")
        << QByteArray::fromHex("0041003104040105") << qint64(-1) << QString::fromUtf8("A1éń");
    // The unknown pair keeps its place as a null character, so 'B' stays third and the text is
    // still three characters long.
    QTest::newRow("unknown pair gives U+0000")
        << QByteArray::fromHex("004103050042") << qint64(-1)
        << QStringLiteral("A") + QChar(0) + QStringLiteral("B");
    QTest::newRow("no text") << QByteArray() << qint64(-1) << QString();
    // 302 bytes, one pair more than the text can hold. The extra pair is dropped from the text but
    // still has to be skipped in the file.
    const QByteArray many = QByteArray::fromHex("0061").repeated(151);
    QTest::newRow("151 pairs keep 150") << many << qint64(-1) << QString(150, QLatin1Char('a'));
    QTest::newRow("150 pairs keep all")
        << many.left(300) << qint64(-1) << QString(150, QLatin1Char('a'));
}

void TestProtocolLegacy::advertisingText()
{
    QFETCH(QByteArray, pairs);
    QFETCH(qint64, count);
    QFETCH(QString, text);

    bool result = false;
    const Protocol loaded = LoadBytes(LegacyWriter::Full(V4, pairs, count), &result);
    QVERIFY(result);
    QCOMPARE(loaded.commonData.userText, text);
    // The fields after the text begin after all the stored pairs.
    const int t = LegacyWriter::T(pairs);
    // The first row of its kind after the bitmap and the very last V4 byte are compared; had
    // reading resumed after pair 150, both would be off by two bytes.
    QCOMPARE(loaded.bidirectionalData.frequency, LegacyWriter::Pattern(t + 12));
    QCOMPARE(loaded.notreadySpec.Y, LegacyWriter::Pattern(t + 104));
}

void TestProtocolLegacy::unknownPairSavesAndReloads_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("imageFrom");
    QTest::addColumn<int>("imageLength");

    // A string of one null character, not an empty string, so the sizes and positions in the
    // expected texts count it.
    const QString nul(QChar(0));
    const int wholeImage = Protocol::ImageSize;
    // (14, 0x01) and (19, 0x01) lie on pages the display lacks, (3, 0x05) is a gap of page 3.
    QTest::newRow("full profile, pairs inside the text")
        << LegacyWriter::Full(V4, QByteArray::fromHex("00410e0100421301"))
        << QStringLiteral("A") + nul + QStringLiteral("B") + nul << 0 << wholeImage;
    QTest::newRow("full profile, pairs at the start and in a run")
        << LegacyWriter::Full(V5, QByteArray::fromHex("0305ff00004101050e01130100420043"))
        << nul + nul + QStringLiteral("A") + QChar(0x0144) + nul + nul + QStringLiteral("BC") << 0
        << wholeImage;
    // Saved as the built-in-based document, which keeps only its own overrides: the text's
    // area of the image is held against the old file.
    QTest::newRow("profile based on a built-in one")
        << LegacyWriter::Based("Radwag", QByteArray::fromHex("0048130100690305"))
        << QStringLiteral("H") + nul + QStringLiteral("i") + nul << 104
        << 2 * CommonData::UserTextCapacity;
}

// Converts an old file by loading and saving it in the new format, then loads the result. An
// unknown pair must survive the round trip in the text and in the bytes sent to the display.
void TestProtocolLegacy::unknownPairSavesAndReloads()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, text);
    QFETCH(int, imageFrom);
    QFETCH(int, imageLength);

    bool result = false;
    const Protocol loaded = LoadBytes(file, &result);
    QVERIFY(result);
    QCOMPARE(loaded.commonData.userText, text);
    const QString path = m_dir.filePath("converted.zepdx3");
    QVERIFY(loaded.Save(path, nullptr));
    // Starts without marker values, so matching contents must have come from the saved file.
    Protocol reloaded(-1, false);
    QVERIFY(reloaded.Load(path, nullptr));
    // The display gets the same bytes from the converted file as from the old one.
    const auto image = [&](const Protocol &p) {
        return p.ToByteArray().mid(imageFrom, imageLength).toHex(' ');
    };
    QCOMPARE(image(reloaded), image(loaded));
    // The image shows what the display receives; text, name and result settings are compared as
    // stored values too, because the based row looks at only part of its image.
    QCOMPARE(reloaded.commonData.userText, text);
    QCOMPARE(reloaded.commonData.name, loaded.commonData.name);
    QCOMPARE(reloaded.resultData, loaded.resultData);
}

void TestProtocolLegacy::truncatedFileReadsOn_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("textLength");
    QTest::addColumn<bool>("bitmapRead");

    const QByteArray full = LegacyWriter::Full(V5, QByteArray::fromHex("00410042"));
    // Joins the two bytes low first: 23 and 28 give 28 * 256 + 23 = 7191.
    const int stored = qint16(LegacyWriter::Pattern(158) | LegacyWriter::Pattern(159) << 8);
    // The header's length is rewritten along with the cut, so it agrees with the file and the
    // missing fields are the only oddity.
    const auto cut = [](QByteArray bytes, int size) {
        bytes.truncate(size);
        LegacyWriter::PutU32(bytes, 13, quint32(size));
        return bytes;
    };
    // bitmapRead: whether bytes after the text reached the ignored-bytes bitmap.
    QTest::newRow("header only") << cut(full, 25) << -1 << 0 << false;
    // One byte of the port is left at 158. It is not taken as half a port, which stays at -1.
    QTest::newRow("cut inside the port, the rest belongs to the count")
        << cut(full, 159) << -1 << 0 << false;
    QTest::newRow("cut inside the count, the rest belongs to it")
        << cut(full, 162) << stored << 0 << false;
    // 166 - 164 leaves two bytes, so exactly one of the two announced pairs can be read.
    QTest::newRow("cut inside the text") << cut(full, 166) << stored << 1 << false;
    QTest::newRow("cut before the last byte") << cut(full, full.size() - 1) << stored << 2 << true;
    // 111 bytes follow the count: 4 of text and 107 of tail. A count that is too large takes all
    // of them as text, giving 55 whole pairs and leaving nothing for the bitmap.
    QByteArray hugeCount = full;
    LegacyWriter::PutU32(hugeCount, TextCountOffset, 0xFFFFFFFFu);
    QTest::newRow("count 0xFFFFFFFF") << hugeCount << stored << 55 << false;
    // Twice 0x80000001 is 2 in 32 bits. A size computed that way would give a single character,
    // while the expected 55 shows the count being limited by the bytes present.
    QByteArray overflowCount = full;
    LegacyWriter::PutU32(overflowCount, TextCountOffset, 0x80000001u);
    QTest::newRow("count whose double overflows") << overflowCount << stored << 55 << false;
    // Just above the 150-pair limit, but the file runs out first, so the result is 55 again and
    // not 150.
    QByteArray count151 = full;
    LegacyWriter::PutU32(count151, TextCountOffset, 151);
    QTest::newRow("count 151 with two pairs stored") << count151 << stored << 55 << false;
}

void TestProtocolLegacy::truncatedFileReadsOn()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, port);
    QFETCH(int, textLength);
    QFETCH(bool, bitmapRead);

    bool result = false;
    const Protocol loaded = LoadBytes(bytes, &result);
    // A short file is not refused: the load succeeds and the fields it did not reach are left
    // unfilled.
    QVERIFY(result);
    QCOMPARE(int(loaded.connectionData.port), port);
    QCOMPARE(loaded.commonData.userText.size(), textLength);
    QVERIFY(loaded.commonData.userText.size() <= 150);
    const auto &ignored = loaded.resultData.IgnoredBytes;
    // The pattern bytes have bits set wherever the bitmap can start, so a true slot shows that the
    // bitmap was read.
    QCOMPARE(std::find(ignored.cbegin(), ignored.cend(), true) != ignored.cend(), bitmapRead);
}

void TestProtocolLegacy::progressOfFullProfile()
{
    ProgressEmiter progress;
    // Attached before the load, since a spy records only the signals sent after its creation.
    QSignalSpy spy(&progress, &ProgressEmiter::ProgressUpdate);
    bool result = false;
    LoadBytes(LegacyWriter::Full(V1), &result, &progress);
    QVERIFY(result);
    QCOMPARE(spy.count(), 9);
    // The fractions are compared with tolerance because they may be rounded; the final report has
    // to be exactly 1.
    QVERIFY(qFuzzyCompare(spy.at(0).at(0).toDouble(), 0.05));
    QVERIFY(qFuzzyCompare(spy.at(7).at(0).toDouble(), 0.75));
    QCOMPARE(spy.at(8).at(0).toDouble(), 1.0);
}

// Rebuilds the expected record by hand: the built-in profile is loaded first, then each override
// is taken from its offset in the file. Fields without an override must therefore equal those of
// the built-in profile.
void TestProtocolLegacy::basedOnKnownBuiltIn()
{
    const QByteArray pairs = QByteArray::fromHex("0048006901050000");
    QByteArray file = LegacyWriter::Based("Radwag", pairs);
    LegacyWriter::Put(file, 82, QByteArray("\x00", 1)); // font from the stored type
    const int row = PredefinedProfiles::IndexOf("Radwag");

    ProgressEmiter progress;
    QSignalSpy spy(&progress, &ProgressEmiter::ProgressUpdate);
    bool result = false;
    const Protocol loaded = LoadBytes(file, &result, &progress);
    QVERIFY(result);

    // Begins with the same prefilled record as LoadBytes, so a field that neither step writes
    // compares equal on both sides.
    Protocol expected = SentinelProtocol();
    QVERIFY(expected.LoadPredefined(PredefinedProfiles::At(row).second, row, nullptr));
    // Returns an unsigned byte; a plain char above 127 could be negative and spoil the sums below.
    const auto at = [&](int offset) { return quint8(file.at(offset)); };
    CommonData &c = expected.commonData;
    c.trafficLights = true;
    c.name = QStringLiteral("Based name");
    expected.fontData.type = at(81);
    expected.fontData.scrollSpeed = at(83);
    expected.fontData.charGap = quint8(at(84) + 1);
    int offset = 85;
    // Five texts of eight bytes fill 85 to 124. Fault comes before not ready, the reverse of the
    // two markers in the full format.
    for (MarkerData *m : {&expected.minWeight, &expected.maxWeight, &expected.error,
                          &expected.fault, &expected.notready}) {
        m->Text = StatusText(file.mid(offset, 8));
        offset += 8;
    }
    // From 125 to 143 the offsets are the same as in the full format.
    expected.commError.Type = at(125);
    expected.commError.Text = StatusText(file.mid(126, 8));
    expected.zero.Type = at(134);
    expected.zero.Timeout = at(135);
    expected.zero.Text = StatusText(file.mid(136, 8));
    expected.resultData.units = at(144);
    c.userTextSpeed = quint8(at(145) + 1);
    c.userTextFont = at(146);
    c.userText = QStringLiteral("Hi") + QChar(0x0144) + QChar(0);
    // Four pairs take eight bytes, so the serial settings start at 159.
    const int after = 151 + pairs.size();
    expected.connectionData.baudrate = at(after);
    expected.connectionData.parity = at(after + 1);
    // The same rule as in the full format: only a stored 7 selects code 0.
    expected.connectionData.bits = at(after + 2) == 7 ? 0 : 1;
    expected.connectionData.terminalCommunicationType = at(after + 3);
    expected.connectionData.port = qint16(at(after + 4) | (at(after + 5) << 8));
    expected.ownProtocol = false;
    // Both flags follow from values that were just overridden, so they have to be worked out again
    // after the built-in profile set them.
    expected.fontFromFrame = expected.fontData.type == FontData::FromFrame;
    expected.unitsFromFrame = expected.resultData.units == ResultData::UnitsFromFrame;
    QCOMPARE(int(loaded.commonData.profileIndex), row);
    // Compared on its own first, which narrows down a failure that the comparison of whole records
    // would leave open.
    QCOMPARE(loaded.commonData, expected.commonData);
    QVERIFY(loaded == expected);

    // The outer header, the base's own nine reports, two more, then the end.
    QCOMPARE(spy.count(), 1 + 8 + 1 + 2 + 1);
    // The reports of the built-in profile add to those of the outer file, so the value passes 1
    // before the closing report. A receiver has to cope with that.
    QVERIFY(qFuzzyCompare(spy.at(11).at(0).toDouble(), 1.2));
    QCOMPARE(spy.last().at(0).toDouble(), 1.0);
}

void TestProtocolLegacy::basedFontFlagIsAnyNonZero_data()
{
    QTest::addColumn<int>("flag");
    QTest::addColumn<int>("type");

    QTest::newRow("flag 0 keeps the stored font") << 0 << 3;
    QTest::newRow("flag 1 takes the font from the frame") << 1 << 5;
    QTest::newRow("flag 2 takes it too, unlike the full format") << 2 << 5;
}

void TestProtocolLegacy::basedFontFlagIsAnyNonZero()
{
    QFETCH(int, flag);
    QFETCH(int, type);

    // Offset 81 holds the font type and 82 the flag; both are replaced, since the pattern would
    // put a non-zero flag there.
    QByteArray file = LegacyWriter::Based("Radwag");
    LegacyWriter::Put(file, 81, QByteArray(1, char(3)) + char(flag));
    bool result = false;
    const Protocol loaded = LoadBytes(file, &result);
    QVERIFY(result);
    QCOMPARE(int(loaded.fontData.type), type);
    // The derived flag has to agree with the final type, not with the byte in the file.
    QCOMPARE(loaded.fontFromFrame, type == FontData::FromFrame);
}

void TestProtocolLegacy::basedOnUnknownBuiltInIsRefused()
{
    // The name must match exactly: an unknown name, one that differs only in case, and an empty
    // one are all refused.
    for (const QByteArray &base :
         {QByteArray("No such indicator"), QByteArray("radwag"), QByteArray()}) {
        // Starts as true, so the check passes only if the load really reports a failure.
        bool result = true;
        const Protocol loaded = LoadBytes(LegacyWriter::Based(base), &result);
        QVERIFY(!result);
        // The cast makes both sides the same type, which QCOMPARE requires. A refused file leaves
        // no built-in profile selected.
        QCOMPARE(loaded.commonData.profileIndex, qint8(-1));
    }
}

QTEST_GUILESS_MAIN(TestProtocolLegacy)
#include "tst_protocollegacy.moc"
