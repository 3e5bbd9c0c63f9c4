/*
 * Checks how a profile becomes the nodes drawn along a frame. Profiles are built from a compact
 * field text, presentMarkers picks the optional kinds, frameNodes places them, and describe turns
 * the result into one comparable string. The smaller tests call isNodeField and nodeTexts
 * directly. Numbers are written by a function passed in, so the same fields can be shown in
 * decimal or hexadecimal.
 */
#include <QtTest>

#include "model/framenodes.h"
#include "model/markerset.h"
#include "model/protocol.h"
#include "support/profilefields.h"

namespace {

// Stands in for the preference: 0 decimal, 1 hexadecimal, anything else unknown.
NumberText numberText(int format)
{
    // Captures the format by value because the returned function outlives this call.
    return [format](int value) {
        if (format == 0)
            return QString::number(value);
        if (format == 1)
            return QString::number(value, 16);
        return QStringLiteral("Err");
    };
}

} // namespace

class TestFrameNodes : public QObject
{
    Q_OBJECT

private slots:
    void nodeFields_data();
    void nodeFields();
    void nodes_data();
    void nodes();
    void optionalKindsOnlyFromTheList();
    void texts_data();
    void texts();
};

void TestFrameNodes::nodeFields_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<bool>("node");

    // The second list holds direct neighbours of these fields, so a range check that is off by one
    // fails, and -1 covers an invalid field.
    const QList<int> nodeFields = intList(QStringLiteral("7 12 18 47 54 56 65 69"));
    const QList<int> otherFields = intList(QStringLiteral("0 6 13 17 48 53 57 64 70 81 -1"));
    for (int field : nodeFields)
        QTest::addRow("field %d places a node", field) << field << true;
    for (int field : otherFields)
        QTest::addRow("field %d places none", field) << field << false;
}

void TestFrameNodes::nodeFields()
{
    QFETCH(int, field);
    QFETCH(bool, node);
    QCOMPARE(isNodeField(field), node);
}

void TestFrameNodes::nodes_data()
{
    QTest::addColumn<int>("deviceClass");
    QTest::addColumn<bool>("trafficLights");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("fields");
    QTest::addColumn<QString>("nodes");

    // Marker 5 is switched on, yet a class of -1 yields no nodes at all.
    QTest::newRow("unset class gives no node") << -1 << false << 0 << "7/5=1"
                                               << "";
    // An expected node reads kind@offset+length:texts, with | between the texts. Here kind 0
    // starts at 0, is two long and shows 2 and 13 as 2 and D. In the fields, 8/5=4 means field 8
    // of marker 5.
    QTest::newRow("two start bytes in hexadecimal")
        << 0 << false << 1 << "18=2, 19=2, 20=13, 46=3, 47=6"
        << "0@0+2:2|D; 2@3+6";
    QTest::newRow("traffic-light unit has no result node")
        << 2 << true << 0 << "18=1, 19=2, 65=1, 66=65, 68=4, 8/14=7"
        << "0@0+1:2; 1@4+1:65; 14@7+1";
    // Two required bytes give two nodes of kind 1, each with its own offset: 255 at 5 and 10 at 8.
    QTest::newRow("two required bytes")
        << 0 << false << 1 << "19=2, 46=1, 47=1, 65=2, 66=255, 67=10, 68=5, 69=8"
        << "0@0+1:2; 1@5+1:FF; 1@8+1:A; 2@1+1";
    QTest::newRow("negative in result area has no node")
        << 0 << false << 0 << "19=2, 46=1, 47=2, 7/3=1"
        << "0@0+1:2; 2@1+2";
    // The text names the bit from field 11 and its level from field 12, so 6 and 1 give "b 6 H".
    // Level 0 gives L, as a row in texts_data shows.
    QTest::newRow("negative bit marker")
        << 0 << false << 0 << "19=2, 46=1, 47=2, 7/3=3, 8/3=9, 11/3=6, 12/3=1"
        << "0@0+1:2; 2@1+2; 3@9+1:b 6 H";
    QTest::newRow("dual-byte motion")
        << 0 << false << 0 << "19=2, 46=1, 47=2, 7/5=2, 8/5=4, 9/5=77, 10/5=78"
        << "0@0+1:2; 2@1+2; 5@4+2:77|78";
    // Both values share one byte here, so the node is one long and its single text has two lines.
    // The dual-byte row above is two long and has two texts.
    QTest::newRow("alternative overload on two lines")
        << 0 << false << 0 << "19=2, 46=1, 47=2, 7/6=4, 8/6=4, 9/6=79, 10/6=80"
        << "0@0+1:2; 2@1+2; 6@4+1:79\n80";
    QTest::newRow("unknown marker kind has no texts")
        << 0 << false << 0 << "19=2, 46=1, 47=2, 7/8=9, 8/8=4"
        << "0@0+1:2; 2@1+2; 8@4+1";
    // The gross level comes first in the two letters: field 45=0 gives LH, and 45=1 gives HL.
    QTest::newRow("gross/net bit low for gross")
        << 1 << false << 0 << "19=2, 46=1, 47=2, 7/9=3, 39=3, 44=7, 45=0"
        << "0@0+1:2; 2@1+2; 9@3+1:b 7 LH";
    // Fields 40 and 42 belong to the first byte and 41 and 43 to the second, so 71, 72, 78, 79
    // become "47 4E" and "48 4F".
    QTest::newRow("gross/net dual byte")
        << 1 << false << 1 << "19=2, 46=1, 47=2, 7/9=2, 39=3, 40=71, 41=72, 42=78, 43=79"
        << "0@0+1:2; 2@1+2; 9@3+2:47 4E|48 4F";
    QTest::newRow("decimal bits always decimal")
        << 0 << false << 1 << "19=2, 46=1, 47=2, 48=2, 54=12, 55=3, 56=4"
        << "0@0+1:2; 2@1+2; 13@12+1:4:3";
    // Fields 29 to 38 alternate between the two bytes, so the first gets 1 3 5 7 9 and the second
    // 2 4 6 8 10. Each text breaks after its second value.
    QTest::newRow("two unit bytes")
        << 0 << false << 0
        << "19=2, 46=1, 47=2, 77=1, 27=5, 28=2, 29=1, 30=2, 31=3, 32=4, 33=5, 34=6, 35=7,"
           "36=8, 37=9, 38=10"
        << "0@0+1:2; 2@1+2; 12@5+2:1 3\n5 7 9|2 4\n6 8 10";
    QTest::newRow("font bytes") << 0 << false << 0
                                << "19=2, 46=1, 47=2, 74=5, 21=6, 22=1, 23=2, 24=3, 25=4, 26=5"
                                << "0@0+1:2; 2@1+2; 4@6+1:1 2\n3 4 5";
    // The formatter returns "Err" but the node shows ERR, because texts end up in upper case, just
    // as 255 shows as FF.
    QTest::newRow("unknown number format") << 0 << false << 7 << "19=2, 46=1, 47=2"
                                           << "0@0+1:ERR; 2@1+2";
}

