#include <QHostAddress>
#include <QTest>

#include "communication/ipv4address.h"

class TestIpv4Address : public QObject
{
    Q_OBJECT

private slots:
    void ipv4Address_data();
    void ipv4Address();
};

void TestIpv4Address::ipv4Address_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("address");

    QTest::newRow("plain") << "192.168.0.11"
                           << "192.168.0.11";
    QTest::newRow("leading zero is not octal") << "192.168.010.1"
                                               << "192.168.10.1";
    QTest::newRow("octets in network order") << "1.2.3.4"
                                             << "1.2.3.4";
    QTest::newRow("octet 256 is no address") << "192.168.0.256"
                                             << "";
    QTest::newRow("three groups are no address") << "10.0.0"
                                                 << "";
    QTest::newRow("empty is no address") << ""
                                         << "";
}

void TestIpv4Address::ipv4Address()
{
    QFETCH(QString, text);
    QFETCH(QString, address);
    const QHostAddress host = Ipv4Address(text);
    QCOMPARE(host.isNull(), address.isEmpty());
    if (!address.isEmpty())
        QCOMPARE(host.toString(), address);
}

QTEST_GUILESS_MAIN(TestIpv4Address)
#include "tst_ipv4address.moc"
