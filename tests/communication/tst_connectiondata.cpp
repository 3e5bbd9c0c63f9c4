/*
 * Checks that a connection record survives being written to XML and read back, and pins the names
 * and number formats of the stored attributes. Write returns a Network element with the card
 * nested inside it, while Read takes the parent element and looks for Network below it. Round
 * trips go through text and compare field by field; other tests read hand-written XML with missing
 * or garbled parts. A last test checks that a device lists a connection once even if it is added
 * twice.
 */
#include <QDomDocument>
#include <QTest>

#include "communication/connectiondata.h"
#include "communication/device.h"
#include "communication/deviceconnection.h"

Q_DECLARE_METATYPE(ConnectionData)

namespace {

// The port equals the default of 2101, but the address, card and baud rate differ from a fresh
// record, so a test can tell whether those were really read.
ConnectionData lanConnection()
{
    ConnectionData connection;
    connection.address = QHostAddress(QStringLiteral("127.0.0.1"));
    connection.port = 2101;
    connection.card.name = QStringLiteral("eth0");
    connection.card.ip = QHostAddress(QStringLiteral("127.0.0.1"));
    connection.card.netmask = QHostAddress(QStringLiteral("255.0.0.0"));
    connection.card.subnet = QHostAddress(QStringLiteral("127.0.0.0"));
    connection.card.mac = QStringLiteral("00:11:22:33:44:55");
    connection.comBaudrate = ConnectionData::SendBaudrate;
    return connection;
}

// Parses <ConnectionData>inner</ConnectionData> and reads the record from it.
bool readFrom(const QString &inner, ConnectionData &connection)
{
    // A false result has two causes: text that is not well-formed XML, or a Network element that
    // Read does not find in the outer element.
    QDomDocument document;
    if (!document.setContent(QStringLiteral("<ConnectionData>") + inner
                             + QStringLiteral("</ConnectionData>")))
        return false;
    return connection.Read(document.documentElement());
}

} // namespace

class TestConnectionData : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void roundTrip_data();
    void roundTrip();
    void writtenAttributes_data();
    void writtenAttributes();
    void portIsSignedSixteenBit_data();
    void portIsSignedSixteenBit();
    void readingGarbledAttributes_data();
    void readingGarbledAttributes();
    void missingNetworkLeavesRecord();
    void missingCardLeavesDefaultCard();
    void deviceKeepsEachEntryOnce();
};

void TestConnectionData::defaults()
{
    const ConnectionData connection;
    QCOMPARE(connection.interface, 0);
    QVERIFY(connection.address.isNull());
    QCOMPARE(connection.port, quint16(2101));
    // The default differs from SendBaudrate, which appears in the written file as 115200.
    QCOMPARE(connection.comBaudrate, 9600);
    QVERIFY(connection.mask.isNull());
    QVERIFY(connection.gateway.isNull());
    QVERIFY(connection.mac.isEmpty());
    QVERIFY(connection.comName.isEmpty());
    QVERIFY(connection.card.IsDefault());
    // Setting the ip alone is enough for a card to stop counting as default.
    NetworkCardData card;
    card.ip = QHostAddress(QStringLiteral("127.0.0.1"));
    QVERIFY(!card.IsDefault());
}

void TestConnectionData::roundTrip_data()
{
    QTest::addColumn<ConnectionData>("connection");
    QTest::newRow("lan with card") << lanConnection();
    ConnectionData serial;
    serial.interface = ConnectionData::Serial;
    serial.comName = QStringLiteral("ttyUSB0");
    serial.comBaudrate = ConnectionData::SendBaudrate;
    QTest::newRow("serial") << serial;
    // lanConnection leaves mac, mask and gateway empty, so this is the row that proves they
    // survive the trip.
    ConnectionData full = lanConnection();
    full.mac = QStringLiteral("AA-BB");
    full.mask = QHostAddress(QStringLiteral("255.255.255.0"));
    full.gateway = QHostAddress(QStringLiteral("127.0.0.254"));
    QTest::newRow("stored-only fields") << full;
    QTest::newRow("default record") << ConnectionData();
}

