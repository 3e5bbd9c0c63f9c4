/*
 * Pins the values a newly built Protocol holds, how the device class alters them, and that copies
 * are complete yet independent. Defaults are read field by field through the nested records, and
 * texts are compared as raw bytes, so their zero padding counts as well. Two small helpers build
 * the expected byte strings. The copy tests change one object and then look at the other, and
 * StatusText is also tested alone for cutting, padding and reads outside its range.
 */
#include <QtTest>

#include "model/protocol.h"
#include "support/codepage.h"

class TestProtocolRecord : public QObject
{
    Q_OBJECT

private slots:
    void recordDefaults();
    void classDefaults_data();
    void classDefaults();
    void statusTexts_data();
    void statusTexts();
    void symbolDefaults();
    void copyIsIndependent();
    void assignmentCopiesEverything();
    void statusTextCutsAndPads_data();
    void statusTextCutsAndPads();
};

namespace {

// Pads with zeros to the eight bytes of a status text: "<MIN" becomes four letters and four zeros.
// Meant for texts of at most eight bytes, since nothing is cut here.
QByteArray bytes8(const char *text)
{
    QByteArray bytes(text);
    bytes.append(QByteArray(8 - bytes.size(), '\0'));
    return bytes;
}

// Joins two separately stored bytes so that a unit can be compared as one readable string, such as
// 'k' and 'g' with "kg".
QByteArray twoBytes(quint8 first, quint8 second)
{
    QByteArray bytes;
    bytes.append(char(first));
    bytes.append(char(second));
    return bytes;
}

} // namespace

