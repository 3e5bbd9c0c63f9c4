#include <QFile>
#include <QTest>

#include "communication/networkcardlist.h"
#include "communication/serialportlist.h"
#include "communication/serialportscanner.h"
#include "support/childprocess.h"
#include "support/ptypair.h"

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

using Flags = QNetworkInterface::InterfaceFlags;

const Flags UpRunning = Flags(QNetworkInterface::IsUp) | QNetworkInterface::IsRunning;

QNetworkAddressEntry entry(const QString &ip, const QString &netmask)
{
    QNetworkAddressEntry result;
    result.setIp(QHostAddress(ip));
    result.setNetmask(QHostAddress(netmask));
    return result;
}

NetworkInterfaceData networkInterface(const QString &name, Flags flags,
                                      const QList<QNetworkAddressEntry> &entries, bool valid = true)
{
    NetworkInterfaceData data;
    data.valid = valid;
    data.flags = flags;
    data.name = name;
    data.mac = name + QStringLiteral("-mac");
    data.entries = entries;
    return data;
}

} // namespace

Q_DECLARE_METATYPE(QList<NetworkInterfaceData>)

class TestPortLists : public QObject
{
    Q_OBJECT

private slots:
    void cardSelection_data();
    void cardSelection();
    void cardFields();
    void liveCardsFollowTheRules();
    void comNameRule_data();
    void comNameRule();
    void portSelection_data();
    void portSelection();
    void deniedToUser_data();
    void deniedToUser();
#ifdef Q_OS_WIN
    void declaredComPortsAreListed();
#endif
};

void TestPortLists::cardSelection_data()
{
    QTest::addColumn<QList<NetworkInterfaceData>>("interfaces");
    QTest::addColumn<QStringList>("ips");
    const auto v4 = entry(QStringLiteral("127.1.2.3"), QStringLiteral("255.255.0.0"));
    const auto v6 = entry(QStringLiteral("fe80::1"), QStringLiteral("ffff:ffff:ffff:ffff::"));
    QTest::newRow("loopback only gives nothing") << QList<NetworkInterfaceData>{networkInterface(
        QStringLiteral("lo"), UpRunning | QNetworkInterface::IsLoopBack,
        {entry(QStringLiteral("127.0.0.1"), QStringLiteral("255.0.0.0"))})}
                                                 << QStringList();
    QTest::newRow("up but not running (cable out)")
        << QList<NetworkInterfaceData>{networkInterface(QStringLiteral("eth0"),
                                                        QNetworkInterface::IsUp, {v4})}
        << QStringList();
    QTest::newRow("running but down")
        << QList<NetworkInterfaceData>{networkInterface(QStringLiteral("eth0"),
                                                        QNetworkInterface::IsRunning, {v4})}
        << QStringList();
    QTest::newRow("invalid interface")
        << QList<NetworkInterfaceData>{networkInterface(QStringLiteral("eth0"), UpRunning, {v4},
                                                        false)}
        << QStringList();
    QTest::newRow("ipv6 only gives nothing")
        << QList<NetworkInterfaceData>{networkInterface(QStringLiteral("eth0"), UpRunning, {v6})}
        << QStringList();
    QTest::newRow("ipv6 skipped, ipv4 kept")
        << QList<NetworkInterfaceData>{networkInterface(QStringLiteral("eth0"), UpRunning,
                                                        {v6, v4})}
        << QStringList{QStringLiteral("127.1.2.3")};
    QTest::newRow("two addresses give two cards, system order")
        << QList<NetworkInterfaceData>{networkInterface(QStringLiteral("eth1"), UpRunning,
                                                        {entry(QStringLiteral("127.9.9.9"),
                                                               QStringLiteral("255.0.0.0"))}),
                                       networkInterface(QStringLiteral("eth0"), UpRunning,
                                                        {v4, entry(QStringLiteral("127.1.2.4"),
                                                                   QStringLiteral("255.0.0.0"))})}
        << QStringList{QStringLiteral("127.9.9.9"), QStringLiteral("127.1.2.3"),
                       QStringLiteral("127.1.2.4")};
}

void TestPortLists::cardSelection()
{
    QFETCH(QList<NetworkInterfaceData>, interfaces);
    QFETCH(QStringList, ips);
    QStringList selected;
    const QList<NetworkCardData> cards = SelectNetworkCards(interfaces);
    for (const NetworkCardData &card : cards)
        selected << card.ip.toString();
    QCOMPARE(selected, ips);
}

void TestPortLists::cardFields()
{
    const QList<NetworkCardData> cards = SelectNetworkCards(
        {networkInterface(QStringLiteral("Ethernet 2"), UpRunning | QNetworkInterface::CanBroadcast,
                          {entry(QStringLiteral("127.1.2.3"), QStringLiteral("255.255.240.0")),
                           entry(QStringLiteral("127.7.7.7"), QStringLiteral("255.255.255.0"))})});
    QCOMPARE(cards.size(), 2);
    for (const NetworkCardData &card : cards) {
        QCOMPARE(card.name, QStringLiteral("Ethernet 2"));
        QCOMPARE(card.mac, QStringLiteral("Ethernet 2-mac"));
        QVERIFY(!card.IsDefault());
    }
    QCOMPARE(cards.at(0).netmask, QHostAddress(QStringLiteral("255.255.240.0")));
    QCOMPARE(cards.at(0).subnet, QHostAddress(QStringLiteral("127.1.0.0")));
    QCOMPARE(cards.at(1).subnet, QHostAddress(QStringLiteral("127.7.7.0")));
}

