/*
 * Checks how Protocol and its parts are read from and written to XML elements. The reading tests
 * parse a small fragment into a record that already holds recognisable values, so a value that was
 * taken, zeroed or kept can be told apart. The writing tests inspect the elements that Write()
 * returns, and the round-trip tests read written elements into a second record with different
 * starting values. Each test creates its own QDomDocument, which also serves to create the nodes
 * being written, so no test depends on another.
 */
#include <functional>

#include <QDomDocument>
#include <QtTest>

#include "model/protocol.h"

namespace {

using Probe = std::function<int(const Protocol &)>;

// The fields the parse rules are checked on, by name.
const QMap<QString, Probe> &Probes()
{
    // Built on the first call and then shared. Rows name a probe by string, so a plain QString
    // column is enough, and flags are converted to int so that one expected column serves all
    // fields.
    static const QMap<QString, Probe> probes = {
        {"font.type", [](const Protocol &p) { return p.fontData.type; }},
        {"font.bytePosition", [](const Protocol &p) { return p.fontData.bytePosition; }},
        {"port", [](const Protocol &p) { return int(quint16(p.connectionData.port)); }},
        {"minWeight.ActiveState", [](const Protocol &p) { return int(p.minWeight.ActiveState); }},
        {"minWeight.Text0", [](const Protocol &p) { return p.minWeight.Text.at(0); }},
        {"minWeight.Text7", [](const Protocol &p) { return p.minWeight.Text.at(7); }},
        {"showLeadingZeroes",
         [](const Protocol &p) { return int(p.resultData.showLeadingZeroes); }},
        {"trafficLights", [](const Protocol &p) { return int(p.commonData.trafficLights); }},
        {"brightnessAuto", [](const Protocol &p) { return int(p.commonData.brightnessAuto); }},
        {"zeroKeepZeros", [](const Protocol &p) { return int(p.commonData.zeroKeepZeros); }},
        {"profileIndex", [](const Protocol &p) { return int(p.commonData.profileIndex); }},
        {"deviceType", [](const Protocol &p) { return p.commonData.deviceType; }},
        {"length", [](const Protocol &p) { return p.commonData.length; }},
        {"name.isEmpty", [](const Protocol &p) { return int(p.commonData.name.isEmpty()); }},
        {"ignored.count",
         [](const Protocol &p) {
             // Counts over the whole list, so an entry with a bad index is noticed whichever slot
             // it might have landed in.
             return int(std::count(p.resultData.IgnoredBytes.cbegin(),
                                   p.resultData.IgnoredBytes.cend(), true));
         }},
        {"ignored0", [](const Protocol &p) { return int(p.resultData.IgnoredBytes[0]); }},
        {"ignored3", [](const Protocol &p) { return int(p.resultData.IgnoredBytes[3]); }},
        {"multiplier0", [](const Protocol &p) { return p.resultData.Multipliers[0]; }},
        {"bidirectional.type", [](const Protocol &p) { return p.bidirectionalData.type; }},
        {"request0", [](const Protocol &p) { return p.bidirectionalData.RequestBytes[0]; }},
        {"traffic.Timeout", [](const Protocol &p) { return p.trafficLightData.Timeout; }},
        {"traffic.Red.Type", [](const Protocol &p) { return p.trafficLightData.Red.Type; }},
        {"traffic.Red.Text0", [](const Protocol &p) { return p.trafficLightData.Red.Text.at(0); }},
        {"tls0.Byte", [](const Protocol &p) { return p.trafficLightData.TLSymbols[0].Byte; }},
        {"tls9.Byte", [](const Protocol &p) { return p.trafficLightData.TLSymbols[9].Byte; }},
        {"tls0.Position",
         [](const Protocol &p) { return p.trafficLightData.TLSymbols[0].Position; }},
    };
    return probes;
}

// A record whose kept-when-missing fields and list slots hold recognisable values.
Protocol SentinelProtocol()
{
    // The values differ from 0 on purpose: reading gives 0 for many missing items, and only a
    // non-zero start shows whether a field was kept or overwritten.
    Protocol p(0, false);
    p.commonData.profileIndex = 7;
    // The constructor was given false, so true here can only stem from this line or from the XML.
    p.commonData.trafficLights = true;
    p.resultData.Multipliers.fill(9);
    p.bidirectionalData.RequestBytes[0] = 0x55;
    p.trafficLightData.Red.Text.set(0, 'R');
    // The first and the last symbol slot are marked because the index tests use -1 and 10, one
    // step outside either end.
    p.trafficLightData.TLSymbols[0].Byte = 0x77;
    p.trafficLightData.TLSymbols[9].Byte = 0x99;
    p.minWeight.Text.set(7, 'z');
    return p;
}

// Wraps the children in a root element, so a row may pass several siblings or nothing at all. The
// caller supplies the document the nodes belong to.
QDomElement Parse(QDomDocument &document, const QString &children)
{
    // The call stays outside Q_ASSERT, whose expression is not evaluated in release builds; inside
    // it, the document would stay empty there.
    const bool parsed = document.setContent(QStringLiteral("<Protocol>") + children
                                            + QStringLiteral("</Protocol>"));
    Q_ASSERT(parsed);
    return document.documentElement();
}

// Follows a path such as "TLSymbols/TLS", taking the first child of each name. A missing step
// gives a null element, and searching a null element gives null again, so a wrong path ends in a
// null element with no attributes.
QDomElement Child(const QDomElement &parent, const QString &path)
{
    QDomElement element = parent;
    for (const QString &name : path.split(QLatin1Char('/')))
        element = element.firstChildElement(name);
    return element;
}

// Packs slot and value into one number, index * 1000 + value, so one comparison covers both: slot
// 1 with value 114 becomes 1114. This stays unambiguous as long as values are below 1000, which
// bytes are. Entries come in document order, so the order is compared too.
QList<int> EntryValues(const QDomElement &list, const QString &entry, const QString &value)
{
    QList<int> values;
    for (QDomElement e = list.firstChildElement(entry); !e.isNull();
         e = e.nextSiblingElement(entry)) {
        values << e.attribute(QStringLiteral("index")).toInt() * 1000 + e.attribute(value).toInt();
    }
    return values;
}

} // namespace

