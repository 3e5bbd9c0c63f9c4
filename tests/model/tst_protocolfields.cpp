#include <functional>

#include <QtTest>

#include "model/protocol.h"
#include "support/codepage.h"

using MemberReader = std::function<QVariant(const Protocol &)>;
Q_DECLARE_METATYPE(MemberReader)

class TestProtocolFields : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void outOfRange_data();
    void outOfRange();
    void getTypes_data();
    void getTypes();
    void resultStartKeepsLength();
    void trafficLightPositionMovesSymbols();
    void grossNetKeepsHalvesPaired();
    void negativeInResultArea();
    void textsCutAndPad();
    void textWrittenBackRestores_data();
    void textWrittenBackRestores();
    void shortByteListsKeepTail();
    void ignoredBytesIgnoreSurplus();
    void portIsSigned();
    void bytesStoreLowEightBits();
    void unconvertibleValues();
    void displayedCharacterAnyIndex();
    void readOnlyPositions();
};

namespace {

// The record each marker addresses, written out independently of the model's own mapping.
const MarkerData &record(const Protocol &p, int marker)
{
    switch (marker) {
    case 3:
        return p.negative;
    case 5:
        return p.instability;
    case 6:
        return p.maxWeight;
    case 7:
        return p.minWeight;
    case 8:
        return p.error;
    case 11:
        return p.notready;
    case 14:
        return p.trafficLightData.Red;
    default:
        return p.fault;
    }
}

const SpecData &special(const Protocol &p, int marker)
{
    switch (marker) {
    case 6:
        return p.maxWeightSpec;
    case 7:
        return p.minWeightSpec;
    case 8:
        return p.errorSpec;
    case 10:
        return p.faultSpec;
    default:
        return p.notreadySpec;
    }
}

QVariantList boolList(int count, int setEvery)
{
    QVariantList list;
    for (int i = 0; i < count; ++i)
        list.append(i % setEvery == 0);
    return list;
}

QVariant ignoredBytes(const Protocol &p)
{
    QVariantList list;
    for (bool flag : p.resultData.IgnoredBytes)
        list.append(flag);
    return list;
}

template<std::size_t N>
QVariant arrayBytes(const std::array<quint8, N> &bytes)
{
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), int(N));
}

constexpr int Byte = 0xA5; // above 127, so a signed store would show

void addRow(const char *name, int field, int marker, int index, const QVariant &value,
            const QVariant &expected, const MemberReader &member, bool restores = true)
{
    QTest::newRow(name) << field << marker << index << value << expected << member << restores;
}

void addByte(const char *name, int field, const MemberReader &member, int marker = MarkerNone,
             int index = 0)
{
    addRow(name, field, marker, index, Byte, Byte, member);
}

#define BYTE(expr) [](const Protocol &p) { return QVariant(int(p.expr)); }
#define FLAG(expr) [](const Protocol &p) { return QVariant(bool(p.expr)); }

} // namespace

