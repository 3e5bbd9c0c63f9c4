#include <QtTest>

#include "model/markerset.h"
#include "model/protocol.h"
#include "support/profilefields.h"

namespace {

QList<int> ints(const QList<Marker> &markers)
{
    QList<int> list;
    for (Marker m : markers)
        list.append(m);
    return list;
}

QList<Marker> markersOf(const QString &text)
{
    QList<Marker> list;
    const QList<int> kinds = intList(text);
    for (int kind : kinds)
        list.append(static_cast<Marker>(kind));
    return list;
}

QStringList names(const QList<Marker> &markers)
{
    QStringList list;
    for (Marker m : markers)
        list.append(Protocol::ItemName(m));
    return list;
}

// Gives every text the same translation.
class SameNameTranslator : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    QString translate(const char *, const char *, const char *, int) const override
    {
        return QStringLiteral("Bytes");
    }
};

} // namespace

class TestMarkerSet : public QObject
{
    Q_OBJECT

private slots:
    void optionalKinds_data();
    void optionalKinds();
    void enablingFields_data();
    void enablingFields();
    void fieldsSwitchingNoKind_data();
    void fieldsSwitchingNoKind();
    void presentPerClass_data();
    void presentPerClass();
    void sortedByName();
    void equalNamesKeepTheLater();
    void availableKinds();
    void addable_data();
    void addable();
    void addRow_data();
    void addRow();
};

void TestMarkerSet::optionalKinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("optional");

    QTest::newRow("start bytes are always there") << 0 << false;
    QTest::newRow("required bytes") << 1 << true;
    QTest::newRow("result bytes are always there") << 2 << false;
    QTest::newRow("negative") << 3 << true;
    QTest::newRow("traffic lights") << 14 << true;
    QTest::newRow("bidirectional") << 15 << true;
    QTest::newRow("past the frame parts") << 16 << false;
    QTest::newRow("a general page") << 256 << false;
    QTest::newRow("no part") << 272 << false;
    QTest::newRow("negative value") << -1 << false;
}

void TestMarkerSet::optionalKinds()
{
    QFETCH(int, kind);
    QFETCH(bool, optional);
    QCOMPARE(isOptionalKind(kind), optional);
}

void TestMarkerSet::enablingFields_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("addValue");
    QTest::addColumn<int>("otherValue"); // a value of the field that is not "present"

    QTest::newRow("required bytes: one byte") << 1 << 65 << 1 << 0;
    QTest::newRow("negative: in the result area") << 3 << 7 << 1 << 0;
    QTest::newRow("font: the scale sends the font") << 4 << 74 << 5 << 4;
    QTest::newRow("motion: byte marker") << 5 << 7 << 1 << 0;
    QTest::newRow("not ready: byte marker") << 11 << 7 << 1 << 0;
    QTest::newRow("units: the scale sends units") << 12 << 77 << 1 << 2;
    QTest::newRow("decimal: integer, decimals and multiplier") << 13 << 48 << 2 << 1;
    QTest::newRow("traffic lights: byte marker") << 14 << 7 << 1 << 0;
    QTest::newRow("bidirectional: the display queries") << 15 << 81 << 1 << 0;
}

void TestMarkerSet::enablingFields()
{
    QFETCH(int, kind);
    QFETCH(int, field);
    QFETCH(int, addValue);
    QFETCH(int, otherValue);

    const EnablingField enabling = enablingField(kind);
    QCOMPARE(enabling.field, field);
    QCOMPARE(enabling.addValue, addValue);
    // A write of the field on the kind's page switches that kind.
    QCOMPARE(switchedKind(field, kind), kind);

    // What adding writes makes the kind present, and only that kind; removing writes 0.
    Protocol profile(0, true);
    profile.SetValue(0, FieldRequiredByteLength, MarkerNone, 0);
    QVERIFY(!isMarkerPresent(profile, kind));
    profile.SetValue(addValue, field, kind, 0);
    QVERIFY(isMarkerPresent(profile, kind));
    QCOMPARE(ints(presentMarkers(profile)), QList<int>({kind}));
    profile.SetValue(otherValue, field, kind, 0);
    QVERIFY(!isMarkerPresent(profile, kind));
    profile.SetValue(0, field, kind, 0);
    QVERIFY(presentMarkers(profile).isEmpty());
}

void TestMarkerSet::fieldsSwitchingNoKind_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("marker");

    QTest::newRow("kind of the start bytes") << 7 << 0;
    QTest::newRow("kind of the result bytes") << 7 << 2;
    QTest::newRow("kind field on a general page") << 7 << 256;
    QTest::newRow("position of a marker") << 8 << 5;
    QTest::newRow("profile name") << 1 << 256;
}

void TestMarkerSet::fieldsSwitchingNoKind()
{
    QFETCH(int, field);
    QFETCH(int, marker);
    QCOMPARE(switchedKind(field, marker), int(MarkerNone));
}

void TestMarkerSet::presentPerClass_data()
{
    QTest::addColumn<int>("deviceClass");
    QTest::addColumn<bool>("trafficLights");
    QTest::addColumn<QString>("fields");
    QTest::addColumn<QString>("expected");

    QTest::newRow("class 0 never has gross/net")
        << 0 << false << allMarkers << "1 3 4 5 6 7 8 10 11 12 13 15";
    QTest::newRow("class 1 never has fault or not ready")
        << 1 << false << allMarkers << "1 3 4 5 6 7 8 9 12 13 15";
    QTest::newRow("traffic lights need the flag")
        << 0 << true << allMarkers << "1 3 4 5 6 7 8 10 11 12 13 14 15";
    QTest::newRow("class 2 only required and traffic lights") << 2 << true << allMarkers << "1 14";
    QTest::newRow("nothing enabled") << 0 << false << QString() << "";
    QTest::newRow("font only when taken from the frame") << 0 << false << "74=4, 77=2, 48=1"
                                                         << "";
    QTest::newRow("negative in result area counts") << 0 << false << "7/3=1"
                                                    << "3";
    QTest::newRow("unset class has none") << -1 << true << allMarkers << "";
}