class TestRecordElements : public QObject
{
    Q_OBJECT

private slots:
    void readRules_data();
    void readRules();
    void storedNulPositions_data();
    void storedNulPositions();
    void portIsWrittenSigned_data();
    void portIsWrittenSigned();
    void markerTextIsWrittenAsNumbers();
    void firstSymbolIsWrittenWithItsSlot();
    void everyListSlotIsWritten();
    void multipliersRoundTrip();
    void shortVariantsCarryOnlyTheirFields();
    void keepZerosAndAddressVariantsCarryOnlyTheirFields();
    void textOnlyMarkerCarriesOnlyText();
};

// Each row holds the XML to put under the root, the name of a probe and the number that probe must
// return. The name has to be a key of Probes(). Rows that expect a kept value rely on the numbers
// set in SentinelProtocol().
void TestRecordElements::readRules_data()
{
    QTest::addColumn<QString>("children");
    QTest::addColumn<QString>("probe");
    QTest::addColumn<int>("expected");

    // Values are cut to eight bits, not clamped: 300 - 256 = 44.
    QTest::newRow("byte 300 keeps the low bits") << "<FontData type=\"300\"/>"
                                                 << "font.type" << 44;
    QTest::newRow("byte -1 gives 255") << "<FontData type=\"-1\"/>"
                                       << "font.type" << 255;
    // Numbers are read as decimal only, so the prefix makes the whole text invalid instead of
    // giving 16.
    QTest::newRow("hex text gives 0") << "<FontData type=\"0x10\"/>"
                                      << "font.type" << 0;
    // The whole text has to be a whole number; it is not cut off at the point to give 12.
    QTest::newRow("fraction gives 0") << "<FontData type=\"12.5\"/>"
                                      << "font.type" << 0;
    QTest::newRow("letters give 0") << "<FontData type=\"abc\"/>"
                                    << "font.type" << 0;
    QTest::newRow("empty text gives 0") << "<FontData type=\"\"/>"
                                        << "font.type" << 0;
    // 4294967298 is 2^32 + 2. Wrapping would give 2, so the 0 shows that a number too large for an
    // int counts as unreadable, unlike 300, which is read first and cut afterwards.
    QTest::newRow("beyond 32 bits gives 0") << "<FontData type=\"4294967298\"/>"
                                            << "font.type" << 0;
    // The element is there but lacks this attribute, which reads as 0 and does not leave the field
    // alone.
    QTest::newRow("missing attribute gives 0, not the default") << "<FontData type=\"1\"/>"
                                                                << "font.bytePosition" << 0;
    QTest::newRow("missing element gives 0") << ""
                                             << "font.bytePosition" << 0;
    QTest::newRow("port 40000") << "<ConnectionData port=\"40000\"/>"
                                << "port" << 40000;
    // The port is kept in 16 signed bits, and -25536 + 65536 = 40000. Both spellings give the same
    // bits, which the probe shows as unsigned.
    QTest::newRow("port -25536 is 40000") << "<ConnectionData port=\"-25536\"/>"
                                          << "port" << 40000;
    QTest::newRow("ActiveState 1 is true") << "<minWeight ActiveState=\"1\"/>"
                                           << "minWeight.ActiveState" << 1;
    // This flag is set by exactly 1, so 2 and -1 both clear it. The showLeadingZeroes and
    // trafficLights flags below follow another rule, where other non-zero numbers count as set.
    QTest::newRow("ActiveState 2 is false") << "<minWeight ActiveState=\"2\"/>"
                                            << "minWeight.ActiveState" << 0;
    QTest::newRow("ActiveState -1 is false") << "<minWeight ActiveState=\"-1\"/>"
                                             << "minWeight.ActiveState" << 0;
    QTest::newRow("ActiveState missing is false") << "<minWeight/>"
                                                  << "minWeight.ActiveState" << 0;
    QTest::newRow("showLeadingZeroes 5 is true") << "<ResultData showLeadingZeroes=\"5\"/>"
                                                 << "showLeadingZeroes" << 1;
    QTest::newRow("trafficLights 2 is true") << "<CommonData trafficLights=\"2\"/>"
                                             << "trafficLights" << 1;
    // Here a missing attribute leaves the field as it was, and the sentinel record holds true. The
    // next row shows that an explicit 0 does clear it.
    QTest::newRow("trafficLights missing keeps its value") << "<CommonData/>"
                                                           << "trafficLights" << 1;
    QTest::newRow("trafficLights 0 is false") << "<CommonData trafficLights=\"0\"/>"
                                              << "trafficLights" << 0;
    // The value 2 clears this flag although it sets trafficLights in the same element, so the two
    // must not share one conversion.
    QTest::newRow("brightnessAuto 2 is false") << "<CommonData brightnessAuto=\"2\"/>"
                                               << "brightnessAuto" << 0;
    QTest::newRow("zeroKeepZeros 2 is false") << "<CommonData zeroKeepZeros=\"2\"/>"
                                              << "zeroKeepZeros" << 0;
    // The sentinel record holds 7. Reading 0 for the missing attribute would overwrite it.
    QTest::newRow("profileIndex missing keeps its value") << "<CommonData/>"
                                                          << "profileIndex" << 7;
    QTest::newRow("profileIndex present is taken") << "<CommonData profileIndex=\"4\"/>"
                                                   << "profileIndex" << 4;
    // Read as a signed int and not cut to a byte; the font type above turns the same -1 into 255.
    QTest::newRow("deviceType keeps its sign") << "<CommonData deviceType=\"-1\"/>"
                                               << "deviceType" << -1;
    QTest::newRow("name missing is empty") << "<CommonData/>"
                                           << "name.isEmpty" << 1;
    // The first element of a name is the one that counts, so 5 is taken and 9 is never looked at.
    QTest::newRow("second CommonData is ignored")
        << "<CommonData length=\"5\"/><CommonData length=\"9\"/>"
        << "length" << 5;
    // The list has slots 0 to 49, so 50 is the first index outside it. The entry is dropped and
    // reading goes on.
    QTest::newRow("ignored byte index 50 is skipped")
        << "<ResultData><IgnoredBytes><IgnoredByte index=\"50\" Byte=\"1\"/></IgnoredBytes>"
           "</ResultData>"
        << "ignored.count" << 0;
    QTest::newRow("ignored byte index -1 is skipped")
        << "<ResultData><IgnoredBytes><IgnoredByte index=\"-1\" Byte=\"1\"/></IgnoredBytes>"
           "</ResultData>"
        << "ignored.count" << 0;
    // A missing index reads as 0 like other missing numbers, and 0 is a valid slot.
    QTest::newRow("ignored byte without index lands in slot 0")
        << "<ResultData><IgnoredBytes><IgnoredByte Byte=\"1\"/></IgnoredBytes></ResultData>"
        << "ignored0" << 1;
    // Entries are applied in document order: the first sets slot 3, the second clears it again.
    QTest::newRow("later entry for the same slot wins")
        << "<ResultData><IgnoredBytes><IgnoredByte index=\"3\" Byte=\"1\"/>"
           "<IgnoredByte index=\"3\" Byte=\"0\"/></IgnoredBytes></ResultData>"
        << "ignored3" << 0;
    QTest::newRow("ignored byte value 7 is set")
        << "<ResultData><IgnoredBytes><IgnoredByte index=\"3\" Byte=\"7\"/></IgnoredBytes>"
           "</ResultData>"
        << "ignored3" << 1;
    // Lists are filled entry by entry and not cleared beforehand, so a slot nobody mentions keeps
    // its 9.
    QTest::newRow("list slot without an entry keeps its value") << "<ResultData/>"
                                                                << "multiplier0" << 9;
    QTest::newRow("entry of another name is not read")
        << "<ResultData><Multipliers><Other index=\"0\" multiplier=\"5\"/></Multipliers>"
           "</ResultData>"
        << "multiplier0" << 9;
    // The empty first list hides the second one, so the 5 is not found and the slot stays at 9.
    QTest::newRow("second list element is ignored")
        << "<ResultData><Multipliers/><Multipliers><Multiplier index=\"0\" multiplier=\"5\"/>"
           "</Multipliers></ResultData>"
        << "multiplier0" << 9;
    QTest::newRow("multiplier 300 keeps the low bits")
        << "<ResultData><Multipliers><Multiplier index=\"0\" multiplier=\"300\"/></Multipliers>"
           "</ResultData>"
        << "multiplier0" << 44;
    // Attribute names are case-sensitive, so the value counts as missing and reads as 0. The entry
    // itself is still valid and overwrites the 9 in its slot.
    QTest::newRow("upper-case multiplier attribute is not the value")
        << "<ResultData><Multipliers><Multiplier index=\"0\" Multiplier=\"5\"/></Multipliers>"
           "</ResultData>"
        << "multiplier0" << 0;
    // Slot 7 is the last of eight. It keeps its 'z', so index 8 is neither clamped nor wrapped
    // onto an existing slot.
    QTest::newRow("text entry index 8 is skipped")
        << "<minWeight><Text><Char index=\"8\" value=\"65\"/></Text></minWeight>"
        << "minWeight.Text7" << int('z');
    // The attribute holds a character code in decimal, not the character: 65 is stored as 'A'.
    QTest::newRow("text entry value is a number")
        << "<minWeight><Text><Char index=\"0\" value=\"65\"/></Text></minWeight>"
        << "minWeight.Text0" << int('A');
    // A missing element is treated like an empty one: its plain numbers become 0, while the next
    // row shows that its list slots stay untouched.
    QTest::newRow("missing BidirectionalData zeroes its scalars") << ""
                                                                  << "bidirectional.type" << 0;
    QTest::newRow("missing BidirectionalData keeps its lists") << ""
                                                               << "request0" << 0x55;
    // The full form is read from "traficLightData", with one f, as the symbol rows below use it.
    // The other spelling is not found, so its Timeout of 5 is ignored and 0 results.
    QTest::newRow("misspelt traffic element loses the scalars")
        << "<trafficLightData Timeout=\"5\"/>"
        << "traffic.Timeout" << 0;
    // The same holds one level down: the Red element sits under a name that is not looked up, so
    // its Type is zeroed too.
    QTest::newRow("misspelt traffic element zeroes the lights' scalars")
        << "<trafficLightData><Red Type=\"1\"/></trafficLightData>"
        << "traffic.Red.Type" << 0;
    // Texts are lists of slots, so they keep their contents where the numbers beside them turn to
    // 0.
    QTest::newRow("misspelt traffic element keeps the lights' texts")
        << "<trafficLightData/>"
        << "traffic.Red.Text0" << int('R');
    QTest::newRow("misspelt traffic element keeps the symbols") << "<trafficLightData/>"
                                                                << "tls0.Byte" << 0x77;
    // Slot 9 is the last one, and its 0x99 must survive an entry aimed just past it.
    QTest::newRow("symbol index 10 is skipped")
        << "<traficLightData><TLSymbols><TLS index=\"10\" Byte=\"1\"/></TLSymbols>"
           "</traficLightData>"
        << "tls9.Byte" << 0x99;
    QTest::newRow("symbol index -1 is skipped")
        << "<traficLightData><TLSymbols><TLS index=\"-1\" Byte=\"1\"/></TLSymbols>"
           "</traficLightData>"
        << "tls0.Byte" << 0x77;
    // Cut to a byte, -300 would become 212. The full signed number has to arrive.
    QTest::newRow("symbol position is a whole number")
        << "<traficLightData><TLSymbols><TLS index=\"0\" Position=\"-300\"/></TLSymbols>"
           "</traficLightData>"
        << "tls0.Position" << -300;
}