void TestProtocolFields::roundTrip_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("marker");
    QTest::addColumn<int>("index");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("expected");
    QTest::addColumn<MemberReader>("member");
    QTest::addColumn<bool>("restores");

    addByte("0 length", 0, BYTE(commonData.length));
    addRow("1 name", 1, MarkerNone, 0, QStringLiteral("Scale 1"), QStringLiteral("Scale 1"),
           [](const Protocol &p) { return QVariant(p.commonData.name); });
    addByte("2 baudrate", 2, BYTE(connectionData.baudrate));
    addByte("3 parity", 3, BYTE(connectionData.parity));
    addRow("4 bits", 4, MarkerNone, 0, 0, 0, BYTE(connectionData.bits));
    addByte("5 communication type", 5, BYTE(connectionData.terminalCommunicationType));
    addRow("6 port", 6, MarkerNone, 0, 9999, 9999, BYTE(connectionData.port));

    for (int m : {3, 5, 6, 7, 8, 10, 11, 14}) {
        const QByteArray name = "7 type marker " + QByteArray::number(m);
        addRow(name, 7, m, 0, 2, 2, [m](const Protocol &p) { return int(record(p, m).Type); });
    }
    addRow("7 type gross/net", 7, 9, 0, 3, 3, [](const Protocol &p) {
        return int(p.fault.Type) * 10 + int(p.notready.Type) == 33 ? 3 : -1;
    });
    for (int m : {3, 5, 6, 7, 8, 10, 11}) {
        const QByteArray name = "8 position marker " + QByteArray::number(m);
        addRow(name, 8, m, 0, 12, 12,
               [m](const Protocol &p) { return int(record(p, m).Position0); });
    }
    addRow("8 position traffic lights", 8, 14, 0, 6, 6, BYTE(trafficLightData.Green.Position0));
    for (int m : {3, 5, 6, 7, 8, 10, 11}) {
        const QByteArray n = QByteArray::number(m);
        addRow("9 byte0 marker " + n, 9, m, 0, Byte, Byte,
               [m](const Protocol &p) { return int(record(p, m).Bytes0); });
        addRow("11 bit marker " + n, 11, m, 0, 6, 6,
               [m](const Protocol &p) { return int(record(p, m).BitPosition); });
        addRow("12 active marker " + n, 12, m, 0, 5, true,
               [m](const Protocol &p) { return record(p, m).ActiveState; });
        addRow("13 displayed marker " + n, 13, m, 0, Byte, Byte,
               [m](const Protocol &p) { return int(record(p, m).DisplayedCharacter); });
    }
    for (int m : {5, 6, 7, 8, 10, 11}) {
        const QByteArray n = QByteArray::number(m);
        addRow("10 byte1 marker " + n, 10, m, 0, Byte, Byte,
               [m](const Protocol &p) { return int(record(p, m).Bytes1); });
        addRow("14 text marker " + n, 14, m, 0, QStringLiteral("Stop"),
               QByteArray("Stop\0\0\0\0", 8),
               [m](const Protocol &p) { return record(p, m).Text.toByteArray(); });
    }
    for (int m : {6, 7, 8, 10, 11}) {
        const QByteArray n = QByteArray::number(m);
        addRow("15 special id marker " + n, 15, m, 0, 2, 2,
               [m](const Protocol &p) { return int(special(p, m).Id); });
        addRow("16 special x marker " + n, 16, m, 0, Byte, Byte,
               [m](const Protocol &p) { return int(special(p, m).X); });
        addRow("17 special y marker " + n, 17, m, 0, Byte, Byte,
               [m](const Protocol &p) { return int(special(p, m).Y); });
    }

    addRow("18 start length", 18, MarkerNone, 0, 2, 2, BYTE(commonData.startByteLength));
    addByte("19 start byte 0", 19, BYTE(commonData.startBytes0));
    addByte("20 start byte 1", 20, BYTE(commonData.startBytes1));
    addByte("21 font position", 21, BYTE(fontData.bytePosition));
    addByte("22 font normal", 22, BYTE(fontData.charNormal));
    addByte("23 font normal 2", 23, BYTE(fontData.charNormal2));
    addByte("24 font bold", 24, BYTE(fontData.charBold));
    addByte("25 font bold 2", 25, BYTE(fontData.charBold2));
    addByte("26 font bold 3", 26, BYTE(fontData.charBold3));
    addByte("27 unit position", 27, BYTE(resultData.unitPosition));
    addRow("28 unit length", 28, MarkerNone, 0, 1, 1, BYTE(resultData.unitCharLength));
    addByte("29 kg 0", 29, BYTE(resultData.unitBytes0));
    addByte("30 kg 1", 30, BYTE(resultData.unitBytes1));
    addByte("31 t 0", 31, BYTE(resultData.unitCharT0));
    addByte("32 t 1", 32, BYTE(resultData.unitCharT1));
    addByte("33 lb 0", 33, BYTE(resultData.unitCharLb0));
    addByte("34 lb 1", 34, BYTE(resultData.unitCharLb1));
    addByte("35 oz 0", 35, BYTE(resultData.unitCharOz0));
    addByte("36 oz 1", 36, BYTE(resultData.unitCharOz1));
    addByte("37 g 0", 37, BYTE(resultData.unitCharG0));
    addByte("38 g 1", 38, BYTE(resultData.unitCharG1));
    addRow("39 gross/net position", 39, MarkerNone, 0, 9, 9, BYTE(notready.Position0));
    addByte("40 gross byte 0", 40, BYTE(fault.Bytes0));
    addByte("41 gross byte 1", 41, BYTE(fault.Bytes1));
    addByte("42 net byte 0", 42, BYTE(notready.Bytes0));
    addByte("43 net byte 1", 43, BYTE(notready.Bytes1));
    addRow("44 gross/net bit", 44, MarkerNone, 0, 4, 4, BYTE(notready.BitPosition));
    addRow("45 gross/net active", 45, MarkerNone, 0, true, true, FLAG(fault.ActiveState), false);
    addRow("46 result start", 46, MarkerNone, 0, 3, 3, BYTE(resultData.startPosition));
    addRow("47 result length", 47, MarkerNone, 0, 7, 7, [](const Protocol &p) {
        return int(p.resultData.endPosition) - int(p.resultData.startPosition) + 1;
    });
    addByte("48 result format", 48, BYTE(resultData.resultFormat));
    addByte("49 separator", 49, BYTE(resultData.separatorCharacter));
    addByte("50 separator displayed", 50, BYTE(resultData.separatorCharacterDisplayed));
    addRow("51 show all", 51, MarkerNone, 0, true, true, FLAG(resultData.showAllCharacters));
    addRow("52 leading zeroes", 52, MarkerNone, 0, true, true, FLAG(resultData.showLeadingZeroes));
    addRow("53 ignored bytes", 53, MarkerNone, 0, boolList(50, 3), boolList(50, 3), ignoredBytes);
    addByte("54 multiplier position", 54, BYTE(resultData.multiplierPosition));
    addByte("55 multiplier length", 55, BYTE(resultData.multiplierLength));
    addByte("56 multiplier bit", 56, BYTE(resultData.multiplierBitPosition));
    for (int n = 0; n < 8; ++n) {
        addRow("57+ multiplier " + QByteArray::number(n), 57 + n, MarkerNone, 0, n + 1, n + 1,
               [n](const Protocol &p) { return int(p.resultData.Multipliers[std::size_t(n)]); });
    }
    addRow("65 required count", 65, MarkerNone, 0, 2, 2, BYTE(commonData.necessaryByteLength));
    addByte("66 required byte 0", 66, BYTE(commonData.necessaryBytes0));
    addByte("67 required byte 1", 67, BYTE(commonData.necessaryBytes1));
    addByte("68 required position 0", 68, BYTE(commonData.necessaryBytesPosition0));
    addByte("69 required position 1", 69, BYTE(commonData.necessaryBytesPosition1));
    addRow("70 reaction type no comm", 70, 259, 0, 1, 1, BYTE(commError.Type));
    addRow("70 reaction type zero", 70, 260, 0, 3, 3, BYTE(zero.Type));
    addByte("71 reaction timeout no comm", 71, BYTE(commError.Timeout), 259);
    addByte("71 reaction timeout zero", 71, BYTE(zero.Timeout), 260);
    addRow("72 keep zeros", 72, MarkerNone, 0, true, true, FLAG(commonData.zeroKeepZeros));
    addRow("73 reaction text zero", 73, 260, 0, QStringLiteral("Zero"),
           QByteArray("Zero\0\0\0\0", 8),
           [](const Protocol &p) { return p.zero.Text.toByteArray(); });
    addRow("73 reaction text no comm", 73, 259, 0, QStringLiteral("Lost"),
           QByteArray("Lost\0\0\0\0", 8),
           [](const Protocol &p) { return p.commError.Text.toByteArray(); });
    addRow("74 font type", 74, MarkerNone, 0, 5, 5, BYTE(fontData.type));
    addByte("75 scroll speed", 75, BYTE(fontData.scrollSpeed));
    addByte("76 char gap", 76, BYTE(fontData.charGap));
    addRow("77 units", 77, MarkerNone, 0, 1, 1, BYTE(resultData.units));
    addRow("78 brightness auto", 78, MarkerNone, 0, 0, 0, FLAG(commonData.brightnessAuto));
    addByte("79 brightness", 79, BYTE(commonData.brightness));
    addByte("80 brightness profile", 80, BYTE(commonData.brightnessProfile));
    addByte("81 bidirectional type", 81, BYTE(bidirectionalData.type));
    addByte("82 interface", 82, BYTE(bidirectionalData.interface));
    addRow("83 terminal ip", 83, MarkerNone, 0, QByteArray("\x0A\x00\x00\xFE", 4),
           QByteArray("\x0A\x00\x00\xFE", 4),
           [](const Protocol &p) { return arrayBytes(p.bidirectionalData.TerminalIp); });
    addByte("84 frequency", 84, BYTE(bidirectionalData.frequency));
    addByte("85 request size", 85, BYTE(bidirectionalData.requestSize));
    addByte("86 reply size", 86, BYTE(bidirectionalData.replySize));
    const QByteArray frame("\x01\x02\x03\x04\x05\x06\x07\x08\x09\xFF", 10);
    addRow("87 request bytes", 87, MarkerNone, 0, frame, frame,
           [](const Protocol &p) { return arrayBytes(p.bidirectionalData.RequestBytes); });
    addRow("88 reply bytes", 88, MarkerNone, 0, frame, frame,
           [](const Protocol &p) { return arrayBytes(p.bidirectionalData.ReplyBytes); });
    addRow("89 text bold", 89, MarkerNone, 0, false, false, BYTE(commonData.userTextFont));
    addByte("90 text speed", 90, BYTE(commonData.userTextSpeed));
    addRow("91 user text", 91, MarkerNone, 0, QStringLiteral("Witamy"), QStringLiteral("Witamy"),
           [](const Protocol &p) { return QVariant(p.commonData.userText); });
    addByte("92 dry contact reaction", 92, BYTE(trafficLightData.DryContactReaction));
    addByte("93 dry contact timeout", 93, BYTE(trafficLightData.Timeout));
    addByte("94 timeout character 1", 94, BYTE(trafficLightData.TimeoutCharacterDisplayed1));
    addByte("94 timeout character 2", 94, BYTE(trafficLightData.TimeoutCharacterDisplayed2),
            MarkerNone, 1);
    addByte("95 dry contact red 1", 95, BYTE(trafficLightData.DryContactRed1));
    addByte("95 dry contact red 2", 95, BYTE(trafficLightData.DryContactRed2), MarkerNone, 1);
    addByte("96 dry contact green 1", 96, BYTE(trafficLightData.DryContactGreen1));
    addByte("96 dry contact green 2", 96, BYTE(trafficLightData.DryContactGreen2), MarkerNone, 1);
    addByte("97 red byte", 97, BYTE(trafficLightData.Red.Bytes0));
    addByte("98 red displayed", 98, BYTE(trafficLightData.Red.DisplayedCharacter));
    addByte("98 red displayed 2", 98, BYTE(trafficLightData.Red.DisplayedCharacter2), MarkerNone,
            1);
    addByte("99 green byte", 99, BYTE(trafficLightData.Green.Bytes0));
    addByte("100 green displayed", 100, BYTE(trafficLightData.Green.DisplayedCharacter));
    addByte("100 green displayed 2", 100, BYTE(trafficLightData.Green.DisplayedCharacter2),
            MarkerNone, 1);
    for (int i : {0, 9}) {
        const QByteArray n = QByteArray::number(i);
        addByte(
            "101 symbol byte " + n, 101,
            [i](const Protocol &p) {
                return int(p.trafficLightData.TLSymbols[std::size_t(i)].Byte);
            },
            MarkerNone, i);
        addByte(
            "102 symbol red " + n, 102,
            [i](const Protocol &p) {
                return int(p.trafficLightData.TLSymbols[std::size_t(i)].DisplayedCharacterRed);
            },
            MarkerNone, i);
        addByte(
            "103 symbol green " + n, 103,
            [i](const Protocol &p) {
                return int(p.trafficLightData.TLSymbols[std::size_t(i)].DisplayedCharacterGreen);
            },
            MarkerNone, i);
    }
}