void TestProtocolRecord::recordDefaults()
{
    // Class 0 without lights is the baseline; values that depend on the class are covered by
    // classDefaults().
    const Protocol p(0, false);

    QVERIFY(p.filePath.isEmpty());
    QVERIFY(p.ownProtocol);
    QVERIFY(p.fontFromFrame);
    QVERIFY(p.unitsFromFrame);

    const CommonData &c = p.commonData;
    // QCOMPARE wants the same type on both sides, hence the int() around the fields; a failure
    // then also prints a number instead of a character.
    QCOMPARE(int(c.profileIndex), -1);
    QVERIFY(c.name.isEmpty());
    QCOMPARE(int(c.brightness), 10);
    QCOMPARE(int(c.brightnessProfile), 2);
    QVERIFY(c.brightnessAuto);
    QCOMPARE(c.userText, QStringLiteral("Advertising text"));
    QCOMPARE(int(c.userTextFont), 1);
    QCOMPARE(int(c.userTextSpeed), 12);
    QCOMPARE(int(c.length), 20);
    QCOMPARE(int(c.startByteLength), 1);
    QCOMPARE(int(c.startBytes0), 0);
    QCOMPARE(int(c.startBytes1), 0);
    QCOMPARE(int(c.necessaryByteLength), 0);
    QCOMPARE(int(c.necessaryBytesPosition0), 1);
    QCOMPARE(int(c.necessaryBytesPosition1), 2);
    QVERIFY(!c.zeroKeepZeros);

    const TerminalConnection &link = p.connectionData;
    QCOMPARE(int(link.baudrate), 2);
    QCOMPARE(int(link.bits), 1);
    QCOMPARE(int(link.parity), 0);
    QCOMPARE(int(link.port), 2102);
    QCOMPARE(int(link.terminalCommunicationType), 0);

    const FontData &f = p.fontData;
    QCOMPARE(int(f.type), 2);
    QCOMPARE(int(f.bytePosition), 1);
    QCOMPARE(int(f.scrollSpeed), 12);
    QCOMPARE(int(f.charGap), 0);

    const ResultData &r = p.resultData;
    // Positions 1 to 19 make 19 result bytes; with the single start byte they add up to the
    // default length of 20.
    QCOMPARE(int(r.startPosition), 1);
    QCOMPARE(int(r.endPosition), 19);
    QCOMPARE(int(r.resultFormat), 1);
    QCOMPARE(int(r.separatorCharacter), int('.'));
    QCOMPARE(int(r.separatorCharacterDisplayed), int('.'));
    QCOMPARE(int(r.units), 2);
    QCOMPARE(int(r.unitPosition), 1);
    QCOMPARE(int(r.multiplierLength), 1);
    QCOMPARE(int(r.multiplierPosition), 1);
    QCOMPARE(int(r.multiplierBitPosition), 0);
    // Checks the whole arrays, so a single stray entry at any index fails the test.
    QVERIFY(std::none_of(r.IgnoredBytes.cbegin(), r.IgnoredBytes.cend(), [](bool b) { return b; }));
    QVERIFY(std::all_of(r.Multipliers.cbegin(), r.Multipliers.cend(), [](quint8 m) { return !m; }));
    // The constructor's units over the record's own defaults.
    QCOMPARE(int(r.unitCharLength), 2);
    QCOMPARE(twoBytes(r.unitBytes0, r.unitBytes1), QByteArray("kg"));
    // One-letter units carry a leading space, so both bytes are filled.
    QCOMPARE(twoBytes(r.unitCharT0, r.unitCharT1), QByteArray(" t"));
    QCOMPARE(twoBytes(r.unitCharLb0, r.unitCharLb1), QByteArray("lb"));
    QCOMPARE(twoBytes(r.unitCharG0, r.unitCharG1), QByteArray(" g"));
    QCOMPARE(twoBytes(r.unitCharOz0, r.unitCharOz1), QByteArray("oz"));

    const BidirectionalData &b = p.bidirectionalData;
    QCOMPARE(int(b.type), 0);
    QCOMPARE(int(b.requestSize), 1);
    QCOMPARE(int(b.replySize), 1);
    // The explicit length is needed because the third byte is zero; without it the expected value
    // would end after two bytes.
    QCOMPARE(p.GetValue(FieldTerminalIp).toByteArray(), QByteArray("\xC0\xA8\x00\x0B", 4));
    // All ten bytes come back although requestSize is 1, so the size field does not shorten the
    // value that is read.
    QCOMPARE(p.GetValue(FieldRequestBytes).toByteArray(), QByteArray(10, '\0'));

    // Kind 0 means that these markers start switched off, while their positions already hold
    // usable values, 1 and 2.
    for (const MarkerData *m : {&p.minWeight, &p.maxWeight, &p.instability, &p.error, &p.negative,
                                &p.fault, &p.notready}) {
        QCOMPARE(int(m->Type), 0);
        QCOMPARE(int(m->Position0), 1);
        QCOMPARE(int(m->Position1), 2);
    }
    // The characters differ per marker and are therefore checked outside the loop. Those of fault
    // and not ready depend on the device class and are left to classDefaults().
    QCOMPARE(int(p.negative.DisplayedCharacter), int('-'));
    QCOMPARE(int(p.instability.Bytes0), int('M'));
    QCOMPARE(int(p.instability.DisplayedCharacter), int('~'));
    QCOMPARE(int(p.maxWeight.Bytes0), int('O'));
    QCOMPARE(int(p.minWeight.Bytes0), int('U'));
    QCOMPARE(int(p.error.Bytes0), int('E'));

    // Unlike the markers above, this record does not start with kind 0.
    QCOMPARE(int(p.commError.Type), 2);
    QCOMPARE(int(p.commError.Timeout), 3);
    QCOMPARE(int(p.zero.Type), 0);
    QCOMPARE(p.zero.Text.toByteArray(), QByteArray(8, '\0'));
    // Compares with a default-constructed record, so the test holds whatever those defaults are:
    // it proves that the constructor leaves these five alone.
    for (const SpecData *s :
         {&p.minWeightSpec, &p.maxWeightSpec, &p.errorSpec, &p.notreadySpec, &p.faultSpec})
        QVERIFY(*s == SpecData());

    const TrafficLightData &t = p.trafficLightData;
    // Red and green mirror each other: the two values of one are those of the other in reverse
    // order.
    QCOMPARE(int(t.DryContactRed1), 0x0C);
    QCOMPARE(int(t.DryContactRed2), 0x20);
    QCOMPARE(int(t.DryContactGreen1), 0x20);
    QCOMPARE(int(t.DryContactGreen2), 0x0C);
    QCOMPARE(int(t.DryContactReaction), 2);
    QCOMPARE(int(t.Timeout), 0);
    QCOMPARE(int(t.TimeoutCharacterDisplayed1), 0x0C);
    QCOMPARE(int(t.TimeoutCharacterDisplayed2), 0x20);
}