void TestRecordElements::readRules()
{
    QFETCH(QString, children);
    QFETCH(QString, probe);
    QFETCH(int, expected);

    // Looking up an unknown name would give an empty std::function, and calling that throws. This
    // check makes a misspelt row fail with the name in the message.
    QVERIFY2(Probes().contains(probe), qPrintable(probe));
    QDomDocument document;
    const QDomElement element = Parse(document, children);
    Protocol protocol = SentinelProtocol();
    // Reading must report success on incomplete or malformed fragments as well, because the rules
    // replace bad values instead of rejecting the record.
    QVERIFY(protocol.ReadProtocolXml(element, nullptr));
    QCOMPARE(Probes().value(probe)(protocol), expected);
}

// XML cannot carry the character U+0000, so a text is stored without it, and a second attribute
// lists the positions where it belongs. Positions count in the restored text, not in the stored
// one.
void TestRecordElements::storedNulPositions_data()
{
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<QString>("text");

    // Built from a QChar to get a string of length one; a QString made from a C string would end
    // at the zero and be empty.
    const QString nul(QChar(0));
    QTest::newRow("no list keeps the text") << "userText=\"AB\""
                                            << "AB";
    // The restored text has five characters: zeros at 0, 2 and 3, which leaves position 1 for A
    // and 4 for B.
    QTest::newRow("positions in the text as read back")
        << "userText=\"AB\" userTextNulAt=\"0 2 3\"" << nul + "A" + nul + nul + "B";
    QTest::newRow("positions in any order") << "userText=\"AB\" userTextNulAt=\"3 1\""
                                            << "A" + nul + "B" + nul;
    QTest::newRow("a position twice counts once") << "userText=\"AB\" userTextNulAt=\"1 1\""
                                                  << "A" + nul + "B";
    // With one zero put back the text has three characters, so position 9 cannot exist in it and
    // is dropped.
    QTest::newRow("positions beyond the text are left out")
        << "userText=\"AB\" userTextNulAt=\"1 9\""
        << "A" + nul + "B";
    // Of the four entries just the 1 is a non-negative decimal number; the others are passed over
    // without spoiling it.
    QTest::newRow("malformed and negative entries are left out")
        << "userText=\"AB\" userTextNulAt=\"x -1 1 0x2\""
        << "A" + nul + "B";
    // The missing text reads as empty, and the listed positions 0 and 1 then make up the whole
    // result.
    QTest::newRow("a list without its text") << "userTextNulAt=\"0 1\"" << nul + nul;
    // A list belongs to the attribute whose name it starts with, so nameNulAt has no effect on
    // userText.
    QTest::newRow("another attribute's list is not the text's") << "userText=\"AB\" nameNulAt=\"0\""
                                                                << "AB";
}