void TestProtocolFields::roundTrip()
{
    QFETCH(int, field);
    QFETCH(int, marker);
    QFETCH(int, index);
    QFETCH(QVariant, value);
    QFETCH(QVariant, expected);
    QFETCH(MemberReader, member);
    QFETCH(bool, restores);

    const Protocol original(0, false);
    Protocol p = original;
    const QVariant old = p.GetValue(field, marker, index);
    QVERIFY(old.isValid());

    p.SetValue(value, field, marker, index);
    QVERIFY(p != original);
    QCOMPARE(p.GetValue(field, marker, index), expected);
    QCOMPARE(member(p), expected);

    // Writing back what GetValue gave restores the record (the undo history rests on it).
    p.SetValue(old, field, marker, index);
    QCOMPARE(p.GetValue(field, marker, index), old);
    if (restores)
        QVERIFY(p == original);
}

void TestProtocolFields::outOfRange_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("marker");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("readable");

    const int big = std::numeric_limits<int>::max();
    const int small = std::numeric_limits<int>::min();
    QTest::newRow("id past the table") << 104 << 272 << 0 << false;
    QTest::newRow("negative id") << -1 << 272 << 0 << false;
    QTest::newRow("huge id") << big << 5 << 0 << false;
    for (int m : {0, 1, 2, 4, 12, 13, 15, 256, 272, -1, 31, 32, 33, 1000, big, small}) {
        const QByteArray n = QByteArray::number(m);
        QTest::newRow("type with marker " + n) << 7 << m << 0 << false;
        QTest::newRow("byte 0 with marker " + n) << 9 << m << 0 << false;
        QTest::newRow("text with marker " + n) << 14 << m << 0 << false;
        QTest::newRow("reaction type with marker " + n) << 70 << m << 0 << false;
    }
    QTest::newRow("position of start bytes") << 8 << 0 << 0 << false;
    QTest::newRow("position of marker 15") << 8 << 15 << 0 << false;
    QTest::newRow("position of a general row") << 8 << 259 << 0 << false;
    QTest::newRow("required position index 2") << 8 << 1 << 2 << false;
    QTest::newRow("required position index -1") << 8 << 1 << -1 << false;
    for (int m : {1, 2, 4, 9, 12, 13})
        QTest::newRow("read-only position marker " + QByteArray::number(m)) << 8 << m << 0 << true;
    QTest::newRow("byte 0 gross/net read only") << 9 << 9 << 0 << true;
    QTest::newRow("byte 1 negative read only") << 10 << 3 << 0 << true;
    QTest::newRow("byte 1 gross/net read only") << 10 << 9 << 0 << true;
    QTest::newRow("bit gross/net read only") << 11 << 9 << 0 << true;
    QTest::newRow("active gross/net read only") << 12 << 9 << 0 << true;
    QTest::newRow("displayed gross/net read only") << 13 << 9 << 0 << true;
    QTest::newRow("text negative read only") << 14 << 3 << 0 << true;
    QTest::newRow("text gross/net read only") << 14 << 9 << 0 << true;
    QTest::newRow("type traffic lights not bytes") << 9 << 14 << 0 << false;
    for (int m : {3, 5, 9, 14, 272})
        QTest::newRow("special command with marker " + QByteArray::number(m))
            << 15 << m << 0 << false;
    QTest::newRow("reaction type motion") << 70 << 5 << 0 << false;
    QTest::newRow("reaction type traffic lights") << 70 << 14 << 0 << false;
    QTest::newRow("reaction timeout motion") << 71 << 5 << 0 << false;
    QTest::newRow("reaction text motion") << 73 << 5 << 0 << false;
    for (int field : {94, 95, 96}) {
        const QByteArray n = QByteArray::number(field);
        QTest::newRow("pair " + n + " index 2") << field << 272 << 2 << false;
        QTest::newRow("pair " + n + " index -1") << field << 272 << -1 << false;
    }
    for (int field : {101, 102, 103}) {
        const QByteArray n = QByteArray::number(field);
        QTest::newRow("symbol " + n + " index 10") << field << 272 << 10 << false;
        QTest::newRow("symbol " + n + " index -1") << field << 272 << -1 << false;
        QTest::newRow("symbol " + n + " index max") << field << 272 << big << false;
        QTest::newRow("symbol " + n + " index min") << field << 272 << small << false;
    }
}

