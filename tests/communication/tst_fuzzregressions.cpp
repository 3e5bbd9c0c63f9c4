#include <QFile>
#include <QHostAddress>
#include <QTest>

#include "communication/recentconnections.h"

// Inputs the fuzz targets found a fault with, kept as fixtures so the fault stays fixed.
class TestFuzzRegressions : public QObject
{
    Q_OBJECT

private slots:
    void recentFileStaysReadable_data();
    void recentFileStaysReadable();
};

void TestFuzzRegressions::recentFileStaysReadable_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("comName");
    QTest::addColumn<QString>("cardName");

    // A character reference the parser accepts but no XML document can hold came back out
    // raw when the list was stored again, and the next read lost the whole list.
    QTest::newRow("port name with U+FFFF written raw") << "comname-uffff.xml"
                                                       << "ttyS0"
                                                       << "";
    QTest::newRow("card name and MACs with U+FFFE/U+FFFF written raw") << "card-ufffe.xml"
                                                                       << ""
                                                                       << "eth0";
}

void TestFuzzRegressions::recentFileStaysReadable()
{
    QFETCH(QString, fixture);
    QFETCH(QString, comName);
    QFETCH(QString, cardName);

    const QString path = RecentConnectionsFilePath();
    QFile::remove(path);
    QVERIFY(QFile::copy(QStringLiteral(DALMIX_TEST_DATA_DIR "/communication/data/fuzz/") + fixture,
                        path));
    QCOMPARE(LoadRecentConnections().size(), 1);

    ConnectionData stored;
    stored.address = QHostAddress(QStringLiteral("127.0.0.1"));
    SaveRecentConnection(stored);

    const QList<ConnectionData> list = LoadRecentConnections();
    QCOMPARE(list.size(), 2);
    QVERIFY(IsSameRecentConnection(list.at(0), stored));
    QCOMPARE(list.at(1).comName, comName);
    QCOMPARE(list.at(1).card.name, cardName);
}

QTEST_GUILESS_MAIN(TestFuzzRegressions)
#include "tst_fuzzregressions.moc"