void TestConnectionData::roundTrip()
{
    QFETCH(ConnectionData, connection);
    QDomDocument document;
    QDomElement parent = document.createElement(QStringLiteral("ConnectionData"));
    document.appendChild(parent);
    parent.appendChild(connection.Write(document));

    QDomDocument reparsed;
    // Turning the tree into text and parsing it again makes the values pass through their stored
    // form, not just through the objects in memory.
    QVERIFY(reparsed.setContent(document.toString()));
    ConnectionData read;
    // No row uses 1, so a baud rate that Read leaves untouched shows up in the comparison.
    read.comBaudrate = 1;
    QVERIFY(read.Read(reparsed.documentElement()));
    QCOMPARE(read.interface, connection.interface);
    QCOMPARE(read.address, connection.address);
    QCOMPARE(read.port, connection.port);
    QCOMPARE(read.mac, connection.mac);
    QCOMPARE(read.mask, connection.mask);
    QCOMPARE(read.gateway, connection.gateway);
    QCOMPARE(read.comName, connection.comName);
    QCOMPARE(read.comBaudrate, connection.comBaudrate);
    QCOMPARE(read.card.name, connection.card.name);
    QCOMPARE(read.card.ip, connection.card.ip);
    QCOMPARE(read.card.netmask, connection.card.netmask);
    QCOMPARE(read.card.subnet, connection.card.subnet);
    QCOMPARE(read.card.mac, connection.card.mac);
}

void TestConnectionData::writtenAttributes_data()
{
    // The names are the file format: a misspelt one would still round-trip in our own files.
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QString>("text");
    const QString network = QStringLiteral("Network");
    const QString card = QStringLiteral("NetworkCardData");
    QTest::newRow("address") << network << "address"
                             << "127.0.0.1";
    // The port is stored as a signed 16-bit number: 40000 - 65536 = -25536.
    QTest::newRow("port") << network << "port"
                          << "-25536";
    QTest::newRow("mac") << network << "mac"
                         << "AA-BB";
    QTest::newRow("mask") << network << "mask"
                          << "255.255.255.0";
    QTest::newRow("null gateway is empty") << network << "gateway"
                                           << "";
    QTest::newRow("interface") << network << "interface"
                               << "1";
    QTest::newRow("comName") << network << "comName"
                             << "ttyUSB0";
    QTest::newRow("comBaudrate") << network << "comBaudrate"
                                 << "115200";
    QTest::newRow("card name") << card << "name"
                               << "eth0";
    QTest::newRow("card ip") << card << "ip"
                             << "127.0.0.1";
    QTest::newRow("card netmask") << card << "netmask"
                                  << "255.0.0.0";
    QTest::newRow("card subnet") << card << "subnet"
                                 << "127.0.0.0";
    QTest::newRow("card mac") << card << "mac"
                              << "00:11:22:33:44:55";
}

void TestConnectionData::writtenAttributes()
{
    QFETCH(QString, element);
    QFETCH(QString, attribute);
    QFETCH(QString, text);
    ConnectionData connection = lanConnection();
    // The record is serial although its network fields are filled in, because Write stores both
    // groups whatever the interface is. The gateway stays null and must come out as an empty
    // attribute.
    connection.interface = ConnectionData::Serial;
    connection.port = 40000;
    connection.mac = QStringLiteral("AA-BB");
    connection.mask = QHostAddress(QStringLiteral("255.255.255.0"));
    connection.comName = QStringLiteral("ttyUSB0");
    QDomDocument document;
    QDomElement written = connection.Write(document);
    QCOMPARE(written.tagName(), QStringLiteral("Network"));
    // The exact count catches an extra attribute that no row names.
    QCOMPARE(written.attributes().count(), 8);
    if (element != written.tagName())
        written = written.firstChildElement(element);
    // If the card were missing, firstChildElement would return a null element without attributes,
    // and the expected 5 would fail here.
    QCOMPARE(written.attributes().count(), element == QLatin1String("Network") ? 8 : 5);
    QVERIFY(written.hasAttribute(attribute));
    QCOMPARE(written.attribute(attribute), text);
}

void TestConnectionData::portIsSignedSixteenBit_data()
{
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("written");
    QTest::newRow("default port") << 2101 << "2101";
    QTest::newRow("largest positive") << 32767 << "32767";
    QTest::newRow("above 32767 turns negative") << 40000 << "-25536";
    QTest::newRow("largest port") << 65535 << "-1";
    QTest::newRow("zero") << 0 << "0";
}

// Tests both directions: 65535 is written as -1, and -1 put back into a quint16 gives 65535 again.
// A change to the written form would have to keep old files with negative ports readable.
void TestConnectionData::portIsSignedSixteenBit()
{
    QFETCH(int, port);
    QFETCH(QString, written);
    ConnectionData connection;
    connection.port = quint16(port);
    QDomDocument document;
    const QDomElement element = connection.Write(document);
    QCOMPARE(element.attribute(QStringLiteral("port")), written);

    ConnectionData read;
    QVERIFY(readFrom(QStringLiteral("<Network port=\"%1\"/>").arg(written), read));
    QCOMPARE(int(read.port), port);
}