void TestProtocolFields::outOfRange()
{
    QFETCH(int, field);
    QFETCH(int, marker);
    QFETCH(int, index);
    QFETCH(bool, readable);

    const Protocol original(1, true);
    Protocol p = original;
    QCOMPARE(p.GetValue(field, marker, index).isValid(), readable);

    for (const QVariant &value : {QVariant(0x77), QVariant(QStringLiteral("xyz")),
                                  QVariant(QByteArray(12, 'x')), QVariant(boolList(60, 1))}) {
        p.SetValue(value, field, marker, index);
        QVERIFY(p == original);
    }
}

void TestProtocolFields::getTypes_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("marker");
    QTest::addColumn<int>("type");

    QTest::newRow("length int") << 0 << 272 << int(QMetaType::Int);
    QTest::newRow("name string") << 1 << 272 << int(QMetaType::QString);
    QTest::newRow("bits int") << 4 << 272 << int(QMetaType::Int);
    QTest::newRow("active state bool") << 12 << 5 << int(QMetaType::Bool);
    QTest::newRow("marker text bytes") << 14 << 9 << int(QMetaType::QByteArray);
    QTest::newRow("gross/net active bool") << 45 << 272 << int(QMetaType::Bool);
    QTest::newRow("ignored bytes list") << 53 << 272 << int(QMetaType::QVariantList);
    QTest::newRow("keep zeros bool") << 72 << 272 << int(QMetaType::Bool);
    QTest::newRow("reaction text bytes") << 73 << 259 << int(QMetaType::QByteArray);
    QTest::newRow("brightness auto int") << 78 << 272 << int(QMetaType::Int);
    QTest::newRow("terminal ip bytes") << 83 << 272 << int(QMetaType::QByteArray);
    QTest::newRow("text font bool") << 89 << 272 << int(QMetaType::Bool);
    QTest::newRow("user text string") << 91 << 272 << int(QMetaType::QString);
}

