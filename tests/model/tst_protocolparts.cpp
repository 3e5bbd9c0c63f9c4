/*
 * Pins down what Protocol and FrameNode answer for an integer marker: whether a device class
 * allows it, whether the current settings switch it on, how many bytes it takes and what it is
 * called. Most tests are table-driven: QtTest runs the _data slot first, then the slot of the same
 * name once per row, and QFETCH reads the columns by name. Rows that need special settings carry a
 * function that changes a freshly built Protocol, so no row sees the changes of another. The last
 * test installs a translator to see how texts are looked up.
 */
#include <functional>

#include <QtTest>

#include "model/framenode.h"
#include "model/protocol.h"

using Setup = std::function<void(Protocol &)>;
// Test tables store their cells by metatype, so the function type has to be declared here, at
// global scope and ahead of its first use in addColumn<Setup>().
Q_DECLARE_METATYPE(Setup)

namespace {

// Answers every lookup with its context, source and disambiguation, so a test sees how a
// text was asked for.
class EchoTranslator : public QTranslator
{
public:
    using QTranslator::QTranslator;

    // QTranslator reports itself empty while no translation file is loaded; this one computes its
    // answers, so it has to say that it has content.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char *disambiguation,
                      int) const override
    {
        // A lookup without disambiguation may pass null, which becomes an empty last field, as in
        // "QObject|Motion bytes|". The three-argument arg() fills all places in one pass, so a
        // percent sign inside a text is not taken for another place.
        return QStringLiteral("%1|%2|%3")
            .arg(QLatin1String(context), QLatin1String(source),
                 QLatin1String(disambiguation ? disambiguation : ""));
    }
};

// Every frame part, the general rows, "none" and a few values outside the table.
const QList<int> Probes = {0,  1,  2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13, 14,
                           15, 16, 255, 256, 257, 258, 259, 260, 261, 262, 271, 272, 273, -1, 1000};

// Keeps the order of Probes, which matters because the lists are compared element by element.
// Values outside the table stay in: allBut({9}) still holds 16, -1 and 1000, so the test expects
// those to be allowed too.
QList<int> allBut(std::initializer_list<int> excluded)
{
    QList<int> list = Probes;
    for (int marker : excluded)
        list.removeAll(marker);
    return list;
}

} // namespace

// QtTest finds the tests through the meta-object, so a new test has to be a private slot, and its
// table a slot of the same name plus _data.
class TestProtocolParts : public QObject
{
    Q_OBJECT

private slots:
    void allowedMatrix_data();
    void allowedMatrix();
    void enabled_data();
    void enabled();
    void byteCount_data();
    void byteCount();
    void itemNames_data();
    void itemNames();
    void frameNodeNames_data();
    void frameNodeNames();
    void frameNodeDefaults();
    void namesUseContextAndDisambiguation();
};

void TestProtocolParts::allowedMatrix_data()
{
    QTest::addColumn<int>("deviceClass");
    QTest::addColumn<bool>("lights");
    QTest::addColumn<QList<int>>("allowed");

    // Classes 0 and 1 are described by what they refuse, class 2 by what it allows. The lights
    // flag changes marker 14 alone: class 0 refuses 9 and 14 without it but just 9 with it, and
    // class 2 goes from {0, 1} to {0, 1, 14}.
    QTest::newRow("class 0 refuses gross/net") << 0 << false << allBut({9, 14});
    QTest::newRow("class 0 with lights") << 0 << true << allBut({9});
    QTest::newRow("class 1 refuses fault and not ready") << 1 << false << allBut({10, 11, 14});
    QTest::newRow("class 1 with lights") << 1 << true << allBut({10, 11});
    QTest::newRow("class 2 with lights") << 2 << true << QList<int>{0, 1, 14};
    QTest::newRow("class 2 without lights flag") << 2 << false << QList<int>{0, 1};
    // Classes outside 0 to 2 get an empty list, even for marker 0 and even with the lights flag
    // set.
    QTest::newRow("unset class allows nothing") << -1 << true << QList<int>{};
    QTest::newRow("class 3 allows nothing") << 3 << true << QList<int>{};
    QTest::newRow("huge class allows nothing")
        << std::numeric_limits<int>::max() << false << QList<int>{};
}

void TestProtocolParts::allowedMatrix()
{
    QFETCH(int, deviceClass);
    QFETCH(bool, lights);
    QFETCH(QList<int>, allowed);

    // The rule reads the stored class and flag, whoever set them.
    Protocol p(-1, false);
    p.commonData.deviceType = deviceClass;
    p.commonData.trafficLights = lights;
    QList<int> actual;
    // Walking Probes in order makes the result comparable with allBut(); the short lists for class
    // 2 must follow the same order.
    for (int marker : Probes) {
        if (p.IsMarkerAllowed(marker))
            actual.append(marker);
    }
    QCOMPARE(actual, allowed);
}