void TestPortLists::liveCardsFollowTheRules()
{
    // Machines differ; only the rules can be checked on the live list.
    const QList<NetworkCardData> cards = ListNetworkCards();
    for (const NetworkCardData &card : cards) {
        QVERIFY(!card.IsDefault());
        QCOMPARE(card.ip.protocol(), QAbstractSocket::IPv4Protocol);
        QVERIFY(!card.ip.isLoopback());
        QCOMPARE(card.subnet.toIPv4Address(),
                 card.ip.toIPv4Address() & card.netmask.toIPv4Address());
    }
}

void TestPortLists::comNameRule_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("taken");
    QTest::newRow("COM1") << "COM1" << true;
    QTest::newRow("lower case com7") << "com7" << true;
    QTest::newRow("COM10") << "COM10" << true;
    QTest::newRow("bare COM") << "COM" << false;
    QTest::newRow("ttyS0") << "ttyS0" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("COM not at start") << "xCOM1" << false;
}

void TestPortLists::comNameRule()
{
    QFETCH(QString, name);
    QFETCH(bool, taken);
    QCOMPARE(IsComPortName(name), taken);
#ifdef Q_OS_WIN
    QCOMPARE(IsUsableSerialPortName(name), taken);
#else
    QCOMPARE(IsUsableSerialPortName(name), !name.isEmpty());
#endif
}

void TestPortLists::portSelection_data()
{
    QTest::addColumn<QStringList>("system");
    QTest::addColumn<QStringList>("busy");
    QTest::addColumn<bool>("comRule");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("reverse of the system order")
        << QStringList{"COM1", "COM3"} << QStringList() << true << QStringList{"COM3", "COM1"};
    QTest::newRow("com rule drops bare and unix names")
        << QStringList{"COM", "ttyS0", "com7"} << QStringList() << true << QStringList{"com7"};
    QTest::newRow("port in use left out")
        << QStringList{"COM1", "COM2", "COM3"} << QStringList{"COM2"} << true
        << QStringList{"COM3", "COM1"};
    QTest::newRow("unix names kept by the unix rule")
        << QStringList{"ttyS0", "ttyUSB0", "ttyACM0"} << QStringList{"ttyUSB0"} << false
        << QStringList{"ttyACM0", "ttyS0"};
    QTest::newRow("nothing qualifies")
        << QStringList{"COM"} << QStringList() << true << QStringList();
}

void TestPortLists::portSelection()
{
    QFETCH(QStringList, system);
    QFETCH(QStringList, busy);
    QFETCH(bool, comRule);
    QFETCH(QStringList, listed);
    QStringList tried;
    const auto opens = [&](const QString &name) {
        tried << name;
        return !busy.contains(name);
    };
    const auto unixRule = [](const QString &name) { return !name.isEmpty(); };
    const QStringList result = comRule ? SelectSerialPorts(system, IsComPortName, opens)
                                       : SelectSerialPorts(system, unixRule, opens);
    QCOMPARE(result, listed);
    // Only ports with a usable name are opened at all.
    for (const QString &name : qAsConst(tried))
        QVERIFY(comRule ? IsComPortName(name) : !name.isEmpty());
}

void TestPortLists::deniedToUser_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("denied");
    // As a port of the "dialout" group looks to a user outside it.
    QTest::newRow("owner and group only") << 0660 << true;
    QTest::newRow("open to everyone") << 0666 << false;
}

void TestPortLists::deniedToUser()
{
#ifndef Q_OS_UNIX
    QSKIP("the device files' rights are a Unix matter");
#else
    QFETCH(int, mode);
    QFETCH(bool, denied);
    PtyPair pty;
    QVERIFY(pty.IsOpen());
    const QByteArray device = QFile::encodeName(pty.SlaveName());
    // Nobody, a user who owns neither the device nor its group; root passes every check.
    if (geteuid() == 0)
        QVERIFY(::chown(device.constData(), 0, 0) == 0);
    QVERIFY(::chmod(device.constData(), mode_t(mode)) == 0);
    if (geteuid() != 0) {
        if (mode == 0666)
            QCOMPARE(IsDeniedToUser(pty.SlaveName()), false);
        else
            QSKIP("the check needs a user outside the device's group: run as root");
        return;
    }
    QCOMPARE(RunAsNobody([&pty] { return IsDeniedToUser(pty.SlaveName()); }), denied ? 1 : 0);
    // A port that does not exist is missing, not denied.
    QVERIFY(!IsDeniedToUser(QStringLiteral("/dev/no-such-port")));
#endif
}
#ifdef Q_OS_WIN
// The line the test runner declared as two COM ports is in the list, last port first.
void TestPortLists::declaredComPortsAreListed()
{
    const PtyPair line;
    QVERIFY(line.IsOpen());
    const QStringList ports = ListSerialPorts().ports;
    QVERIFY2(ports.contains(line.SlaveName()), qPrintable(ports.join(QLatin1Char(' '))));
    QVERIFY(ports.contains(QStringLiteral("COM6")));
    QVERIFY(ports.indexOf(QStringLiteral("COM6")) < ports.indexOf(line.SlaveName()));
    for (const QString &port : ports)
        QVERIFY2(IsComPortName(port), qPrintable(port));
}
#endif

QTEST_GUILESS_MAIN(TestPortLists)
#include "tst_portlists.moc"