void TestProtocolFields::getTypes()
{
    QFETCH(int, field);
    QFETCH(int, marker);
    QFETCH(int, type);
    QCOMPARE(int(Protocol(0, false).GetValue(field, marker, 0).userType()), type);
}

void TestProtocolFields::resultStartKeepsLength()
{
    Protocol p(0, false);
    QCOMPARE(p.GetValue(FieldResultLength).toInt(), 19);
    p.SetValue(5, FieldResultLength);
    QCOMPARE(int(p.resultData.endPosition), 5);
    p.SetValue(10, FieldResultStart);
    QCOMPARE(int(p.resultData.startPosition), 10);
    QCOMPARE(int(p.resultData.endPosition), 14);
    QCOMPARE(p.GetValue(FieldResultLength).toInt(), 5);
    QCOMPARE(p.GetValue(FieldMarkerPosition, MarkerResult).toInt(), 10);
}

void TestProtocolFields::trafficLightPositionMovesSymbols()
{
    Protocol p(2, true);
    p.SetValue(7, FieldMarkerPosition, MarkerTrafficLights);
    QCOMPARE(int(p.trafficLightData.Red.Position0), 7);
    QCOMPARE(int(p.trafficLightData.Green.Position0), 7);
    for (const TLSymbol &symbol : p.trafficLightData.TLSymbols)
        QCOMPARE(symbol.Position, 7);
    QCOMPARE(p.GetValue(FieldMarkerPosition, MarkerTrafficLights).toInt(), 7);

    p.SetValue(0, FieldMarkerType, MarkerTrafficLights);
    QCOMPARE(int(p.trafficLightData.Red.Type), 0);
    QCOMPARE(int(p.trafficLightData.Green.Type), 0);
}