void TestProtocolRecord::classDefaults_data()
{
    QTest::addColumn<int>("deviceClass");
    QTest::addColumn<bool>("lights");
    QTest::addColumn<int>("lightType");
    QTest::addColumn<int>("faultByte");
    QTest::addColumn<int>("notReadyByte");
    QTest::addColumn<QByteArray>("faultText");

    // The two possible fault texts, both a full eight bytes long, because the stored text is
    // compared with its padding.
    const QByteArray fault = bytes8("Fault");
    const QByteArray none(8, '\0');
    QTest::newRow("class 0 plain") << 0 << false << 0 << int('F') << 0 << fault;
    QTest::newRow("class 0 with lights flag") << 0 << true << 0 << int('F') << 0 << fault;
    // Class 1 reuses two records: the fault byte becomes 'G', the not ready byte 'N', and the
    // fault text is cleared. The lights flag makes no difference to this.
    QTest::newRow("class 1 gross/net bytes") << 1 << false << 0 << int('G') << int('N') << none;
    QTest::newRow("class 1 with lights") << 1 << true << 0 << int('G') << int('N') << none;
    // The light type follows the class, not the flag: class 2 gets 1 either way, while classes 0
    // and 1 keep 0 even with the flag set.
    QTest::newRow("class 2 lights on") << 2 << true << 1 << int('F') << 0 << fault;
    QTest::newRow("class 2 without flag") << 2 << false << 1 << int('F') << 0 << fault;
    // An unset class ends up with the same values as class 0.
    QTest::newRow("unset class") << -1 << false << 0 << int('F') << 0 << fault;
}

void TestProtocolRecord::classDefaults()
{
    QFETCH(int, deviceClass);
    QFETCH(bool, lights);
    QFETCH(int, lightType);
    QFETCH(int, faultByte);
    QFETCH(int, notReadyByte);
    QFETCH(QByteArray, faultText);

    const Protocol p(deviceClass, lights);
    // The constructor must store both arguments unchanged, even -1, because the rules for allowed
    // markers read them later.
    QCOMPARE(p.commonData.deviceType, deviceClass);
    QCOMPARE(p.commonData.trafficLights, lights);
    QCOMPARE(int(p.trafficLightData.Red.Type), lightType);
    QCOMPARE(int(p.trafficLightData.Green.Type), lightType);
    QCOMPARE(int(p.fault.Bytes0), faultByte);
    QCOMPARE(int(p.notready.Bytes0), notReadyByte);
    QCOMPARE(p.fault.Text.toByteArray(), faultText);
    // Nothing but the start and result bytes (and a traffic-light unit's lights) is on.
    for (const MarkerData *m :
         {&p.minWeight, &p.maxWeight, &p.instability, &p.error, &p.negative, &p.fault, &p.notready})
        QCOMPARE(int(m->Type), 0);
}

void TestProtocolRecord::statusTexts_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QByteArray>("expected");

    // One object supplies the stored texts for all rows; toByteArray() is called while the table
    // is built, so the object need not outlive this function.
    const Protocol p(0, false);
    // Seven letters and one zero fill the eight bytes exactly; the length is given so that the
    // zero counts.
    QTest::newRow("no comm has one zero byte")
        << p.commError.Text.toByteArray() << QByteArray("No Comm\0", 8);
    QTest::newRow("min has four zero bytes") << p.minWeight.Text.toByteArray() << bytes8("<MIN");
    QTest::newRow("max") << p.maxWeight.Text.toByteArray() << bytes8(">MAX");
    QTest::newRow("error") << p.error.Text.toByteArray() << bytes8("Error");
    QTest::newRow("motion empty") << p.instability.Text.toByteArray() << QByteArray(8, '\0');
}

void TestProtocolRecord::statusTexts()
{
    QFETCH(QByteArray, stored);
    QFETCH(QByteArray, expected);
    QCOMPARE(stored, expected);
}

void TestProtocolRecord::symbolDefaults()
{
    const Protocol p(2, true);
    // Entries come in pairs with red and green swapped: the first has 0x0C and 0x20, the second
    // 0x20 and 0x0C. Just the first pair has a byte of its own, 'R' and 'B'; the rest start at 0.
    const struct
    {
        char byte;
        int red;
        int green;
    } expected[] = {
        {'R', 0x0C, 0x20}, {'B', 0x20, 0x0C}, {0, 0x0A, 0x20}, {0, 0x20, 0x0A}, {0, 0x0B, 0x20},
        {0, 0x20, 0x0B},   {0, 0x09, 0x20},   {0, 0x20, 0x09}, {0, 0x08, 0x20}, {0, 0x20, 0x08},
    };
    // The loop is bounded by SymbolCount, not by the table, so a larger count needs more rows
    // above or the index runs past its end.
    for (int i = 0; i < TrafficLightData::SymbolCount; ++i) {
        const TLSymbol &s = p.trafficLightData.TLSymbols[std::size_t(i)];
        QCOMPARE(s.Position, 1);
        QCOMPARE(int(s.Byte), int(expected[i].byte));
        QCOMPARE(int(s.DisplayedCharacterRed), expected[i].red);
        QCOMPARE(int(s.DisplayedCharacterGreen), expected[i].green);
    }
}