void TestConnectionData::readingGarbledAttributes_data()
{
    QTest::addColumn<QString>("network");
    QTest::addColumn<int>("interface");
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("baudrate");
    QTest::addColumn<bool>("nullAddress");
    // A missing port reads as 0 and not as the 2101 of a fresh record, while a missing baud rate
    // falls back to 9600.
    QTest::newRow("no attributes at all") << "<Network/>" << 0 << 0 << 9600 << true;
    // 40000 is a valid port but does not fit a signed 16-bit number, so it reads as 0. The same
    // port is accepted when stored as -25536.
    QTest::newRow("port out of signed range")
        << "<Network port=\"40000\"/>" << 0 << 0 << 9600 << true;
    QTest::newRow("port not a number") << "<Network port=\"21x\"/>" << 0 << 0 << 9600 << true;
    QTest::newRow("interface not a number")
        << "<Network interface=\"lan\" port=\"5\"/>" << 0 << 5 << 9600 << true;
    // The fallback to 9600 covers a missing attribute; one that is present but not a number gives
    // 0.
    QTest::newRow("baud rate present but garbled")
        << "<Network comBaudrate=\"fast\"/>" << 0 << 0 << 0 << true;
    QTest::newRow("address not an address")
        << "<Network address=\"999.1.1.1\"/>" << 0 << 0 << 9600 << true;
    QTest::newRow("serial") << "<Network interface=\"1\" comBaudrate=\"115200\"/>" << 1 << 0
                            << 115200 << true;
    QTest::newRow("address parsed")
        << "<Network address=\"127.0.0.1\"/>" << 0 << 0 << 9600 << false;
}

void TestConnectionData::readingGarbledAttributes()
{
    QFETCH(QString, network);
    QFETCH(int, interface);
    QFETCH(int, port);
    QFETCH(int, baudrate);
    QFETCH(bool, nullAddress);
    ConnectionData read;
    // Bad attribute values do not make Read fail: it returns true in all these rows because
    // Network is there.
    QVERIFY(readFrom(network, read));
    QCOMPARE(read.interface, interface);
    QCOMPARE(int(read.port), port);
    QCOMPARE(read.comBaudrate, baudrate);
    QCOMPARE(read.address.isNull(), nullAddress);
}

void TestConnectionData::missingNetworkLeavesRecord()
{
    ConnectionData read = lanConnection();
    // The XML is well formed, so the false comes from Read, which must leave the record as it was
    // and not reset it first.
    QVERIFY(!readFrom(QStringLiteral("<Other port=\"1\"/>"), read));
    QCOMPARE(read.port, quint16(2101));
    QCOMPARE(read.card.name, QStringLiteral("eth0"));

    NetworkCardData card;
    card.name = QStringLiteral("kept");
    QDomDocument document;
    // The card follows the same pattern: its Read is handed the parent element, here a Network
    // without a card, and reports false without touching the name.
    QVERIFY(document.setContent(QStringLiteral("<Network/>")));
    QVERIFY(!card.Read(document.documentElement()));
    QCOMPARE(card.name, QStringLiteral("kept"));
}

void TestConnectionData::missingCardLeavesDefaultCard()
{
    ConnectionData read;
    // A missing card is not an error for the whole record: the result is still true and the card
    // stays at its defaults.
    QVERIFY(readFrom(QStringLiteral("<Network address=\"127.0.0.1\" port=\"2101\"/>"), read));
    QVERIFY(read.card.IsDefault());
    QVERIFY(read.card.name.isEmpty());
}

void TestConnectionData::deviceKeepsEachEntryOnce()
{
    ConnectionData serial;
    serial.interface = ConnectionData::Serial;
    serial.comName = QStringLiteral("ttyS1");
    // The entries are declared before the device that is given their addresses, so they are
    // destroyed after it.
    DeviceConnection first(lanConnection());
    DeviceConnection second(serial);
    DeviceConnection plain;

    Device device;
    QVERIFY(device.name.isEmpty());
    QVERIFY(device.GetConnections().isEmpty());
    device.AddConnection(&first);
    device.AddConnection(&second);
    // Adding first again changes neither the count nor the order: four calls leave three entries,
    // namely LAN, serial and plain.
    device.AddConnection(&first);
    device.AddConnection(&plain);
    const QList<ConnectionData> connections = device.GetConnections();
    QCOMPARE(connections.size(), 3);
    QCOMPARE(connections.at(0).address, QHostAddress(QStringLiteral("127.0.0.1")));
    QCOMPARE(connections.at(1).comName, QStringLiteral("ttyS1"));
    QCOMPARE(connections.at(2).port, quint16(2101));
}

QTEST_GUILESS_MAIN(TestConnectionData)
#include "tst_connectiondata.moc"