void TestProtocolFields::grossNetKeepsHalvesPaired()
{
    Protocol p(1, false);
    p.SetValue(true, FieldGrossNetActiveState);
    QVERIFY(p.fault.ActiveState);
    QVERIFY(!p.notready.ActiveState);
    p.SetValue(false, FieldGrossNetActiveState);
    QVERIFY(!p.fault.ActiveState);
    QVERIFY(p.notready.ActiveState);

    p.SetValue(4, FieldMarkerType, MarkerGrossNet);
    QCOMPARE(int(p.fault.Type), 4);
    QCOMPARE(int(p.notready.Type), 4);
    p.SetValue(11, FieldGrossNetPosition);
    QCOMPARE(p.GetValue(FieldMarkerPosition, MarkerGrossNet).toInt(), 11);
    QCOMPARE(int(p.notready.Position0), 11);
    QCOMPARE(p.GetValue(FieldMarkerByte0, MarkerGrossNet).toInt(), int('G'));
}

void TestProtocolFields::negativeInResultArea()
{
    Protocol p(0, false);
    p.SetValue(8, FieldMarkerPosition, MarkerNegative);
    QCOMPARE(p.GetValue(FieldMarkerPosition, MarkerNegative).toInt(), 8);
    p.SetValue(MarkerData::InResultArea, FieldMarkerType, MarkerNegative);
    QCOMPARE(p.GetValue(FieldMarkerPosition, MarkerNegative).toInt(), -1);
    QCOMPARE(int(p.negative.Position0), 8);
    p.SetValue(3, FieldMarkerType, MarkerNegative);
    QCOMPARE(p.GetValue(FieldMarkerPosition, MarkerNegative).toInt(), 8);
}