void TestRecordElements::storedNulPositions()
{
    QFETCH(QString, attributes);
    QFETCH(QString, text);

    QDomDocument document;
    const QDomElement element = Parse(document, "<CommonData " + attributes + "/>");
    Protocol protocol = SentinelProtocol();
    QVERIFY(protocol.ReadProtocolXml(element, nullptr));
    // QString compares by length and contents, so zero characters inside or at the end count in
    // this comparison.
    QCOMPARE(protocol.commonData.userText, text);
}

// The writing side of the port rows in readRules_data(): a port above 32767 does not fit 16 signed
// bits and is written as port - 65536, so 40000 becomes -25536.
void TestRecordElements::portIsWrittenSigned_data()
{
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("text");

    QTest::newRow("port above 32767 is negative") << 40000 << "-25536";
    QTest::newRow("ordinary port as itself") << 2102 << "2102";
}

void TestRecordElements::portIsWrittenSigned()
{
    QFETCH(int, port);
    QFETCH(QString, text);

    TerminalConnection connection;
    connection.port = static_cast<qint16>(port);
    QDomDocument document;
    const QDomElement element = connection.Write(document);
    QCOMPARE(element.tagName(), QStringLiteral("ConnectionData"));
    QCOMPARE(element.attribute(QStringLiteral("port")), text);
}