void TestProtocolParts::enabled_data()
{
    QTest::addColumn<int>("marker");
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<bool>("enabled");

    // Leaves the defaults in place. It is declared as Setup, not auto, because a cell must have
    // exactly the type of its column; the other lambdas are wrapped in Setup(...) for the same
    // reason.
    const Setup none = [](Protocol &) {};
    QTest::newRow("start always on") << 0 << none << true;
    QTest::newRow("required off by default") << 1 << none << false;
    QTest::newRow("required on with a count")
        << 1 << Setup([](Protocol &p) { p.SetValue(1, FieldRequiredByteLength); }) << true;
    QTest::newRow("result always on") << 2 << none << true;
    // These markers are off in a new profile and on with kind 4; the third argument of SetValue
    // picks the marker. Markers 1, 4, 12 and 13 are missing because other fields switch them, as
    // their own rows show.
    for (int marker : {3, 5, 6, 7, 8, 9, 10, 11, 14}) {
        const QByteArray n = QByteArray::number(marker);
        QTest::newRow("status " + n + " off by default") << marker << none << false;
        QTest::newRow("status " + n + " on with a kind")
            << marker << Setup([marker](Protocol &p) { p.SetValue(4, FieldMarkerType, marker); })
            << true;
    }
    // Writes the fault record directly, which shows that marker 9 is judged by fault.Type.
    QTest::newRow("gross/net reads the fault kind")
        << 9 << Setup([](Protocol &p) { p.fault.Type = 1; }) << true;
    // Font, units and decimal each depend on one setting: font type 2 is off and 5 on, units 2 off
    // and 1 on, result format 1 off and 2 on.
    QTest::newRow("font type 2 off") << 4 << none << false;
    QTest::newRow("font from frame on")
        << 4 << Setup([](Protocol &p) { p.SetValue(5, FieldFontType); }) << true;
    QTest::newRow("fixed units off") << 12 << none << false;
    QTest::newRow("units from frame on")
        << 12 << Setup([](Protocol &p) { p.SetValue(1, FieldUnits); }) << true;
    QTest::newRow("decimal off without multiplier") << 13 << none << false;
    QTest::newRow("decimal on with multiplier")
        << 13 << Setup([](Protocol &p) { p.SetValue(2, FieldResultFormat); }) << true;
    // The remaining markers count as on without any setup, so a true answer for 15 does not mean
    // that a bidirectional type was chosen.
    QTest::newRow("bidirectional reported on") << 15 << none << true;
    QTest::newRow("general row on") << 259 << none << true;
    QTest::newRow("none on") << 272 << none << true;
}

void TestProtocolParts::enabled()
{
    QFETCH(int, marker);
    QFETCH(Setup, setup);
    QFETCH(bool, enabled);

    // The lights flag is set, yet the table expects marker 14 to be off by default: the flag
    // permits the lights, the kind turns them on.
    Protocol p(0, true);
    setup(p);
    QCOMPARE(p.IsMarkerEnabled(marker), enabled);
}

void TestProtocolParts::byteCount_data()
{
    QTest::addColumn<int>("marker");
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<int>("count");

    const Setup none = [](Protocol &) {};
    QTest::newRow("one start byte") << 0 << none << 1;
    QTest::newRow("two start bytes")
        << 0 << Setup([](Protocol &p) { p.SetValue(2, FieldStartByteLength); }) << 2;
    // Follows from the default result positions 1 to 19, both included: 19 - 1 + 1 = 19.
    QTest::newRow("default result") << 2 << none << 19;
    QTest::newRow("new profile units") << 12 << none << 2;
    QTest::newRow("single unit byte")
        << 12 << Setup([](Protocol &p) { p.SetValue(1, FieldUnitCharLength); }) << 1;
    // One byte is reported although a new profile has no required bytes, so the count does not
    // tell whether a marker is on.
    QTest::newRow("required per byte") << 1 << none << 1;
    // Kind 2 alone takes two bytes; 0, 1, 3 and 4 take one, so the count does not grow with the
    // kind.
    for (int kind = 0; kind <= 4; ++kind) {
        QTest::newRow("motion kind " + QByteArray::number(kind))
            << 5 << Setup([kind](Protocol &p) { p.SetValue(kind, FieldMarkerType, 5); })
            << (kind == 2 ? 2 : 1);
    }
    QTest::newRow("gross/net reads fault kind")
        << 9 << Setup([](Protocol &p) { p.fault.Type = 2; }) << 2;
    QTest::newRow("not ready dual byte")
        << 11 << Setup([](Protocol &p) { p.SetValue(2, FieldMarkerType, 11); }) << 2;
    // Marker 3 takes one byte even with kind 2, where motion and not ready take two.
    QTest::newRow("negative dual kind still one")
        << 3 << Setup([](Protocol &p) { p.SetValue(2, FieldMarkerType, 3); }) << 1;
    QTest::newRow("traffic lights") << 14 << none << 1;
    QTest::newRow("bidirectional") << 15 << none << 1;
    QTest::newRow("general row") << 257 << none << 1;
}

void TestProtocolParts::byteCount()
{
    QFETCH(int, marker);
    QFETCH(Setup, setup);
    QFETCH(int, count);

    Protocol p(0, false);
    setup(p);
    QCOMPARE(p.MarkerByteCount(marker), count);
}