void TestFrameNodes::nodes()
{
    QFETCH(int, deviceClass);
    QFETCH(bool, trafficLights);
    QFETCH(int, format);
    QFETCH(QString, fields);
    QFETCH(QString, nodes);

    // The marker set as the editor derives it from the profile.
    const Protocol profile = makeProfile(deviceClass, trafficLights, fields);
    QCOMPARE(describe(frameNodes(profile, presentMarkers(profile), numberText(format))), nodes);
}

void TestFrameNodes::optionalKindsOnlyFromTheList()
{
    // Enabled in the profile but not in the list: no node; in the list twice: one node.
    const Protocol profile =
        makeProfile(0, false, QStringLiteral("19=2, 46=1, 47=2, 7/5=1, 8/5=4, 9/5=77, 48=2"));
    const NumberText decimal = numberText(0);
    QCOMPARE(describe(frameNodes(profile, {}, decimal)), QStringLiteral("0@0+1:2; 2@1+2"));
    // Field 48=2 goes with a node of kind 13 in the decimal bits row of nodes_data, but the list
    // leaves that kind out, so it is missing here.
    QCOMPARE(describe(frameNodes(profile, {MarkerMotion, MarkerMotion}, decimal)),
             QStringLiteral("0@0+1:2; 2@1+2; 5@4+1:77"));
    // Bidirectional protocols have no box.
    QCOMPARE(describe(frameNodes(profile, {MarkerBidirectional}, decimal)),
             QStringLiteral("0@0+1:2; 2@1+2"));
}

void TestFrameNodes::texts_data()
{
    QTest::addColumn<QString>("fields");
    QTest::addColumn<int>("marker");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("texts");

    QTest::newRow("one start byte") << "19=2, 20=3" << 0 << 1 << -1 << QStringList({"2"});
    // Same fields as the row before: the length argument decides whether one or two start bytes
    // are shown.
    QTest::newRow("two start bytes") << "19=2, 20=3" << 0 << 2 << -1 << QStringList({"2", "3"});
    QTest::newRow("first required byte") << "66=5, 67=6" << 1 << 1 << 0 << QStringList({"5"});
    // Index 0 picks field 66 and any other value picks field 67. The kinds that do not come in
    // numbered copies are tested with -1.
    QTest::newRow("any other index is the second")
        << "66=5, 67=6" << 1 << 1 << 7 << QStringList({"6"});
    QTest::newRow("result bytes have none") << "" << 2 << 4 << -1 << QStringList();
    QTest::newRow("negative byte marker") << "7/3=2, 9/3=45" << 3 << 1 << -1 << QStringList({"45"});
    QTest::newRow("negative bit low")
        << "7/3=3, 11/3=2, 12/3=0" << 3 << 1 << -1 << QStringList({"b 2 L"});
    QTest::newRow("gross/net byte")
        << "7/9=1, 40=71, 42=78" << 9 << 1 << -1 << QStringList({"71 78"});
    QTest::newRow("gross/net alternative")
        << "7/9=4, 40=1, 41=2, 42=3, 43=4" << 9 << 1 << -1 << QStringList({"1 3\n2 4"});
    QTest::newRow("gross/net bit high for gross")
        << "7/9=3, 44=5, 45=1" << 9 << 1 << -1 << QStringList({"b 5 HL"});
    // The length argument is 2, yet there is one text, because field 28=1 sets the number of unit
    // bytes.
    QTest::newRow("units ignore the length")
        << "28=1, 29=1, 31=3, 33=5, 35=7, 37=9" << 12 << 2 << -1 << QStringList({"1 3\n5 7 9"});
    QTest::newRow("traffic lights have none") << "7/14=1" << 14 << 1 << -1 << QStringList();
}

void TestFrameNodes::texts()
{
    QFETCH(QString, fields);
    QFETCH(int, marker);
    QFETCH(int, length);
    QFETCH(int, index);
    QFETCH(QStringList, texts);

    const Protocol profile = makeProfile(1, true, fields);
    // QCOMPARE needs the same type on both sides, so the returned texts are turned into a
    // QStringList first.
    QCOMPARE(QStringList(nodeTexts(profile, marker, length, index, numberText(0)).toList()), texts);
}

QTEST_GUILESS_MAIN(TestFrameNodes)
#include "tst_framenodes.moc"