// Each expected number is the slot times 1000 plus the character code, so 4114 is slot 4 with code
// 114. The last three have code 0: unused slots are written as well, always eight in all.
void TestRecordElements::markerTextIsWrittenAsNumbers()
{
    const Protocol protocol(0, false);
    QDomDocument document;
    const QDomElement element = protocol.error.Write(document, QStringLiteral("error"));
    QCOMPARE(element.tagName(), QStringLiteral("error"));
    const QList<int> expected = {69, 1114, 2114, 3111, 4114, 5000, 6000, 7000};
    QCOMPARE(EntryValues(Child(element, "Text"), "Char", "value"), expected);
}

// Uses the values the constructor fills in for class 2 with lights. Numbers are written as decimal
// text, and slot 0 is written with its index spelled out even though a missing index would read as
// 0.
void TestRecordElements::firstSymbolIsWrittenWithItsSlot()
{
    const Protocol protocol(2, true);
    QDomDocument document;
    const QDomElement element =
        protocol.trafficLightData.Write(document, QStringLiteral("traficLightData"));
    const QDomElement first = Child(element, "TLSymbols/TLS");
    QCOMPARE(first.attribute("index"), QStringLiteral("0"));
    QCOMPARE(first.attribute("Position"), QStringLiteral("1"));
    QCOMPARE(first.attribute("Byte"), QStringLiteral("82"));
    QCOMPARE(first.attribute("DisplayedCharacterRed"), QStringLiteral("12"));
    QCOMPARE(first.attribute("DisplayedCharacterGreen"), QStringLiteral("32"));
    QCOMPARE(Child(element, "Red").attribute("Type"), QStringLiteral("1"));
    // Fixes the order of the children: Green is written first, ahead of Red and the symbols.
    QCOMPARE(element.firstChildElement().tagName(), QStringLiteral("Green"));
}