void TestProtocolFields::textsCutAndPad()
{
    Protocol p(0, false);
    p.SetValue(QStringLiteral("ABCDEFGHIJ"), FieldMarkerText, MarkerUnderload);
    QCOMPARE(p.minWeight.Text.toByteArray(), QByteArray("ABCDEFGH"));
    p.SetValue(QStringLiteral("Hi"), FieldMarkerText, MarkerUnderload);
    QCOMPARE(p.GetValue(FieldMarkerText, MarkerUnderload).toByteArray(),
             QByteArray("Hi\0\0\0\0\0\0", 8));
    p.SetValue(QString::fromUtf8("Łódź"), FieldReactionText, MarkerNoCommunication);
    QCOMPARE(p.commError.Text.toByteArray(), LocalBytes(QString::fromUtf8("Łódź"), "\xA3\xF3"
                                                                                   "d\x9F")
                                                 .leftJustified(8, '\0'));
}

void TestProtocolFields::textWrittenBackRestores_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("marker");
    QTest::addColumn<QString>("text");

    // GetValue gives the stored code-page bytes; the undo history writes them back as they are.
    QTest::newRow("polish marker text") << 14 << 7 << QString::fromUtf8("Błąd");
    QTest::newRow("polish text filling all eight bytes")
        << 14 << 10 << QString::fromUtf8("Zażółćgę");
    QTest::newRow("polish no comm text") << 73 << 259 << QString::fromUtf8("Łódź");
    QTest::newRow("polish zero text") << 73 << 260 << QString::fromUtf8("Zero ś");
}

void TestProtocolFields::textWrittenBackRestores()
{
    QFETCH(int, field);
    QFETCH(int, marker);
    QFETCH(QString, text);

    Protocol p(0, false);
    p.SetValue(text, field, marker);
    const Protocol written = p;
    const QVariant stored = p.GetValue(field, marker);
    QCOMPARE(stored.toByteArray(), StatusText::fromText(text).toByteArray());

    p.SetValue(QStringLiteral("other"), field, marker);
    p.SetValue(stored, field, marker);
    QVERIFY(p == written);
}

void TestProtocolFields::shortByteListsKeepTail()
{
    Protocol p(0, false);
    p.SetValue(QByteArray("\x0A\x01", 2), FieldTerminalIp);
    QCOMPARE(p.GetValue(FieldTerminalIp).toByteArray(), QByteArray("\x0A\x01\x00\x0B", 4));
    p.SetValue(QByteArray(15, '\x7F'), FieldRequestBytes);
    QCOMPARE(p.GetValue(FieldRequestBytes).toByteArray(), QByteArray(10, '\x7F'));
    p.SetValue(QByteArray("\x01", 1), FieldRequestBytes);
    QCOMPARE(p.GetValue(FieldRequestBytes).toByteArray(),
             QByteArray("\x01") + QByteArray(9, '\x7F'));
    p.SetValue(QByteArray(), FieldReplyBytes);
    QCOMPARE(p.GetValue(FieldReplyBytes).toByteArray(), QByteArray(10, '\0'));
}

