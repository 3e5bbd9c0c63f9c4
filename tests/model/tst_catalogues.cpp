/*
 * Checks two shared, fixed catalogues, one of device types and one of protocol profiles, each
 * reached through a single instance. The first test races threads to create both; the data-driven
 * ones then look up rows by number and profiles by name. A lookup that fails gives an empty entry
 * or -1 instead of reading outside the catalogue.
 */
#include <thread>
#include <vector>

#include <QtTest>

#include "model/devicetypes.h"
#include "model/predefinedprofiles.h"

class TestCatalogues : public QObject
{
    Q_OBJECT

private slots:
    // Has to stay the first slot: Qt Test runs slots in declaration order, and a lookup in an
    // earlier test could already have created the catalogues.
    void concurrentFirstUse();
    void deviceTypeRows_data();
    void deviceTypeRows();
    void profileRows_data();
    void profileRows();
    void profileCatalogueShape();
    void profileIndexOf_data();
    void profileIndexOf();
};

void TestCatalogues::concurrentFirstUse()
{
    // First use of both catalogues from several threads at once: each sees the whole catalogue
    // and the same single instance.
    constexpr int threadCount = 8;
    // Sized before any thread starts, so nothing reallocates, and each thread writes only its own
    // index, which needs no lock.
    std::vector<const void *> types(threadCount), profiles(threadCount);
    std::vector<int> typeSizes(threadCount), profileSizes(threadCount);
    std::vector<std::thread> threads;
    for (int i = 0; i < threadCount; ++i) {
        // The index is captured by value because the loop goes on changing it. The vectors are
        // captured by reference and outlive the threads, which are joined below.
        threads.emplace_back([&, i] {
            // Even threads start with the device types and odd ones with the profiles, so both
            // catalogues can meet a contested first use.
            const bool typesFirst = i % 2 == 0;
            if (typesFirst) {
                types[i] = &DeviceTypes::Instance();
                typeSizes[i] = DeviceTypes::Instance().size();
            }
            profiles[i] = &PredefinedProfiles::Instance();
            profileSizes[i] = PredefinedProfiles::Instance().size();
            if (!typesFirst) {
                types[i] = &DeviceTypes::Instance();
                typeSizes[i] = DeviceTypes::Instance().size();
            }
        });
    }
    // Joining comes before the comparisons because the results are complete only then, and because
    // a failed QCOMPARE returns from the function, where destroying a joinable std::thread would
    // end the program.
    for (std::thread &thread : threads)
        thread.join();
    for (int i = 0; i < threadCount; ++i) {
        QCOMPARE(types[i], types[0]);
        QCOMPARE(profiles[i], profiles[0]);
        QCOMPARE(typeSizes[i], 7);
        QCOMPARE(profileSizes[i], 53);
    }
}

void TestCatalogues::deviceTypeRows_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("deviceClass");
    QTest::addColumn<bool>("trafficLights");

    QTest::newRow("first row") << 0 << "LD-1 SMALL" << 0 << false;
    QTest::newRow("last class 0") << 3 << "LD-2 LARGE STEEL" << 0 << false;
    QTest::newRow("gross/net without lights") << 4 << "SB-300" << 1 << false;
    QTest::newRow("gross/net with lights") << 5 << "SB-300TL" << 1 << true;
    QTest::newRow("traffic-light unit") << 6 << "SG-20 TRAFFIC LIGHTS" << 2 << true;
    // Valid rows are 0 to 6. Outside them At gives an empty name, class -1 and no lights.
    QTest::newRow("one past the end") << 7 << "" << -1 << false;
    QTest::newRow("negative row") << -1 << "" << -1 << false;
    QTest::newRow("second row") << 1 << "LD-1 MEDIUM" << 0 << false;
    QTest::newRow("maximum int") << std::numeric_limits<int>::max() << "" << -1 << false;
}

void TestCatalogues::deviceTypeRows()
{
    QFETCH(int, row);
    QFETCH(QString, name);
    QFETCH(int, deviceClass);
    QFETCH(bool, trafficLights);

    const DeviceType type = DeviceTypes::At(row);
    QCOMPARE(type.name, name);
    QCOMPARE(type.deviceClass, deviceClass);
    QCOMPARE(type.trafficLights, trafficLights);
}

void TestCatalogues::profileRows_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("name");

    QTest::newRow("first row") << 0 << "AMCS GROUP";
    QTest::newRow("name with blanks") << 23 << "Brinmoor SG0 Status";
    QTest::newRow("out of alphabetical order") << 12 << "Solvarin DFW06XP";
    QTest::newRow("plus sign in name") << 34 << "Precia Molen I300 Slave A+";
    QTest::newRow("format 0x20005 row") << 8 << "B-tek Serial String";
    QTest::newRow("last row") << 52 << "ZEMIC T1 Hdrl_P";
    QTest::newRow("one past the end") << 53 << "";
    QTest::newRow("negative row") << -1 << "";
    QTest::newRow("minimum int") << std::numeric_limits<int>::min() << "";
}

void TestCatalogues::profileRows()
{
    QFETCH(int, row);
    QFETCH(QString, name);

    const PredefinedProfiles::Entry entry = PredefinedProfiles::At(row);
    QCOMPARE(entry.first, name);
    // The path is built from the name, so "AMCS GROUP" gives ":/protocols/resources/protocols/AMCS
    // GROUP.dx2". An empty name marks a row outside the catalogue, whose path must be empty too.
    const QString path = name.isEmpty() ? QString()
                                        : QStringLiteral(":/protocols/resources/protocols/") + name
                                              + QStringLiteral(".dx2");
    QCOMPARE(entry.second, path);
}

void TestCatalogues::profileCatalogueShape()
{
    const QVector<PredefinedProfiles::Entry> &profiles = PredefinedProfiles::Instance();
    QCOMPARE(profiles.size(), 53);
    // The set drops duplicates, so 53 names left from 53 entries prove that each name is unique
    // and that IndexOf has one possible answer.
    QSet<QString> names;
    for (const PredefinedProfiles::Entry &entry : profiles) {
        QVERIFY(!entry.first.isEmpty());
        QVERIFY(entry.second.endsWith(entry.first + QStringLiteral(".dx2")));
        names.insert(entry.first);
    }
    QCOMPARE(names.size(), 53);
}

void TestCatalogues::profileIndexOf_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("row");

    QTest::newRow("indicator by name") << "Mettler Toledo IND560" << 28;
    QTest::newRow("first row") << "AMCS GROUP" << 0;
    QTest::newRow("case matters") << "radwag" << -1;
    QTest::newRow("unknown name") << "No Such Indicator" << -1;
    // The empty name that At gives for a bad row must not lead back to a valid row.
    QTest::newRow("empty name") << "" << -1;
}

void TestCatalogues::profileIndexOf()
{
    QFETCH(QString, name);
    QFETCH(int, row);
    QCOMPARE(PredefinedProfiles::IndexOf(name), row);
}

QTEST_GUILESS_MAIN(TestCatalogues)
#include "tst_catalogues.moc"