void TestRecordElements::everyListSlotIsWritten()
{
    Protocol protocol(0, false);
    // A request size of 1 must not shorten the list; all ten request slots are still expected
    // below.
    protocol.bidirectionalData.requestSize = 1;
    QDomDocument document;
    const QDomElement result = protocol.resultData.Write(document);
    const QDomElement bidirectional = protocol.bidirectionalData.Write(document);
    QCOMPARE(EntryValues(Child(result, "IgnoredBytes"), "IgnoredByte", "Byte").size(), 50);
    QCOMPARE(EntryValues(Child(result, "Multipliers"), "Multiplier", "multiplier").size(), 8);
    QCOMPARE(EntryValues(Child(bidirectional, "RequestBytes"), "RequestByte", "Byte").size(), 10);
    QCOMPARE(EntryValues(Child(bidirectional, "ReplyBytes"), "ReplyByte", "Byte").size(), 10);
    // The entry 2000 is slot 2 with value 0, so a zero is written like any other value and not
    // left out.
    const QList<int> ip = {192, 1168, 2000, 3011};
    QCOMPARE(EntryValues(Child(bidirectional, "TerminalIp"), "IpByte", "Byte"), ip);
    QCOMPARE(result.firstChildElement().tagName(), QStringLiteral("IgnoredBytes"));
}