void TestMarkerSet::presentPerClass()
{
    QFETCH(int, deviceClass);
    QFETCH(bool, trafficLights);
    QFETCH(QString, fields);
    QFETCH(QString, expected);

    Protocol profile = makeProfile(deviceClass, trafficLights, fields);
    if (deviceClass == 2 && fields.isEmpty())
        applyFields(profile, QStringLiteral("7/14=0"));
    QCOMPARE(ints(presentMarkers(profile)), intList(expected));
}

void TestMarkerSet::sortedByName()
{
    const QList<Marker> optional = markersOf(QStringLiteral("1 3 4 5 6 7 8 9 10 11 12 13 14 15"));
    QCOMPARE(ints(sortMarkersByName(optional)),
             intList(QStringLiteral("15 13 8 10 4 9 5 3 11 6 1 14 7 12")));
    QCOMPARE(ints(sortMarkersByName({})), QList<int>());
}

void TestMarkerSet::equalNamesKeepTheLater()
{
    SameNameTranslator translator;
    QCoreApplication::installTranslator(&translator);
    const QList<int> kept = ints(sortMarkersByName(markersOf(QStringLiteral("3 5 1"))));
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(kept, QList<int>({MarkerRequired}));
}

void TestMarkerSet::availableKinds()
{
    QCOMPARE(names(availableMarkers()),
             QStringList({"Bidirectional protocol", "Decimal bytes", "Error bytes", "Fault bytes",
                          "Font bytes", "Gross/Net bytes", "Motion bytes", "Negative result byte",
                          "Not ready bytes", "Overload bytes", "Required bytes", "Result bytes",
                          "Start bytes", "Traffic lights bytes", "Underload bytes",
                          "Units bytes"}));
}

void TestMarkerSet::addable_data()
{
    QTest::addColumn<int>("deviceClass");
    QTest::addColumn<bool>("trafficLights");
    QTest::addColumn<QString>("markers");
    QTest::addColumn<QStringList>("offered");

    QTest::newRow("class 0 offers its kinds by name")
        << 0 << false << QString()
        << QStringList({"Bidirectional protocol", "Decimal bytes", "Error bytes", "Fault bytes",
                        "Font bytes", "Motion bytes", "Negative result byte", "Not ready bytes",
                        "Overload bytes", "Required bytes", "Underload bytes", "Units bytes"});
    QTest::newRow("present and disallowed kinds are not offered")
        << 1 << true << "5 9 15"
        << QStringList({"Decimal bytes", "Error bytes", "Font bytes", "Negative result byte",
                        "Overload bytes", "Required bytes", "Traffic lights bytes",
                        "Underload bytes", "Units bytes"});
    QTest::newRow("traffic-light unit offers required bytes only")
        << 2 << true << "14" << QStringList({"Required bytes"});
    QTest::newRow("traffic-light unit without its traffic lights")
        << 2 << true << QString() << QStringList({"Required bytes", "Traffic lights bytes"});
    QTest::newRow("traffic-light unit without the flag")
        << 2 << false << QString() << QStringList({"Required bytes"});
    QTest::newRow("traffic-light unit with both has nothing left")
        << 2 << true << "1 14" << QStringList();
    QTest::newRow("unset class offers nothing") << -1 << false << QString() << QStringList();
}

void TestMarkerSet::addable()
{
    QFETCH(int, deviceClass);
    QFETCH(bool, trafficLights);
    QFETCH(QString, markers);
    QFETCH(QStringList, offered);

    const Protocol profile(deviceClass, trafficLights);
    QCOMPARE(names(addableMarkers(profile, markersOf(markers))), offered);
}

void TestMarkerSet::addRow_data()
{
    QTest::addColumn<int>("deviceClass");
    QTest::addColumn<bool>("trafficLights");
    QTest::addColumn<QString>("markers");
    QTest::addColumn<int>("fixedKind");
    QTest::addColumn<bool>("addRow");

    const QString allAllowed = QStringLiteral("1 3 4 5 6 7 8 10 11 12 13 15");
    QTest::newRow("no markers") << 0 << false << QString() << 2 << true;
    QTest::newRow("one kind left") << 0 << false << "1 3 4 5 6 7 8 10 11 12 15" << 2 << true;
    QTest::newRow("every kind present") << 0 << false << allAllowed << 2 << false;
    QTest::newRow("traffic lights still missing") << 0 << true << allAllowed << 2 << true;
    QTest::newRow("traffic-light unit with traffic lights only") << 2 << true << "14" << 14 << true;
    QTest::newRow("traffic-light unit with required bytes") << 2 << true << "1 14" << 14 << false;
    QTest::newRow("traffic-light unit with required bytes only") << 2 << true << "1" << 14 << false;
    QTest::newRow("unset class with no markers") << -1 << false << QString() << 2 << true;
    QTest::newRow("unset class with markers") << -1 << false << "5" << 2 << false;
}

void TestMarkerSet::addRow()
{
    QFETCH(int, deviceClass);
    QFETCH(bool, trafficLights);
    QFETCH(QString, markers);
    QFETCH(int, fixedKind);
    QFETCH(bool, addRow);

    const Protocol profile(deviceClass, trafficLights);
    QCOMPARE(canAddMarker(profile, markersOf(markers), fixedKind), addRow);
}

QTEST_GUILESS_MAIN(TestMarkerSet)
#include "tst_markerset.moc"
