#include <QTest>

#include "model/ipv4text.h"

class TestIpv4Text : public QObject
{
    Q_OBJECT

private slots:
    void parseIpv4_data();
    void parseIpv4();
};

void TestIpv4Text::parseIpv4_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("octets");

    QTest::newRow("plain") << "192.168.0.11" << true << "192.168.0.11";
    QTest::newRow("leading zero is not octal") << "192.168.010.1" << true << "192.168.10.1";
    QTest::newRow("zero-padded octets") << "010.001.000.255" << true << "10.1.0.255";
    QTest::newRow("08 is not an octal error") << "10.0.08.09" << true << "10.0.8.9";
    QTest::newRow("octet 256") << "192.168.0.256" << false << "";
    QTest::newRow("four digits") << "1.2.3.0004" << false << "";
    QTest::newRow("three groups") << "10.0.0" << false << "";
    QTest::newRow("five groups") << "1.2.3.4.5" << false << "";
    QTest::newRow("empty group") << "1..3.4" << false << "";
    QTest::newRow("empty") << "" << false << "";
    QTest::newRow("hex group") << "0x1.2.3.4" << false << "";
    QTest::newRow("sign") << "+1.2.3.4" << false << "";
    QTest::newRow("blank") << "1.2.3. 4" << false << "";
    QTest::newRow("non-ascii digits") << QString::fromUtf8("1.2.3.\u0664") << false << "";
}

void TestIpv4Text::parseIpv4()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(QString, octets);
    const auto parsed = ParseIpv4(text);
    QCOMPARE(parsed.has_value(), valid);
    if (!valid)
        return;
    const QStringList parts = octets.split('.');
    for (int i = 0; i < 4; ++i)
        QCOMPARE(int((*parsed)[size_t(i)]), parts.at(i).toInt());
}

QTEST_GUILESS_MAIN(TestIpv4Text)
#include "tst_ipv4text.moc"