// The slots get the distinct values 1 to 8, so two swapped entries would show.
void TestRecordElements::multipliersRoundTrip()
{
    ResultData written;
    for (int i = 0; i < ResultData::MultiplierCount; ++i)
        written.Multipliers[size_t(i)] = quint8(i + 1);
    QDomDocument document;
    QDomElement parent = document.createElement("p");
    parent.appendChild(written.Write(document));
    ResultData read;
    // A starting value that is never written, so a slot that was skipped in reading stays at 200
    // and fails the comparison.
    read.Multipliers.fill(200);
    // Read() is given the parent and finds its own element below it, which is why the written
    // element was appended first.
    read.Read(parent);
    QCOMPARE(read.Multipliers, written.Multipliers);
    // Goes beyond the multipliers: the remaining fields that operator== compares must survive the
    // trip as well.
    QCOMPARE(read, written);
}

// The short form carries a few fields of a record. Fields outside it get one value in the written
// record and another in the reading one, which shows that they are neither written nor touched.
void TestRecordElements::shortVariantsCarryOnlyTheirFields()
{
    FontData font;
    font.type = 4;
    font.scrollSpeed = 17;
    font.charGap = 2;
    font.charBold3 = 0x33;
    TrafficLightData traffic;
    traffic.Timeout = 6;
    traffic.DryContactReaction = 1;
    traffic.TimeoutCharacterDisplayed1 = 0x41;
    traffic.TimeoutCharacterDisplayed2 = 0x42;
    traffic.DryContactRed1 = 0x51;

    QDomDocument document;
    QDomElement parent = document.createElement("Profile");
    parent.appendChild(font.WriteShort(document));
    parent.appendChild(traffic.WriteShort(document));
    // The exact count catches extra attributes, not just missing ones: three for the font, four
    // for the traffic lights. The short traffic element is spelled with two f, unlike the full
    // form.
    QCOMPARE(parent.firstChildElement("FontData").attributes().count(), 3);
    QCOMPARE(parent.firstChildElement("trafficLightData").attributes().count(), 4);

    FontData readFont;
    // Must stay 0x44 after reading. A full read would set the missing attribute to 0, so the short
    // read has to leave such fields out altogether.
    readFont.charBold3 = 0x44;
    readFont.ReadShort(parent);
    QCOMPARE(readFont.type, font.type);
    QCOMPARE(readFont.scrollSpeed, font.scrollSpeed);
    QCOMPARE(readFont.charGap, font.charGap);
    QCOMPARE(readFont.charBold3, quint8(0x44));

    TrafficLightData readTraffic;
    readTraffic.DryContactRed1 = 0x61;
    readTraffic.ReadShort(parent);
    QCOMPARE(readTraffic.Timeout, traffic.Timeout);
    QCOMPARE(readTraffic.DryContactReaction, traffic.DryContactReaction);
    QCOMPARE(readTraffic.TimeoutCharacterDisplayed1, traffic.TimeoutCharacterDisplayed1);
    QCOMPARE(readTraffic.TimeoutCharacterDisplayed2, traffic.TimeoutCharacterDisplayed2);
    QCOMPARE(readTraffic.DryContactRed1, quint8(0x61));
}