void TestProtocolRecord::copyIsIndependent()
{
    Protocol source(1, true);
    source.commonData.name = QStringLiteral("Source");
    source.filePath = QStringLiteral("/tmp/source.zepdx3");

    Protocol copy = source;
    QVERIFY(copy == source);
    QCOMPARE(copy.commonData.name, QStringLiteral("Source"));
    // The path is compared separately, so the test does not depend on equality covering it.
    QCOMPARE(copy.filePath, source.filePath);

    // Touches different kinds of storage: strings, a status text, and elements inside nested
    // arrays. Indexes 49 and 9 lie far into their arrays, so a copy that handled just the first
    // elements would show.
    copy.commonData.name = QStringLiteral("Copy");
    copy.commonData.userText.append(QLatin1Char('!'));
    copy.error.Text = StatusText::fromText(QStringLiteral("Oops"));
    copy.resultData.IgnoredBytes[49] = true;
    copy.bidirectionalData.TerminalIp[0] = 10;
    copy.trafficLightData.TLSymbols[9].Byte = 'x';

    // Each changed field must still have its old value in the source, either the one set above or
    // the default.
    QCOMPARE(source.commonData.name, QStringLiteral("Source"));
    QCOMPARE(source.commonData.userText, QStringLiteral("Advertising text"));
    QCOMPARE(source.error.Text.toByteArray(), bytes8("Error"));
    QVERIFY(!source.resultData.IgnoredBytes[49]);
    QCOMPARE(int(source.bidirectionalData.TerminalIp[0]), 192);
    QCOMPARE(int(source.trafficLightData.TLSymbols[9].Byte), 0);
    QVERIFY(copy != source);
}

void TestProtocolRecord::assignmentCopiesEverything()
{
    Protocol source(2, true);
    source.SetValue(QStringLiteral("Lights"), FieldName);
    // A position set for the traffic lights marker reaches the symbols: the check at the end finds
    // 7 in symbol 5, where a new record has 1.
    source.SetValue(7, FieldMarkerPosition, MarkerTrafficLights);
    source.SetValue(QByteArray("\x01\x02\x03", 3), FieldRequestBytes);

    // Starts from another class and flag, so the two objects differ before the assignment and the
    // later equality means something.
    Protocol target(-1, false);
    QVERIFY(target != source);
    target = source;
    QVERIFY(target == source);
    QCOMPARE(target.trafficLightData.TLSymbols[5].Position, 7);
}

void TestProtocolRecord::statusTextCutsAndPads_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("stored");

    // Exactly eight letters remain, with no room for a closing zero, so the stored text must not
    // be read as a zero-terminated string.
    QTest::newRow("ten characters cut to eight") << "ABCDEFGHIJ" << QByteArray("ABCDEFGH");
    QTest::newRow("two characters padded") << "Hi" << bytes8("Hi");
    QTest::newRow("empty text all zero") << "" << QByteArray(8, '\0');
    // In UTF-8 these six letters would take ten bytes and overflow the eight; with one byte per
    // letter, two zeros of padding remain.
    QTest::newRow("polish letters one byte each")
        << QString::fromUtf8("Zażółć")
        << bytes8(LocalBytes(QString::fromUtf8("Zażółć"), "Za\xBF\xF3\xB3\xE6"));
}

void TestProtocolRecord::statusTextCutsAndPads()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, stored);

    const StatusText status = StatusText::fromText(text);
    QCOMPARE(status.toByteArray(), stored);
    // Valid indexes are 0 to 7. Reading just outside on either side gives 0, even when all eight
    // bytes are in use, as in the first row.
    QCOMPARE(status.at(8), quint8(0));
    QCOMPARE(status.at(-1), quint8(0));
}

QTEST_GUILESS_MAIN(TestProtocolRecord)
#include "tst_protocolrecord.moc"