void TestProtocolFields::ignoredBytesIgnoreSurplus()
{
    Protocol p(0, false);
    p.SetValue(boolList(60, 1), FieldIgnoredBytes);
    QCOMPARE(p.GetValue(FieldIgnoredBytes).toList(), boolList(50, 1));
    p.SetValue(QVariantList{false, false}, FieldIgnoredBytes);
    const QVariantList flags = p.GetValue(FieldIgnoredBytes).toList();
    QCOMPARE(flags.size(), 50);
    QCOMPARE(flags.at(0).toBool(), false);
    QCOMPARE(flags.at(2).toBool(), true);
}

void TestProtocolFields::portIsSigned()
{
    Protocol p(0, false);
    p.SetValue(40000, FieldPort);
    QCOMPARE(p.GetValue(FieldPort).toInt(), 40000 - 65536);
    p.SetValue(p.GetValue(FieldPort), FieldPort);
    QCOMPARE(quint16(p.connectionData.port), quint16(40000));
}

void TestProtocolFields::bytesStoreLowEightBits()
{
    Protocol p(0, false);
    p.SetValue(300, FieldLength);
    QCOMPARE(p.GetValue(FieldLength).toInt(), 44);
    p.SetValue(-1, FieldStartByte0);
    QCOMPARE(p.GetValue(FieldStartByte0).toInt(), 255);
    p.SetValue(2, FieldBrightnessAuto);
    QCOMPARE(p.GetValue(FieldBrightnessAuto).toInt(), 0);
    p.SetValue(2, FieldUserTextFont);
    QCOMPARE(int(p.commonData.userTextFont), 1);
}

void TestProtocolFields::unconvertibleValues()
{
    Protocol p(0, false);
    p.SetValue(QStringLiteral("abc"), FieldLength);
    QCOMPARE(int(p.commonData.length), 0);
    p.SetValue(QVariant(), FieldName);
    QVERIFY(p.commonData.name.isEmpty());
    p.SetValue(QVariant(), FieldTerminalIp);
    QCOMPARE(p.GetValue(FieldTerminalIp).toByteArray(), QByteArray("\xC0\xA8\x00\x0B", 4));
    p.SetValue(QVariant(), FieldMarkerText, MarkerError);
    QCOMPARE(p.error.Text.toByteArray(), QByteArray(8, '\0'));
}

void TestProtocolFields::displayedCharacterAnyIndex()
{
    Protocol p(2, true);
    for (int index : {1, 5, -3}) {
        p.SetValue(index + 100, FieldRedDisplayedCharacter, MarkerNone, index);
        QCOMPARE(int(p.trafficLightData.Red.DisplayedCharacter2), index + 100);
        QCOMPARE(int(p.trafficLightData.Red.DisplayedCharacter), 0);
    }
}

void TestProtocolFields::readOnlyPositions()
{
    // These positions are written through their own ids; id 8 only reads them.
    Protocol p(0, false);
    p.SetValue(31, FieldRequiredBytePosition1);
    p.SetValue(32, FieldFontBytePosition);
    p.SetValue(33, FieldUnitPosition);
    p.SetValue(34, FieldMultiplierPosition);
    p.SetValue(35, FieldGrossNetPosition);
    QCOMPARE(p.GetValue(FieldMarkerPosition, MarkerRequired, 0).toInt(), 1);
    QCOMPARE(p.GetValue(FieldMarkerPosition, MarkerRequired, 1).toInt(), 31);
    QCOMPARE(p.GetValue(FieldMarkerPosition, MarkerFont).toInt(), 32);
    QCOMPARE(p.GetValue(FieldMarkerPosition, MarkerUnits).toInt(), 33);
    QCOMPARE(p.GetValue(FieldMarkerPosition, MarkerDecimal).toInt(), 34);
    QCOMPARE(p.GetValue(FieldMarkerPosition, MarkerGrossNet).toInt(), 35);
    QCOMPARE(p.GetValue(FieldMarkerPosition, MarkerFault).toInt(), 35);
    QCOMPARE(p.GetValue(FieldMarkerPosition, MarkerNotReady).toInt(), 35);
}

QTEST_GUILESS_MAIN(TestProtocolFields)
#include "tst_protocolfields.moc"