// CommonData is reduced to its one flag and BidirectionalData to its address list; brightness and
// type stand for the fields that must stay behind.
void TestRecordElements::keepZerosAndAddressVariantsCarryOnlyTheirFields()
{
    CommonData common;
    common.zeroKeepZeros = true;
    common.brightness = 3;
    BidirectionalData bidirectional;
    bidirectional.TerminalIp = {{10, 20, 30, 40}};
    bidirectional.type = 2;

    QDomDocument document;
    QDomElement parent = document.createElement("Profile");
    parent.appendChild(common.WriteShort(document));
    parent.appendChild(bidirectional.WriteShort(document));
    const QDomElement commonElement = parent.firstChildElement("CommonData");
    QCOMPARE(commonElement.attributes().count(), 1);
    QCOMPARE(commonElement.attribute("zeroKeepZeros"), QStringLiteral("1"));
    const QDomElement bidirectionalElement = parent.firstChildElement("BidirectionalData");
    QVERIFY(!bidirectionalElement.hasAttributes());
    // The address list is the sole child, so the request and reply lists are absent, and all four
    // of its bytes are present.
    QCOMPARE(bidirectionalElement.childNodes().count(), 1);
    QCOMPARE(bidirectionalElement.firstChildElement("TerminalIp").childNodes().count(), 4);

    CommonData readCommon;
    readCommon.brightness = 8;
    readCommon.ReadShort(parent);
    QVERIFY(readCommon.zeroKeepZeros);
    QCOMPARE(readCommon.brightness, quint8(8));

    BidirectionalData readBidirectional;
    // Differs from the 2 in the written record, so both taking it over and zeroing it would be
    // noticed.
    readBidirectional.type = 1;
    readBidirectional.ReadShort(parent);
    QCOMPARE(readBidirectional.TerminalIp, bidirectional.TerminalIp);
    QCOMPARE(readBidirectional.type, quint8(1));
}

// WriteText() and ReadText() move the text alone. The element name comes from the caller, so both
// calls must be given the same one.
void TestRecordElements::textOnlyMarkerCarriesOnlyText()
{
    MarkerData marker;
    marker.Type = 3;
    marker.Text = StatusText::fromText(QStringLiteral("Fault"));
    QDomDocument document;
    QDomElement parent = document.createElement("CustomTexts");
    parent.appendChild(marker.WriteText(document, "fault"));
    QVERIFY(!parent.firstChildElement("fault").hasAttributes());

    MarkerData read;
    // The written marker had 3, which the element does not carry, so 2 has to remain after
    // reading.
    read.Type = 2;
    read.ReadText(parent, "fault");
    QCOMPARE(read.Text, marker.Text);
    QCOMPARE(read.Type, quint8(2));
}

// Supplies main() without a GUI application. The moc output is included below it because the
// Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestRecordElements)
#include "tst_recordelements.moc"