void TestProtocolParts::itemNames_data()
{
    QTest::addColumn<int>("marker");
    QTest::addColumn<QString>("name");

    const char *const parts[] = {
        "Start bytes", "Required bytes",  "Result bytes",         "Negative result byte",
        "Font bytes",  "Motion bytes",    "Overload bytes",       "Underload bytes",
        "Error bytes", "Gross/Net bytes", "Fault bytes",          "Not ready bytes",
        "Units bytes", "Decimal bytes",   "Traffic lights bytes", "Bidirectional protocol",
    };
    // The array index is the marker number, so reordering the names changes what is tested.
    for (int i = 0; i < 16; ++i)
        QTest::newRow(parts[i]) << i << QString::fromLatin1(parts[i]);
    const char *const pages[] = {"Protocol data",    "Display settings", "Advertising text",
                                 "No communication", "Result zero",      "Other settings"};
    for (int i = 0; i < 6; ++i)
        QTest::newRow(pages[i]) << 256 + i << QString::fromLatin1(pages[i]);
    // 272 has no name although it is reported as enabled; 16 and 255 border the gap between parts
    // and pages, and 262 follows the last page, 256 + 5 = 261.
    for (int marker : {272, 16, 255, 262, -1, 100000})
        QTest::newRow("unknown " + QByteArray::number(marker)) << marker << "Unknown";
    // The page lookup must not overflow on the most negative marker.
    QTest::newRow("unknown minimum int") << std::numeric_limits<int>::min() << "Unknown";
    QTest::newRow("unknown maximum int") << std::numeric_limits<int>::max() << "Unknown";
}

void TestProtocolParts::itemNames()
{
    QFETCH(int, marker);
    QFETCH(QString, name);
    // No translator is installed here, so the lookup gives back the source text itself.
    QCOMPARE(Protocol::ItemName(marker), name);
}

void TestProtocolParts::frameNodeNames_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("longName");
    QTest::addColumn<QString>("shortName");

    const char *const names[] = {"Start",  "Required",  "Result",    "Negative", "Font",
                                 "Motion", "Overload",  "Underload", "Error",    "Gross/Net",
                                 "Fault",  "Not ready", "Units",     "Decimal",  "Traffic lights"};
    for (int i = 0; i < 15; ++i) {
        const QString name = QString::fromLatin1(names[i]);
        // Two nodes have a short form of their own, 9 and 14; the others repeat the long name.
        const QString shortName = i == 9    ? QStringLiteral("G/N")
                                  : i == 14 ? QStringLiteral("TL")
                                            : name;
        QTest::newRow(names[i]) << i << name << shortName;
    }
    // Marker 15 has an item name in Protocol but none as a frame node.
    QTest::newRow("bidirectional unknown") << 15 << "Unknown"
                                           << "Unknown";
}

void TestProtocolParts::frameNodeNames()
{
    QFETCH(int, type);
    QFETCH(QString, longName);
    QFETCH(QString, shortName);

    FrameNode node;
    node.type = FrameNode::ProtocolNode(type);
    QCOMPARE(node.Name(), longName);
    QCOMPARE(node.ShortName(), shortName);
    // The static lookup by number must agree with the long name of a node of that type.
    QCOMPARE(FrameNode::TypeName(type), longName);
}

void TestProtocolParts::frameNodeDefaults()
{
    const FrameNode node;
    QCOMPARE(node.start, 0);
    QCOMPARE(node.length, 1);
    QVERIFY(node.texts.isEmpty());
    QCOMPARE(node.lane, 0);
    for (int type : {-1, 16, 272})
        QCOMPARE(FrameNode::TypeName(type), QStringLiteral("Unknown"));
}

// Gross/Net is used because its long and short names differ in both text and disambiguation. The
// strings are collected while the translator is installed and compared after its removal.
void TestProtocolParts::namesUseContextAndDisambiguation()
{
    EchoTranslator translator;
    QCoreApplication::installTranslator(&translator);

    FrameNode node;
    node.type = FrameNode::GrossNet;
    const QString itemName = Protocol::ItemName(MarkerMotion);
    const QString longName = node.Name();
    const QString shortName = node.ShortName();
    const QString unknown = FrameNode::TypeName(99);
    const QString advertising = Protocol(0, false).commonData.userText;

    // Has to come before the last check, which builds a new Protocol and expects the plain source
    // text again.
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(itemName, QStringLiteral("QObject|Motion bytes|"));
    QCOMPARE(longName, QStringLiteral("QObject|Gross/Net|long"));
    QCOMPARE(shortName, QStringLiteral("QObject|G/N|short"));
    QCOMPARE(unknown, QStringLiteral("QObject|Unknown|long"));
    // The advertising text is taken in the language of the moment of construction.
    QCOMPARE(advertising, QStringLiteral("QObject|Advertising text|"));
    QCOMPARE(Protocol(0, false).commonData.userText, QStringLiteral("Advertising text"));
}

// Supplies a QCoreApplication without a GUI, which installing a translator needs. The moc file is
// included below because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestProtocolParts)
#include "tst_protocolparts.moc"
